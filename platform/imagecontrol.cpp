/*
 * Turns a left press and a release inside the label into one call of the stored callback, with the
 * press remembered between the two mouse handlers.
 */
#include "platform/imagecontrol.h"

#include <QMouseEvent>

ImageControl::ImageControl(const QString &name, const QRect &place, QWidget *parent,
                           std::function<void()> onClick)
    : QLabel(parent), onClick_(std::move(onClick)) {
    setObjectName(name);
    setGeometry(place);
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::setStretchedPicture(const QPixmap &picture) {
    setScaledContents(true);
    setPixmap(picture);
}

void ImageControl::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event) {
    // Qt sends the release here even when the pointer has left the label, so the position decides.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked && onClick_)
        onClick_();
}
