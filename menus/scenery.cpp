#include "menus/scenery.h"

Scenery::Scenery() : Form("Scenery") {}
