#pragma once

#include "platform/form.h"

class CommandButton;

// The FS utilities sub-menu, opened from the main menu's FS Utilities entry: two utilities
// that the demo disc does not carry, each showing a notice, and Cancel back.
class NavTools : public Form {
    Q_OBJECT
public:
    NavTools();

    void Form_Load() override;
    void Command2_Click();
    void Command6_Click();
    void cmdCancel_Click();
    // The pointer moving over these buttons does nothing.
    void cmdCancel_MouseMove() {}
    void Command6_MouseMove() {}

protected:
    void Form_Unload() override;

private:
    void createControls();
    CommandButton *addButton(const QString &name, const QString &caption, const QRect &place);

    CommandButton *Command2;
    CommandButton *Command6;
    CommandButton *cmdCancel;
};
