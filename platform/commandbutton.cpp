/*
 * Draws a push button whose caption is wrapped to the button's width. On each paint the style
 * draws the button without its text, captionLines() breaks the caption at blanks for the present
 * size and font, and the joined lines are drawn on top. Nothing is cached, so a new size, font or
 * caption needs no extra call.
 */
#include "platform/commandbutton.h"

#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The caption as it shows: "&x" shows x, "&&" shows "&".
QString shownText(const QString &caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the "&" and takes the character after it as it stands, so "&Save && Exit"
        // gives "Save & Exit". A lone "&" at the very end is dropped.
        if (caption[i] == '&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

// The run of characters from `from` on that are blanks (or, with blank false, are not).
qsizetype runEnd(const QString &text, qsizetype from, bool blank) {
    // Only the space character counts as blank; a tab or line break is part of a word.
    while (from < text.size() && (text[from] == ' ') == blank)
        ++from;
    return from;
}

} // namespace

QStringList wrapAtBlanks(const QString &caption, const QFontMetricsF &metrics, qreal width) {
    QStringList lines;
    QString line;
    qsizetype position = 0;
    // With room for just "Flight Shop", the caption "Flight Shop Converter" gives "Flight Shop"
    // and "Converter". Trailing blanks are lost, and an empty or all-blank caption gives no lines.
    while (position < caption.size()) {
        const qsizetype wordStart = runEnd(caption, position, true);
        const qsizetype wordEnd = runEnd(caption, wordStart, false);
        if (wordStart == wordEnd)
            break; // only blanks are left
        const QString word = caption.mid(wordStart, wordEnd - wordStart);
        const QString gap = caption.mid(position, wordStart - position);
        if (line.isEmpty()) {
            line = gap + word; // blanks before the first word stay
        } else if (metrics.horizontalAdvance(shownText(line + gap + word)) <= width) {
            line += gap + word;
        } else {
            lines << line;
            line = word;
        }
        position = wordEnd;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

CommandButton::CommandButton(const QString &name, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // Outside a dialog a push button ignores Enter unless it is an auto-default button.
    setAutoDefault(true);
}

void CommandButton::setFaceColour(const QColor &colour) {
    QPalette face = palette();
    face.setColor(QPalette::Button, colour);
    setPalette(face);
}

QStringList CommandButton::captionLines() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return wrapAtBlanks(text(), QFontMetricsF(font(), this), captionArea(option).width());
}

QRect CommandButton::captionArea(const QStyleOption &option) const {
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void CommandButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would draw the unwrapped caption as well, under the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The lines are already broken; the painter only centres them.
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Some styles hide the underline of access keys. The extra flag drops only the underline; the
    // "&" is still not drawn.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(captionArea(option), flags, option.palette, isEnabled(),
                         captionLines().join('\n'), QPalette::ButtonText);
}

void setTabOrderFirstToLast(std::initializer_list<QWidget *> controls) {
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        // For a, b, c this links a to b, then b to c. The controls must belong to one window, and
        // an empty list does nothing.
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}
