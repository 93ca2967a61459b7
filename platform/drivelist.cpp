/*
 * Fills a combo box from the drive table, keeping each drive's letter as item data, and raises
 * Change for selections not made through setDrive().
 */
#include "platform/drivelist.h"

#include "platform/drives.h"

namespace {

QString entryOf(const drives::Drive &drive) {
    QString entry = QString(drive.letter.toLower()) + ":";
    if (!drive.label.isEmpty())
        entry += " [" + drive.label + "]";
    return entry;
}

} // namespace

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent) {
    for (const drives::Drive &drive : drives::table().list())
        addItem(entryOf(drive), QString(drive.letter));
    setDrive(QString(drives::table().currentDrive()));
    // Connected last, so filling the list and choosing the first drive raise no Change.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!settingDrive_)
            emit Change();
    });
}

QString DriveListBox::Drive() const {
    return currentText();
}

void DriveListBox::setDrive(const QString &drive) {
    if (drive.isEmpty())
        return;
    // Only the first letter counts, so "d: [label]" finds D; an unknown drive leaves the selection
    // alone.
    const int index = findData(QString(drive[0].toUpper()));
    if (index < 0)
        return;
    settingDrive_ = true;
    setCurrentIndex(index);
    settingDrive_ = false;
}
