#pragma once

#include <QString>
#include <functional>
#include <vector>

// Modal message boxes by style number: buttons 0 OK, 1 OK and Cancel, 4 Yes and No, plus an
// icon 32 question, 48 exclamation, 64 information. Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
namespace msgbox {

inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;

struct Box {
    QString text;
    int style = 0;
    QString title;
};

// Answers boxes in place of the real ones; tests install one. Unset, real boxes show.
using Responder = std::function<int(const Box &)>;
void setResponder(Responder responder);

// The title of a box given none: the application's title, which the application sets.
void setDefaultTitle(const QString &title);

// The answer that Esc or the close box gives for a style.
int escapeAnswer(int style);

} // namespace msgbox

// Shows a modal box and returns the button that closed it.
int MsgBox(const QString &text, int style, const QString &title);
// A box given no title carries the application's title.
int MsgBox(const QString &text, int style = 0);
