#pragma once

#include "platform/msgbox.h"

#include <QList>
#include <functional>

// Records every message box and answers it from a script; unscripted boxes get the answer
// Esc would give. Installed for the object's lifetime.
class BoxScript {
public:
    BoxScript();
    ~BoxScript();
    BoxScript(const BoxScript &) = delete;
    BoxScript &operator=(const BoxScript &) = delete;

    // Answers for the next boxes, in order.
    BoxScript &answer(std::initializer_list<int> answers);
    // Answers every further box with this value once the scripted answers run out.
    BoxScript &answerRest(int answer);
    // Runs while the box is up, before it is answered (to look at the windows then).
    void onBox(std::function<void(const msgbox::Box &)> look) { look_ = std::move(look); }

    const QList<msgbox::Box> &boxes() const { return boxes_; }
    QStringList texts() const;
    QStringList titles() const;
    QList<int> styles() const;
    void clear() { boxes_.clear(); }

private:
    int respond(const msgbox::Box &box);

    QList<msgbox::Box> boxes_;
    QList<int> answers_;
    std::optional<int> rest_;
    std::function<void(const msgbox::Box &)> look_;
};
