#pragma once

#include <QPushButton>
#include <QStringList>

#include <initializer_list>

class QFontMetricsF;
class QStyleOption;

// A command button as the platform draws it: the caption centred and wrapped onto as many
// lines as the button needs, breaking only at runs of blanks. Enter clicks it while it has
// the focus, in any window; Space does too, and the "&" in its caption gives its Alt key.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &name, const QString &caption, QWidget *parent);

    // The colour of the button's face.
    void setFaceColour(const QColor &colour);

    // The lines the button draws its caption on, at its present size and font.
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captionArea(const QStyleOption &option) const;
};

// Wraps a caption onto lines no wider than `width`, breaking only at runs of blanks: the run
// at a break is dropped, blanks before the first word stay. A word wider than `width` stays
// whole on its own line. The "&" of an access key takes no room and stays in the line.
QStringList wrapAtBlanks(const QString &caption, const QFontMetricsF &metrics, qreal width);

// The tab order of a window's controls, first to last; the first one takes the focus when
// the window is first shown.
void setTabOrderFirstToLast(std::initializer_list<QWidget *> controls);
