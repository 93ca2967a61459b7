#pragma once

#include "platform/form.h"

#include <functional>

class ImageControl;
class QLabel;
class QPushButton;

// The software demonstrations window: five demo products, each a picture that points to the
// maker's web site and an Install Demo button that starts its installer from the disc or
// hands its package over to the installer window. Opened from the main menu.
class frmDemos : public Form {
    Q_OBJECT
public:
    frmDemos();

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command6_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();
    void Image5_Click();
    void Image6_Click();
    void Command5_Click();

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Image5 = nullptr;
    QLabel *Image6 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command5 = nullptr;

protected:
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createPictures();
    void createButtons();
    ImageControl *addPicture(const QString &name, const QString &picture, const QRect &place,
                             std::function<void()> onClick);
    QPushButton *addInstallButton(const QString &name, int left);
    // The install prompt; true on Yes.
    bool askInstall(const QString &productLine, int blanks);
    void showInformation(const QString &informationLine, int blanks);
};
