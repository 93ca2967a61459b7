/*
 * Offers two utilities that only lead to a notice, and a way back to the main menu. The
 * constructor sets up the window and then calls createControls, which makes the buttons through
 * addButton and connects them. Form_Load records the menu's category and folders in GLOBAL. Cancel
 * and unloading share cmdCancel_Click.
 */
#include "menus/navtools.h"

#include "app/global.h"
#include "menus/notice.h"
#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

NavTools::NavTools() : Form("NavTools") {
    setWindowTitle("Veltrane FS Utilities");
    setFrame({.border = Border::FixedSingle, .controlBox = false});
    setClientTwips(5448, 1848);
    setProgramIcon();
    setBackgroundPicture(QPixmap(":/assets/clouds.png"));
    setClientColour(QColor(192, 192, 192));
    setFont(designedFont("MS Sans Serif", 7.8, true));
    createControls();
}

CommandButton *NavTools::addButton(const QString &name, const QString &caption,
                                   const QRect &place) {
    auto *button = new CommandButton(name, caption, client());
    button->setGeometry(place);
    button->setFaceColour(palette().color(QPalette::Base));
    return button;
}

void NavTools::createControls() {
    Command2 = addButton("Command2", "Airport", twips::rect(120, 120, 2295, 375));
    Command6 = addButton("Command6", "Visual Object Designer", twips::rect(3000, 120, 2295, 375));
    cmdCancel = addButton("cmdCancel", "&Cancel", twips::rect(1560, 1080, 2175, 375));

    // Cancel leads the tab order although it is created last and lies below the other two. All
    // three buttons must exist by now, as their members have no initial value.
    setTabOrderFirstToLast({cmdCancel, Command2, Command6});

    connect(Command2, &QPushButton::clicked, this, &NavTools::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &NavTools::Command6_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NavTools::cmdCancel_Click);
}

void NavTools::Form_Load() {
    centre();
    // Scenery and SceneUte write their own names to this same global, so it tells which of these
    // menus was loaded last only until something else stores a category.
    GLOBAL.MenuCategory = "NAVTOOLS";
    GLOBAL.TextureDir = "\\TEXTURE";
    GLOBAL.SceneryDir = "\\SCENERY";
}

void NavTools::Command2_Click() {
    showNotice(*this, "The Airport program is not available on the demo. For more information on "
                      "Veltrane, check out the Brismoor website at:");
}

void NavTools::Command6_Click() {
    showNotice(*this, "The Visual Object Designer program is not available on the demo. For more "
                      "information on Veltrane, check out the Brismoor website at:");
}

void NavTools::cmdCancel_Click() {
    // The main menu must be able to take input again before it is shown, or the user would return
    // to a window that ignores clicks.
    form<Startform>().setEnabled(true);
    Hide();
    form<Startform>().Show();
}

void NavTools::Form_Unload() {
    cmdCancel_Click();
}
