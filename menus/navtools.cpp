#include "menus/navtools.h"

NavTools::NavTools() : Form("NavTools") {}
