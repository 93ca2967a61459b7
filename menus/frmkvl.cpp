#include "menus/frmkvl.h"

frmKVL::frmKVL() : Form("frmKVL") {}
