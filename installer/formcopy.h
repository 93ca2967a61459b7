#pragma once

#include "platform/form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class DirListBox;
class DriveListBox;

// The package installer's window: the handed-over package's source, the destination drive
// and directory, and Start, which copies the package. Shown by a menu's package hand-over.
class FormCopy : public Form {
    Q_OBJECT
public:
    FormCopy();
    void Form_Load() override;

    void Drive1_Change();
    void Dir1_Change();
    void Dir1_OpenFailed(const QString &folder, const QString &description);
    void Command3_Click();
    // The copy procedure.
    void cmdStart_Click();

    QLabel *TextBoxMain = nullptr;
    QLabel *DirectoryLabel = nullptr;
    DirListBox *Dir1 = nullptr;
    QLabel *DriveLabel = nullptr;
    DriveListBox *Drive1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Text2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *Command3 = nullptr;

protected:
    void Form_Unload() override;

private:
    void DisableMenuForm();
    void EnableMenuForm();

    void createTexts();
    void createLists();
    void createButtons();
    void setTabOrderAndKeys();

    // The menu window that DisableMenuForm disabled at load; enabled again at every close.
    QPointer<Form> disabledAtLoad_;
};
