#include "menus/frmdemos.h"

frmDemos::frmDemos() : Form("frmDemos") {}
