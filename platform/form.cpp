#include "platform/form.h"

#include "platform/forms.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// The client area: everything below the menu bar, with the background picture.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget *parent) : QWidget(parent) { setObjectName("client"); }
    void setPicture(const QPixmap &picture) {
        picture_ = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (picture_.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

Form::Form(const QString &name) : QWidget(nullptr, Qt::Window), client_(new ClientArea(this)) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFrame({});
}

Form::~Form() = default;

void Form::setFrame(const Frame &frame) {
    frame_ = frame;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    applySize();
}

void Form::setClientTwips(int width, int height) {
    clientSize_ = twips::size(width, height);
    applySize();
}

void Form::setPlaceTwips(int left, int top) {
    // The designed place is that of the client area's top-left corner, not the frame's.
    setGeometry(QRect(QPoint(twips::toPixels(left), twips::toPixels(top)), size()));
}

void Form::setMenuBarHeight(int pixels) {
    menuBarHeight_ = pixels;
    applySize();
}

void Form::applySize() {
    // Until the client size is set it is empty, not Qt's invalid size.
    const QSize client = clientSize_.expandedTo(QSize(0, 0));
    client_->setGeometry(0, menuBarHeight_, client.width(), client.height());
    const QSize outer(client.width(), client.height() + menuBarHeight_);
    if (frame_.border == Border::Sizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    } else {
        setFixedSize(outer);
    }
}

void Form::resizeEvent(QResizeEvent *event) {
    // Nothing moves or scales when the window is resized; only the client area follows.
    QWidget::resizeEvent(event);
    client_->resize(std::max(width(), clientSize_.width()),
                    std::max(height() - menuBarHeight_, clientSize_.height()));
}

void Form::setBackgroundPicture(const QPixmap &picture) {
    static_cast<ClientArea *>(client_)->setPicture(picture);
}

void Form::setClientColour(const QColor &colour) {
    QPalette background = client_->palette();
    background.setColor(QPalette::Window, colour);
    client_->setPalette(background);
    client_->setAutoFillBackground(true);
}

void Form::setProgramIcon() {
    setWindowIcon(QIcon(":/assets/icon.png"));
}

QPointF Form::centredTwips(QSizeF screenTwips, QSizeF outerTwips) {
    const double left = (screenTwips.width() - outerTwips.width()) / 2;
    const double top = (screenTwips.height() - outerTwips.height()) / 2;
    return {left, top};
}

void Form::centre() {
    const QScreen *display = screen();
    if (!display)
        return;
    const QRect full = display->geometry();
    const QSize outer = frameGeometry().size();
    const QPointF place =
        centredTwips(QSizeF(twips::fromPixels(full.width()), twips::fromPixels(full.height())),
                     QSizeF(twips::fromPixels(outer.width()), twips::fromPixels(outer.height())));
    move(full.left() + static_cast<int>(place.x() / twips::PerPixel),
         full.top() + static_cast<int>(place.y() / twips::PerPixel));
    // Before its first showing the window system has not told the frame's size yet.
    centreWhenFramed_ = !isVisible() && frameGeometry().size() == size();
}

bool Form::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (placed && centreWhenFramed_ && isVisible() && frameGeometry().size() != size()) {
        centreWhenFramed_ = false;
        centre();
    }
    return handled;
}

void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    if (pointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Form::Show() {
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void Form::SetFocus() {
    raise();
    activateWindow();
}

void Form::requestClose() {
    close();
}

void Form::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // A window whose frame has no minimize button is never minimized, whatever the window
    // manager offers: with the main menu hidden nothing would bring it back.
    if (event->type() == QEvent::WindowStateChange && !frame_.minButton &&
        (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
}

void Form::closeEvent(QCloseEvent *event) {
    event->ignore();
    // A disabled window takes no input, and none does while a message box is up.
    if (!isEnabled() || closing_ || QApplication::activeModalWidget())
        return;
    closing_ = true;
    Form_Unload();
    closing_ = false;
    if (forms::isLoaded(this))
        forms::unload(this);
}
