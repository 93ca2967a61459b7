#include "menus/startform.h"

#include "app/global.h"
#include "platform/drives.h"

// Placeholder until the main menu lands.
Startform::Startform() : Form("Startform") {}

void Startform::Form_Load() {
    GLOBAL.CdDrive = drives::table().CurDir().left(2);
}
