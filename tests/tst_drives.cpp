/*
 * Checks a table of DOS drives that stand for host folders: the tests call its path, folder,
 * listing and copy operations and compare the returned numbers, 0 for success, with what is then
 * on the host. Each test or data row gets a new temporary machine from init(), and cleanup() drops
 * it, so no row builds on files left by another. The helpers at the top bring about trouble from
 * outside a copy, such as a full disk, a source changed by a second thread, or system calls cut
 * short by signals or a seccomp filter. After a failed copy the tests compare the earlier
 * destination's bytes and the folder's whole listing, which shows whether anything was left
 * behind. Several rows need private mounts or kernel features and skip themselves where the host
 * has none.
 */
#include "platform/drives.h"
#include "support/machine.h"
#include "support/mounts.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The size is also the seed, so a given size gives the same bytes in every run and a failure can
// be repeated. Two buffers of equal size are therefore equal too: use different sizes where a test
// must tell them apart.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    // Each draw gives 32 bits, of which the cast keeps the low 8.
    for (char &byte : bytes)
        byte = char(generator.generate());
    return bytes;
}

// Hidden and system entries are included so that a temporary file left by a copy shows up in the
// comparison. QDir sorts by name ignoring case unless told otherwise, so expected lists must be
// written in that order.
QStringList entries(const QString &hostPath) {
    return QDir(hostPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}

// Hides the process's descriptor links (/proc/PID/fd) for the scope, so that an unnamed file
// can't be given a name.
class NoDescriptorLinks {
public:
    // Mounts an empty tmpfs over the folder, which covers the links while the open descriptors
    // themselves go on working. This needs the right to mount, so the tests call privateMounts()
    // before they make one of these.
    NoDescriptorLinks()
        : folder_(QStringLiteral("/proc/%1/fd").arg(::getpid()).toLocal8Bit()),
          mounted_(::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=4k") == 0) {}
    // Only a mount that succeeded is taken off. MNT_DETACH lets it go even while something still
    // uses it.
    ~NoDescriptorLinks() {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    // A failed mount is reported here and not by the constructor, so a test has to check it:
    // otherwise the copy would run with its descriptor links in place and prove nothing.
    bool mounted() const { return mounted_; }

private:
    // Must stay declared before mounted_, whose initialiser already mounts over this path.
    QByteArray folder_;
    bool mounted_;
};

// Writes to a file until the disk is full; returns the bytes written.
qint64 fillUp(const QString &hostPath) {
    // Without buffering each block goes to the disk in its own call, so the write that finds the
    // disk full is the one that fails here.
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 0;
    // On a disk of 256 KiB that already holds a file of 64 KiB, at most 192 KiB are left, which is
    // 48 of these blocks.
    const QByteArray block(4096, 'x');
    qint64 written = 0;
    // A short write ends the loop as well as a failed one, and its bytes aren't counted, so the
    // result is a multiple of 4096.
    while (file.write(block) == block.size())
        written += block.size();
    return written;
}

// The error number of a copy run on a thread of its own, or -1 when it hasn't returned within
// 5 s; then `release` must unblock it.
int copyWithin(const QString &source, const QString &destination,
               const std::function<void()> &release) {
    // The thread uses this promise and the arguments by reference, so the function can't return
    // before the join, not even after the time limit.
    std::promise<int> result;
    std::future<int> returned = result.get_future();
    std::thread copier(
        [&] { result.set_value(number(drives::table().FileCopy(source, destination))); });
    // Settled before `release` is called: a copy that ends only because it was released still
    // counts as stuck and gives -1.
    const bool inTime = returned.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!inTime)
        release();
    // Waits without a limit. If `release` doesn't unblock the copy, the test hangs here.
    copier.join();
    return inTime ? returned.get() : -1;
}

// Opens and closes a named pipe's write end, so that a reader blocked on it goes on.
void releasePipe(const QString &hostPath) {
    // At most 100 tries with 10 ms between them, so it gives up after about a second when no
    // reader turns up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With O_NONBLOCK, opening a pipe for writing fails at once while nobody has it open for
        // reading, instead of blocking this thread too.
        const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            // One open and close is enough: the reader's blocked open returns, and with no writer
            // left its read meets the end of the file.
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Binds a unix socket to a path; the path stays a socket after the socket is closed.
bool makeSocket(const QString &hostPath) {
    const QByteArray path = QFile::encodeName(hostPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The whole array is 108 bytes on Linux, and the comparison keeps one for the closing zero: a
    // path of 107 bytes fits, one of 108 is refused. The zero itself comes from the {} that clears
    // `address`.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Binding is what creates the entry in the folder. The tests need only its file type, so
    // nothing listens on it.
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The target is stored as text and isn't looked up, so making the link to a pipe or a device
// doesn't open it.
bool makeLink(const QString &target, const QString &hostPath) {
    return ::symlink(QFile::encodeName(target).constData(),
                     QFile::encodeName(hostPath).constData()) == 0;
}

// A source large enough to be changed while it is copied; sparse, so it is made at once.
constexpr off_t largeSourceSize = off_t(256) << 20;

// The bytes that a copy into `folder` has written to its temporary file so far: a hidden file
// in the folder, or an unnamed one (open in this process, its name ending in " (deleted)").
// `earlier` is the earlier destination.
qint64 temporaryBytes(const QString &folder, const QString &earlier) {
    // Looks first for a temporary file with a name. An empty one is passed over, since the caller
    // wants to know when bytes have arrived and not when the file was made.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.fileName() != earlier && entry.size() > 0)
            return entry.size();
    }
    // The kernel reports resolved paths in descriptor links, hence the canonical form. The final
    // slash keeps a folder such as /x/Dest from matching files in /x/Dest2.
    const QByteArray inFolder = QFile::encodeName(QFileInfo(folder).canonicalFilePath() + "/");
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // The copy runs in this same process, so its unnamed file is among these descriptors.
    for (const QString &fd : descriptors.entryList(QDir::AllEntries | QDir::System)) {
        const QByteArray link = QFile::encodeName(descriptors.filePath(fd));
        char target[PATH_MAX];
        // readlink() adds no closing zero, so the text must be taken by its length.
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        struct stat info {};
        if (length > 0 && QByteArray(target, length).startsWith(inFolder) &&
            QByteArray(target, length).endsWith(" (deleted)") &&
            ::stat(link.constData(), &info) == 0 && info.st_size > 0)
            return info.st_size;
    }
    // Covers both "no temporary file yet" and "nothing written to it yet"; the caller simply asks
    // again.
    return 0;
}

// Changes `source` once a copy into `folder` has begun to write, and returns the bytes its
// temporary file held then; 0 when the copy was `finished` first. A `size` other than the
// source's sets it to that size; the same size rewrites its first bytes in place.
qint64 changeWhileCopying(const QString &source, off_t size, const QString &folder,
                          const QString &earlier, const std::atomic<bool> &finished) {
    const QByteArray path = QFile::encodeName(source);
    // Gives whether the change was really made, so that a failed one isn't taken for a test of the
    // copy.
    const auto change = [&] {
        // truncate() works both ways: for a source of 256 MiB a `size` of 32 MiB cuts it, and one
        // of 512 MiB lengthens it with a hole.
        if (size != QFileInfo(source).size())
            return ::truncate(path.constData(), size) == 0;
        // Opened without O_TRUNC, so that the length stays as it was and only the bytes and the
        // file's times differ afterwards.
        const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
        const QByteArray bytes = randomBytes(4096);
        const bool written =
            fd >= 0 && ::pwrite(fd, bytes.constData(), bytes.size(), 0) == ssize_t(bytes.size());
        ::close(fd);
        return written;
    };
    // The caller sets `finished` once the copy has returned. Without that check the loop would run
    // for ever when the copy ended before its bytes were seen.
    while (!finished) {
        // `written` is read before the change is made, so the copy may have got somewhat further
        // by the time the source changes. The caller's limit of half the size leaves room for
        // that.
        if (const qint64 written = temporaryBytes(folder, earlier); written > 0)
            return change() ? written : 0;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

// Waits until a change to `hostPath` from now on gives it a change time other than its
// present one: file times come from a clock that moves in ticks.
void waitPastChangeTime(const QString &hostPath) {
    struct stat info {};
    // A file that can't be looked up has no time to wait for, so the function returns at once.
    if (::stat(QFile::encodeName(hostPath).constData(), &info) != 0)
        return;
    for (timespec now{};; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        // The clock must be strictly later. With a change time of 100.004 s a reading of 100.004 s
        // is still the same tick, and the wait ends only at a later one such as 100.008 s.
        if (now.tv_sec > info.st_ctim.tv_sec ||
            (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec > info.st_ctim.tv_nsec))
            return;
    }
}

// Records, for the scope, the events of `mask` (IN_OPEN, IN_CREATE) on a file, or on the
// entries of a folder (not on the folder itself, which looking a name up may open).
class Watch {
public:
    // The members are set in the order of their declaration: the descriptor first, then the watch
    // that needs it. IN_NONBLOCK is what lets seen() return at once when nothing has happened.
    Watch(const QString &hostPath, uint32_t mask)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watching_(fd_ >= 0 &&
                    ::inotify_add_watch(fd_, QFile::encodeName(hostPath).constData(), mask) >= 0),
          onEntries_(QFileInfo(hostPath).isDir()) {}
    // A copy would own the same descriptor, and the second destructor would close a number that
    // may by then belong to another file.
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    // Closing the inotify descriptor also removes its watch.
    ~Watch() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // To be checked before the code under test runs: without a watch seen() finds no events, which
    // would look like a file that was never opened.
    bool watching() const { return watching_; }
    // Whether an event came since the last call; doesn't wait.
    bool seen() {
        // The buffer is read as inotify_event structures below, so it needs their alignment.
        alignas(inotify_event) char events[4096];
        bool any = false;
        // Reads until the queue is empty, when the non-blocking read fails and ends the loop.
        // Events left behind would be reported by the next call as new ones.
        for (ssize_t got; (got = ::read(fd_, events, sizeof events)) > 0;) {
            // One read can bring several events of different lengths.
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                // An event on an entry carries the entry's name, so its `len` is above 0. An event
                // on the watched folder itself has none and is ignored; for a watched file the
                // name is always missing, and every event counts.
                any = any || !onEntries_ || event->len > 0;
                // The name follows the 16 bytes of the header, and `len` includes its padding: an
                // event with a `len` of 16 takes 32 bytes.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return any;
    }

private:
    int fd_;
    bool watching_;
    // Decided once, when the watch is made, from what the path was then.
    bool onEntries_;
};

// Sets `source` to `size` bytes as soon as `watch` sees a copy make its temporary file, unless
// the copy has `finished` first.
void growOnTemporary(const QString &source, off_t size, Watch &watch,
                     const std::atomic<bool> &finished) {
    // Spins without sleeping, unlike changeWhileCopying(): the copy of an empty file is over so
    // soon that even a short sleep could miss it.
    while (!finished) {
        if (watch.seen()) {
            ::truncate(QFile::encodeName(source).constData(), size);
            // The source grows once only; later events are left unread.
            return;
        }
    }
}

// For the scope, another thread signals this one without pause, with a handler installed
// without SA_RESTART, so that its system calls are interrupted (EINTR).
class SignalStorm {
public:
    // The thread that makes the object is the one that gets the signals, so it must also be the
    // one that runs the calls to be interrupted.
    SignalStorm() : target_(::pthread_self()) {
        // The braces clear sa_flags, which leaves SA_RESTART off. With it the kernel would restart
        // many calls by itself, and the code under test would not see EINTR.
        struct sigaction action {};
        // An empty handler is enough to interrupt a call. SIGUSR1 must have one, since its default
        // action ends the process.
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR1, &action, &previous_);
        // Started only now that the handler is in place, because the first signal may arrive at
        // once.
        sender_ = std::thread([this] {
            while (!stop_) {
                ::pthread_kill(target_, SIGUSR1);
                // Set after the call, so the constructor goes on only when a signal has really
                // been sent.
                sent_ = true;
            }
        });
        // Keeps a short copy from being over before the sending thread has started.
        while (!sent_)
            std::this_thread::yield();
    }
    ~SignalStorm() {
        // The sender must be stopped and joined before the earlier handler returns: a signal sent
        // after that could meet the default action and end the process.
        stop_ = true;
        sender_.join();
        ::sigaction(SIGUSR1, &previous_, nullptr);
    }

private:
    pthread_t target_;
    // The handler found at the start, put back by the destructor so that later tests run as
    // before.
    struct sigaction previous_ {};
    std::atomic<bool> stop_ = false;
    std::atomic<bool> sent_ = false;
    std::thread sender_;
};

// How often the kernel's copy of `source` into a scratch file (then removed) was interrupted.
int kernelCopyInterruptions(const QString &source, const QString &scratch) {
    // Shows whether the storm reaches the kernel's copying calls on this machine at all. Without
    // this count a copy that met no interruption would pass as one that withstood them.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(scratch).constData(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int interrupted = 0;
    // Once set it stays set, so a refusal by copy_file_range() is met at most once.
    bool acrossFileSystems = false;
    for (;;) {
        // The null offsets make both calls use the descriptors' own positions, so each round goes
        // on where the last one stopped, also after the change from one call to the other.
        const ssize_t moved =
            acrossFileSystems ? ::sendfile(out, in, nullptr, size_t(1) << 30)
                              : ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        // Only a call interrupted before it moved anything fails with EINTR. One stopped later
        // returns the bytes moved so far, isn't counted, and the loop carries on from there. A
        // result of 0, the end of the source, or another error ends it.
        if (moved < 0 && errno == EINTR)
            ++interrupted;
        else if (moved < 0 && errno == EXDEV && !acrossFileSystems)
            acrossFileSystems = true;
        else if (moved <= 0)
            break;
    }
    ::close(in);
    ::close(out);
    // The scratch file lies in the copy's destination folder, whose listing is compared
    // afterwards.
    QFile::remove(scratch);
    return interrupted;
}

// A system call to interrupt: its number, and one argument's low 32 bits masked and compared.
struct CallToInterrupt {
    // As the SYS_ constants give it for the machine the test is built for.
    int number;
    // Its place among the call's arguments, counted from 0.
    int argument;
    // The call matches when the argument's bits under this mask equal `value`. A mask of 0 with a
    // value of 0 therefore matches every call of that number.
    quint32 mask;
    quint32 value;
};

// Runs `work` on a thread of its own whose first call that matches `call` fails with EINTR,
// as a signal would make it; every later one runs. Returns how many calls matched, or -1
// where the kernel can't filter calls so.
int interruptFirst(const CallToInterrupt &call, const std::function<void()> &work) {
    // Gives the offset at which the filter finds an argument's low half. It loads 32 bits at a
    // time, while the arguments are 64 bits wide and start at byte 16: argument 2 is at 32 on a
    // little-endian machine and at 36 on a big-endian one.
    const auto word = [](int argument) {
        const quint32 low = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4;
        return quint32(offsetof(seccomp_data, args) + 8 * argument) + low;
    };
    // Loads the call's number, then the argument, and masks it. Each failed comparison jumps to
    // the last instruction, which lets the call run: over four instructions from the first
    // comparison, over one from the second. The distances count from the instruction after the
    // jump, so they change when an instruction is added. A call that passes both is held until the
    // listener answers.
    std::array<sock_filter, 7> program = {{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(call.number), 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, word(call.argument)),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, call.mask),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    }};
    // Hands the filter's descriptor from the worker, which installs the filter, to this thread,
    // which answers for it.
    std::promise<int> listening;
    std::future<int> listener = listening.get_future();
    std::atomic<bool> done = false;
    // A seccomp filter can't be taken off again, so it goes on a thread that ends with the test.
    // It holds for that thread and those it starts, which leaves this one free to answer.
    std::thread worker([&] {
        sock_fprog filter{program.size(), program.data()};
        // An ordinary process may install a filter only after giving up new privileges. The flag
        // makes the call return a listening descriptor; -1 stands for a refusal at either step.
        const int fd = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                           ? int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER,
                                           SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter))
                           : -1;
        // Must come before `work`: a matching call stays held until this thread answers, and it
        // can't answer before it has the descriptor.
        listening.set_value(fd);
        // Without a filter `work` doesn't run at all, so the caller's own result keeps its
        // starting value.
        if (fd >= 0)
            work();
        done = true;
    });
    const int fd = listener.get();
    // Separates "no filter", -1, from "no call matched yet", 0.
    int matched = fd < 0 ? -1 : 0;
    // The poll gives up after 10 ms so that `done` is looked at again; when `work` ends no further
    // request comes to wake it.
    while (fd >= 0 && !done) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 10) <= 0 || !(ready.revents & POLLIN))
            continue;
        // Cleared because the kernel refuses a request structure that isn't all zero.
        seccomp_notif request{};
        if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0)
            continue;
        seccomp_notif_resp answer{};
        // Ties the answer to the held call it belongs to.
        answer.id = request.id;
        // Only the first match fails, without having run. If the code tries again, that call is
        // the second match, the kernel runs it as usual, and the count becomes 2.
        if (matched++ == 0)
            answer.error = -EINTR;
        else
            answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &answer);
    }
    worker.join();
    if (fd >= 0)
        ::close(fd);
    return matched;
}

} // namespace

// Qt Test runs each private slot as a test. It calls the slot of the same name ending in _data
// first to fill the rows, and init() and cleanup() around every row.
class TestDrives : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolvesPaths_data();
    void resolvesPaths();
    void neverLeavesTheDrive();
    void keepsACurrentDirectoryPerDrive();
    void defaultTableStartsOnTheDisc_data();
    void defaultTableStartsOnTheDisc();

    void reportsErrors_data();
    void reportsErrors();
    void describesErrors();
    void permissionsAreDenied_data();
    void permissionsAreDenied();
    void readOnlyDiskDeniesWrites_data();
    void readOnlyDiskDeniesWrites();
    void fullDiskKeepsTheEarlierFile_data();
    void fullDiskKeepsTheEarlierFile();
    void fullDiskStopsMakeFolder();
    void refusesSourcesThatAreNotFiles_data();
    void refusesSourcesThatAreNotFiles();

    void changedSourceFailsAndKeepsTheEarlierFile_data();
    void changedSourceFailsAndKeepsTheEarlierFile();
    void emptySourceThatGrowsFailsAndKeepsTheEarlierFile_data();
    void emptySourceThatGrowsFailsAndKeepsTheEarlierFile();
    void copiesLargeFileExactly();
    void copiesThroughInterruptions_data();
    void copiesThroughInterruptions();
    void retriesInterruptedCalls_data();
    void retriesInterruptedCalls();
    void copiesWithoutDescriptorLinks();
    void overwritesLongerFileWithShorter();
    void copiesFilesTheKernelCannotCopy();
    void listsSubFolders();

private:
    // Replaced by init() before each row; the tests reach the host folders behind C: and D:
    // through it.
    std::unique_ptr<TempMachine> machine;
    drives::DriveTable &table() { return drives::table(); }
};

void TestDrives::init() {
    machine = std::make_unique<TempMachine>();
    const QString d = machine->d();
    TempMachine::makeFolder(d + "/FS98/Aircraft");
    TempMachine::writeFile(d + "/FS98/Aircraft/readme.TXT", "read me");
    // Three folders that differ only in case, possible where the host tells case apart. They let
    // resolvesPaths() check which one is chosen.
    for (const char *name : {"mixed", "Mixed", "MIXED"})
        TempMachine::makeFolder(d + "/" + name);
    // Tools is the only entry directly in C:, and reportsErrors() counts on that.
    TempMachine::makeFolder(machine->c() + "/Tools/bin");
}

// Also called after a row that failed or was skipped.
void TestDrives::cleanup() {
    machine.reset();
}

void TestDrives::resolvesPaths_data() {
    // A folder to change to before resolving; left empty to stay in the starting directory.
    QTest::addColumn<QString>("changeTo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dosPath");

    QTest::newRow("full path, exact case") << ""
                                           << "D:\\FS98\\Aircraft"
                                           << "D:\\FS98\\Aircraft";
    QTest::newRow("full path, other case") << ""
                                           << "d:\\fs98\\AIRCRAFT"
                                           << "D:\\FS98\\Aircraft";
    QTest::newRow("file takes the host's case") << ""
                                                << "D:\\fs98\\aircraft\\README.txt"
                                                << "D:\\FS98\\Aircraft\\readme.TXT";
    QTest::newRow("exact match wins: lower") << ""
                                             << "D:\\mixed"
                                             << "D:\\mixed";
    QTest::newRow("exact match wins: capital") << ""
                                               << "D:\\Mixed"
                                               << "D:\\Mixed";
    // Capitals come before small letters in byte order, so of the three the order is MIXED, Mixed,
    // mixed, and the first is taken.
    QTest::newRow("no exact match: first in byte order") << ""
                                                         << "D:\\mIxEd"
                                                         << "D:\\MIXED";
    // A path may name something that doesn't exist yet, as making a folder or a new file requires.
    // The parts that do exist still take the host's spelling.
    QTest::newRow("missing last part keeps its case") << ""
                                                      << "D:\\fs98\\NewFolder"
                                                      << "D:\\FS98\\NewFolder";
    QTest::newRow("forward slashes") << ""
                                     << "D:/fs98/aircraft"
                                     << "D:\\FS98\\Aircraft";
    QTest::newRow("mixed separators") << ""
                                      << "D:\\fs98/aircraft\\"
                                      << "D:\\FS98\\Aircraft";
    QTest::newRow("doubled separators") << ""
                                        << "D:\\\\fs98\\\\aircraft"
                                        << "D:\\FS98\\Aircraft";
    QTest::newRow("dot") << ""
                         << "D:\\.\\fs98\\.\\aircraft\\."
                         << "D:\\FS98\\Aircraft";
    QTest::newRow("dot dot") << ""
                             << "D:\\fs98\\aircraft\\..\\..\\mixed"
                             << "D:\\mixed";
    // The two parts cancel out as text. Looking nosuch up on the host first would make the path
    // fail.
    QTest::newRow("dot dot over a missing folder") << ""
                                                   << "D:\\nosuch\\..\\fs98"
                                                   << "D:\\FS98";
    // Above the root there is nowhere to go, so the surplus steps are dropped and are not an
    // error.
    QTest::newRow("dot dot at the root") << ""
                                         << "D:\\..\\..\\fs98"
                                         << "D:\\FS98";
    QTest::newRow("drive root") << ""
                                << "C:\\"
                                << "C:\\";
    QTest::newRow("rooted on the current drive") << ""
                                                 << "\\fs98"
                                                 << "D:\\FS98";
    QTest::newRow("rooted with a slash") << ""
                                         << "/fs98/aircraft"
                                         << "D:\\FS98\\Aircraft";
    QTest::newRow("relative to the root") << ""
                                          << "fs98\\aircraft"
                                          << "D:\\FS98\\Aircraft";
    QTest::newRow("relative to the current directory") << "D:\\fs98"
                                                       << "aircraft"
                                                       << "D:\\FS98\\Aircraft";
    // Three steps up from a directory two levels deep: the third is dropped at the root.
    QTest::newRow("relative dot dot") << "D:\\fs98\\aircraft"
                                      << "..\\..\\..\\mixed"
                                      << "D:\\mixed";
    QTest::newRow("rooted ignores the current directory") << "D:\\fs98"
                                                          << "\\mixed"
                                                          << "D:\\mixed";
    QTest::newRow("drive alone: its current directory") << "C:\\tools"
                                                        << "c:"
                                                        << "C:\\Tools";
    // No separator follows the colon, so the path starts from C:'s own directory, C:\Tools,
    // although D: is the current drive.
    QTest::newRow("drive-relative") << "C:\\tools"
                                    << "c:BIN"
                                    << "C:\\Tools\\bin";
    // Changing to a directory on C: doesn't make C: the current drive, so a path without a letter
    // still starts on D:.
    QTest::newRow("other drive's current directory stays") << "C:\\tools"
                                                           << "fs98"
                                                           << "D:\\FS98";
}

void TestDrives::resolvesPaths() {
    QFETCH(QString, changeTo);
    QFETCH(QString, path);
    QFETCH(QString, dosPath);
    if (!changeTo.isEmpty())
        QCOMPARE(number(table().ChDir(changeTo)), 0);

    const auto result = table().resolve(path);
    // A failed comparison leaves the test here, so the std::get below isn't reached with an error
    // in the result.
    QCOMPARE(number(result), 0);
    const drives::Resolved resolved = std::get<drives::Resolved>(result);
    QCOMPARE(resolved.dosPath, dosPath);
    QCOMPARE(resolved.drive, dosPath[0]);
    const QString root = dosPath[0] == 'C' ? machine->c() : machine->d();
    const QString below = dosPath.mid(3).replace('\\', '/');
    QCOMPARE(resolved.hostPath, below.isEmpty() ? root : root + "/" + below);
}

void TestDrives::neverLeavesTheDrive() {
    // E: is a folder inside D:, so the folders beside FS98 really exist on the host, and a step
    // too far up would find them instead of failing.
    table().addDrive('E', machine->d() + "/FS98");
    // Three steps up against one folder: two are dropped at E:\, and `mixed` is then looked for
    // inside FS98, where there is none.
    const auto result = table().resolve("E:\\aircraft\\..\\..\\..\\mixed");
    QCOMPARE(std::get<drives::Resolved>(result).dosPath, "E:\\mixed");
    QCOMPARE(std::get<drives::Resolved>(result).hostPath, machine->d() + "/FS98/mixed");
    QCOMPARE(number(table().ChDir("E:\\..\\mixed")), 76);
    // With the steps dropped this is E:\FS98\Aircraft\readme.txt, which would need a second FS98
    // inside the first. Outside the drive the same path would lead to a real file.
    QCOMPARE(number(table().FileCopy("E:\\..\\..\\FS98\\Aircraft\\readme.txt", "D:\\x.txt")), 76);
    // The same steps with a path that does exist below E:. Source and destination both stay on the
    // drive, so the copy succeeds.
    QCOMPARE(number(table().FileCopy("E:\\..\\..\\Aircraft\\readme.txt", "E:\\..\\x.txt")), 0);
    QVERIFY(QFile::exists(machine->d() + "/FS98/x.txt"));
}

void TestDrives::keepsACurrentDirectoryPerDrive() {
    QCOMPARE(table().CurDir(), "D:\\");
    // Names another drive than the current one: C:'s directory is set and remembered, while D:
    // stays current and at its root.
    QCOMPARE(number(table().ChDir("c:\\tools\\BIN")), 0);
    QCOMPARE(table().currentDrive(), 'D');
    QCOMPARE(table().CurDir(), "D:\\");
    QCOMPARE(table().CurDir('c'), "C:\\Tools\\bin");

    // A rooted path without a letter applies to the current drive, so C:'s directory must not
    // move.
    QCOMPARE(number(table().ChDir("\\fs98")), 0);
    QCOMPARE(table().CurDir(), "D:\\FS98");
    QCOMPARE(table().CurDir('C'), "C:\\Tools\\bin");

    table().setCurrentDrive('c');
    QCOMPARE(table().CurDir(), "C:\\Tools\\bin");
    QCOMPARE(std::get<drives::Resolved>(table().resolve("..")).dosPath, "C:\\Tools");
    QCOMPARE(std::get<drives::Resolved>(table().resolve("\\")).dosPath, "C:\\");

    // A failed change leaves the directory as it was.
    QCOMPARE(number(table().ChDir("C:\\nosuch")), 76);
    QCOMPARE(table().CurDir(), "C:\\Tools\\bin");
}

void TestDrives::defaultTableStartsOnTheDisc_data() {
    QTest::addColumn<QByteArray>("startFolder"); // as the host names it, below a temporary folder
    QTest::addColumn<bool>("byItsPath");         // D:'s host folder is the start folder's path
    QTest::addColumn<QString>("label");

    QTest::newRow("plain name") << QByteArray("Veltrane98") << true << "VELTRANE98";
    QTest::newRow("named in UTF-8") << QByteArray("Sch\xC3\xA4tze") << true << "SCHÄTZE";
    // The byte E4 alone isn't valid UTF-8, so a QString can't hold this name: it gets U+FFFD in
    // that place, and a path made from that text would not lead back to the folder. The label
    // shows the same sign.
    QTest::newRow("named in Latin-1")
        << QByteArray("Sch\xE4tze") << false << QString("SCH") + QChar(0xFFFD) + "TZE";
    // The label comes from the last part of the path alone, which is plain here, even though the
    // path as a whole can't be written as text.
    QTest::newRow("below a folder named in Latin-1")
        << QByteArray("Sch\xE4tze/Veltrane98") << false << "VELTRANE98";
}

void TestDrives::defaultTableStartsOnTheDisc() {
    QFETCH(QByteArray, startFolder);
    QFETCH(bool, byItsPath);
    QFETCH(QString, label);
    // Must come before defaultTable(), which is given no argument and is yet expected to put D: on
    // this folder.
    const StartFolder start(machine->d(), startFolder);
    TempMachine::writeFile(start.path() + "/Demos/readme.txt", "from the disc");
    TempMachine::makeFolder(start.path() + "/Demos/QXD");
    drives::DriveTable fresh = drives::defaultTable();

    QCOMPARE(fresh.currentDrive(), 'D');
    QCOMPARE(fresh.CurDir(), "D:\\");
    const QString hostFolder = fresh.drive('d')->hostFolder;
    // Compares the folders themselves and not their paths, because for a name that isn't valid
    // UTF-8 the path can be a different one.
    QVERIFY2(sameFile(hostFolder, start.path()), qPrintable(hostFolder));
    if (byItsPath)
        QCOMPARE(hostFolder, QFileInfo(start.path()).canonicalFilePath());
    QCOMPARE(fresh.drive('D')->label, label);
    QCOMPARE(fresh.drive('C')->hostFolder, "/");
    QCOMPARE(fresh.list().size(), 2);
    QCOMPARE(fresh.list().first().letter, 'C');

    // D: is that very folder: listed, resolved and copied from.
    const auto listed = fresh.subFolders("D:\\");
    QCOMPARE(number(listed), 0);
    QCOMPARE(std::get<QStringList>(listed), QStringList{"Demos"});
    const auto resolved = fresh.resolve("\\DEMOS\\qxd");
    QCOMPARE(number(resolved), 0);
    QCOMPARE(std::get<drives::Resolved>(resolved).dosPath, "D:\\Demos\\QXD");
    QCOMPARE(number(fresh.ChDir("D:\\demos")), 0);
    // The source is relative to D:\Demos, entered just above. C: is the host's root, so a host
    // path with C: in front of it is already a full DOS path.
    QCOMPARE(number(fresh.FileCopy("readme.txt", "C:" + machine->c() + "/copy.txt")), 0);
    QCOMPARE(contents(machine->c() + "/copy.txt"), "from the disc");
}

void TestDrives::reportsErrors_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    // Used by "copy" only, as the destination.
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("expected");

    QTest::newRow("change into the empty path") << "chdir"
                                                << ""
                                                << "" << 76;
    QTest::newRow("change into a missing folder") << "chdir"
                                                  << "D:\\nosuch"
                                                  << "" << 76;
    QTest::newRow("change into a file") << "chdir"
                                        << "D:\\fs98\\aircraft\\readme.txt"
                                        << "" << 76;
    QTest::newRow("change onto an unknown drive") << "chdir"
                                                  << "Q:\\"
                                                  << "" << 76;
    QTest::newRow("change below a missing folder") << "chdir"
                                                   << "D:\\nosuch\\deeper"
                                                   << "" << 76;
    QTest::newRow("make an existing folder") << "mkdir"
                                             << "D:\\FS98"
                                             << "" << 75;
    // Without the search that ignores case the host would make fs98 as a second folder beside
    // FS98.
    QTest::newRow("make a folder that exists in other case") << "mkdir"
                                                             << "d:\\fs98"
                                                             << "" << 75;
    QTest::newRow("make a folder over a file") << "mkdir"
                                               << "D:\\fs98\\aircraft\\readme.txt"
                                               << "" << 75;
    QTest::newRow("make a drive's root") << "mkdir"
                                         << "D:\\"
                                         << "" << 75;
    QTest::newRow("make a folder whose parent is missing") << "mkdir"
                                                           << "D:\\nosuch\\new"
                                                           << "" << 76;
    QTest::newRow("make the empty path") << "mkdir"
                                         << ""
                                         << "" << 76;
    // 53 says that the folder is there and the file isn't; the next row, where the folder itself
    // is missing, gives 76.
    QTest::newRow("copy a missing file") << "copy"
                                         << "D:\\fs98\\nosuch.dat"
                                         << "C:\\x.dat" << 53;
    QTest::newRow("copy from a missing folder") << "copy"
                                                << "D:\\nosuch\\a.dat"
                                                << "C:\\x.dat" << 76;
    QTest::newRow("copy into a missing folder") << "copy"
                                                << "D:\\fs98\\aircraft\\readme.txt"
                                                << "C:\\nosuch\\x.dat" << 76;
    QTest::newRow("copy onto a folder") << "copy"
                                        << "D:\\fs98\\aircraft\\readme.txt"
                                        << "C:\\Tools" << 75;
    // A folder as the source gives 75, the same number as a folder in the destination's place.
    QTest::newRow("copy a folder") << "copy"
                                   << "D:\\fs98\\aircraft"
                                   << "C:\\x.dat" << 75;
    QTest::newRow("copy from an unknown drive") << "copy"
                                                << "Q:\\a.dat"
                                                << "C:\\x.dat" << 76;
    QTest::newRow("list a missing folder") << "list"
                                           << "D:\\nosuch"
                                           << "" << 76;
    QTest::newRow("list a file") << "list"
                                 << "D:\\fs98\\aircraft\\readme.txt"
                                 << "" << 76;
}

void TestDrives::reportsErrors() {
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, other);
    QFETCH(int, expected);
    // Taken before the operation, so that the check below shows that a failure doesn't move the
    // current directory.
    const QString curDirBefore = table().CurDir();

    int got = 0;
    if (operation == "chdir")
        got = number(table().ChDir(path));
    else if (operation == "mkdir")
        got = number(table().MkDir(path));
    else if (operation == "copy")
        got = number(table().FileCopy(path, other));
    else
        got = number(table().subFolders(path));
    QCOMPARE(got, expected);
    QCOMPARE(table().CurDir(), curDirBefore);
    // No failed copy may leave its destination or a temporary file in C:.
    QCOMPARE(entries(machine->c()), QStringList{"Tools"});
}

void TestDrives::describesErrors() {
    QCOMPARE(drives::describe(53), "File not found");
    QCOMPARE(drives::describe(61), "Disk full");
    QCOMPARE(drives::describe(70), "Permission denied");
    QCOMPARE(drives::describe(75), "Path/File access error");
    QCOMPARE(drives::describe(76), "Path not found");
    // The text that comes with a failed operation must be the one describe() gives for its number.
    const auto failed = table().ChDir("D:\\nosuch");
    QCOMPARE(failed->description, "Path not found");
}

void TestDrives::permissionsAreDenied_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("expected");

    QTest::newRow("make a folder in a read-only folder") << "mkdir"
                                                         << "C:\\locked\\new"
                                                         << "" << 70;
    // That the folder exists counts before the missing permission: 75, where a new name in the
    // same place gives 70.
    QTest::newRow("make a folder already there in a read-only folder") << "mkdir"
                                                                       << "C:\\locked\\inner"
                                                                       << "" << 75;
    QTest::newRow("copy into a read-only folder") << "copy"
                                                  << "C:\\open\\a.dat"
                                                  << "C:\\locked\\a.dat" << 70;
    QTest::newRow("copy over a file in a read-only folder") << "copy"
                                                            << "C:\\open\\a.dat"
                                                            << "C:\\locked\\old.dat" << 70;
    // Here too the folder in the way decides the number, not the folder that can't be written to.
    QTest::newRow("copy onto a folder in a read-only folder") << "copy"
                                                              << "C:\\open\\a.dat"
                                                              << "C:\\locked\\inner" << 75;
    QTest::newRow("copy an unreadable file") << "copy"
                                             << "C:\\open\\secret.dat"
                                             << "C:\\open\\b.dat" << 70;
    QTest::newRow("list an unreadable folder") << "list"
                                               << "C:\\hidden"
                                               << "" << 70;
}

void TestDrives::permissionsAreDenied() {
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, other);
    QFETCH(int, expected);
    const QString c = machine->c();
    TempMachine::writeFile(c + "/open/a.dat", "new");
    TempMachine::writeFile(c + "/open/secret.dat", "secret");
    TempMachine::writeFile(c + "/locked/old.dat", "old");
    TempMachine::makeFolder(c + "/locked/inner");
    // Everything is made before the modes below take the rights away. 0555 allows listing and
    // entering but no new entries, and 0 allows nothing; the 0755 on C: itself lets another user
    // pass through to them.
    TempMachine::makeFolder(c + "/hidden/inner");
    ::chmod(QFile::encodeName(c).constData(), 0755);
    ::chmod(QFile::encodeName(c + "/open").constData(), 0777);
    ::chmod(QFile::encodeName(c + "/open/secret.dat").constData(), 0);
    ::chmod(QFile::encodeName(c + "/locked").constData(), 0555);
    ::chmod(QFile::encodeName(c + "/hidden").constData(), 0);

    // Declared outside the block so that the checks run after `user` is gone.
    int got = 0;
    {
        // The superuser isn't held back by file modes, so the operations need an ordinary user for
        // the duration of this block.
        Unprivileged user;
        if (operation == "mkdir")
            got = number(table().MkDir(path));
        else if (operation == "copy")
            got = number(table().FileCopy(path, other));
        else
            got = number(table().subFolders(path));
    }
    ::chmod(QFile::encodeName(c + "/locked").constData(), 0755);
    ::chmod(QFile::encodeName(c + "/hidden").constData(), 0755);
    // Checked only after the modes are back, since a failed comparison leaves the function at
    // once, and the folders would stay closed to the machine's removal.
    QCOMPARE(got, expected);
    QCOMPARE(entries(c + "/locked"), QStringList({"inner", "old.dat"}));
    QCOMPARE(contents(c + "/locked/old.dat"), "old");
    // b.dat must not appear: a source that can't be read leaves no empty destination.
    QCOMPARE(entries(c + "/open"), QStringList({"a.dat", "secret.dat"}));
}

void TestDrives::readOnlyDiskDeniesWrites_data() {
    QTest::addColumn<bool>("bound");

    QTest::newRow("a disk mounted read-only") << false;
    QTest::newRow("a folder bound read-only") << true;
}

void TestDrives::readOnlyDiskDeniesWrites() {
    QFETCH(bool, bound);
    if (!privateMounts())
        QSKIP(NoPrivateMounts);
    const QString folder = machine->c() + "/cdrom";
    // Called at a different moment in each case. The bind shows what the folder already holds, so
    // that is written first; the disk is mounted empty over the folder, so it can be filled only
    // afterwards.
    const auto fill = [&] {
        TempMachine::writeFile(folder + "/old.dat", "old");
        TempMachine::makeFolder(folder + "/inner");
    };
    // Declared out here so that either mount lasts to the end of the test.
    std::optional<SmallDisk> disc;
    std::optional<ReadOnlyBind> binding;
    if (bound) {
        fill();
        binding.emplace(folder);
        QVERIFY(binding->mounted());
    } else {
        disc.emplace(folder, "size=256k");
        QVERIFY(disc->mounted());
        fill();
        QVERIFY(disc->makeReadOnly());
    }
    TempMachine::writeFile(machine->d() + "/new.dat", "new");

    QCOMPARE(number(table().FileCopy("D:\\new.dat", "C:\\cdrom\\old.dat")), 70);
    QCOMPARE(number(table().FileCopy("D:\\new.dat", "C:\\cdrom\\new.dat")), 70);
    QCOMPARE(number(table().MkDir("C:\\cdrom\\folder")), 70);
    // A folder that is already there gives 75 on a read-only disk as well.
    QCOMPARE(number(table().MkDir("C:\\cdrom\\inner")), 75);
    QCOMPARE(entries(folder), QStringList({"inner", "old.dat"}));
    QCOMPARE(contents(folder + "/old.dat"), "old");

    // Reading isn't affected: the same disk still serves as a source.
    QCOMPARE(number(table().FileCopy("C:\\cdrom\\old.dat", "D:\\from-disc.dat")), 0);
    QCOMPARE(contents(machine->d() + "/from-disc.dat"), "old");
}

void TestDrives::fullDiskKeepsTheEarlierFile_data() {
    QTest::addColumn<bool>("fillFirst");
    QTest::addColumn<QString>("destination");

    QTest::newRow("overwrite on a full disk") << true << "C:\\full\\old.dat";
    // Here the disk has room left, but the source of 300 KiB is larger than the whole disk of 256
    // KiB, so the copy fails part of the way through.
    QTest::newRow("overwrite with too large a file") << false << "C:\\full\\old.dat";
    QTest::newRow("new file on a full disk") << true << "C:\\full\\new.dat";
    QTest::newRow("new file too large") << false << "C:\\full\\new.dat";
}

void TestDrives::fullDiskKeepsTheEarlierFile() {
    QFETCH(bool, fillFirst);
    QFETCH(QString, destination);
    if (!privateMounts())
        QSKIP(NoPrivateMounts);
    const QString folder = machine->c() + "/full";
    SmallDisk disk(folder, "size=256k");
    QVERIFY(disk.mounted());
    const QByteArray old = randomBytes(64 * 1024);
    TempMachine::writeFile(folder + "/old.dat", old);
    TempMachine::writeFile(machine->d() + "/big.dat", randomBytes(300 * 1024));
    // What the folder must hold afterwards, in the order entries() gives: "filler" sorts before
    // "old.dat", hence prepend().
    QStringList before{"old.dat"};
    if (fillFirst) {
        QVERIFY(fillUp(folder + "/filler") > 0);
        before.prepend("filler");
    }

    const drives::Status status = table().FileCopy("D:\\big.dat", destination);
    QCOMPARE(number(status), 61);
    QCOMPARE(status->description, "Disk full");
    // The copy must not touch the earlier file before the new bytes are all on the disk; otherwise
    // the failure would already have cost its contents.
    QCOMPARE(contents(folder + "/old.dat"), old);
    QCOMPARE(entries(folder), before);
}

void TestDrives::fullDiskStopsMakeFolder() {
    if (!privateMounts())
        QSKIP(NoPrivateMounts);
    const QString folder = machine->c() + "/full";
    // Runs out of inodes and not of bytes. The limit of 4 includes the disk's own root, so at most
    // f0, f1 and f2 fit while nearly all the space is free.
    SmallDisk disk(folder, "size=256k,nr_inodes=4");
    QVERIFY(disk.mounted());
    int made = 0;
    while (QDir().mkdir(folder + "/f" + QString::number(made)))
        ++made;
    QVERIFY(made > 0);

    // The same 61 as for a disk without free bytes.
    QCOMPARE(number(table().MkDir("C:\\full\\more")), 61);
    TempMachine::writeFile(machine->d() + "/a.dat", "a");
    // A single byte would fit; what is missing is the inode for a new file.
    QCOMPARE(number(table().FileCopy("D:\\a.dat", "C:\\full\\a.dat")), 61);
    QCOMPARE(entries(folder).size(), made);
}

void TestDrives::refusesSourcesThatAreNotFiles_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to a named pipe") << "link to a pipe";
    QTest::newRow("unix socket") << "socket";
    QTest::newRow("link to a character device") << "link to /dev/zero";
    QTest::newRow("link to a block device") << "link to /dev/loop0";
}

void TestDrives::refusesSourcesThatAreNotFiles() {
    QFETCH(QString, kind);
    const QString folder = machine->c() + "/Dest";
    // A regression that copies a device's endless bytes ends on this small disk's 61.
    std::optional<SmallDisk> disk;
    // The rows for pipes and sockets also run without the small disk, in a plain folder.
    if (privateMounts())
        disk.emplace(folder, "size=1m");
    if (kind.startsWith("link to /dev/") && !(disk && disk->mounted()))
        QSKIP(privateMounts() ? "the small disk for a device's bytes could not be mounted"
                              : NoPrivateMounts);
    // Cuts off the words in front, so "link to /dev/zero" gives /dev/zero. Only the rows for
    // devices use the result.
    const QString device = kind.mid(QStringLiteral("link to ").size());
    if (kind == "link to /dev/loop0" && !QFileInfo(device).exists())
        QSKIP("no block device to link to");
    const QByteArray old = randomBytes(4096);
    TempMachine::writeFile(folder + "/Old.dat", old);

    const QString source = machine->d() + "/source.dat";
    const QString pipe = machine->d() + "/pipe";
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0666), 0);
    else if (kind == "link to a pipe")
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0 && makeLink(pipe, source));
    else if (kind == "socket")
        QVERIFY(makeSocket(source));
    else
        QVERIFY(makeLink(device, source));
    // The pipe must not even be opened: opening some devices acts on them.
    std::optional<Watch> opens;
    // The watch goes on the pipe itself, also when the source is a link to it, and it is set
    // before the copy starts so that no opening is missed.
    if (kind.contains("pipe")) {
        opens.emplace(kind == "pipe" ? source : pipe, IN_OPEN);
        QVERIFY(opens->watching());
    }

    // A copy that opens the pipe for reading would block with no writer there. The time limit
    // turns that into a -1, and the release lets the thread end.
    const int got = copyWithin("D:\\source.dat", "C:\\dest\\old.dat",
                               [&] { releasePipe(kind == "pipe" ? source : pipe); });
    QCOMPARE(got, 75);
    if (opens)
        QVERIFY2(!opens->seen(), "the copy opened the pipe");
    QCOMPARE(contents(folder + "/Old.dat"), old);
    QCOMPARE(entries(folder), QStringList{"Old.dat"});
}

void TestDrives::changedSourceFailsAndKeepsTheEarlierFile_data() {
    QTest::addColumn<bool>("named");
    // A size equal to the source's own stands for a rewrite of its first bytes in place.
    QTest::addColumn<qint64>("sizeAfter");
    constexpr qint64 size = largeSourceSize;

    QTest::newRow("cut short") << false << size / 8;
    QTest::newRow("cut to nothing") << false << qint64(0);
    QTest::newRow("grown") << false << size * 2;
    QTest::newRow("cut short, named temporary") << true << size / 8;
    QTest::newRow("rewritten in place") << false << size;
    QTest::newRow("rewritten in place, named temporary") << true << size;
}

void TestDrives::changedSourceFailsAndKeepsTheEarlierFile() {
    QFETCH(bool, named);
    QFETCH(qint64, sizeAfter);
    const QString folder = machine->c() + "/Dest";
    std::optional<SmallDisk> disk;
    std::optional<NoDescriptorLinks> hidden;
    if (named) {
        if (!privateMounts())
            QSKIP(NoPrivateMounts);
        // Without descriptor links the whole file is first copied unnamed, here into memory.
        disk.emplace(folder, "size=1g");
        QVERIFY(disk->mounted());
        // Made only after the disk is mounted. Being declared after it, it is also undone first.
        hidden.emplace();
        QVERIFY(hidden->mounted());
    }
    const QString source = machine->d() + "/large.dat";
    const QByteArray old = randomBytes(4096);

    // The change lands mid-copy when the temporary file then held well under the whole.
    bool midCopy = false;
    int got = 0;
    // Each round restores both files, because the one before may have changed the source and
    // replaced the destination.
    for (int attempt = 0; attempt < 5 && !midCopy; ++attempt) {
        TempMachine::writeFile(folder + "/Old.dat", old);
        TempMachine::writeFile(source, {});
        QVERIFY(QFile::resize(source, largeSourceSize));
        // If the change fell into the same tick as the resize above, a rewrite in place could
        // leave both the size and the change time as they were, and neither would show it.
        waitPastChangeTime(source);
        std::atomic<bool> finished = false;
        // std::launch::async forces a thread of its own. A deferred call would start only at
        // get(), when the copy is already over.
        auto changed = std::async(std::launch::async, changeWhileCopying, source, sizeAfter, folder,
                                  QStringLiteral("Old.dat"), std::cref(finished));
        got = number(table().FileCopy("D:\\large.dat", "C:\\dest\\old.dat"));
        // Must be set before get(), or the thread might go on looking for a temporary file that no
        // longer exists.
        finished = true;
        const qint64 written = changed.get();
        // Below half, 128 MiB of the 256, there is enough of the copy still to come for the change
        // to fall inside it.
        midCopy = written > 0 && written < largeSourceSize / 2;
    }
    QVERIFY2(midCopy, "the source could not be changed in the middle of its copy");
    // Belongs to the last round, the one whose change was in time; results of earlier rounds are
    // dropped.
    QCOMPARE(got, 57);
    QCOMPARE(contents(folder + "/Old.dat"), old);
    QCOMPARE(entries(folder), QStringList{"Old.dat"});
}

void TestDrives::emptySourceThatGrowsFailsAndKeepsTheEarlierFile_data() {
    QTest::addColumn<bool>("named");

    QTest::newRow("unnamed temporary") << false;
    QTest::newRow("named temporary") << true;
}

void TestDrives::emptySourceThatGrowsFailsAndKeepsTheEarlierFile() {
    QFETCH(bool, named);
    std::optional<NoDescriptorLinks> hidden;
    if (named) {
        if (!privateMounts())
            QSKIP(NoPrivateMounts);
        hidden.emplace();
        QVERIFY(hidden->mounted());
    }
    const QString folder = machine->c() + "/Dest";
    const QString source = machine->d() + "/empty.dat";
    const QByteArray old = randomBytes(4096);

    // The source grows once the copy has opened it and made its temporary file (unnamed files
    // are opened, named ones created); the copy is short, so this may come only after it.
    bool grewMidCopy = false;
    // The moment to hit is very short, so many rounds are allowed, and each starts again from an
    // empty source.
    for (int attempt = 0; attempt < 1000 && !grewMidCopy; ++attempt) {
        TempMachine::writeFile(folder + "/Old.dat", old);
        TempMachine::writeFile(source, {});
        // Made anew in each round, after the files are written, so that the test's own writing
        // isn't taken for the copy's.
        Watch temporary(folder, named ? IN_CREATE : IN_OPEN);
        QVERIFY(temporary.watching());
        std::atomic<bool> finished = false;
        auto grown = std::async(std::launch::async, growOnTemporary, source, 1 << 20,
                                std::ref(temporary), std::cref(finished));
        const int got = number(table().FileCopy("D:\\empty.dat", "C:\\dest\\old.dat"));
        finished = true;
        grown.get();
        if (got == 0) { // grown after the copy's last look at its source: copied empty
            QVERIFY2(contents(folder + "/Old.dat").isEmpty(),
                     "the copy took bytes that its source gained after it was opened");
            continue;
        }
        // Once the source has grown during the copy, 57 is the only result accepted.
        QCOMPARE(got, 57);
        grewMidCopy = true;
    }
    // Whether the two threads ever meet is a matter of timing, so missing each other a thousand
    // times is no failure of the copy.
    if (!grewMidCopy)
        QSKIP("the source never grew before its copy ended");
    QCOMPARE(contents(folder + "/Old.dat"), old);
    QCOMPARE(entries(folder), QStringList{"Old.dat"});
}

void TestDrives::copiesLargeFileExactly() {
    // 5,243,003 bytes: more than one piece for a copy in blocks, and the odd 123 at the end show
    // whether the last, partial block arrives.
    const QByteArray bytes = randomBytes(5 * 1024 * 1024 + 123);
    TempMachine::writeFile(machine->d() + "/Disc/Large.BIN", bytes);
    TempMachine::makeFolder(machine->c() + "/Dest");

    QCOMPARE(number(table().FileCopy("D:\\disc\\large.bin", "C:\\dest\\Copy.bin")), 0);
    QCOMPARE(contents(machine->c() + "/Dest/Copy.bin"), bytes);
    // A new file takes the name as it was given, while the existing folder "Dest" is found in
    // spite of its case.
    QCOMPARE(entries(machine->c() + "/Dest"), QStringList{"Copy.bin"});
}

void TestDrives::copiesThroughInterruptions_data() {
    QTest::addColumn<bool>("acrossFileSystems");

    QTest::newRow("same file system") << false;
    QTest::newRow("onto another file system") << true;
}

void TestDrives::copiesThroughInterruptions() {
    QFETCH(bool, acrossFileSystems);
    const QString folder = machine->c() + "/Dest";
    std::optional<SmallDisk> disk;
    if (acrossFileSystems) {
        if (!privateMounts())
            QSKIP(NoPrivateMounts);
        disk.emplace(folder, "size=64m");
        QVERIFY(disk->mounted());
    }
    const QByteArray bytes = randomBytes(8 * 1024 * 1024);
    TempMachine::writeFile(machine->d() + "/big.dat", bytes);
    TempMachine::writeFile(folder + "/Big.dat", "old");

    int interrupted = 0;
    int got = 0;
    {
        // Lasts for the block only. The count and the copy both run on this thread, the one being
        // signalled.
        SignalStorm storm;
        // Written to the destination's folder, so that this trial crosses file systems exactly
        // when the copy does.
        interrupted = kernelCopyInterruptions(machine->d() + "/big.dat", folder + "/scratch");
        got = number(table().FileCopy("D:\\big.dat", "C:\\dest\\big.dat"));
    }
    // Looked at before the result: without an interruption this would be no more than an ordinary
    // copy.
    if (interrupted == 0)
        QSKIP("signals never interrupted the kernel's copy here");
    QCOMPARE(got, 0);
    QCOMPARE(contents(folder + "/Big.dat"), bytes);
    QCOMPARE(entries(folder), QStringList{"Big.dat"});
}

void TestDrives::retriesInterruptedCalls_data() {
    QTest::addColumn<int>("call");
    // Counted from 0: in openat() the flags are argument 2.
    QTest::addColumn<int>("argument");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<quint32>("value");

    // The source opens without blocking, read-only; a folder's listing opens so too.
    QTest::newRow("opening the source")
        << int(SYS_openat) << 2 << quint32(O_ACCMODE | O_NONBLOCK | O_DIRECTORY)
        << quint32(O_NONBLOCK);
    // O_TMPFILE is made of several bits and shares one with O_DIRECTORY. Comparing all of them
    // keeps the opening of an ordinary folder from matching.
    QTest::newRow("opening the temporary file")
        << int(SYS_openat) << 2 << quint32(O_TMPFILE) << quint32(O_TMPFILE);
    // Mask and value are 0, so every fsync() matches, whatever its descriptor.
    QTest::newRow("flushing to the disk") << int(SYS_fsync) << 0 << quint32(0) << quint32(0);
}

void TestDrives::retriesInterruptedCalls() {
    QFETCH(int, call);
    QFETCH(int, argument);
    QFETCH(quint32, mask);
    QFETCH(quint32, value);
    const QByteArray bytes = randomBytes(64 * 1024);
    TempMachine::writeFile(machine->d() + "/demo.dat", bytes);
    TempMachine::writeFile(machine->c() + "/Dest/Demo.dat", "old");

    // Keeps a value that no operation returns, for the case that the work doesn't run.
    int got = -1;
    const int matched = interruptFirst({call, argument, mask, value}, [&] {
        got = number(table().FileCopy("D:\\demo.dat", "C:\\dest\\demo.dat"));
    });
    if (matched < 0)
        QSKIP("the kernel can't interrupt a chosen system call here (seccomp)");
    // With no match the copy never made the chosen call, and its success would say nothing about
    // trying again.
    QVERIFY(matched >= 1);
    QCOMPARE(got, 0);
    QCOMPARE(contents(machine->c() + "/Dest/Demo.dat"), bytes);
    QCOMPARE(entries(machine->c() + "/Dest"), QStringList{"Demo.dat"});
}

void TestDrives::copiesWithoutDescriptorLinks() {
    if (!privateMounts())
        QSKIP(NoPrivateMounts);
    const QByteArray bytes = randomBytes(3 * 1024 * 1024);
    TempMachine::writeFile(machine->d() + "/big.dat", bytes);
    TempMachine::writeFile(machine->c() + "/Dest/Big.dat", "old");
    {
        NoDescriptorLinks hidden;
        // Checked inside the block, since the links are back as soon as it ends.
        QVERIFY(hidden.mounted());
        QCOMPARE(number(table().FileCopy("D:\\big.dat", "C:\\dest\\big.dat")), 0);
    }
    QCOMPARE(contents(machine->c() + "/Dest/Big.dat"), bytes);
    QCOMPARE(entries(machine->c() + "/Dest"), QStringList{"Big.dat"});
}

void TestDrives::overwritesLongerFileWithShorter() {
    TempMachine::writeFile(machine->d() + "/short.txt", "short");
    // 200 KiB against 5 bytes: writing over the old file without cutting it would leave its tail
    // behind the new text.
    TempMachine::writeFile(machine->c() + "/Dest/File.txt", randomBytes(200 * 1024));

    QCOMPARE(number(table().FileCopy("D:\\short.txt", "C:\\dest\\file.TXT")), 0);
    QCOMPARE(contents(machine->c() + "/Dest/File.txt"), "short");
    // The file keeps its old spelling, although the copy named it file.TXT.
    QCOMPARE(entries(machine->c() + "/Dest"), QStringList{"File.txt"});
}

void TestDrives::copiesFilesTheKernelCannotCopy() {
    // Files in /proc report a size of 0 and yield their text only when read, so a copy that goes
    // by the size would come out empty.
    table().addDrive('P', "/proc");
    const QByteArray expected = contents("/proc/version");
    // Otherwise two empty files would compare as equal.
    QVERIFY(!expected.isEmpty());

    QCOMPARE(number(table().FileCopy("P:\\version", "D:\\version.txt")), 0);
    QCOMPARE(contents(machine->d() + "/version.txt"), expected);
}

void TestDrives::listsSubFolders() {
    TempMachine::makeFolder(machine->c() + "/Tools/Beta");
    TempMachine::makeFolder(machine->c() + "/Tools/alpha");
    TempMachine::writeFile(machine->c() + "/Tools/notes.txt", "notes");

    const auto result = table().subFolders("c:\\TOOLS");
    QCOMPARE(number(result), 0);
    // Byte order again, with capitals first: B, then a, then b. The file notes.txt is left out,
    // and bin comes from init().
    QCOMPARE(std::get<QStringList>(result), QStringList({"Beta", "alpha", "bin"}));
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The include after it
// is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDrives)
#include "tst_drives.moc"
