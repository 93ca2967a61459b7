#pragma once

#include <QComboBox>

// The drive list: the drives of the drive table as "c:" or "d: [label]", opening on the
// current drive. Change is raised when the user picks a drive.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget *parent);

    // The chosen drive's entry, such as "c:" or "d: [label]".
    QString Drive() const;
    // Selects the drive whose letter begins the text, without raising Change.
    void setDrive(const QString &drive);

signals:
    void Change();

private:
    bool settingDrive_ = false;
};
