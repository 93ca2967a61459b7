/*
 * Builds the installer window and keeps the menu window behind it disabled while it is open. A new
 * drive in Drive1 is passed to Dir1, and a new folder in Dir1 is written to GLOBAL.DestFolder,
 * GLOBAL.DestDir and Text1, from where Start takes its destination. The menu window is found
 * through GLOBAL.MenuCategory, which the copy run may change before the window closes. For that
 * reason the window disabled at load is also remembered by pointer.
 */
#include "installer/formcopy.h"

#include "app/global.h"
#include "menus/frmdemos.h"
#include "menus/frmkvl.h"
#include "menus/navtools.h"
#include "menus/scenery.h"
#include "menus/sceneute.h"
#include "platform/commandbutton.h"
#include "platform/dirlist.h"
#include "platform/drivelist.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// Separate from addControl because a CommandButton takes its name and caption in its constructor
// and needs just the geometry and font from here.
template <class Control>
Control *place(Control *control, int left, int top, int width, int height) {
    control->setGeometry(twips::rect(left, top, width, height));
    control->setFont(designedFont("MS Sans Serif", 7.8, true));
    return control;
}

// The control is created as a child of `client`, so Qt deletes it along with its parent.
template <class Control>
Control *addControl(QWidget *client, const char *name, int left, int top, int width, int height) {
    auto *control = new Control(client);
    control->setObjectName(name);
    return place(control, left, top, width, height);
}

QLabel *addLabel(QWidget *client, const char *name, const QString &caption, int left, int top,
                 int width, int height) {
    auto *label = addControl<QLabel>(client, name, left, top, width, height);
    // QLabel guesses the format by default; plain text keeps a caption or path from being read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    return label;
}

// The menu window that a category names, loaded hidden first if it is not loaded.
Form *menuFormNamedBy(const QString &category) {
    if (category == "SCENERY")
        return &form<Scenery>();
    if (category == "kvlreq")
        return &form<frmKVL>();
    if (category == "SCENEUTE")
        return &form<SceneUte>();
    if (category == "NAVTOOLS")
        return &form<NavTools>();
    // Two categories lead to the same window: its packages end with either group.
    if (category == "pelca")
        return &form<frmDemos>();
    if (category == "zvk")
        return &form<frmDemos>();
    // An unknown category gives null, which both callers test before use.
    return nullptr;
}

} // namespace

FormCopy::FormCopy() : Form("FormCopy") {
    setWindowTitle("Copy Files To Your Flight Simulator Directory...");
    setClientTwips(6300, 4260);
    setFrame(Form::Frame{Border::FixedSingle, false, false, false});
    setBackgroundPicture(QPixmap(":/assets/clouds.png"));
    setProgramIcon();
    createTexts();
    createLists();
    createButtons();
    // Has to come last, since it uses controls that the three create methods make.
    setTabOrderAndKeys();
}

void FormCopy::createTexts() {
    TextBoxMain = addLabel(client(), "TextBoxMain",
                           "Set the Destination Drive to your hard drive where FS98 is installed. "
                           "Now use the mouse to double click the path to your FS98 directory.  "
                           "(For example - c:\\Program Files\\Microsoft Games\\Flight Simulator "
                           "or c:\\FS98)",
                           240, 45, 5895, 840);
    TextBoxMain->setWordWrap(true);
    DirectoryLabel =
        addLabel(client(), "DirectoryLabel", "Destination Directory:", 240, 960, 2655, 255);
    DriveLabel = addLabel(client(), "DriveLabel", "Destination Drive:", 240, 3360, 2655, 255);
    Label2 = addLabel(client(), "Label2", "Copy from :", 3000, 975, 3135, 255);

    Text2 = addLabel(client(), "Text2", "", 3000, 1320, 3120, 375);
    Text2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Text2->setLineWidth(1);
    // Without this the label would let the clouds picture show through instead of painting its
    // grey Window colour.
    Text2->setAutoFillBackground(true);
    QPalette grey = Text2->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    Text2->setPalette(grey);

    Label1 = addLabel(client(), "Label1", "Copy to :", 3000, 1965, 3135, 255);
    // Displays the chosen folder. Start reads GLOBAL.DestDir, not this box.
    Text1 = addControl<QLineEdit>(client(), "Text1", 2985, 2325, 3135, 375);
    Label3 = addLabel(client(), "Label3",
                      "After you have selected the Drive and Directory and you wish to copy the "
                      "file  - Click the Start Button.",
                      3045, 2790, 3150, 600);
    Label3->setWordWrap(true);
}

void FormCopy::createLists() {
    Dir1 = addControl<DirListBox>(client(), "Dir1", 240, 1320, 2655, 1890);
    QPalette colours = Dir1->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, QColor(64, 0, 0));
    Dir1->setPalette(colours);
    Drive1 = addControl<DriveListBox>(client(), "Drive1", 240, 3660, 2655, 315);

    // Connected once both lists exist, because Drive1_Change works on the two together.
    connect(Drive1, &DriveListBox::Change, this, &FormCopy::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &FormCopy::Dir1_Change);
    connect(Dir1, &DirListBox::OpenFailed, this, &FormCopy::Dir1_OpenFailed);
}

void FormCopy::createButtons() {
    cmdStart = place(new CommandButton("cmdStart", "&Start", client()), 3120, 3600, 1335, 375);
    Command3 = place(new CommandButton("Command3", "&Cancel", client()), 4680, 3600, 1380, 375);

    connect(cmdStart, &QPushButton::clicked, this, &FormCopy::cmdStart_Click);
    connect(Command3, &QPushButton::clicked, this, &FormCopy::Command3_Click);
}

void FormCopy::setTabOrderAndKeys() {
    setTabOrderFirstToLast({Drive1, Dir1, Text1, Command3, cmdStart});

    // Command3 is the cancel button: Esc presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through click() gives Esc the same path as the button itself, including doing nothing
    // while the button is disabled.
    connect(escape, &QShortcut::activated, Command3, &QPushButton::click);
}

// The menu has to set GLOBAL.SourceDir and GLOBAL.MenuCategory before this window loads, as both
// are read here.
void FormCopy::Form_Load() {
    centre();
    DisableMenuForm();
    Text2->setText(GLOBAL.SourceDir);
}

void FormCopy::Drive1_Change() {
    if (const drives::Status failed = Dir1->setPath(Drive1->Drive())) {
        // The list keeps the folder it showed; the drive list goes back to that folder's drive.
        MsgBox("Drive " + Drive1->Drive().left(2).toUpper() +
                   " cannot be read: " + failed->description + ".",
               48, "Veltrane ");
        // The first two characters of the path are its drive: "c:\Fs98" gives "c:".
        Drive1->setDrive(Dir1->Path().left(2));
    }
}

// Just reports the failure; the destination globals keep their last values.
void FormCopy::Dir1_OpenFailed(const QString &folder, const QString &description) {
    MsgBox("Folder " + folder + " cannot be opened: " + description + ".", 48, "Veltrane ");
}

// Both globals must come from the same path: chosenDestination compares the upper case of
// DestFolder with DestDir and drops the choice when they differ.
void FormCopy::Dir1_Change() {
    GLOBAL.DestFolder = Dir1->Path();
    GLOBAL.DestDir = drives::upperCase(Dir1->Path());
    Text1->setText(GLOBAL.DestDir);
}

void FormCopy::Command3_Click() {
    GLOBAL.SourceDir = "";
    EnableMenuForm();
    forms::unload<FormCopy>();
}

// Repeats the cleanup of Command3_Click, so that an unload started elsewhere also gives the menu
// window back. A second pass finds disabledAtLoad_ already cleared.
void FormCopy::Form_Unload() {
    GLOBAL.SourceDir = "";
    EnableMenuForm();
}

void FormCopy::DisableMenuForm() {
    const QString category = GLOBAL.MenuCategory;
    if (Form *named = menuFormNamedBy(category)) {
        named->setEnabled(false);
        // Stays null when the category names no window.
        disabledAtLoad_ = named;
    }
}

// Example: loaded under "SCENERY", the window disables Scenery; if the manifest then sets "zvk",
// the lookup enables frmDemos and the remembered pointer enables Scenery.
void FormCopy::EnableMenuForm() {
    const QString category = GLOBAL.MenuCategory;
    if (Form *named = menuFormNamedBy(category))
        named->setEnabled(true);
    // The category may name another window by now; the one disabled at load must not stay
    // disabled. Once unloaded it is gone, and its next load starts enabled.
    if (disabledAtLoad_ && forms::isLoaded(disabledAtLoad_.data()))
        disabledAtLoad_->setEnabled(true);
    disabledAtLoad_.clear();
}
