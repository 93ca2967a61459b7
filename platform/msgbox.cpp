/*
 * Builds each message box from a style number and returns the number of the chosen answer. MsgBox
 * fills in the title, then hands the box to the installed responder or, with none set, to a real
 * modal dialog. The responder and default title are held in function statics, shared by the whole
 * program.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace msgbox {
namespace {

Responder &responder() {
    static Responder current;
    return current;
}

QString &defaultTitle() {
    static QString title;
    return title;
}

QMessageBox::Icon iconOf(int style) {
    // Bits 4 to 6 hold the icon and the low three bits the buttons, so the two add up: 36 is 32 +
    // 4, a question with Yes and No.
    switch (style & 0x70) {
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct Button {
    QString caption;
    QMessageBox::ButtonRole role;
    int answer;
};

std::vector<Button> buttonsOf(int style) {
    switch (style & 0x7) {
    case 1:
        return {{"OK", QMessageBox::AcceptRole, OK}, {"Cancel", QMessageBox::RejectRole, Cancel}};
    case 4:
        return {{"&Yes", QMessageBox::YesRole, Yes}, {"&No", QMessageBox::NoRole, No}};
    default:
        return {{"OK", QMessageBox::AcceptRole, OK}};
    }
}

// Message boxes have no minimize button; one that the window manager minimizes anyway
// comes back, since it is modal and nothing else takes input while it is up.
class StaysUp : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange &&
            (window->windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, window, [window] {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            });
        return false;
    }
};

int showReal(const Box &box) {
    QMessageBox dialog(iconOf(box.style), box.title, box.text, QMessageBox::NoButton,
                       QApplication::activeWindow());
    dialog.setObjectName("MsgBox");
    dialog.setTextFormat(Qt::PlainText);
    StaysUp staysUp;
    dialog.installEventFilter(&staysUp);
    const auto buttons = buttonsOf(box.style);
    std::vector<std::pair<QAbstractButton *, int>> answers;
    for (const auto &button : buttons) {
        QPushButton *pushButton = dialog.addButton(button.caption, button.role);
        answers.emplace_back(pushButton, button.answer);
    }
    // The first button answers Enter and the last answers Esc or the close box, so the order in
    // buttonsOf matters: its last entry must agree with escapeAnswer.
    dialog.setDefaultButton(static_cast<QPushButton *>(answers.front().first));
    dialog.setEscapeButton(answers.back().first);
    dialog.exec();
    // The answer is looked up by button because exec() doesn't return these numbers for custom
    // buttons.
    for (const auto &[pushButton, answer] : answers)
        if (dialog.clickedButton() == pushButton)
            return answer;
    return escapeAnswer(box.style);
}

} // namespace

void setResponder(Responder next) {
    responder() = std::move(next);
}

void setDefaultTitle(const QString &title) {
    defaultTitle() = title;
}

int escapeAnswer(int style) {
    switch (style & 0x7) {
    case 1:
        return Cancel;
    case 4:
        return No;
    default:
        return OK;
    }
}

} // namespace msgbox

int MsgBox(const QString &text, int style, const QString &title) {
    // The title is settled before the branch, so a responder sees the same title that a real box
    // would show.
    const msgbox::Box box{text, style, title.isEmpty() ? msgbox::defaultTitle() : title};
    if (msgbox::responder())
        return msgbox::responder()(box);
    return msgbox::showReal(box);
}

int MsgBox(const QString &text, int style) {
    return MsgBox(text, style, QString());
}
