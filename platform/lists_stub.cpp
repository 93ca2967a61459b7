// Placeholder until the drive and directory lists land.
#include "platform/dirlist.h"
#include "platform/drivelist.h"

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent) {}
QString DriveListBox::Drive() const {
    return {};
}
void DriveListBox::setDrive(const QString &) {}
DirListBox::DirListBox(QWidget *parent) : QListWidget(parent) {}
// An empty Status means success, so a caller gets no error whatever path it passes, and the list's
// rows stay as they were.
drives::Status DirListBox::setPath(const QString &) {
    return {};
}
void DirListBox::keyPressEvent(QKeyEvent *event) {
    QListWidget::keyPressEvent(event);
}
