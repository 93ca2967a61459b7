/*
 * Takes the user's place at message boxes. The constructor installs a responder that passes a box
 * to respond(), which records it, lets the onBox callback look, and picks the answer.
 */
#include "support/boxes.h"

BoxScript::BoxScript() {
    msgbox::setResponder([this](const msgbox::Box &box) { return respond(box); });
}

BoxScript::~BoxScript() {
    // The responder holds this object's address, so it has to go with the object.
    msgbox::setResponder({});
}

BoxScript &BoxScript::answer(std::initializer_list<int> answers) {
    for (int a : answers)
        answers_.append(a);
    return *this;
}

BoxScript &BoxScript::answerRest(int answer) {
    rest_ = answer;
    return *this;
}

int BoxScript::respond(const msgbox::Box &box) {
    // Recorded first, so the callback already finds this box in boxes().
    boxes_.append(box);
    if (look_)
        look_(box);
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    if (rest_)
        return *rest_;
    return msgbox::escapeAnswer(box.style);
}

QStringList BoxScript::texts() const {
    QStringList out;
    for (const auto &box : boxes_)
        out << box.text;
    return out;
}

QStringList BoxScript::titles() const {
    QStringList out;
    for (const auto &box : boxes_)
        out << box.title;
    return out;
}

QList<int> BoxScript::styles() const {
    QList<int> out;
    for (const auto &box : boxes_)
        out << box.style;
    return out;
}
