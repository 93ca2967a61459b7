#pragma once

#include "platform/drives.h"

#include <QTemporaryDir>
#include <QWidgetList>

// A machine for one test: drives C: and D: on fresh temporary folders (D: current, the
// disc), the program's shared state and windows reset. Restores a clean state when done.
class TempMachine {
public:
    TempMachine();
    ~TempMachine();

    QString c() const { return c_.path(); } // host folder of C:
    QString d() const { return d_.path(); } // host folder of D:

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
};

// The error number of a drive operation's result, 0 for success.
inline int number(const drives::Status &status) {
    return status ? status->number : 0;
}
template <typename T> int number(const std::variant<T, drives::Error> &result) {
    const auto *failed = std::get_if<drives::Error>(&result);
    return failed ? failed->number : 0;
}

// Resets GLOBAL and unloads every window.
void resetProgram();

// The program's top-level windows that are visible now.
QWidgetList visibleTopLevels();
