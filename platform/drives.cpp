#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drives {

namespace {

constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
// Failures without a number of the platform's own: this base plus errno.
constexpr int HostErrorBase = 1000;

Error error(int number) {
    return {number, describe(number)};
}

// The platform's number for a failed host call. `missingFile` is the number for ENOENT:
// 53 where the folder is known to exist, 76 where a folder on the way may be missing.
Error fromErrno(int err, int missingFile = PathNotFound) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return error(DiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
        return error(PermissionDenied);
    case EEXIST:
    case EISDIR:
        return error(PathFileAccessError);
    case ENOENT:
        return error(missingFile);
    case ENOTDIR:
        return error(PathNotFound);
    case EIO:
        return error(DeviceIoError);
    default:
        return error(HostErrorBase + err);
    }
}

QByteArray host(const QString &path) {
    return QFile::encodeName(path);
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    void adopt(int fd) { fd_ = fd; }
    // Closes now and returns close's errno, 0 on success.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

bool isFolder(const QByteArray &hostPath) {
    struct stat info {};
    return ::stat(hostPath.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString hostJoin(const QString &folder, const QString &name) {
    return folder.endsWith('/') ? folder + name : folder + "/" + name;
}

bool exists(const QString &hostPath) {
    struct stat info {};
    return ::lstat(host(hostPath).constData(), &info) == 0;
}

// Whether a host name comes back unchanged through a DOS path.
bool carriesThrough(const QByteArray &raw) {
    return !raw.contains('\\') && host(QFile::decodeName(raw)) == raw;
}

// The entry of `folder` that `name` names: the exact name when it exists, else the first name
// in byte order that equals it ignoring case.
std::optional<QString> findEntry(const QString &folder, const QString &name) {
    if (exists(hostJoin(folder, name)))
        return name;
    DIR *dir = ::opendir(host(folder).constData());
    if (!dir)
        return std::nullopt;
    std::optional<QByteArray> best;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == ".." || !carriesThrough(raw))
            continue;
        if (sameIgnoringCase(QFile::decodeName(raw), name) && (!best || raw < *best))
            best = raw;
    }
    ::closedir(dir);
    if (!best)
        return std::nullopt;
    return QFile::decodeName(*best);
}

// The components of a DOS path after the drive, with "." and ".." applied to `start`.
QStringList applyPath(QStringList start, const QString &path) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    for (const QString &part : path.split(separators, Qt::SkipEmptyParts)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!start.isEmpty())
                start.removeLast();
            continue;
        }
        start.append(part);
    }
    return start;
}

bool isSeparator(QChar c) {
    return c == '\\' || c == '/';
}

bool hasDrive(const QString &path) {
    return path.size() >= 2 && path[1] == ':' && path[0].isLetter() && path[0].unicode() < 128;
}

// The components of the chosen folder when it lies on `letter`'s drive and `parts` run
// through it; else none.
QStringList chosenAlong(const Chosen &chosen, QChar letter, const QStringList &parts) {
    if (!hasDrive(chosen.folder) || chosen.folder[0].toUpper() != letter)
        return {};
    const QStringList names = applyPath({}, chosen.folder.mid(2));
    if (names.size() > parts.size())
        return {};
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!sameIgnoringCase(names[i], parts[i]))
            return {};
    return names;
}

Resolved rootOf(const Drive &drive) {
    return {drive.letter, QString(drive.letter) + ":\\", drive.hostFolder};
}

// The part of the source still to move: the size it had at open, counted down. A source that
// reports no size (the kernel's pseudo-files) is read to its end.
class Remaining {
public:
    explicit Remaining(off_t size) : left_(size), sized_(size > 0) {}
    bool sized() const { return sized_; }
    bool done() const { return sized_ && left_ == 0; }
    // The most that the next call may move.
    size_t ask(size_t most) const { return sized_ ? size_t(std::min(left_, off_t(most))) : most; }
    void moved(ssize_t bytes) { left_ -= bytes; }

private:
    off_t left_;
    bool sized_;
};

// Runs one of the kernel's copy calls to the end of the source. Empty when the call can't be
// used and nothing has moved yet (the caller falls back); else 0 or the errno.
template <class Call> std::optional<int> kernelCopy(Call call, Remaining &left, bool &first) {
    constexpr size_t chunk = size_t(1) << 30;
    const auto fallsBack = [](int err) {
        return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EPERM;
    };
    while (!left.done()) {
        const ssize_t moved = call(left.ask(chunk));
        if (moved > 0) {
            first = false;
            left.moved(moved);
            continue;
        }
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved == 0 && !first)
            return 0;
        if (moved < 0 && (!first || !fallsBack(errno)))
            return errno;
        return std::nullopt;
    }
    return 0;
}

// Writes all of `bytes` to `out`; 0 or errno.
int writeAll(int out, const char *bytes, ssize_t size) {
    for (ssize_t done = 0; done < size;) {
        const ssize_t put = ::write(out, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += put;
    }
    return 0;
}

// Moves the bytes of `in` to `out` with the kernel's copy where it can, until `left` is done
// or the source ends; 0 or errno.
int moveBytes(int in, int out, Remaining &left) {
    bool first = true;
    if (const auto done = kernelCopy(
            [&](size_t most) { return ::copy_file_range(in, nullptr, out, nullptr, most, 0); },
            left, first))
        return *done;
    if (const auto done = kernelCopy(
            [&](size_t most) { return ::sendfile(out, in, nullptr, most); }, left, first))
        return *done;
    QByteArray buffer(128 * 1024, Qt::Uninitialized);
    while (!left.done()) {
        const ssize_t got = ::read(in, buffer.data(), left.ask(buffer.size()));
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (const int err = writeAll(out, buffer.constData(), got); err != 0)
            return err;
        left.moved(got);
    }
    return 0;
}

// What a copy's source was at open: its size and change time.
struct SourceState {
    off_t size = 0;
    timespec changed{};
};

SourceState stateOf(const struct stat &info) {
    return {info.st_size, info.st_ctim};
}

// 0 when `in` still has the size and change time it had at open; EIO when either changed, as
// for a disc that changed under the reader.
int unchanged(int in, const SourceState &atOpen) {
    struct stat info {};
    if (::fstat(in, &info) != 0)
        return errno;
    const SourceState now = stateOf(info);
    const bool same = now.size == atOpen.size && now.changed.tv_sec == atOpen.changed.tv_sec &&
                      now.changed.tv_nsec == atOpen.changed.tv_nsec;
    return same ? 0 : EIO;
}

// Copies the source, as it was at open, to `out`; 0 or errno. A source that ends before its
// size at open, or has another size or change time afterwards, changed while it was read: EIO.
int copyBytes(int in, int out, const SourceState &atOpen) {
    Remaining left(atOpen.size);
    if (const int err = moveBytes(in, out, left); err != 0)
        return err;
    if (left.sized() && !left.done())
        return EIO;
    return unchanged(in, atOpen);
}

// Opens `path`, again when a signal interrupts the open; the descriptor, or -1 with errno set.
int openAgainIfInterrupted(const QByteArray &path, int flags, mode_t mode = 0) {
    for (;;) {
        const int fd = ::open(path.constData(), flags, mode);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

// Opens `path` to write, with `flags` added and the mode a new file gets.
int openToWrite(const QByteArray &path, int flags) {
    return openAgainIfInterrupted(path, O_WRONLY | O_CLOEXEC | flags, 0666);
}

// Flushes `fd` to the disk, again when a signal interrupts it; 0 or errno.
int flushToDisk(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

QByteArray hiddenName(const QString &folder) {
    const quint64 unique = QRandomGenerator::global()->generate64();
    return host(hostJoin(folder, QStringLiteral(".~copy-%1.tmp").arg(unique, 16, 16, QChar('0'))));
}

// Opens a hidden, unique temporary file in `folder`, with the mode a new file gets; 0 or errno.
int openNamed(const QString &folder, Fd &fd, QByteArray &path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = hiddenName(folder);
        const int opened = openToWrite(path, O_CREAT | O_EXCL);
        if (opened >= 0) {
            fd.adopt(opened);
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    path.clear();
    return errno;
}

// Gives an unnamed file a hidden, unique name in `folder`; 0 or errno.
int nameUnnamed(int fd, const QString &folder, QByteArray &path) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = hiddenName(folder);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return 0;
        if (errno != EEXIST)
            break;
    }
    path.clear();
    return errno;
}

bool unnamedUnsupported(int err) {
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// Closes the complete temporary file and renames it over the destination; a failure
// removes it.
Status replace(Fd &out, const QByteArray &temporary, const QByteArray &destination) {
    int err = out.close();
    if (err == 0 && ::rename(temporary.constData(), destination.constData()) != 0)
        err = errno;
    if (err == 0)
        return {};
    ::unlink(temporary.constData());
    return fromErrno(err);
}

// Copies into a hidden temporary file beside the destination, flushed to the disk, then
// renames it over the destination. A failure removes the temporary file.
Status writeNamed(int in, const SourceState &source, const QString &folder,
                  const QByteArray &destination) {
    Fd out;
    QByteArray temporary;
    if (const int err = openNamed(folder, out, temporary); err != 0)
        return fromErrno(err);
    int err = copyBytes(in, out.get(), source);
    if (err == 0)
        err = flushToDisk(out.get());
    if (err == 0)
        return replace(out, temporary, destination);
    out.close();
    ::unlink(temporary.constData());
    return fromErrno(err);
}

// As writeNamed, but the file stays unnamed until it is complete and on the disk, so that
// nothing of a failed copy is left even after a crash. Falls back to writeNamed where the
// file system has no unnamed files or there are no descriptor links (/proc) to name one by.
Status writeUnnamed(int in, const SourceState &source, const QString &folder,
                    const QByteArray &destination) {
    Fd out(openToWrite(host(folder), O_TMPFILE));
    if (out.get() < 0)
        return unnamedUnsupported(errno) ? writeNamed(in, source, folder, destination)
                                         : fromErrno(errno);
    int err = copyBytes(in, out.get(), source);
    if (err == 0)
        err = flushToDisk(out.get());
    if (err != 0)
        return fromErrno(err);
    QByteArray temporary;
    err = nameUnnamed(out.get(), folder, temporary);
    if (err == ENOENT) {
        out.close();
        if (::lseek(in, 0, SEEK_SET) != 0)
            return fromErrno(errno);
        return writeNamed(in, source, folder, destination);
    }
    if (err != 0)
        return fromErrno(err);
    return replace(out, temporary, destination);
}

// Makes reads on `fd` block again, as on a file opened without O_NONBLOCK; 0 or errno.
int clearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return errno;
    return 0;
}

// Opens a copy's source for reading: a regular file, or a link to one. Anything else fails
// at once without being opened, as opening a device can act on it. Should the path be swapped
// for something else meanwhile, the open neither blocks nor takes a terminal, and that fails
// too. `state` is what the source was at open.
Status openSource(const QByteArray &path, Fd &in, SourceState &state) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return fromErrno(errno, FileNotFound);
    if (!S_ISREG(info.st_mode))
        return error(PathFileAccessError);
    in.adopt(openAgainIfInterrupted(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.get() < 0) // a socket can't be opened: ENXIO
        return errno == ENXIO ? error(PathFileAccessError) : fromErrno(errno, FileNotFound);
    if (::fstat(in.get(), &info) != 0)
        return fromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return error(PathFileAccessError);
    if (const int err = clearNonBlocking(in.get()); err != 0)
        return fromErrno(err);
    state = stateOf(info);
    return {};
}

} // namespace

void DriveTable::addDrive(QChar letter, const QString &hostFolder, const QString &label) {
    const QChar upper = letter.toUpper();
    drives_[upper] = Drive{upper, QDir::cleanPath(QDir(hostFolder).absolutePath()), label};
    currentDirs_[upper] = QString();
}

QList<Drive> DriveTable::list() const {
    QList<Drive> result;
    for (const auto &[letter, drive] : drives_)
        result.append(drive);
    return result;
}

std::optional<Drive> DriveTable::drive(QChar letter) const {
    const auto found = drives_.find(letter.toUpper());
    if (found == drives_.end())
        return std::nullopt;
    return found->second;
}

void DriveTable::setCurrentDrive(QChar letter) {
    if (drives_.count(letter.toUpper()))
        current_ = letter.toUpper();
}

QString DriveTable::CurDir() const {
    return CurDir(current_);
}

QString DriveTable::CurDir(QChar letter) const {
    const auto found = currentDirs_.find(letter.toUpper());
    if (found == currentDirs_.end())
        return {};
    return QString(letter.toUpper()) + ":\\" + found->second;
}

std::variant<Resolved, Error> DriveTable::resolve(const QString &path, const Chosen &chosen) const {
    if (path.isEmpty() || path.contains(QChar(0)))
        return error(PathNotFound);
    const QChar letter = hasDrive(path) ? path[0].toUpper() : current_;
    const QString rest = hasDrive(path) ? path.mid(2) : path;
    const auto found = drives_.find(letter);
    if (found == drives_.end())
        return error(PathNotFound);
    const QStringList start = !rest.isEmpty() && isSeparator(rest[0])
                                  ? QStringList{}
                                  : currentDirs_.at(letter).split('\\', Qt::SkipEmptyParts);
    const QStringList parts = applyPath(start, rest);
    const QStringList chosenNames = chosenAlong(chosen, letter, parts);

    Resolved resolved = rootOf(found->second);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        if (!isFolder(host(resolved.hostPath)))
            return error(PathNotFound);
        const bool inChosen = i < chosenNames.size();
        if (inChosen && !exists(hostJoin(resolved.hostPath, chosenNames[i])))
            return error(PathNotFound);
        const std::optional<QString> entry =
            inChosen ? chosenNames[i] : findEntry(resolved.hostPath, parts[i]);
        if (!entry && !last)
            return error(PathNotFound);
        const QString name = entry.value_or(parts[i]);
        resolved.hostPath = hostJoin(resolved.hostPath, name);
        resolved.dosPath += (i == 0 ? "" : "\\") + name;
    }
    return resolved;
}

Status DriveTable::ChDir(const QString &path, const Chosen &chosen) {
    const auto resolved = resolve(path, chosen);
    if (auto *failed = std::get_if<Error>(&resolved))
        return *failed;
    const Resolved &folder = std::get<Resolved>(resolved);
    if (!isFolder(host(folder.hostPath)))
        return error(PathNotFound);
    currentDirs_[folder.drive] = folder.dosPath.mid(3);
    return {};
}

Status DriveTable::MkDir(const QString &path, const Chosen &chosen) {
    const auto resolved = resolve(path, chosen);
    if (auto *failed = std::get_if<Error>(&resolved))
        return *failed;
    if (::mkdir(host(std::get<Resolved>(resolved).hostPath).constData(), 0777) != 0)
        return fromErrno(errno);
    return {};
}

Status DriveTable::FileCopy(const QString &source, const QString &destination,
                            const Chosen &chosen) {
    const auto from = resolve(source);
    if (auto *failed = std::get_if<Error>(&from))
        return *failed;
    const auto to = resolve(destination, chosen);
    if (auto *failed = std::get_if<Error>(&to))
        return *failed;

    Fd in;
    SourceState atOpen;
    if (const Status failed = openSource(host(std::get<Resolved>(from).hostPath), in, atOpen))
        return failed;

    const QString target = std::get<Resolved>(to).hostPath;
    const QByteArray targetHost = host(target);
    if (isFolder(targetHost))
        return fromErrno(EISDIR);
    return writeUnnamed(in.get(), atOpen, QFileInfo(target).path(), targetHost);
}

std::variant<QStringList, Error> DriveTable::subFolders(const QString &path,
                                                        const Chosen &chosen) const {
    const auto resolved = resolve(path, chosen);
    if (auto *failed = std::get_if<Error>(&resolved))
        return *failed;
    const QString folder = std::get<Resolved>(resolved).hostPath;
    DIR *dir = ::opendir(host(folder).constData());
    if (!dir)
        return fromErrno(errno);
    QList<QByteArray> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw != "." && raw != ".." && carriesThrough(raw) && isFolder(host(folder) + "/" + raw))
            names.append(raw);
        errno = 0;
    }
    const int err = errno;
    ::closedir(dir);
    if (err != 0)
        return fromErrno(err);
    std::sort(names.begin(), names.end());
    QStringList result;
    for (const QByteArray &raw : names)
        result.append(QFile::decodeName(raw));
    return result;
}

DriveTable &table() {
    static DriveTable machine;
    return machine;
}

namespace {

// This process's link to its working directory, the folder it was started in, which the program
// never changes. By the process's id: in a program started from here, "self" would name that
// program, in the working directory it was given.
QString workingDirectoryLink() {
    return QStringLiteral("/proc/%1/cwd").arg(::getpid());
}

// The working directory as the host names it: its bytes need not be UTF-8.
QByteArray workingDirectory() {
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    return path ? QByteArray(path.get()) : QByteArray();
}

} // namespace

DriveTable defaultTable() {
    DriveTable result;
    result.addDrive('C', "/");
    const QByteArray startFolder = workingDirectory();
    const QString decoded = QFile::decodeName(startFolder);
    const QString folder = QDir::cleanPath(QDir(decoded).absolutePath());
    // A path with bytes that are not UTF-8, in any of its folders, doesn't come back through a
    // QString: the link names the folder then, and only the label is decoded.
    const QString hostFolder = host(decoded) == startFolder ? folder : workingDirectoryLink();
    result.addDrive('D', hostFolder, QFileInfo(folder).fileName().toUpper());
    result.setCurrentDrive('D');
    return result;
}

QString describe(int number) {
    switch (number) {
    case FileNotFound:
        return QStringLiteral("File not found");
    case DeviceIoError:
        return QStringLiteral("Device I/O error");
    case DiskFull:
        return QStringLiteral("Disk full");
    case PermissionDenied:
        return QStringLiteral("Permission denied");
    case PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case PathNotFound:
        return QStringLiteral("Path not found");
    }
    if (number > HostErrorBase) {
        if (const char *text = ::strerrordesc_np(number - HostErrorBase))
            return QString::fromLocal8Bit(text);
    }
    return QStringLiteral("Application-defined or object-defined error");
}

QString upperCase(const QString &text) {
    constexpr char16_t dotlessI = 0x0131;
    QString upper(text);
    for (QChar &c : upper) {
        if (c.isSurrogate() || c.unicode() == dotlessI)
            continue;
        const char32_t mapped = QChar::toUpper(char32_t(c.unicode()));
        if (mapped <= 0xFFFF)
            c = QChar(char16_t(mapped));
    }
    return upper;
}

bool sameIgnoringCase(const QString &a, const QString &b) {
    return a.size() == b.size() && upperCase(a) == upperCase(b);
}

} // namespace drives
