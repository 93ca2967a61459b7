#pragma once

#include "platform/drives.h"

#include <QTemporaryDir>
#include <QWidgetList>
#include <memory>

// For its life, the process works in a new folder, as the program does when started from it:
// `name` below `parent`, in the host's bytes with "/" between folders (Latin-1 ones, say). Then
// the earlier working directory is back and the new folders are gone.
class StartFolder {
public:
    StartFolder(const QString &parent, const QByteArray &name);
    ~StartFolder();
    StartFolder(const StartFolder &) = delete;
    StartFolder &operator=(const StartFolder &) = delete;

    // The folder, by a link beside the topmost new folder, whatever the bytes of its name.
    QString path() const { return link_; }

private:
    int earlier_;    // the earlier working directory, open
    QByteArray top_; // the topmost new folder
    QString link_;
};

// A machine for one test: drives C: and D: on fresh temporary folders (D: current, the
// disc), the program's shared state and windows reset. Restores a clean state when done.
class TempMachine {
public:
    // Given a name, D: is the folder the program was started in, taken as the program takes
    // it: a new folder `discName` (as for StartFolder) in D:'s temporary folder.
    explicit TempMachine(const QByteArray &discName = {});
    ~TempMachine();

    QString c() const { return c_.path(); } // host folder of C:
    QString d() const;                      // a path to the host folder of D:

    // Creates a folder (and its parents) under a host folder.
    static void makeFolder(const QString &hostPath);
    // Writes a file (and its folder) with the given contents.
    static void writeFile(const QString &hostPath, const QByteArray &contents);
    // Writes an installer script with its run bit that appends its own name to markLog().
    void writeInstaller(const QString &hostPath);
    QString markLog() const { return c_.path() + "/installers.log"; }
    // The lines of markLog(), once at least `count` are there (waits up to 5 s).
    QStringList waitForMarks(int count) const;

    // An FS98 directory under C: with aircraft, pilots, scenery and texture folders.
    QString makeFs98(const QString &name = "FS98");

private:
    QTemporaryDir c_;
    QTemporaryDir d_;
    std::unique_ptr<StartFolder> start_;
};

// The error number of a drive operation's result, 0 for success.
inline int number(const drives::Status &status) {
    return status ? status->number : 0;
}
template <typename T> int number(const std::variant<T, drives::Error> &result) {
    const auto *failed = std::get_if<drives::Error>(&result);
    return failed ? failed->number : 0;
}

// A file's bytes, empty when it can't be read.
QByteArray contents(const QString &hostPath);

// Whether two host paths name the same file or folder.
bool sameFile(const QString &a, const QString &b);

// Resets GLOBAL and unloads every window.
void resetProgram();

// The program's top-level windows that are visible now.
QWidgetList visibleTopLevels();
