#include "menus/sceneute.h"

SceneUte::SceneUte() : Form("SceneUte") {}
