#pragma once

#include "platform/form.h"

class CommandButton;

// The FS98 aircraft sub-menu, opened from the main menu's FS 98 Aircraft entry: eight
// aircraft that the demo disc does not carry, each showing a notice, and Cancel back.
class frmKVL : public Form {
    Q_OBJECT
public:
    frmKVL();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command13_Click();
    void Command14_Click();
    void Command3_Click();

protected:
    void Form_Unload() override;

private:
    void createControls();
    CommandButton *addAircraft(const QString &name, const QString &caption, int left, int top);
    void aircraftNotice();

    CommandButton *Command4;
    CommandButton *Command13;
    CommandButton *Command6;
    CommandButton *Command2;
    CommandButton *Command14;
    CommandButton *Command1;
    CommandButton *Command8;
    CommandButton *Command3;
    CommandButton *Command7;
};
