/*
 * Shows three scenery packages as rows, each a button beside a picture, and answers the buttons
 * with one common notice. The handlers differ only in name: each calls sceneryNotice, which hands
 * this window to showNotice. Form_Load stores the category and folders in GLOBAL, and both Cancel
 * and unloading return to the main menu through Command4_Click.
 */
#include "menus/scenery.h"

#include "app/global.h"
#include "menus/notice.h"
#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QLabel>

Scenery::Scenery() : Form("Scenery") {
    setWindowTitle("Veltrane CD-ROM Scenery");
    setFrame({.border = Border::FixedSingle, .controlBox = false});
    setClientTwips(5844, 6072);
    setProgramIcon();
    setBackgroundPicture(QPixmap(":/assets/clouds.png"));
    setClientColour(QColor(192, 192, 192));
    setFont(designedFont("MS Sans Serif", 7.8, true));
    createControls();
}

// Only the top varies between rows. The right edge is at 240 + 2415 = 2655, which leaves 345 twips
// before the views at 3000.
CommandButton *Scenery::addScenery(const QString &name, const QString &caption, int top) {
    auto *button = new CommandButton(name, caption, client());
    button->setGeometry(twips::rect(240, top, 2415, 615));
    button->setFaceColour(palette().color(QPalette::Base));
    return button;
}

// The picture is stretched to fill `place` without keeping its proportions, so the rectangle
// should have roughly the shape of the image. A plain label has no click handler, so only the
// buttons respond.
QLabel *Scenery::addView(const QString &name, const QString &picture, const QRect &place) {
    auto *view = new QLabel(client());
    view->setObjectName(name);
    view->setGeometry(place);
    view->setPixmap(QPixmap(picture));
    view->setScaledContents(true);
    return view;
}

void Scenery::createControls() {
    // Each row's button lies 1680 twips below the last: 600, 2280, 3960. The second row is
    // Command19 and the third Command18, so a button must be paired with its view by position.
    Command17 = addScenery("Command17", "Corvandy's West Virginia 98 Scenery", 600);
    Command19 = addScenery("Command19", "Tamorin's Tahiti and Society Islands Scenery", 2280);
    Command18 = addScenery("Command18", "Edvarsen's Indiana 5.1 Scenery", 3960);
    Command4 = new CommandButton("Command4", "&Cancel", client());
    Command4->setGeometry(twips::rect(1560, 5520, 2760, 375));
    Command4->setFaceColour(palette().color(QPalette::Base));
    imgCV = addView("imgCV", ":/assets/scenery_wv.png", twips::rect(3000, 120, 2520, 1680));
    imgTM = addView("imgTM", ":/assets/scenery_tahiti.png", twips::rect(3000, 1920, 2535, 1575));
    imgEV = addView("imgEV", ":/assets/scenery_indiana.png", twips::rect(3000, 3600, 2535, 1575));

    // Tab goes from Cancel through the buttons by number, which visits the bottom row before the
    // middle one.
    setTabOrderFirstToLast({Command4, Command17, Command18, Command19});

    connect(Command17, &QPushButton::clicked, this, &Scenery::Command17_Click);
    connect(Command18, &QPushButton::clicked, this, &Scenery::Command18_Click);
    connect(Command19, &QPushButton::clicked, this, &Scenery::Command19_Click);
    connect(Command4, &QPushButton::clicked, this, &Scenery::Command4_Click);
}

void Scenery::Form_Load() {
    centre();
    GLOBAL.TextureDir = "\\TEXTURE";
    GLOBAL.SceneryDir = "\\SCENERY";
    GLOBAL.MenuCategory = "SCENERY";
}

void Scenery::sceneryNotice() {
    showNotice(*this, "Scenery is not available on the demo. For more information on Veltrane, "
                      "check out the Brismoor website at:");
}

void Scenery::Command17_Click() {
    sceneryNotice();
}

void Scenery::Command18_Click() {
    sceneryNotice();
}

void Scenery::Command19_Click() {
    sceneryNotice();
}

void Scenery::Command4_Click() {
    // The menu is made usable first, then this window leaves the screen and the menu takes its
    // place.
    form<Startform>().setEnabled(true);
    Hide();
    form<Startform>().Show();
}

void Scenery::Form_Unload() {
    Command4_Click();
}
