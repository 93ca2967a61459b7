#pragma once

#include "platform/form.h"

class CommandButton;
class QLabel;

// The scenery sub-menu, opened from the main menu's FS Scenery entry: three scenery packages
// that the demo disc does not carry, each beside a view of it and showing a notice, and
// Cancel back.
class Scenery : public Form {
    Q_OBJECT
public:
    Scenery();

    void Form_Load() override;
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    void Command4_Click();

protected:
    void Form_Unload() override;

private:
    void createControls();
    CommandButton *addScenery(const QString &name, const QString &caption, int top);
    QLabel *addView(const QString &name, const QString &picture, const QRect &place);
    void sceneryNotice();

    CommandButton *Command17;
    CommandButton *Command19;
    CommandButton *Command18;
    CommandButton *Command4;
    QLabel *imgCV;
    QLabel *imgTM;
    QLabel *imgEV;
};
