/*
 * Lays five pictures and five install buttons over a stretched background and answers their clicks
 * through two shared helpers. An install click goes to askInstall; on Yes, three handlers start a
 * setup program with Shell, while the other two put a package name and source folder in GLOBAL and
 * then show FormCopy. A picture click goes to showInformation. Both helpers leave their text and
 * answer in GLOBAL.MsgText and GLOBAL.MsgAnswer, which showNotice also writes, so neither value
 * outlasts the next message.
 */
#include "menus/frmdemos.h"

#include "app/global.h"
#include "app/settings.h"
#include "installer/formcopy.h"
#include "menus/startform.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/imagecontrol.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

frmDemos::frmDemos() : Form("frmDemos") {
    setWindowTitle("Software Demonstrations");
    setFrame(
        {.border = Border::Sizable, .controlBox = true, .minButton = false, .maxButton = false});
    setProgramIcon();
    setClientTwips(9156, 3348);
    setPlaceTwips(1992, 2820);
    // The pictures come first because a later child widget lies above an earlier one: Image1
    // covers the whole client area and would hide buttons made before it.
    createPictures();
    createButtons();
}

void frmDemos::createPictures() {
    // Created beneath first: the background, then the product pictures over it.
    Image1 = new QLabel(client());
    Image1->setObjectName("Image1");
    // In twips the background reaches 12090 across and 8730 - 120 = 8610 down, well past the 9156
    // by 3348 client area, so the window can be enlarged some way before the picture ends.
    Image1->setGeometry(twips::rect(0, -120, 12090, 8730));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(":/assets/clouds.png"));

    Image2 = addPicture("Image2", ":/assets/fendara.png", twips::rect(240, 120, 1485, 2160),
                        [this] { Image2_Click(); });
    Image3 = addPicture("Image3", ":/assets/ombrel.png", twips::rect(1920, 120, 1530, 2160),
                        [this] { Image3_Click(); });
    Image4 = addPicture("Image4", ":/assets/pellucine.png", twips::rect(3600, 120, 1605, 2160),
                        [this] { Image4_Click(); });
    Image5 = addPicture("Image5", ":/assets/orbisle.png", twips::rect(5400, 120, 1650, 2160),
                        [this] { Image5_Click(); });
    Image6 = addPicture("Image6", ":/assets/grivane.png", twips::rect(7320, 120, 1650, 2160),
                        [this] { Image6_Click(); });
}

// A click comes back through onClick, not through a signal connection. The lambdas passed in
// capture `this`, so the picture must not outlive the window.
ImageControl *frmDemos::addPicture(const QString &name, const QString &picture, const QRect &place,
                                   std::function<void()> onClick) {
    auto *image = new ImageControl(name, place, client(), std::move(onClick));
    image->setStretchedPicture(QPixmap(picture));
    return image;
}

QPushButton *frmDemos::addInstallButton(const QString &name, int left) {
    auto *button = new QPushButton("Install Demo", client());
    button->setObjectName(name);
    button->setGeometry(twips::rect(left, 2400, 1215, 375));
    button->setFont(designedFont("Times New Roman", 9, true));
    return button;
}

void frmDemos::createButtons() {
    // From left to right the buttons belong to Image2 up to Image6, but the third is Command4 and
    // the fourth Command3. Match a button to its product by position, not by number.
    Command1 = addInstallButton("Command1", 360);
    Command2 = addInstallButton("Command2", 2040);
    Command4 = addInstallButton("Command4", 3840);
    Command3 = addInstallButton("Command3", 5640);
    Command6 = addInstallButton("Command6", 7560);
    // keyPressEvent names Command1 itself as its fallback, so a change of default button has to be
    // made there too.
    Command1->setDefault(true);

    Command5 = new QPushButton("&Cancel", client());
    Command5->setObjectName("Command5");
    Command5->setGeometry(twips::rect(3240, 3000, 2295, 255));
    Command5->setFont(designedFont("MS Sans Serif", 7.8, true));

    // Each call continues from the end of the one before, so their order matters. Tab follows the
    // numbers, not the places: from Command2 it skips to the fourth button, steps back to the
    // third, and reaches Cancel before the last one.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &frmDemos::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDemos::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmDemos::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDemos::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &frmDemos::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDemos::Command5_Click);
}

void frmDemos::keyPressEvent(QKeyEvent *event) {
    // Enter presses the button that has the focus, else the default button.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        Form::keyPressEvent(event);
        return;
    }
    // focusWidget() gives the child that last took the focus in this window, so with the focus on
    // Command5 Enter cancels. The cast yields null when that child is no push button or there is
    // none.
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget()))
        focused->click();
    else
        Command1->click();
}

// Puts a blank line after the product line and then the question, set in by `blanks` spaces: 8 for
// the Ombrel demo, 26 for the others. An answer other than 6 counts as a refusal. The pointer
// stays at 11 until MsgBox returns.
bool frmDemos::askInstall(const QString &productLine, int blanks) {
    setMousePointer(11);
    GLOBAL.MsgText = productLine;
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += QString(blanks, ' ') + "Do you wish to install this demo?";
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 68, "Veltrane Demo Install"));
    setMousePointer(0);
    return GLOBAL.MsgAnswer == 6;
}

void frmDemos::Command1_Click() {
    // This path starts at the root and names no drive, whereas the demos handed to FormCopy put
    // GLOBAL.CdDrive in front of theirs.
    if (askInstall("This will install the Tessaly Software's Fendara Demo.", 26))
        Shell("\\DEMOS\\QXD\\QXDTRIAL.EXE");
}

void frmDemos::Command2_Click() {
    if (askInstall("This will install the Tessaly Software's Ombrel Demo.", 8))
        Shell("\\DEMOS\\OMBREL\\QJTRIAL.EXE");
}

void frmDemos::Command4_Click() {
    if (!askInstall("This will install the Tessaly Software's Pellucine Demo.", 26))
        return;
    // Both globals are set before FormCopy is shown, so that it does not open with values left by
    // an earlier choice. If CdDrive is "E:", SourceDir becomes "E:\demos\pelca".
    GLOBAL.PackageName = "pelca";
    GLOBAL.SourceDir = GLOBAL.CdDrive + "\\demos\\pelca";
    form<FormCopy>().Show();
}

void frmDemos::Command3_Click() {
    if (!askInstall("This will install the Tessaly Software's Orbisle Demo.", 26))
        return;
    GLOBAL.PackageName = "zvk";
    GLOBAL.SourceDir = GLOBAL.CdDrive + "\\demos\\zvk";
    form<FormCopy>().Show();
}

void frmDemos::Command6_Click() {
    if (askInstall("This will install Tessaly Software's Grivane Scenery demo by Marfeld.", 26))
        Shell("\\DEMOS\\GRIVANE\\GRIVDEM.EXE");
}

// Builds its text as askInstall does, with the web address in place of the question. The answer is
// stored but decides nothing.
void frmDemos::showInformation(const QString &informationLine, int blanks) {
    setMousePointer(11);
    GLOBAL.MsgText = informationLine;
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += QString(blanks, ' ') + settings::DemoFirmWebAddress;
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 0, "Veltrane CD-ROM"));
    setMousePointer(0);
}

void frmDemos::Image2_Click() {
    showInformation("For more on Tessaly Software's Fendara, check out their website at:", 48);
}

void frmDemos::Image3_Click() {
    showInformation("For more on Tessaly Software's Ombrel, check out their website on-line at:",
                    36);
}

void frmDemos::Image4_Click() {
    showInformation("For more on Tessaly Software's Pellucine, check out their website on-line at:",
                    40);
}

void frmDemos::Image5_Click() {
    showInformation("For more on Tessaly Software's Orbisle, check out their website on-line at:",
                    44);
}

void frmDemos::Image6_Click() {
    showInformation(
        "For more on Tessaly Software's Grivane Scenery, check out their website on-line at:", 44);
}

void frmDemos::Command5_Click() {
    Hide();
    form<Startform>().Show();
    setMousePointer(0);
}

// Unloading takes the same way out as Cancel, so the main menu is shown again here too.
void frmDemos::Form_Unload() {
    Command5_Click();
}
