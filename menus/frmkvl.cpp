/*
 * Builds a menu whose eight aircraft buttons all end in the same notice. Each button has its own
 * handler, which calls aircraftNotice, and that passes this window on to showNotice so that the
 * pointer changes here while the message is up. Form_Load sets the texture and scenery folders in
 * GLOBAL. Cancel and unloading both go back to the main menu through Command3_Click.
 */
#include "menus/frmkvl.h"

#include "app/global.h"
#include "menus/notice.h"
#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

frmKVL::frmKVL() : Form("frmKVL") {
    setWindowTitle("Veltrane FS98 Aircraft");
    setFrame(
        {.border = Border::Sizable, .controlBox = true, .minButton = false, .maxButton = false});
    setClientTwips(6396, 2400);
    setProgramIcon();
    setBackgroundPicture(QPixmap(":/assets/clouds.png"));
    setClientColour(client()->palette().color(QPalette::Base));
    // Qt hands a window's font down to child widgets that set none of their own, so the buttons
    // are made without a setFont call.
    setFont(designedFont("MS Sans Serif", 7.8, true));
    createControls();
}

// The size is fixed, so callers keep the grid by the corner they pass: a button at left 120 ends
// at 120 + 1815 = 1935, which leaves 225 twips before the next column at 2160.
CommandButton *frmKVL::addAircraft(const QString &name, const QString &caption, int left, int top) {
    auto *button = new CommandButton(name, caption, client());
    button->setGeometry(twips::rect(left, top, 1815, 495));
    button->setFaceColour(QColor(192, 192, 192));
    return button;
}

void frmKVL::createControls() {
    Command4 = addAircraft("Command4", "Aeronca LB", 120, 105);
    Command13 = addAircraft("Command13", "DGA 15 Nightingale", 2160, 120);
    Command6 = addAircraft("Command6", "      F82-G Twin              Mustang", 4320, 120);
    Command2 = addAircraft("Command2", "    F-100 D Super             Saber", 120, 855);
    Command14 = addAircraft("Command14", "  Rockwell Saber              75A", 2160, 870);
    Command1 = addAircraft("Command1", "  Glouster Javelin           F.A.W. 9", 4320, 840);
    Command8 = addAircraft("Command8", "De Havilland Vampire T.11", 120, 1560);
    Command3 = new CommandButton("Command3", "&Cancel", client());
    Command3->setGeometry(twips::rect(2400, 1680, 1455, 375));
    Command3->setFaceColour(palette().color(QPalette::Base));
    Command7 = addAircraft("Command7", "Supermarine F.B. 2          Attacker", 4335, 1560);

    // The button members have no initial value, so they must all be created before this list and
    // the connections below read them. The order starts at Cancel and does not follow the grid:
    // next come the middle of the top row and the right of the second.
    setTabOrderFirstToLast({Command3, Command13, Command1, Command2, Command4, Command6, Command14,
                            Command7, Command8});

    connect(Command1, &QPushButton::clicked, this, &frmKVL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKVL::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmKVL::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmKVL::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmKVL::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &frmKVL::Command8_Click);
    connect(Command13, &QPushButton::clicked, this, &frmKVL::Command13_Click);
    connect(Command14, &QPushButton::clicked, this, &frmKVL::Command14_Click);
    connect(Command3, &QPushButton::clicked, this, &frmKVL::Command3_Click);
}

void frmKVL::Form_Load() {
    centre();
    // These globals are shared with the other sub-menus, which store the same two folders.
    // GLOBAL.MenuCategory is left as it was, unlike in NavTools, Scenery and SceneUte.
    GLOBAL.TextureDir = "\\TEXTURE";
    GLOBAL.SceneryDir = "\\SCENERY";
}

void frmKVL::aircraftNotice() {
    showNotice(*this, "Aircraft are not available on the demo. For more information on Veltrane, "
                      "check out the Brismoor website at:");
}

void frmKVL::Command1_Click() {
    aircraftNotice();
}

void frmKVL::Command2_Click() {
    aircraftNotice();
}

void frmKVL::Command4_Click() {
    aircraftNotice();
}

void frmKVL::Command6_Click() {
    aircraftNotice();
}

void frmKVL::Command7_Click() {
    aircraftNotice();
}

void frmKVL::Command8_Click() {
    aircraftNotice();
}

void frmKVL::Command13_Click() {
    aircraftNotice();
}

void frmKVL::Command14_Click() {
    aircraftNotice();
}

void frmKVL::Command3_Click() {
    // Enabling comes before hiding because a disabled window cannot become the active one when
    // this window goes away.
    form<Startform>().setEnabled(true);
    Hide();
    form<Startform>().Show();
}

void frmKVL::Form_Unload() {
    Command3_Click();
}
