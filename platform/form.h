#pragma once

#include <QPixmap>
#include <QWidget>

class QCloseEvent;
class QResizeEvent;

// A top-level window with the platform's window semantics: frame kinds, client size in
// twips, a background picture drawn unscaled, centring, the busy cursor and close requests.
// Controls are children of client(), placed in its coordinates.
class Form : public QWidget {
    Q_OBJECT
public:
    enum class Border { FixedDialog, FixedSingle, Sizable };
    struct Frame {
        Border border = Border::Sizable;
        bool controlBox = true;
        bool minButton = false;
        bool maxButton = false;
    };

    explicit Form(const QString &name);
    ~Form() override;

    // Runs once when the registry loads the window, after its controls exist.
    virtual void Form_Load() {}

    QWidget *client() const { return client_; }

    void setFrame(const Frame &frame);
    void setClientTwips(int width, int height);
    void setPlaceTwips(int left, int top);
    // Room above the client area for a menu bar.
    void setMenuBarHeight(int pixels);
    void setBackgroundPicture(const QPixmap &picture);
    // The colour of the client area where no picture covers it.
    void setClientColour(const QColor &colour);
    void setProgramIcon();

    // Left, then top: (screen - outer size) / 2 in twips.
    void centre();
    static QPointF centredTwips(QSizeF screenTwips, QSizeF outerTwips);

    // 11 hourglass, 0 default.
    void setMousePointer(int pointer);
    int MousePointer() const { return mousePointer_; }

    // Modeless; on a visible window only activates it.
    void Show();
    void Hide() { hide(); }
    void SetFocus();

    // A close request of the window system, as a close box or Alt+F4 gives it.
    void requestClose();

protected:
    // The window's unload procedure, run by a close request before the window unloads.
    virtual void Form_Unload() {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applySize();

    QWidget *client_;
    Frame frame_;
    QSize clientSize_;
    int menuBarHeight_ = 0;
    int mousePointer_ = 0;
    bool closing_ = false;
    bool centreWhenFramed_ = false;
};
