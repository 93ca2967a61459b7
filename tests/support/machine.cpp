/*
 * Builds the file system and program state that a test runs on, and takes them down again. A
 * TempMachine resets the program, then fills drives::table() with C: and D: on its temporary
 * folders. Given a disc name, it first moves the process into a new StartFolder, because the
 * default table derives D: from the working directory. On destruction the StartFolder, declared
 * last, goes first, so the process has left D:'s temporary folder before that is removed.
 */
#include "support/machine.h"

#include "app/global.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The machine's drives: C: and D:, D: current.
drives::DriveTable machineTable(const QString &c, const QString &d, const QString &label) {
    drives::DriveTable machine;
    machine.addDrive('C', c);
    machine.addDrive('D', d, label);
    machine.setCurrentDrive('D');
    return machine;
}

// Removes files and emptied folders alike; a nonzero result ends the nftw walk.
int removeEntry(const char *path, const struct stat *, int, FTW *) {
    return ::remove(path);
}

} // namespace

// For parent "/t" and name "a/b", this makes /t/a and /t/a/b, keeps /t/a as top_ and links
// /t/start-folder to "a/b". The link target is relative, so it resolves from the parent. A folder
// that already exists is fatal, as mkdir refuses it.
StartFolder::StartFolder(const QString &parent, const QByteArray &name)
    : earlier_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)),
      top_(QFile::encodeName(parent) + "/" + name.split('/').first()),
      link_(parent + "/start-folder") {
    QByteArray folder = QFile::encodeName(parent);
    for (const QByteArray &part : name.split('/')) {
        folder += "/" + part;
        if (::mkdir(folder.constData(), 0777) != 0)
            qFatal("cannot make %s", folder.constData());
    }
    if (earlier_ < 0 || ::symlink(name.constData(), QFile::encodeName(link_).constData()) != 0 ||
        ::chdir(folder.constData()) != 0)
        qFatal("cannot start in %s", folder.constData());
}

// FTW_DEPTH visits contents before their folder, which must be empty to be removed; FTW_PHYS keeps
// the walk from following links out of the tree.
StartFolder::~StartFolder() {
    if (::fchdir(earlier_) != 0)
        qFatal("cannot go back to the earlier working directory");
    ::close(earlier_);
    ::unlink(QFile::encodeName(link_).constData());
    // By the host's bytes: QDir goes through decoded names, which these may not come back from.
    ::nftw(top_.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

TempMachine::TempMachine(const QByteArray &discName) {
    resetProgram();
    if (discName.isEmpty()) {
        drives::table() = machineTable(c_.path(), d_.path(), "VELTRANE98");
        return;
    }
    start_ = std::make_unique<StartFolder>(d_.path(), discName);
    const drives::Drive disc = *drives::defaultTable().drive('D');
    drives::table() = machineTable(c_.path(), disc.hostFolder, disc.label);
}

TempMachine::~TempMachine() {
    // Windows are destroyed while the drives are still in the table.
    resetProgram();
    drives::table() = drives::DriveTable{};
}

QString TempMachine::d() const {
    return start_ ? start_->path() : d_.path();
}

void TempMachine::makeFolder(const QString &hostPath) {
    QDir().mkpath(hostPath);
}

void TempMachine::writeFile(const QString &hostPath, const QByteArray &contents) {
    makeFolder(QFileInfo(hostPath).path());
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(hostPath));
    file.write(contents);
}

void TempMachine::writeInstaller(const QString &hostPath) {
    const QString name = QFileInfo(hostPath).fileName();
    writeFile(hostPath,
              QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n").arg(name, markLog()).toUtf8());
    QFile::setPermissions(hostPath, QFile::permissions(hostPath) | QFile::ExeOwner |
                                        QFile::ExeGroup | QFile::ExeOther);
}

QStringList TempMachine::waitForMarks(int count) const {
    QDeadlineTimer deadline(5000);
    QStringList lines;
    // The log is read afresh each round and at least once. After the deadline the lines found so
    // far are returned, possibly fewer than `count`.
    do {
        QFile log(markLog());
        if (log.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() >= count)
            break;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return lines;
}

QString TempMachine::makeFs98(const QString &name) {
    const QString root = c_.path() + "/" + name;
    for (const char *folder : {"aircraft", "pilots", "scenery", "texture"})
        makeFolder(root + "/" + folder);
    return root;
}

QByteArray contents(const QString &hostPath) {
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Inode numbers are unique only within one device, so both must match. stat follows links, so a
// link equals its target; a missing path equals nothing, not even itself.
bool sameFile(const QString &a, const QString &b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void resetProgram() {
    // Unloading only schedules the deletion; the flush carries it out before GLOBAL is replaced.
    forms::unloadAll();
    forms::flushUnloaded();
    GLOBAL = Global{};
}

QWidgetList visibleTopLevels() {
    QWidgetList shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}
