#pragma once

#include "platform/form.h"

class CommandButton;

// The magazine window: the publisher's magazine cover with a Cancel button back to the main
// menu. Opened from the main menu's "For more information..." area.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    void Command3_Click();

    CommandButton *Command3 = nullptr;

protected:
    void Form_Unload() override;
};
