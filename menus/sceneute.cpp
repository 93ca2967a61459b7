/*
 * Offers two programs for installation, each behind a prompt that gives its version and legal
 * text. A handler builds the message in GLOBAL.MsgText, stores the reply in GLOBAL.MsgAnswer and
 * starts the setup program with Shell only on Yes. Form_Load stores the category and folders in
 * GLOBAL. The Cancel button, Esc and unloading all end in cmdCancel_Click.
 */
#include "menus/sceneute.h"

#include "app/global.h"
#include "app/settings.h"
#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/twips.h"

#include <QShortcut>

SceneUte::SceneUte() : Form("SceneUte") {
    setWindowTitle("Veltrane's Essential Tools");
    setFrame({.border = Border::FixedSingle, .controlBox = false});
    setClientTwips(5808, 1788);
    setProgramIcon();
    setBackgroundPicture(QPixmap(":/assets/clouds.png"));
    setFont(designedFont("MS Sans Serif", 7.8, true));
    createControls();
}

CommandButton *SceneUte::addButton(const QString &name, const QString &caption,
                                   const QRect &place) {
    auto *button = new CommandButton(name, caption, client());
    button->setGeometry(place);
    return button;
}

void SceneUte::createControls() {
    Command12 = addButton("Command12", "Microsoft Flight Shop Converter 98",
                          twips::rect(120, 120, 2655, 495));
    Command9 =
        addButton("Command9", "WinZip 6.3 for Windows 95", twips::rect(3000, 120, 2655, 495));
    cmdCancel = addButton("cmdCancel", "&Cancel", twips::rect(1560, 960, 2655, 495));

    setTabOrderFirstToLast({cmdCancel, Command9, Command12});

    // cmdCancel is the window's cancel button.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc clicks the button rather than calling the handler, so it follows whatever is connected
    // to the button and does nothing while the button is disabled.
    connect(escape, &QShortcut::activated, cmdCancel, &QPushButton::click);

    connect(Command12, &QPushButton::clicked, this, &SceneUte::Command12_Click);
    connect(Command9, &QPushButton::clicked, this, &SceneUte::Command9_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SceneUte::cmdCancel_Click);
}

void SceneUte::Form_Load() {
    centre();
    GLOBAL.MenuCategory = "SCENEUTE";
    GLOBAL.TextureDir = "\\TEXTURE";
    GLOBAL.SceneryDir = "\\SCENERY";
}

void SceneUte::Command12_Click() {
    setMousePointer(11);
    GLOBAL.MsgText = "Microsoft(r) Converter for Flight Shop Aircraft and Adventures for Flight "
                     "Simulator 98(tm) Version September 1997.";
    // Starting from a QString makes + a string join; the blank separates the notice from the
    // sentence before it.
    GLOBAL.MsgText += QString(" ") + settings::ConverterLegalNotice;
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += "This converter program is required for most aircraft and panels for FS98.";
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += "Do you want to install this program?    ";
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 68, "Veltrane CD-ROM"));
    setMousePointer(0);
    // 6 is the Yes answer, as in frmDemos::askInstall; with another reply the method ends and
    // nothing is started.
    if (GLOBAL.MsgAnswer == 6)
        Shell("\\EVERY_CD\\FSCONV98.EXE");
}

void SceneUte::Command9_Click() {
    setMousePointer(11);
    GLOBAL.MsgText = "WinZip(R) version 6.3 (SR-1)";
    // The notice is joined with no blank on either side, so spacing between it, "(SR-1)" and "All
    // Rights Reserved" has to come from the setting itself.
    GLOBAL.MsgText += settings::ArchiverLegalNotice;
    GLOBAL.MsgText += "All Rights Reserved";
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += QString("This version of WinZip is a shareware version. To obtain the "
                              "licensed version, you will need to contact ") +
                      settings::ArchiverCompany;
    GLOBAL.MsgText += QString(" Visit the ") + settings::ArchiverCompany +
                      " website at: " + settings::ArchiverWebAddress;
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += "Do you want to install this shareware program?    ";
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 68, "Veltrane 98 CD-ROM"));
    setMousePointer(0);
    // The reply is read from the global straight after the prompt, before another message can
    // overwrite it.
    if (GLOBAL.MsgAnswer == 6)
        Shell("\\EVERY_CD\\WIN32\\SETUP.EXE");
}

void SceneUte::cmdCancel_Click() {
    form<Startform>().setEnabled(true);
    // The window is hidden through the form lookup, not through `this`, so the method relies on
    // form<SceneUte>() giving the window that was cancelled.
    form<SceneUte>().Hide();
    form<Startform>().Show();
}

// Unloading reuses the Cancel path, so the main menu is enabled and shown again here too.
void SceneUte::Form_Unload() {
    cmdCancel_Click();
}
