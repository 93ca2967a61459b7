/*
 * Turns a command line into a detached process. The first word is resolved to a host file through
 * the drive table and tried directly if its run bit is set, then through wine. Each failure goes
 * through notStarted, whose box tells the reason and whose 0 becomes the result.
 */
#include "platform/process.h"

#include "platform/drives.h"
#include "platform/msgbox.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QChar driveOf(const QString &path) {
    // "d:\setup.exe" gives D; a path without a drive, such as "setup.exe", belongs to the current
    // drive.
    if (path.size() >= 2 && path[1] == ':')
        return path[0].toUpper();
    return drives::table().currentDrive();
}

qint64 notStarted(const QString &program, const QString &reason) {
    MsgBox("The program " + program + " could not be started: " + reason + ".", 48);
    return 0;
}

// The host folder of the current directory, which a started program inherits.
QString currentHostFolder() {
    const auto folder = drives::table().resolve(drives::table().CurDir());
    if (const auto *resolved = std::get_if<drives::Resolved>(&folder))
        return resolved->hostPath;
    return {};
}

qint64 startDetached(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(currentHostFolder());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

} // namespace

qint64 Shell(const QString &commandLine) {
    // Runs of blanks count as one separator, so "a.exe  /s" gives "a.exe" and "/s". On an empty
    // line value(0) and mid(1) stay in range and give an empty program.
    const QStringList words = commandLine.split(' ', Qt::SkipEmptyParts);
    const QString program = words.value(0);
    const QStringList arguments = words.mid(1);

    const auto found = drives::table().resolve(program);
    const auto *resolved = std::get_if<drives::Resolved>(&found);
    const QFileInfo file(resolved ? resolved->hostPath : QString());
    if (!resolved || !file.isFile())
        return notStarted(program, QString("it was not found on drive ") + driveOf(program) + ":");

    // A direct start that fails shows no box yet; control falls through to wine.
    if (file.isExecutable()) {
        if (const qint64 pid = startDetached(file.filePath(), arguments))
            return pid;
    }
    // A Windows program, also one on a disc that marks every file runnable.
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty())
        return notStarted(program, "it is not a program this computer can run");
    if (const qint64 pid = startDetached(wine, QStringList{file.filePath()} + arguments))
        return pid;
    return notStarted(program, "wine could not run it");
}
