#pragma once

#include "platform/form.h"

class CommandButton;

// The essential tools window, opened from the main menu's Essential Tools entry: installs
// the flight-shop converter or the archiver from the disc after a Yes, and Cancel back.
class SceneUte : public Form {
    Q_OBJECT
public:
    SceneUte();

    void Form_Load() override;
    void Command12_Click();
    void Command9_Click();
    void cmdCancel_Click();
    // The pointer moving over Cancel does nothing.
    void cmdCancel_MouseMove() {}

protected:
    void Form_Unload() override;

private:
    void createControls();
    CommandButton *addButton(const QString &name, const QString &caption, const QRect &place);

    CommandButton *Command12;
    CommandButton *Command9;
    CommandButton *cmdCancel;
};
