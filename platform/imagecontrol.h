#pragma once

#include <QLabel>
#include <functional>

// A picture control: its picture stretched to its rectangle, or none at all, which makes it
// an invisible click area. It takes no focus and reacts to a left click only (pressed and
// released inside it).
class ImageControl : public QLabel {
public:
    ImageControl(const QString &name, const QRect &place, QWidget *parent,
                 std::function<void()> onClick);
    void setStretchedPicture(const QPixmap &picture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> onClick_;
    bool pressed_ = false;
};
