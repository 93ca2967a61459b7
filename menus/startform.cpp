/*
 * Builds the main window and answers its clicks. The constructor sizes the window, then lays a
 * menu bar and click areas over the picture, each wired to a handler. The about handlers compose
 * their text in the shared GLOBAL.MsgText and show it in a message box, while the other areas hide
 * this window and show another form. Unloading the window and a confirmed Exit both end in
 * forms::endProgram().
 */
#include "menus/startform.h"

#include "app/global.h"
#include "app/settings.h"
#include "menus/form1.h"
#include "menus/frmdemos.h"
#include "menus/frmkvl.h"
#include "menus/navtools.h"
#include "menus/scenery.h"
#include "menus/sceneute.h"
#include "platform/drives.h"
#include "platform/forms.h"
#include "platform/imagecontrol.h"
#include "platform/msgbox.h"

#include <QMenuBar>
#include <functional>

Startform::Startform() : Form("Startform") {
    setWindowTitle(QString("Veltrane") + " " + settings::NoticeOfRights);
    setFrame({.border = Border::FixedDialog,
              .controlBox = true,
              .minButton = false,
              .maxButton = false});
    setProgramIcon();
    // 8100 by 6816 twips is 540 by 454.4 pixels at 96 dpi. The size must be set before
    // createMenus(), which reads the client width once for the menu bar.
    setClientTwips(8100, 6816);
    setBackgroundPicture(QPixmap(":/assets/menu.png"));
    createMenus();
    createClickAreas();
}

void Startform::createMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName("MenuBar");
    Tessaly = MenuBar->addMenu("&Veltrane");
    Tessaly->setObjectName("Tessaly");
    TessalyTessaly = Tessaly->addAction("&About Brismoor");
    TessalyTessaly->setObjectName("TessalyTessaly");
    mnuexit = Tessaly->addAction("&Exit");
    mnuexit->setObjectName("mnuexit");
    mnuexit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuexit->setShortcutContext(Qt::WindowShortcut);
    connect(TessalyTessaly, &QAction::triggered, this, &Startform::TessalyTessaly_Click);
    connect(mnuexit, &QAction::triggered, this, &Startform::mnuExit_Click);

    // The menu bar is in no layout, so it is placed by hand, and only once the menus are filled,
    // because the size hint depends on them.
    const int height = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, client()->width(), height);
    setMenuBarHeight(height);
}

void Startform::createClickAreas() {
    // Bottom-most first: where two areas overlap, the later one takes the click.
    Image2 = new ImageControl("Image2", {4, 224, 181, 34}, client(), [this] { Image2_Click(); });
    // Image2 covers rows 224 to 257 and this area starts at row 256, so the shared rows open
    // Scenery.
    Image3 = new ImageControl("Image3", {4, 256, 182, 34}, client(), [this] { Image3_Click(); });
    Image4 = new ImageControl("Image4", {17, 288, 169, 30}, client(), [this] { Image4_Click(); });
    Image5 = new ImageControl("Image5", {53, 318, 196, 29}, client(), [this] { Image5_Click(); });
    Image1 = new ImageControl("Image1", {1, -1, 543, 118}, client(), [this] { Image1_Click(); });
    Image8 = new ImageControl("Image8", {53, 347, 299, 32}, client(), [this] { Image8_Click(); });
    Image6 = new ImageControl("Image6", {376, 360, 169, 97}, client(), [this] { Image6_Click(); });
}

// The first assignment drops the text the last box left in GLOBAL. Image1_Click() builds a near
// twin of this text around a different notice, so a change of wording has to be made in both.
void Startform::TessalyTessaly_Click() {
    GLOBAL.MsgText =
        QString("Welcome to Veltrane CD-ROM.") + " " + settings::DistributionNoticeMagazine;
    GLOBAL.MsgText += "\n";
    GLOBAL.MsgText += "Brismoor Inc. is a publisher";
    GLOBAL.MsgText += " of a high quality Flight Simulator Magazine. ";
    GLOBAL.MsgText += QString("For more information, go to our WEB SITE at ") +
                      settings::PublisherWebAddress + ".";
    GLOBAL.MsgText += "\n\n";
    appendPublisherAddress();
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 64, "Veltrane 98 CD-ROM"));
}

// Appends to GLOBAL.MsgText, so the caller must already have begun the text and ended it with its
// own line breaks.
void Startform::appendPublisherAddress() {
    GLOBAL.MsgText += "Brismoor, Inc.";
    GLOBAL.MsgText += "\n";
    GLOBAL.MsgText += settings::PublisherAddressLine1;
    GLOBAL.MsgText += "\n";
    GLOBAL.MsgText += settings::PublisherAddressLine2;
}

void Startform::Form_Load() {
    centre();
    // A current directory of "D:\FS98" gives "D:". A later change of drive does not reach CdDrive
    // by itself.
    GLOBAL.CdDrive = drives::table().CurDir().left(2);
}

void Startform::Form_Unload() {
    forms::endProgram();
}

void Startform::Image1_Click() {
    GLOBAL.MsgText = QString("Welcome to Veltrane CD-ROM.") + " " + settings::DistributionNotice;
    GLOBAL.MsgText += "\n";
    GLOBAL.MsgText += "Brismoor Inc. is a publisher";
    GLOBAL.MsgText += " of a high quality Flight Simulator magazine.";
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += QString("For more information, go to our WEB SITE at ") +
                      settings::PublisherWebAddress + ".";
    GLOBAL.MsgText += "\n\n";
    appendPublisherAddress();
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 64, "Veltrane 98 CD-ROM"));
}

// Leaves the window disabled as well as hidden. Showing a QWidget does not enable it, so coming
// back to this menu takes both steps.
void Startform::Image2_Click() {
    setEnabled(false);
    Hide();
    form<frmKVL>().Show();
    setMousePointer(0);
}

void Startform::Image3_Click() {
    setEnabled(false);
    Hide();
    form<Scenery>().Show();
    setMousePointer(0);
}

void Startform::Image4_Click() {
    setMousePointer(11);
    setEnabled(false);
    Hide();
    form<NavTools>().Show();
    setMousePointer(0);
}

void Startform::Image5_Click() {
    setMousePointer(11);
    setEnabled(false);
    Hide();
    form<SceneUte>().Show();
    setMousePointer(0);
}

// Unlike the handlers for Image2 to Image5, this one and Image8_Click() do not disable the window.
void Startform::Image6_Click() {
    Hide();
    form<Form1>().Show();
    setMousePointer(0);
}

void Startform::Image8_Click() {
    Hide();
    form<frmDemos>().Show();
    setMousePointer(0);
}

void Startform::mnuExit_Click() {
    GLOBAL.MsgText = "Do you really want to exit Veltrane 98 CD-ROM?";
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 33, "Veltrane 98 CD-ROM"));
    // Only the answer 1 ends the program; any other value returns the focus to this window.
    if (GLOBAL.MsgAnswer == 1)
        forms::endProgram();
    else
        SetFocus();
}
