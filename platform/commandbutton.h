#pragma once

#include <QPushButton>

#include <initializer_list>

// A command button as the platform draws it: the caption centred and wrapped onto as many
// lines as the button needs, breaking at blanks. Enter clicks it while it has the focus, in
// any window; Space does too, and the "&" in its caption gives its Alt key.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &name, const QString &caption, QWidget *parent);

    // The colour of the button's face.
    void setFaceColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The tab order of a window's controls, first to last; the first one takes the focus when
// the window is first shown.
void setTabOrderFirstToLast(std::initializer_list<QWidget *> controls);
