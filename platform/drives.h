#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <variant>

// Drive letters mapped onto host folders, as a Windows compatibility layer does, with DOS
// paths, a current drive and a current directory per drive, and the platform's error numbers.
namespace drives {

// A failed operation: 53 File not found, 57 Device I/O error, 61 Disk full, 75 Path/File
// access error, 76 Path not found; any other failure keeps a number of its own.
struct Error {
    int number = 0;
    QString description;
};
using Status = std::optional<Error>; // empty: success

struct Drive {
    QChar letter; // upper case
    QString hostFolder;
    QString label;
};

// A DOS path resolved onto the host.
struct Resolved {
    QChar drive;
    QString dosPath;  // "C:\FS98\aircraft", with the case found on the host for existing parts
    QString hostPath; // the host path it names
};

class DriveTable {
public:
    void addDrive(QChar letter, const QString &hostFolder, const QString &label = {});
    QList<Drive> list() const; // by letter
    std::optional<Drive> drive(QChar letter) const;

    QChar currentDrive() const { return current_; }
    void setCurrentDrive(QChar letter);

    // The current directory of the current drive, or of the drive given: "D:\" or "C:\FS98".
    QString CurDir() const;
    QString CurDir(QChar letter) const;

    // "X:\a\b", rooted "\a\b" (current drive), "X:a" and "a\b" (relative); "\" and "/" both
    // separate; repeated separators count as one; "." and ".." resolve, ".." stops at the
    // root. Components match host entries ignoring case (exact first, else the first in byte
    // order); a missing last component keeps the case given. A missing folder on the way
    // gives 76, an empty path or an unknown drive 76 too.
    std::variant<Resolved, Error> resolve(const QString &path) const;

    Status ChDir(const QString &path);
    Status MkDir(const QString &path);
    // Copies one regular file (a link to one counts) over any existing one; a failure leaves
    // no partial file and any earlier one intact. A pipe, device or socket fails at once (75);
    // a source whose size changes while it is copied fails (57).
    Status FileCopy(const QString &source, const QString &destination);
    // The names of the sub-folders of a folder, as on the host.
    std::variant<QStringList, Error> subFolders(const QString &path) const;

private:
    std::map<QChar, Drive> drives_;
    std::map<QChar, QString> currentDirs_; // per drive, components below the root joined by "\"
    QChar current_;
};

// The machine's one drive table.
DriveTable &table();
// The program's default: D: is the folder it was started in and the current drive, C: is "/".
DriveTable defaultTable(const QString &startFolder);

QString describe(int number);

} // namespace drives
