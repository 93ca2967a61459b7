/*
 * Tests `Shell()`, which starts a program named by a DOS-style command line, on a temporary
 * machine whose drives are host folders. A test puts a small shell script where the program would
 * be, calls `Shell()`, and reads back what the script appended to the mark log, so the log shows
 * which file ran and with which arguments. `BoxScript` records the message boxes shown meanwhile:
 * none when a start succeeds, one when it fails. The `_data` slots supply rows, and the slot of
 * the same name builds a new machine for each row. PATH is swapped where the outcome depends on
 * whether wine can be found.
 */
#include "app/settings.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "support/boxes.h"
#include "support/machine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstdlib>

namespace {

// Sets PATH for one test and puts it back afterwards.
class PathGuard {
public:
    explicit PathGuard(const QString &path) : saved_(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~PathGuard() { qputenv("PATH", saved_); }
    // A copy would put PATH back a second time, at the end of its own life.
    PathGuard(const PathGuard &) = delete;
    PathGuard &operator=(const PathGuard &) = delete;

private:
    QByteArray saved_;
};

// The file must exist already. `setPermissions` replaces the whole set, so the present permissions
// are read and kept.
void setRunBit(const QString &hostPath) {
    QFile::setPermissions(hostPath, QFile::permissions(hostPath) | QFile::ExeOwner |
                                        QFile::ExeGroup | QFile::ExeOther);
}

// A script with its run bit that appends its name and arguments to the log, after `before`.
void writeScript(const TempMachine &machine, const QString &hostPath, const QString &before = {}) {
    // The two-argument `arg` fills both places in one pass, so a `%1` inside `before` would stay
    // as it is. `echo` joins its arguments with single spaces: `/s` and `two` are logged as "/s
    // two", however far apart they stood in the command line.
    TempMachine::writeFile(hostPath, QStringLiteral("#!/bin/sh\n%1echo \"$(basename \"$0\")\" "
                                                    "\"$@\" >> '%2'\n")
                                         .arg(before, machine.markLog())
                                         .toUtf8());
    setRunBit(hostPath);
}

// A stand-in for wine in its own folder, logging how it was called, once it finds the file it
// was given from the working directory it got.
QString writeWine(const TempMachine &machine, const QString &folder) {
    const QString wine = folder + "/wine";
    // A file that can't be found is logged as "wine found no ...", so a wrong path or working
    // directory shows up as a differing mark rather than as a missing one. The script needs `[`
    // and `echo`, which common shells have built in, so it works with a PATH that holds nothing
    // but its own folder.
    TempMachine::writeFile(wine, QStringLiteral("#!/bin/sh\n[ -f \"$1\" ] && echo wine \"$@\" >> "
                                                "'%1' || echo wine found no \"$1\" >> '%1'\n")
                                     .arg(machine.markLog())
                                     .toUtf8());
    setRunBit(wine);
    // Returned so that the call can be handed straight to `PathGuard`.
    return folder;
}

// A script line that writes the working directory, as the host names it, to `file`.
QString noteWorkingDirectory(const QString &file) {
    // `-P` resolves links, which makes the result comparable with `realPath()`.
    return QStringLiteral("pwd -P > '%1'\n").arg(file);
}

// The host's name for a path, with links resolved.
QByteArray realPath(const QString &path) {
    // `realpath` needs room for PATH_MAX bytes here. The result stays in bytes, since a folder
    // name need not be valid UTF-8; a path that doesn't resolve gives an empty array.
    char resolved[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), resolved) ? QByteArray(resolved)
                                                                     : QByteArray();
}

// The byte E4 followed by "t" is not valid UTF-8, so this name can't pass unchanged through a
// UTF-8 conversion to QString and back.
const QByteArray latin1Name("Sch\xE4tze"); // "Schätze" in Latin-1

QString notStarted(const QString &program, const QString &reason) {
    return "The program " + program + " could not be started: " + reason + ".";
}

} // namespace

// Qt Test runs the private slots, `initTestCase` first, and calls a slot once for each row that
// its `_data` partner adds.
class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void callerDoesNotWait();
    void resolvesOnCurrentDrive_data();
    void resolvesOnCurrentDrive();
    void missingProgram_data();
    void missingProgram();
    void noShellSeesTheCommandLine_data();
    void noShellSeesTheCommandLine();
    void notRunnableWithoutWine();
    void windowsProgramThroughWine_data();
    void windowsProgramThroughWine();
};

// As the program does: a box given no title carries the application's title.
void TestProcess::initTestCase() {
    msgbox::setDefaultTitle(QString::fromUtf8(settings::ApplicationTitle));
}

void TestProcess::callerDoesNotWait() {
    TempMachine machine;
    BoxScript boxes;
    // The script sleeps before it logs, which leaves two seconds in which `Shell()` must have
    // returned.
    writeScript(machine, machine.d() + "/EVERY_CD/SLOW.EXE", "sleep 2\n");

    const qint64 pid = Shell("\\EVERY_CD\\SLOW.EXE");

    QVERIFY(pid > 0);
    // Has to come before `waitForMarks`: a log at this point would mean that `Shell()` returned
    // after the script had ended.
    QVERIFY(!QFile::exists(machine.markLog()));
    QCOMPARE(machine.waitForMarks(1), QStringList({"SLOW.EXE"}));
    QVERIFY(boxes.boxes().isEmpty());
}

void TestProcess::resolvesOnCurrentDrive_data() {
    QTest::addColumn<QByteArray>("discName"); // empty: a plain temporary folder
    QTest::addColumn<QString>("onDisc");
    QTest::addColumn<QString>("currentDir");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("mark");
    QTest::newRow("exact case") << QByteArray() << "EVERY_CD/FSCONV98.EXE"
                                << ""
                                << "\\EVERY_CD\\FSCONV98.EXE"
                                << "FSCONV98.EXE";
    // The mark comes from the script's own `$0`, so it shows the name as spelled on the disc, not
    // as typed.
    QTest::newRow("other case on the disc") << QByteArray() << "every_cd/FsConv98.exe"
                                            << ""
                                            << "\\EVERY_CD\\FSCONV98.EXE"
                                            << "FsConv98.exe";
    // Taken relative to the current folder, this would be EVERY_CD/EVERY_CD/WIN32/SETUP.EXE, which
    // doesn't exist.
    QTest::newRow("rooted while in a sub-folder") << QByteArray() << "EVERY_CD/WIN32/SETUP.EXE"
                                                  << "D:\\EVERY_CD"
                                                  << "\\EVERY_CD\\WIN32\\SETUP.EXE"
                                                  << "SETUP.EXE";
    QTest::newRow("arguments") << QByteArray() << "DEMOS/QXD/QXDTRIAL.EXE"
                               << ""
                               << "\\DEMOS\\QXD\\QXDTRIAL.EXE /s  two"
                               << "QXDTRIAL.EXE /s two";
    QTest::newRow("disc named in Latin-1") << latin1Name << "DEMOS/QXD/QXDTRIAL.EXE"
                                           << ""
                                           << "\\DEMOS\\QXD\\QXDTRIAL.EXE"
                                           << "QXDTRIAL.EXE";
    QTest::newRow("disc named in Latin-1, rooted while in a sub-folder")
        << latin1Name << "EVERY_CD/WIN32/SETUP.EXE"
        << "D:\\EVERY_CD"
        << "\\EVERY_CD\\WIN32\\SETUP.EXE"
        << "SETUP.EXE";
    // A bare name, found in the current folder; the raw bytes are in a parent of the disc's folder
    // rather than in its own name.
    QTest::newRow("disc below a folder named in Latin-1, in a sub-folder")
        << latin1Name + "/Veltrane98"
        << "DEMOS/QXD/QXDTRIAL.EXE"
        << "D:\\DEMOS\\QXD"
        << "QXDTRIAL.EXE /s"
        << "QXDTRIAL.EXE /s";
}

void TestProcess::resolvesOnCurrentDrive() {
    QFETCH(QByteArray, discName);
    QFETCH(QString, onDisc);
    QFETCH(QString, currentDir);
    QFETCH(QString, commandLine);
    QFETCH(QString, mark);
    TempMachine machine(discName);
    BoxScript boxes;
    const QString workingDirectory = machine.c() + "/working-directory";
    // Written before the `ChDir` below, so that the folder to change to is already on the disc.
    writeScript(machine, machine.d() + "/" + onDisc, noteWorkingDirectory(workingDirectory));
    if (!currentDir.isEmpty())
        QVERIFY(!drives::table().ChDir(currentDir));
    // Read after `ChDir`, to show later that `Shell()` leaves the current directory alone.
    const QString before = drives::table().CurDir();

    QVERIFY(Shell(commandLine) > 0);

    // The script writes its working directory before its mark, so that file is complete once the
    // mark has arrived.
    QCOMPARE(machine.waitForMarks(1), QStringList({mark}));
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(drives::table().currentDrive(), QChar('D'));
    QCOMPARE(drives::table().CurDir(), before);
    // It runs in the current directory's folder.
    const QString below = QString(currentDir).remove(0, 2).replace('\\', '/');
    // "D:\DEMOS\QXD" loses its first two characters and becomes "/DEMOS/QXD" below the disc's
    // folder; an empty `currentDir` means the disc's root. `pwd` ends its line with a newline,
    // hence the one added here.
    QCOMPARE(contents(workingDirectory), realPath(machine.d() + below) + "\n");
}

void TestProcess::missingProgram_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("file missing") << "\\EVERY_CD\\FSCONV98.EXE"
                                  << notStarted("\\EVERY_CD\\FSCONV98.EXE",
                                                "it was not found on drive D:");
    QTest::newRow("folder missing")
        << "\\DEMOS\\GRIVANE\\GRIVDEM.EXE"
        << notStarted("\\DEMOS\\GRIVANE\\GRIVDEM.EXE", "it was not found on drive D:");
    // `missingProgram` creates this folder, so the path exists but is no file to start.
    QTest::newRow("a folder of that name")
        << "\\EVERY_CD" << notStarted("\\EVERY_CD", "it was not found on drive D:");
    // The message names the program without its arguments.
    QTest::newRow("other drive") << "C:\\SETUP.EXE /s"
                                 << notStarted("C:\\SETUP.EXE", "it was not found on drive C:");
    QTest::newRow("unknown drive")
        << "Q:\\SETUP.EXE" << notStarted("Q:\\SETUP.EXE", "it was not found on drive Q:");
}

void TestProcess::missingProgram() {
    QFETCH(QString, commandLine);
    QFETCH(QString, message);
    TempMachine machine;
    BoxScript boxes;
    TempMachine::makeFolder(machine.d() + "/EVERY_CD");
    // A neighbour in the same folder that must not be started in place of the missing program; it
    // would leave a mark.
    writeScript(machine, machine.d() + "/EVERY_CD/OTHER.EXE");

    QCOMPARE(Shell(commandLine), 0);

    QCOMPARE(boxes.texts(), QStringList({message}));
    QCOMPARE(boxes.styles(), QList<int>({48}));
    QCOMPARE(boxes.titles(), QStringList({QString::fromUtf8(settings::ApplicationTitle)}));
    QVERIFY(!QFile::exists(machine.markLog()));
    QCOMPARE(drives::table().currentDrive(), QChar('D'));
    QCOMPARE(drives::table().CurDir(), QString("D:\\"));
}

void TestProcess::noShellSeesTheCommandLine_data() {
    QTest::addColumn<QString>("commandLine"); // %1: a file that a shell would create
    QTest::addColumn<QString>("mark");        // empty: nothing runs
    // The program's name ends at the first space, so it is `\X.EXE;touch` here, which is not on
    // the disc. In the other rows the name is `\X.EXE` and the rest arrives as plain arguments.
    QTest::newRow("semicolon") << "\\X.EXE;touch %1"
                               << "";
    QTest::newRow("and") << "\\X.EXE && touch %1"
                         << "X.EXE && touch %1";
    QTest::newRow("pipe") << "\\X.EXE | touch %1"
                          << "X.EXE | touch %1";
    QTest::newRow("command substitution") << "\\X.EXE $(touch %1)"
                                          << "X.EXE $(touch %1)";
    QTest::newRow("backquotes") << "\\X.EXE `touch %1`"
                                << "X.EXE `touch %1`";
    QTest::newRow("redirection") << "\\X.EXE >%1"
                                 << "X.EXE >%1";
}

void TestProcess::noShellSeesTheCommandLine() {
    QFETCH(QString, commandLine);
    QFETCH(QString, mark);
    TempMachine machine;
    BoxScript boxes;
    writeScript(machine, machine.d() + "/X.EXE");
    const QString pwned = machine.c() + "/pwned";

    // The same path fills `%1` in the command line and in the expected mark, so the two match word
    // for word.
    const qint64 pid = Shell(commandLine.arg(pwned));

    if (mark.isEmpty()) {
        QCOMPARE(pid, 0);
        QCOMPARE(boxes.texts(),
                 QStringList({notStarted("\\X.EXE;touch", "it was not found on drive D:")}));
        QVERIFY(!QFile::exists(machine.markLog()));
    } else {
        QVERIFY(pid > 0);
        QCOMPARE(machine.waitForMarks(1), QStringList({mark.arg(pwned)}));
        QVERIFY(boxes.boxes().isEmpty());
    }
    // Checked last, when a started script has already left its mark.
    QVERIFY(!QFile::exists(pwned));
}

void TestProcess::notRunnableWithoutWine() {
    TempMachine machine;
    BoxScript boxes;
    TempMachine::writeFile(machine.d() + "/EVERY_CD/FSCONV98.EXE", "MZ");
    QTemporaryDir noWine;
    // The empty folder becomes the whole PATH, so a wine installed on the host isn't found.
    // Declared after `noWine`, the guard puts PATH back before that folder is removed.
    PathGuard path(noWine.path());

    QCOMPARE(Shell("\\EVERY_CD\\FSCONV98.EXE"), 0);

    QCOMPARE(boxes.texts(), QStringList({notStarted("\\EVERY_CD\\FSCONV98.EXE",
                                                    "it is not a program this computer can run")}));
    QCOMPARE(boxes.styles(), QList<int>({48}));
    QCOMPARE(boxes.titles(), QStringList({QString::fromUtf8(settings::ApplicationTitle)}));
}

void TestProcess::windowsProgramThroughWine_data() {
    QTest::addColumn<bool>("runBit");
    QTest::addColumn<QByteArray>("discName"); // empty: a plain temporary folder
    QTest::addColumn<QString>("currentDir");
    QTest::newRow("no run bit") << false << QByteArray() << "D:\\";
    // Having the run bit must not change the outcome: the program still has to reach wine.
    QTest::newRow("run bit on a file the system can't run") << true << QByteArray() << "D:\\";
    QTest::newRow("disc named in Latin-1, while in a sub-folder")
        << false << latin1Name << "D:\\EVERY_CD";
}

void TestProcess::windowsProgramThroughWine() {
    QFETCH(bool, runBit);
    QFETCH(QByteArray, discName);
    QFETCH(QString, currentDir);
    TempMachine machine(discName);
    BoxScript boxes;
    const QString program = machine.d() + "/EVERY_CD/WIN32/SETUP.EXE";
    // The length is given because the data holds zero bytes, at the first of which a plain C
    // string would end.
    TempMachine::writeFile(program, QByteArray("MZ\x90\0\x03\0\0\0", 8));
    if (runBit)
        setRunBit(program);
    QTemporaryDir wineFolder;
    PathGuard path(writeWine(machine, wineFolder.path()));
    QVERIFY(!drives::table().ChDir(currentDir));

    // Typed in lower case, while the mark expected below has the spelling on the disc.
    QVERIFY(Shell("\\every_cd\\win32\\setup.exe /s") > 0);

    // Wine gets the program by D:'s host folder, a path that names it.
    const QString given = drives::table().drive('D')->hostFolder + "/EVERY_CD/WIN32/SETUP.EXE";
    // `given` may be spelled differently from `program`, so the two are compared as files, and the
    // path is printed if they differ.
    QVERIFY2(sameFile(given, program), qPrintable(given));
    QCOMPARE(machine.waitForMarks(1), QStringList({"wine " + given + " /s"}));
    QVERIFY(boxes.boxes().isEmpty());
}

// Supplies a `main` without a GUI application. The include after it brings in the meta-object
// code, needed here because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
