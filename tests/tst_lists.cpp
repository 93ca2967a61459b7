/*
 * Exercises the directory list and the drive list as a user and a program would, against real
 * folders on a TempMachine. ListsFixture lays out C: and D:, and its show puts both boxes in one
 * window for the tests that send mouse or key events; the others build a box without a parent. The
 * path to follow is setPath or an opened entry, then a refilled list, then a Change signal if the
 * path differs, with OpenFailed when the opened folder has gone. Signal spies are attached after
 * the set-up, so that their counts cover just the step under test.
 */
#include "platform/dirlist.h"
#include "platform/drivelist.h"
#include "support/machine.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>
#include <unistd.h>

namespace {

// The entries of a directory list as "depth:text".
QStringList entries(const DirListBox &list) {
    // Depth and text are joined so that one comparison covers order, nesting and spelling:
    // aircraft below FS98 on C: reads "2:aircraft", and the root itself "0:c:\".
    QStringList shown;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem *entry = list.item(row);
        shown << QString::number(entry->data(DirListBox::DepthRole).toInt()) + ":" + entry->text();
    }
    return shown;
}

// The comparison respects case, so fs98 and FS98 are found as separate entries. Returns null when
// there is no such entry, which some tests rely on to show that a folder has left the list.
QListWidgetItem *entryNamed(const DirListBox &list, const QString &text) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text() == text)
            return list.item(row);
    return nullptr;
}

QStringList comboEntries(const QComboBox &box) {
    QStringList shown;
    for (int i = 0; i < box.count(); ++i)
        shown << box.itemText(i);
    return shown;
}

// Qt reports the main Return key and the Enter key of the keypad as different keys, so a list that
// handled one could miss the other.
enum class Open { DoubleClick, Return, Enter };

// Drives C: and D: with folders to list; D: is current, C:'s current directory is C:\FS98.
struct ListsFixture {
    // The folder names mix upper and lower case so that sorting by character code would give a
    // different order from sorting without case. The file fs98.exe is there to be left out of the
    // listings.
    ListsFixture() {
        for (const char *folder : {"FS98/aircraft", "FS98/Pilots", "FS98/scenery", "FS98/Texture",
                                   "FS98/aircraft/pelca", "beta", "Alpha", "gamma", "ALPHA2"})
            TempMachine::makeFolder(machine.c() + "/" + folder);
        TempMachine::writeFile(machine.c() + "/FS98/fs98.exe", "MZ");
        for (const char *folder : {"EVERY_CD/WIN32", "demos/pelca", "DEMOS2"})
            TempMachine::makeFolder(machine.d() + "/" + folder);
        // ChDir gives back a status that tests true on failure, hence the "!" wherever success is
        // expected. Changing C:'s directory leaves D: the current drive.
        if (drives::table().ChDir("C:\\FS98"))
            qFatal("cannot change directory");
    }

    // C: made the current drive, changed to `folder`, then show().
    void showFrom(const QString &folder) {
        // Both calls come before show because a list takes its first path from the current drive
        // and directory when it is built.
        QVERIFY(!drives::table().ChDir(folder));
        drives::table().setCurrentDrive('C');
        show();
    }

    // A window holding both lists, shown, as the installer window holds them.
    void show() {
        // The window is the parent of both boxes and deletes them, so dirs and drivesBox are valid
        // only as long as it is.
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        dirs = new DirListBox(window.get());
        drivesBox = new DriveListBox(window.get());
        layout->addWidget(dirs);
        layout->addWidget(drivesBox);
        window->resize(300, 400);
        window->show();
        // The window must be on screen first: mouse events go to its native handle, and their
        // position comes from the laid-out rows.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Declared before window, so it is destroyed after it and the folders outlast the lists that
    // show them.
    TempMachine machine;
    std::unique_ptr<QWidget> window;
    // Both pointers are null until show has run. Tests that build their own box leave them so.
    DirListBox *dirs = nullptr;
    DriveListBox *drivesBox = nullptr;
};

void open(DirListBox &list, QListWidgetItem *entry, Open how) {
    if (how == Open::DoubleClick) {
        // Through the window, as the window system delivers it: press, release, double click.
        const QPoint centre =
            list.viewport()->mapTo(list.window(), list.visualItemRect(entry).center());
        // An entry's rectangle is relative to the viewport, while the event is sent to the window,
        // hence the mapping above.
        QTest::mouseDClick(list.window()->windowHandle(), Qt::LeftButton, {}, centre);
        return;
    }
    // The keys act on the current entry, so it is set first. The event goes straight to the list
    // and does not depend on focus.
    list.setCurrentItem(entry);
    QTest::keyClick(&list, how == Open::Return ? Qt::Key_Return : Qt::Key_Enter,
                    how == Open::Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

} // namespace

// Lets QTest keep an Open in a data column and QFETCH read it back. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Open)

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void directoryListing_data();
    void directoryListing();
    void opening_data();
    void opening();
    void singleClickOnlySelects();
    void setPathToFolder();
    void driveList();
    void userPicksDrive();
    void unreadableDrive_data();
    void unreadableDrive();
    void driveWhoseCurrentFolderIsGoneShowsItsRoot();
    void caseTwinsOpenAsShown();
    void caseTwinGoneIsGone();
};

// Waits for the windows to go, polling for a few seconds, so that one left open fails the test
// that left it and does not disturb the next.
void TestLists::cleanup() {
    resetProgram();
    QTRY_VERIFY(visibleTopLevels().isEmpty());
}

// A listing holds the root, the folders leading down to the current one, and that folder's own
// sub-folders. The entry of the current folder is the selected one.
void TestLists::directoryListing_data() {
    QTest::addColumn<QString>("currentDir"); // empty: the current drive's own
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("selected");
    QTest::newRow("root of the disc")
        << ""
        << "D:\\" << QStringList{"0:d:\\", "1:demos", "1:DEMOS2", "1:EVERY_CD"} << "d:\\";
    // By character code ALPHA2 would come before Alpha, and FS98 before beta.
    QTest::newRow("root, sorted ignoring case")
        << "C:\\"
        << "C:\\" << QStringList{"0:c:\\", "1:Alpha", "1:ALPHA2", "1:beta", "1:FS98", "1:gamma"}
        << "c:\\";
    // The directory is entered as "C:\fs98", yet the list must show the spelling on the disk.
    QTest::newRow("one folder down, files left out")
        << "C:\\fs98"
        << "C:\\FS98"
        << QStringList{"0:c:\\", "1:FS98", "2:aircraft", "2:Pilots", "2:scenery", "2:Texture"}
        << "FS98";
    // Pilots, scenery and Texture lie beside aircraft and are not shown: above the current folder
    // only the way down to it appears.
    QTest::newRow("two folders down")
        << "C:\\FS98\\AIRCRAFT"
        << "C:\\FS98\\aircraft" << QStringList{"0:c:\\", "1:FS98", "2:aircraft", "3:pelca"}
        << "aircraft";
    QTest::newRow("no sub-folders")
        << "C:\\FS98\\aircraft\\pelca"
        << "C:\\FS98\\aircraft\\pelca" << QStringList{"0:c:\\", "1:FS98", "2:aircraft", "3:pelca"}
        << "pelca";
}

void TestLists::directoryListing() {
    QFETCH(QString, currentDir);
    QFETCH(QString, path);
    QFETCH(QStringList, shown);
    QFETCH(QString, selected);
    ListsFixture fixture;
    // An empty currentDir leaves the fixture's state as it is, with D: current at its root.
    if (!currentDir.isEmpty()) {
        QVERIFY(!drives::table().ChDir(currentDir));
        drives::table().setCurrentDrive(currentDir[0]);
    }

    DirListBox list(nullptr);

    QCOMPARE(list.Path(), path);
    QCOMPARE(entries(list), shown);
    QVERIFY(list.currentItem());
    QCOMPARE(list.currentItem()->text(), selected);
    // The text holds just the folder's name, or "c:\" for the root. The role holds the full path
    // that opening the entry uses.
    QCOMPARE(list.currentItem()->data(DirListBox::PathRole).toString(), path);
}

// The changes column counts Change signals. It is 0 where the list ends on the path it already
// had, even if an entry was opened.
void TestLists::opening_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Open>("how");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("removed"); // host folder below C:, removed after showing
    QTest::newRow("double click on a sub-folder")
        << "C:\\"
        << "FS98" << Open::DoubleClick << "C:\\FS98" << 1 << "";
    QTest::newRow("Return on a sub-folder")
        << "C:\\FS98"
        << "Texture" << Open::Return << "C:\\FS98\\Texture" << 1 << "";
    QTest::newRow("Enter on a sub-folder")
        << "C:\\FS98"
        << "scenery" << Open::Enter << "C:\\FS98\\scenery" << 1 << "";
    QTest::newRow("double click on the root goes up")
        << "C:\\FS98\\aircraft"
        << "c:\\" << Open::DoubleClick << "C:\\" << 1 << "";
    QTest::newRow("double click on an ancestor goes up")
        << "C:\\FS98\\aircraft\\pelca"
        << "FS98" << Open::DoubleClick << "C:\\FS98" << 1 << "";
    QTest::newRow("Return on an ancestor goes up")
        << "C:\\FS98\\aircraft"
        << "FS98" << Open::Return << "C:\\FS98" << 1 << "";
    // The folder is already open, so the path stays the same and no Change is due.
    QTest::newRow("double click on the folder shown")
        << "C:\\FS98"
        << "FS98" << Open::DoubleClick << "C:\\FS98" << 0 << "";
    // A folder removed since the list showed it: the nearest folder above that is still there.
    QTest::newRow("gone since: sub-folder, double click")
        << "C:\\FS98"
        << "scenery" << Open::DoubleClick << "C:\\FS98" << 0 << "FS98/scenery";
    QTest::newRow("gone since: sub-folder, Return")
        << "C:\\FS98"
        << "Texture" << Open::Return << "C:\\FS98" << 0 << "FS98/Texture";
    // Removing FS98 takes aircraft and pelca with it, so the way up from pelca passes two missing
    // folders and ends at C:\. The path differs from the one shown before, hence one Change.
    QTest::newRow("gone since: sub-folder and the folder shown, Enter")
        << "C:\\FS98\\aircraft"
        << "pelca" << Open::Enter << "C:\\" << 1 << "FS98";
    QTest::newRow("gone since: ancestor, double click")
        << "C:\\FS98\\aircraft\\pelca"
        << "aircraft" << Open::DoubleClick << "C:\\" << 1 << "FS98";
}

void TestLists::opening() {
    QFETCH(QString, from);
    QFETCH(QString, entry);
    QFETCH(Open, how);
    QFETCH(QString, path);
    QFETCH(int, changes);
    QFETCH(QString, removed);
    ListsFixture fixture;
    fixture.showFrom(from);
    DirListBox &list = *fixture.dirs;
    QCOMPARE(list.Path(), from);
    QListWidgetItem *item = entryNamed(list, entry);
    QVERIFY(item);
    // Read before the entry is opened, because opening refills the list and the item may not
    // outlive that.
    const QString opened = item->data(DirListBox::PathRole).toString();
    // The folder goes after the list has been filled, so the list still offers an entry with
    // nothing behind it.
    if (!removed.isEmpty())
        QVERIFY(QDir(fixture.machine.c() + "/" + removed).removeRecursively());
    QSignalSpy changed(&list, &DirListBox::Change);
    QSignalSpy failed(&list, &DirListBox::OpenFailed);

    open(list, item, how);

    QCOMPARE(list.Path(), path);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(list.currentItem()->data(DirListBox::PathRole).toString(), path);
    QCOMPARE(drives::table().CurDir(), from); // the list does not change directory
    if (removed.isEmpty()) {
        QCOMPARE(failed.count(), 0);
        return;
    }
    QCOMPARE(failed.count(), 1);
    // The signal names the folder the user tried to open, not the one the list fell back to.
    QCOMPARE(failed.first().at(0).toString(), opened);
    QCOMPARE(failed.first().at(1).toString(), QString("Path not found"));
    // The list must be read again even in the rows where its path does not change, or the dead
    // entry would stay.
    QVERIFY(!entryNamed(list, entry));
}

void TestLists::singleClickOnlySelects() {
    ListsFixture fixture;
    fixture.show();
    DirListBox &list = *fixture.dirs;
    // Moves off D: before the spy exists, so this change is not counted.
    QVERIFY(!list.setPath("C:\\"));
    QSignalSpy changed(&list, &DirListBox::Change);
    QListWidgetItem *beta = entryNamed(list, "beta");

    const QPoint centre = list.viewport()->mapTo(list.window(), list.visualItemRect(beta).center());
    QTest::mouseClick(list.window()->windowHandle(), Qt::LeftButton, {}, centre);

    QCOMPARE(list.currentItem(), beta);
    QCOMPARE(list.Path(), QString("C:\\"));
    QCOMPARE(changed.count(), 0);
    // The root and its five folders. Had the click opened beta, which is empty, there would be two
    // entries.
    QCOMPARE(entries(list).size(), 6);
}

void TestLists::setPathToFolder() {
    ListsFixture fixture;
    DirListBox list(nullptr);
    QSignalSpy changed(&list, &DirListBox::Change);

    // Forward slashes, a doubled separator and the wrong case are all accepted, and Path gives the
    // form with backslashes and the disk's own spelling.
    QVERIFY(!list.setPath("c:/fs98//PILOTS"));
    QCOMPARE(list.Path(), QString("C:\\FS98\\Pilots"));
    QCOMPARE(changed.count(), 1);

    // Setting the path already shown succeeds without a signal.
    QVERIFY(!list.setPath("C:\\FS98\\Pilots"));
    QCOMPARE(changed.count(), 1);

    // The text of a drive list entry works as a path: the letter counts and the label is ignored.
    // A bare drive means that drive's current directory, so "c:" below leads to C:\FS98 and not to
    // the root.
    QVERIFY(!list.setPath("d: [VELTRANE98]"));
    QCOMPARE(list.Path(), QString("D:\\"));
    QVERIFY(!list.setPath("c:"));
    QCOMPARE(list.Path(), QString("C:\\FS98"));
    QCOMPARE(changed.count(), 3);
}

void TestLists::driveList() {
    ListsFixture fixture;
    DriveListBox box(nullptr);
    QSignalSpy changed(&box, &DriveListBox::Change);

    QCOMPARE(comboEntries(box), QStringList({"c:", "d: [VELTRANE98]"}));
    QCOMPARE(box.Drive(), QString("d: [VELTRANE98]"));

    // Any text that starts with a known drive letter selects that drive, whatever follows it. An
    // unknown letter such as "Q:" leaves the selection alone.
    box.setDrive("C:\\FS98");
    QCOMPARE(box.Drive(), QString("c:"));
    box.setDrive("d:");
    QCOMPARE(box.Drive(), QString("d: [VELTRANE98]"));
    box.setDrive("Q:");
    QCOMPARE(box.Drive(), QString("d: [VELTRANE98]"));
    // Setting the drive from code does not emit Change; the next test shows that a key press by
    // the user does.
    QCOMPARE(changed.count(), 0);
}

void TestLists::userPicksDrive() {
    ListsFixture fixture;
    fixture.show();
    DirListBox &list = *fixture.dirs;
    DriveListBox &box = *fixture.drivesBox;
    // Ties the boxes together by handing the drive's text to setPath.
    QObject::connect(&box, &DriveListBox::Change, &list, [&] { list.setPath(box.Drive()); });
    QSignalSpy driveChanged(&box, &DriveListBox::Change);
    QSignalSpy dirChanged(&list, &DirListBox::Change);
    QCOMPARE(list.Path(), QString("D:\\"));

    box.setFocus();
    // D: is the second of two entries, so Up selects c:.
    QTest::keyClick(&box, Qt::Key_Up);

    QCOMPARE(box.Drive(), QString("c:"));
    QCOMPARE(driveChanged.count(), 1);
    QCOMPARE(list.Path(), QString("C:\\FS98"));
    QCOMPARE(dirChanged.count(), 1);
    // Picking a drive in the box moves the list but not the program's current drive.
    QCOMPARE(drives::table().currentDrive(), QChar('D'));
}

// An empty how leaves the disk as it is. In those rows the target itself is what does not exist.
void TestLists::unreadableDrive_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("target");
    QTest::newRow("drive folder removed") << "remove"
                                          << "c:";
    QTest::newRow("drive folder unreadable") << "chmod"
                                             << "c:";
    QTest::newRow("missing folder") << ""
                                    << "C:\\NOPE";
    QTest::newRow("unknown drive") << ""
                                   << "q:";
}

void TestLists::unreadableDrive() {
    QFETCH(QString, how);
    QFETCH(QString, target);
    ListsFixture fixture;
    const QString c = fixture.machine.c();
    if (how == "remove") {
        QVERIFY(QDir(c).removeRecursively());
    } else if (how == "chmod") {
        // Permissions do not stop root, so the drive would still be readable and the row could not
        // fail as expected.
        if (geteuid() == 0)
            QSKIP("root reads every folder");
        QVERIFY(QFile::setPermissions(c, {}));
    }
    // Built after C: was broken, and still filled normally because it starts on D:.
    DirListBox list(nullptr);
    const QStringList before = entries(list);
    QSignalSpy changed(&list, &DirListBox::Change);

    const drives::Status failed = list.setPath(target);

    // Put back before the checks, since a failing one returns at once and would leave the folder
    // unreadable.
    if (how == "chmod")
        QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(failed);
    QVERIFY(failed->number != 0);
    QVERIFY(!failed->description.isEmpty());
    // A failed setPath must leave path, entries and signal count as they were.
    QCOMPARE(list.Path(), QString("D:\\"));
    QCOMPARE(entries(list), before);
    QCOMPARE(changed.count(), 0);
}

// A bare "c:" falls back on the root when the drive's current folder has gone, whereas the missing
// folder named outright in unreadableDrive is an error.
void TestLists::driveWhoseCurrentFolderIsGoneShowsItsRoot() {
    ListsFixture fixture;
    QVERIFY(QDir(fixture.machine.c() + "/FS98").removeRecursively());
    DirListBox list(nullptr);
    QSignalSpy changed(&list, &DirListBox::Change);

    QVERIFY(!list.setPath("c:"));

    QCOMPARE(list.Path(), QString("C:\\"));
    QCOMPARE(entries(list), QStringList({"0:c:\\", "1:Alpha", "1:ALPHA2", "1:beta", "1:gamma"}));
    QCOMPARE(changed.count(), 1);
}

void TestLists::caseTwinsOpenAsShown() {
    ListsFixture fixture;
    const QString c = fixture.machine.c();
    // Each twin gets a sub-folder the other lacks, so the entries show which of the two was really
    // read.
    TempMachine::makeFolder(c + "/fs98/inside-lower");
    TempMachine::makeFolder(c + "/FS98/inside-upper");
    fixture.showFrom("C:\\");
    DirListBox &list = *fixture.dirs;

    // The order goes from one twin to the other and back, so a choice kept from the previous round
    // would show.
    for (const char *twin : {"fs98", "FS98", "fs98"}) {
        QVERIFY(!list.setPath("C:\\"));
        open(list, entryNamed(list, twin), Open::DoubleClick);
        QCOMPARE(list.Path(), QString("C:\\") + twin);
        QVERIFY(entryNamed(list, twin == QString("fs98") ? "inside-lower" : "inside-upper"));
        // What the list shows changes how no other path resolves: exact case first.
        const auto resolved = drives::table().resolve("C:\\FS98");
        QCOMPARE(std::get<drives::Resolved>(resolved).hostPath, c + "/FS98");
    }
}

void TestLists::caseTwinGoneIsGone() {
    ListsFixture fixture;
    const QString c = fixture.machine.c();
    TempMachine::makeFolder(c + "/fs98/inside-lower");
    // This also makes C:\fs98 the current directory of C:, which the last part of the test depends
    // on.
    fixture.showFrom("C:\\fs98");
    DirListBox &list = *fixture.dirs;
    QCOMPARE(list.Path(), QString("C:\\fs98"));
    QVERIFY(!list.setPath("C:\\"));
    QSignalSpy changed(&list, &DirListBox::Change);
    QSignalSpy failed(&list, &DirListBox::OpenFailed);
    QVERIFY(QDir(c + "/fs98").removeRecursively());

    // Opening the folder removed since: the box, and the folder above; never its twin.
    open(list, entryNamed(list, "fs98"), Open::DoubleClick);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), QString("C:\\fs98"));
    QCOMPARE(list.Path(), QString("C:\\"));
    // The list already stood on C:\, so falling back there is no change of path.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!entryNamed(list, "fs98"));

    // The drive whose current folder it was opens on its root.
    QVERIFY(!list.setPath("d:"));
    // Going to D: first makes this a real move to C:, whose remembered folder is the one removed.
    // FS98 still exists and must not be taken in its place.
    QVERIFY(!list.setPath("c:"));
    QCOMPARE(list.Path(), QString("C:\\"));
    // A list opened on that drive shows its root too.
    DirListBox opened(nullptr);
    // C: is still the current drive, so a new list starts from the same missing folder.
    QCOMPARE(opened.Path(), QString("C:\\"));
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestLists)
#include "tst_lists.moc"
