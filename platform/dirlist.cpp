/*
 * Fills the directory list from the drive table and turns keys and clicks into folder changes. The
 * calls that open a folder go through showFolder, which looks everything up before it touches the
 * list, so a failed call leaves the old entries and path_ standing. moveTo wraps it and raises
 * Change when path_ differs afterwards; the constructor calls showFolder directly and raises
 * nothing. Each entry stores its whole path and depth, which openItem and the delegate read back.
 */
#include "platform/dirlist.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Draws each entry indented by its depth.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem indented(option);
        // Moving only the left edge keeps the right one, so a deep entry is drawn in a narrower
        // rectangle.
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // Widened by the same indent that paint takes away, so the text keeps its full width.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex &index) {
        // Ten pixels a level: the root at depth 0 starts at 0, a folder at depth 2 at 20.
        return index.data(DirListBox::DepthRole).toInt() * 10;
    }
};

bool lessIgnoringCase(const QString &a, const QString &b) {
    const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case, which the host can hold side by side, still get a fixed
    // order.
    return ignoringCase != 0 ? ignoringCase < 0 : a < b;
}

// The folders the list holds are spelled as on the host: they are opened as that very
// folder, never a case twin of it.
drives::Chosen exactly(const QString &folder) {
    return {folder};
}

} // namespace

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    const drives::DriveTable &machine = drives::table();
    if (showFolder(machine.CurDir(), exactly(machine.CurDir())))
        showFolder(QString(machine.currentDrive()) + ":\\", {});
}

drives::Status DirListBox::setPath(const QString &path) {
    static const QRegularExpression driveEntry(R"(^([A-Za-z]):( \[.*\])?$)");
    const QRegularExpressionMatch drive = driveEntry.match(path);
    if (!drive.hasMatch())
        return moveTo(path, {});
    const QChar letter = drive.captured(1)[0].toUpper();
    const QString current = drives::table().CurDir(letter);
    // A current directory removed since falls back to the drive's root, as at opening.
    if (!moveTo(current, exactly(current)))
        return {};
    // An unknown drive ends here too: its current directory is empty, both moves fail, and this
    // one's error is returned.
    return moveTo(QString(letter) + ":\\", {});
}

drives::Status DirListBox::moveTo(const QString &path, const drives::Chosen &chosen) {
    const QString before = path_;
    if (const drives::Status failed = showFolder(path, chosen))
        return failed;
    if (path_ != before)
        emit Change();
    return {};
}

void DirListBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QListWidget::mouseDoubleClickEvent(event);
    openItem(itemAt(event->position().toPoint()));
}

void DirListBox::openItem(QListWidgetItem *item) {
    if (!item)
        return;
    // Copied out first, as a successful move clears the list and deletes the item.
    const QString folder = item->data(PathRole).toString();
    if (const drives::Status failed = moveTo(folder, exactly(folder))) {
        // The list moves before the signal, so a receiver already sees the folder it settled on.
        showNearestAbove(folder);
        emit OpenFailed(folder, failed->description);
    }
}

void DirListBox::showNearestAbove(const QString &folder) {
    QString above = folder;
    while (above.size() > 3) {
        // "C:\FS98\SCENERY" is cut to "C:\FS98", then to "C:\": the floor of 3 keeps the root's
        // backslash, and the loop ends once the root has been tried.
        above.truncate(std::max<qsizetype>(above.lastIndexOf('\\'), 3));
        if (!moveTo(above, exactly(above)))
            return;
    }
}

drives::Status DirListBox::showFolder(const QString &path, const drives::Chosen &chosen) {
    const auto found = drives::table().resolve(path, chosen);
    if (const auto *failed = std::get_if<drives::Error>(&found))
        return *failed;
    // The resolved path carries the host's spelling, which the entries and Path() then show.
    const QString folder = std::get<drives::Resolved>(found).dosPath;
    auto listed = drives::table().subFolders(folder, exactly(folder));
    if (const auto *failed = std::get_if<drives::Error>(&listed))
        return *failed;
    QStringList children = std::get<QStringList>(std::move(listed));
    std::sort(children.begin(), children.end(), lessIgnoringCase);

    clear();
    const QString root = folder.left(3);
    const QStringList names = folder.mid(3).split('\\', Qt::SkipEmptyParts);
    auto add = [this](const QString &text, const QString &entryPath, int depth, bool open) {
        auto *entry = new QListWidgetItem(
            style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon), text,
            this);
        entry->setData(PathRole, entryPath);
        entry->setData(DepthRole, depth);
        entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return entry;
    };
    QListWidgetItem *current = add(root.toLower(), root, 0, true);
    QString entryPath = root;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The root already ends in a backslash, so the first name is added without one.
        entryPath += (i == 0 ? "" : "\\") + names[i];
        current = add(names[i], entryPath, int(i) + 1, true);
    }
    const QString prefix = names.isEmpty() ? root : folder + "\\";
    for (const QString &child : children)
        add(child, prefix + child, int(names.size()) + 1, false);
    setCurrentItem(current);
    path_ = folder;
    return {};
}
