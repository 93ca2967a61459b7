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

// A failed operation: 53 File not found, 57 Device I/O error, 61 Disk full, 70 Permission
// denied, 75 Path/File access error, 76 Path not found; any other failure keeps a number of
// its own.
struct Error {
    int number = 0;
    QString description;
};
using Status = std::optional<Error>; // empty: success

struct Drive {
    QChar letter;       // upper case
    QString hostFolder; // a host path that names it, not always its own
    QString label;
};

// A folder the user chose, as "X:\a\b" with the host's spelling. A path that runs through
// it names that very folder, never a case twin of it; once it is gone, such a path's folder
// is missing. Empty: no choice, every component matches by the usual rule.
struct Chosen {
    QString folder;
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
    // order); along the chosen folder, only its own spelling. A missing last component keeps
    // the case given. Host names that a DOS path can't carry (not valid UTF-8, holding a "\")
    // are never matched. A missing folder on the way gives 76, as do an empty path, a path
    // holding a NUL and an unknown drive.
    std::variant<Resolved, Error> resolve(const QString &path, const Chosen &chosen = {}) const;

    Status ChDir(const QString &path, const Chosen &chosen = {});
    Status MkDir(const QString &path, const Chosen &chosen = {});
    // Copies one regular file (a link to one counts) over any existing one; a failure leaves
    // no partial file and any earlier one intact. A pipe, device or socket fails at once (75);
    // a source whose size or change time changes while it is copied fails (57). The chosen
    // folder applies to the destination alone.
    Status FileCopy(const QString &source, const QString &destination, const Chosen &chosen = {});
    // The names of the sub-folders of a folder, as on the host; names that a DOS path can't
    // carry are left out.
    std::variant<QStringList, Error> subFolders(const QString &path,
                                                const Chosen &chosen = {}) const;

private:
    std::map<QChar, Drive> drives_;
    std::map<QChar, QString> currentDirs_; // per drive, components below the root joined by "\"
    QChar current_;
};

// The machine's one drive table.
DriveTable &table();
// The program's default: D: is the folder it was started in (its working directory, as the host
// names it) and the current drive, C: is "/".
DriveTable defaultTable();

QString describe(int number);

// Upper case as the platform has it: one character for one character (ß stays ß, dotless ı
// stays ı), so that an upper-cased path still names the folder it came from.
QString upperCase(const QString &text);
// Equal ignoring case by the same rule.
bool sameIgnoringCase(const QString &a, const QString &b);

} // namespace drives
