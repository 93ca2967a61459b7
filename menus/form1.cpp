/*
 * Builds the cover window and sends the Cancel button, Esc and unloading through Command3_Click,
 * so that the main menu comes back whichever of them is used.
 */
#include "menus/form1.h"

#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/twips.h"

#include <QShortcut>

Form1::Form1() : Form("Form1") {
    setWindowTitle("Form1");
    setFrame({.border = Border::Sizable, .controlBox = true, .minButton = true, .maxButton = true});
    setClientTwips(4500, 5832);
    setPlaceTwips(4272, 1740);
    setBackgroundPicture(QPixmap(":/assets/magazine.png"));

    Command3 = new CommandButton("Command3", "&Cancel", client());
    Command3->setGeometry(twips::rect(360, 5520, 1380, 255));
    Command3->setFont(designedFont("MS Sans Serif", 7.8, true));
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    // The cancel button: Esc presses it wherever the focus is in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Command3, &QPushButton::click);
}

void Form1::Command3_Click() {
    // The main menu is enabled before it is shown; a disabled window would appear but take no
    // clicks or keys.
    form<Startform>().setEnabled(true);
    Hide();
    form<Startform>().Show();
}

void Form1::Form_Unload() {
    Command3_Click();
}
