#pragma once

#include "platform/drives.h"

#include <QListWidget>

// The directory list: the path from the drive's root down to the current folder, indented,
// then that folder's sub-folders sorted ignoring case. A double click or Enter opens a
// folder and raises Change; a single click only selects. Opens on the current directory.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    // Each entry carries its folder's whole path and its depth below the drive's root.
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DepthRole = Qt::UserRole + 1;

    explicit DirListBox(QWidget *parent);

    // The whole path of the folder shown, such as "C:\FS98" or "D:\".
    QString Path() const { return path_; }
    // A drive ("c:", "d: [label]") moves to that drive's current directory, or its root
    // when that is gone; a path opens that folder. Raises Change when the path changes. On a
    // failure nothing changes.
    drives::Status setPath(const QString &path);

signals:
    void Change();
    // A folder the user opened could not be shown. The list has moved to the nearest folder
    // above it that can be shown; where none can, it shows what it showed before.
    void OpenFailed(const QString &folder, const QString &description);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    void showNearestAbove(const QString &folder);
    drives::Status moveTo(const QString &path, const drives::Chosen &chosen);
    drives::Status showFolder(const QString &path, const drives::Chosen &chosen);

    QString path_;
};
