/*
 * Exercises the FormCopy installer window through simulated mouse and key events, and checks what
 * it leaves in its controls, in GLOBAL and on disk. Most tests fill GLOBAL, open the window
 * through handOverPelca(), act on its drive and folder lists or buttons, then compare. The shared
 * state is GLOBAL, the drive table and the set of loaded forms, so init() builds a new TempMachine
 * before each test and cleanup() waits until no form is loaded. Folders and drives a test needs in
 * the lists have to exist before the hand-over. Closing a window takes effect for the checks once
 * forms::flushUnloaded() has run.
 */
#include "app/global.h"
#include "installer/formcopy.h"
#include "menus/frmdemos.h"
#include "menus/frmkvl.h"
#include "menus/navtools.h"
#include "menus/scenery.h"
#include "menus/sceneute.h"
#include "platform/dirlist.h"
#include "platform/drivelist.h"
#include "platform/forms.h"
#include "platform/twips.h"
#include "support/boxes.h"
#include "support/machine.h"
#include "support/packages.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// Cancel clicks Command3, Escape sends the key to the window itself, and CloseRequest calls
// requestClose(). The tests expect the same end state from all three.
enum class Closing { Cancel, Escape, CloseRequest };

// Asking for a window through form<T>() also loads it when it is not loaded yet, which is how the
// "load:" steps work. Use loadedWindow() to look without loading. Names match by exact case, and
// an unknown one ends the run in qFatal, so no return is needed after it.
Form &menuWindow(const QString &name) {
    if (name == "Scenery")
        return form<Scenery>();
    if (name == "SceneUte")
        return form<SceneUte>();
    if (name == "NavTools")
        return form<NavTools>();
    if (name == "frmKVL")
        return form<frmKVL>();
    if (name == "frmDemos")
        return form<frmDemos>();
    qFatal("no menu window %s", qPrintable(name));
}

// Since menuWindow() loads on demand, a window that was not loaded would first be loaded here and
// then unloaded. The flush completes the unload before the next step runs.
void unloadMenuWindow(const QString &name) {
    forms::unload(&menuWindow(name));
    forms::flushUnloaded();
}

// Flushes first so that a window whose unload is still pending is not reported. topLevelWidgets()
// also returns hidden widgets and ones that are not forms, so the cast drops the latter while
// loaded but hidden menu windows stay in the result.
QList<Form *> loadedWindows() {
    forms::flushUnloaded();
    QList<Form *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Form *>(widget); window && forms::isLoaded(window))
            windows << window;
    return windows;
}

// Finds hidden windows too and returns null when the window is not loaded. Unlike menuWindow() it
// has no loading effect, so tests can use it to prove that a window is absent.
Form *loadedWindow(const QString &name) {
    for (Form *window : loadedWindows())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// Qt gives no fixed order for top-level widgets, so the names are sorted to make the result
// comparable with a literal list.
QStringList disabledWindows() {
    QStringList names;
    for (Form *window : loadedWindows())
        if (!window->isEnabled())
            names << window->objectName();
    names.sort();
    return names;
}

// Steps such as "load:Scenery" (a window's first load), "write:pelca" (a completed copy's
// group value), "unload:SceneUte".
void runSteps(const QStringList &steps) {
    // Steps run in list order, and the order matters: a "write" after a "load" replaces the
    // category that the load left behind, and the reverse.
    for (const QString &step : steps) {
        const QString what = step.section(':', 0, 0);
        // Takes everything after the first colon, so "write:pelca" splits into "write" and
        // "pelca".
        const QString value = step.section(':', 1);
        if (what == "load")
            menuWindow(value);
        else if (what == "write")
            GLOBAL.MenuCategory = value;
        else if (what == "unload")
            unloadMenuWindow(value);
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

// The hand-over of the Pellucine demo, as frmDemos does it.
FormCopy &handOverPelca() {
    // The globals have to be set before Show(), because the window takes its source text from
    // SourceDir while loading. With CdDrive "D:" the source becomes "D:\demos\pelca". If the
    // window is already open, the globals change but the window keeps its earlier source.
    GLOBAL.PackageName = "pelca";
    GLOBAL.SourceDir = GLOBAL.CdDrive + "\\demos\\pelca";
    form<FormCopy>().Show();
    return form<FormCopy>();
}

// Closes by the given way and completes the unload, so callers can test
// forms::isLoaded<FormCopy>() straight afterwards. Take what you need from the window before
// calling this.
void closeInstaller(FormCopy &window, Closing way) {
    switch (way) {
    case Closing::Cancel:
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        break;
    case Closing::Escape:
        // The key is sent once the window is active. If activation times out, QVERIFY records the
        // failure and returns from this helper alone, so the caller still goes on to its own
        // checks.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        break;
    case Closing::CloseRequest:
        window.requestClose();
        break;
    }
    forms::flushUnloaded();
}

// The text becomes part of the data row's name, so a failure report says which way of closing was
// used.
const std::pair<const char *, Closing> closingWays[] = {
    {"Cancel", Closing::Cancel},
    {"Esc", Closing::Escape},
    {"close request", Closing::CloseRequest},
};

// Counts files at any depth, hidden ones included, and leaves folders out of the count. A missing
// or empty folder gives 0.
int filesBelow(const QString &folder) {
    int count = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++count;
    return count;
}

// The entry showing `name`: the one spelled so, else one that differs only in case.
QListWidgetItem *folderItem(DirListBox *list, const QString &name) {
    // The exact pass covers the whole list before the loose one starts. With FS98 listed ahead of
    // fs98, a search for "fs98" therefore returns the second entry, where a single case-blind pass
    // would stop at the first. Text is trimmed so that padding around a name does not matter.
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed().compare(name, sensitivity) == 0)
                return list->item(i);
    return nullptr;
}

// The click goes to the viewport because item views receive mouse events there, and
// visualItemRect() gives its rectangle in viewport coordinates. A missing folder fails the test
// but returns from this helper alone.
void doubleClickFolder(DirListBox *list, const QString &name) {
    QListWidgetItem *item = folderItem(list, name);
    QVERIFY2(item, qPrintable("no folder " + name + " in the list"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Picks a drive from the keyboard, as a user does: one arrow key per entry on the way.
void pickDrive(DriveListBox *list, QChar letter) {
    // Stays -1 if no entry starts with the letter. If several do, the last one wins, as the loop
    // does not stop at a match.
    int target = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(letter, Qt::CaseInsensitive))
            target = i;
    QVERIFY2(target >= 0, "drive not listed");
    list->setFocus();
    // The sign gives the direction: from index 1 to index 0 it is -1, which sends one Up key. It
    // is computed once before the keys, since each key press moves currentIndex(). A target that
    // is already current sends no key.
    const int steps = target - list->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace

// Lets Closing be stored in a QVariant, which addColumn<Closing>() and QFETCH need. The macro
// specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Closing)

class TestFormCopy : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these three by name. initTestCase() runs once before the tests, while init()
    // and cleanup() run around each test, and around each row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without that
    // ending. The link is by name alone, so rename both together.
    void windowAsDesigned();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void tabOrderAndKeys();
    void escapeFromEveryControl_data();
    void escapeFromEveryControl();

    void loadShowsTheSourceOnly();
    void secondShowOnlyBringsToFront();
    void handOverFromTheDemonstrations();

    void menuCategoryProtocol_data();
    void menuCategoryProtocol();
    void namedWindowLoadsHiddenWithItsState_data();
    void namedWindowLoadsHiddenWithItsState();
    void closingKeepsTheChoice_data();
    void closingKeepsTheChoice();

    void doubleClickOpensFolder();
    void singleClickOnlySelects();
    void anotherDriveMovesToItsCurrentDirectory();
    void unreadableDriveGoesBack();
    void typingIntoText1ChangesNothing();
    void chosenFolderReceivesTheFiles_data();
    void chosenFolderReceivesTheFiles();
    void chosenFolderKeptForLaterStarts();
    void chosenFolderGoneIsMissing_data();
    void chosenFolderGoneIsMissing();
    void sourceKeepsItsOwnSpellingBesideTheChosenTwin();
    void folderGoneSinceSaysSoAndShowsNearest();
    void driveWhoseFolderIsGoneShowsItsRoot();

    void screenshot();

private:
    // An optional, so that each test can construct its own machine and destroy it again. It is
    // filled from init() to cleanup(); c() and d() give the real folders behind drives C and D.
    std::optional<TempMachine> machine_;
};

void TestFormCopy::initTestCase() {
    // Substitution changes which font is drawn when the named one is absent, not the name a widget
    // reports. That is why controlsAtTheirPlaces() can still compare the family with "MS Sans
    // Serif".
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

void TestFormCopy::init() {
    machine_.emplace();
    // handOverPelca() and the tests build source paths from this drive, and the expected texts
    // contain "D:" literally, so the two have to agree.
    GLOBAL.CdDrive = "D:";
}

void TestFormCopy::cleanup() {
    machine_.reset();
    // Tests may leave windows open. QTRY_VERIFY repeats the check until it holds or times out, and
    // each try flushes pending unloads through loadedWindows(), so a leftover window fails here
    // and does not leak into the next test.
    QTRY_VERIFY(loadedWindows().isEmpty());
}

void TestFormCopy::windowAsDesigned() {
    FormCopy &window = handOverPelca();
    QCOMPARE(window.windowTitle(), "Copy Files To Your Flight Simulator Directory...");
    QCOMPARE(window.client()->size(), twips::size(6300, 4260));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(window.Text2->frameShape(), QFrame::Box);
    QVERIFY(window.Text2->autoFillBackground());
    QCOMPARE(window.Text2->palette().color(QPalette::Window), QColor(224, 224, 224));
    for (QLabel *label : {window.TextBoxMain, window.DirectoryLabel, window.DriveLabel,
                          window.Label2, window.Label1, window.Label3})
        QVERIFY2(!label->autoFillBackground(), qPrintable(label->objectName()));
    QVERIFY(window.TextBoxMain->wordWrap());
    QVERIFY(window.Label3->wordWrap());
    QCOMPARE(window.Dir1->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(window.Dir1->palette().color(QPalette::Text), QColor(64, 0, 0));
    QVERIFY(!window.Text1->isReadOnly());
    QVERIFY(!window.cmdStart->isDefault());
    QVERIFY(!window.Command3->isDefault());
}

// Places are x, y, width and height in twips, relative to the client area. Dir1 and Drive1 have an
// empty caption as a filler: they are no label, button or line edit, so the test compares no text
// for them.
void TestFormCopy::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");

    QTest::newRow("TextBoxMain")
        << "TextBoxMain"
        << "Set the Destination Drive to your hard drive where FS98 is installed. Now use the "
           "mouse to double click the path to your FS98 directory.  (For example - "
           "c:\\Program Files\\Microsoft Games\\Flight Simulator or c:\\FS98)"
        << QRect(240, 45, 5895, 840);
    QTest::newRow("DirectoryLabel") << "DirectoryLabel"
                                    << "Destination Directory:" << QRect(240, 960, 2655, 255);
    QTest::newRow("Dir1") << "Dir1" << QString() << QRect(240, 1320, 2655, 1890);
    QTest::newRow("DriveLabel") << "DriveLabel"
                                << "Destination Drive:" << QRect(240, 3360, 2655, 255);
    QTest::newRow("Drive1") << "Drive1" << QString() << QRect(240, 3660, 2655, 315);
    QTest::newRow("Label2") << "Label2"
                            << "Copy from :" << QRect(3000, 975, 3135, 255);
    QTest::newRow("Text2") << "Text2"
                           << "D:\\demos\\pelca" << QRect(3000, 1320, 3120, 375);
    QTest::newRow("Label1") << "Label1"
                            << "Copy to :" << QRect(3000, 1965, 3135, 255);
    QTest::newRow("Text1") << "Text1"
                           << "" << QRect(2985, 2325, 3135, 375);
    QTest::newRow("Label3") << "Label3"
                            << "After you have selected the Drive and Directory and you wish to "
                               "copy the file  - Click the Start Button."
                            << QRect(3045, 2790, 3150, 600);
    QTest::newRow("cmdStart") << "cmdStart"
                              << "&Start" << QRect(3120, 3600, 1335, 375);
    QTest::newRow("Command3") << "Command3"
                              << "&Cancel" << QRect(4680, 3600, 1380, 375);
}

void TestFormCopy::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    FormCopy &window = handOverPelca();
    auto *control = window.client()->findChild<QWidget *>(name);
    QVERIFY(control);
    // geometry() is relative to the parent, so the place is meaningful only if the control sits
    // directly in the client area.
    QCOMPARE(control->parentWidget(), window.client());
    QCOMPARE(control->geometry(), twips::rect(place.x(), place.y(), place.width(), place.height()));
    QCOMPARE(control->font().family(), "MS Sans Serif");
    // QCOMPARE compares doubles with a tolerance, so a size computed from another unit can still
    // match 7.8.
    QCOMPARE(control->font().pointSizeF(), 7.8);
    QVERIFY(control->font().bold());
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *box = qobject_cast<QLineEdit *>(control))
        QCOMPARE(box->text(), caption);
}

void TestFormCopy::tabOrderAndKeys() {
    FormCopy &window = handOverPelca();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.Drive1);
    // Drive1 stands at both ends so that the fifth Tab proves the order wraps around.
    const QList<QWidget *> order = {window.Drive1,   window.Dir1,     window.Text1,
                                    window.Command3, window.cmdStart, window.Drive1};
    window.Drive1->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget holds the focus at that moment, so one wrong stop shows
        // up at its own position in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    QCOMPARE(window.cmdStart->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    QCOMPARE(window.Command3->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));

    // No default button: Enter in the text box presses neither Start nor Cancel.
    BoxScript boxes;
    window.Text1->setFocus();
    QTest::keyClick(window.Text1, Qt::Key_Return);
    QVERIFY(forms::isLoaded<FormCopy>());
    QCOMPARE(boxes.boxes().size(), 0);

    // Alt+C is Cancel (an access key presses its button after a moment).
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!forms::isLoaded<FormCopy>());
    QCOMPARE(GLOBAL.SourceDir, "");
}

void TestFormCopy::escapeFromEveryControl_data() {
    QTest::addColumn<QString>("focus");
    for (const char *name : {"Drive1", "Dir1", "Text1", "Command3", "cmdStart"})
        QTest::newRow(name) << name;
}

void TestFormCopy::escapeFromEveryControl() {
    QFETCH(QString, focus);
    FormCopy &window = handOverPelca();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *control = window.client()->findChild<QWidget *>(focus);
    control->setFocus();
    // Sent to the focused control, not to the window, so the test also proves that lists, text box
    // and buttons let Escape through to close the installer.
    QTest::keyClick(control, Qt::Key_Escape);
    forms::flushUnloaded();
    QVERIFY(!forms::isLoaded<FormCopy>());
    QCOMPARE(GLOBAL.SourceDir, "");
}

void TestFormCopy::loadShowsTheSourceOnly() {
    // A marker value: loading has to leave the earlier destination alone and must not copy it into
    // Text1, which starts empty.
    GLOBAL.DestDir = "C:\\EARLIER";
    FormCopy &window = handOverPelca();
    QVERIFY(window.isVisible());
    QCOMPARE(window.Text2->text(), "D:\\demos\\pelca");
    QCOMPARE(window.Text1->text(), "");
    QCOMPARE(GLOBAL.DestDir, "C:\\EARLIER");
    QCOMPARE(window.Dir1->Path(), "D:\\");
    QVERIFY(window.Drive1->Drive().startsWith("d:", Qt::CaseInsensitive));
}

void TestFormCopy::secondShowOnlyBringsToFront() {
    TempMachine::makeFolder(machine_->d() + "/Target");
    FormCopy &first = handOverPelca();
    doubleClickFolder(first.Dir1, "Target");

    // A second hand-over while open; a load now would disable frmDemos.
    GLOBAL.MenuCategory = "pelca";
    GLOBAL.PackageName = "zvk";
    GLOBAL.SourceDir = GLOBAL.CdDrive + "\\demos\\zvk";
    form<FormCopy>().Show();

    QCOMPARE(&form<FormCopy>(), &first);
    // The window still shows the first source although SourceDir now names zvk, and the folder
    // chosen before the second hand-over is kept. The empty disabled list below shows that no
    // second load took place.
    QCOMPARE(first.Text2->text(), "D:\\demos\\pelca");
    QCOMPARE(first.Text1->text(), "D:\\TARGET");
    QCOMPARE(GLOBAL.DestDir, "D:\\TARGET");
    QCOMPARE(disabledWindows(), QStringList());
    QVERIFY(QTest::qWaitForWindowActive(&first));
}

void TestFormCopy::handOverFromTheDemonstrations() {
    BoxScript boxes;
    // Message boxes raised by the clicks below are answered with Yes, so that the hand-overs go
    // through.
    boxes.answerRest(msgbox::Yes);
    frmDemos &demos = form<frmDemos>();
    demos.Show();
    QTest::mouseClick(demos.Command4, Qt::LeftButton);
    QVERIFY(forms::isLoaded<FormCopy>());
    FormCopy &window = form<FormCopy>();
    QVERIFY(window.isVisible());
    QCOMPARE(window.Text2->text(), "D:\\demos\\pelca");
    QCOMPARE(disabledWindows(), QStringList());

    // The Orbisle hand-over while the window is open: the window stays as it was.
    QTest::mouseClick(demos.Command3, Qt::LeftButton);
    QCOMPARE(&form<FormCopy>(), &window);
    QCOMPARE(window.Text2->text(), "D:\\demos\\pelca");
    // The globals follow the second hand-over even though the open window does not. Closing then
    // has to clear SourceDir although its value is no longer the one on display.
    QCOMPARE(GLOBAL.PackageName, "zvk");
    QCOMPARE(GLOBAL.SourceDir, "D:\\demos\\zvk");

    closeInstaller(window, Closing::Cancel);
    QVERIFY(demos.isEnabled());
    QCOMPARE(GLOBAL.SourceDir, "");
}

// "before" runs ahead of the hand-over and "whileOpen" after it. disabledWhileOpen is checked
// between the two, right after loading. An empty notLoadedAfter means that there is nothing to
// check.
void TestFormCopy::menuCategoryProtocol_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("whileOpen");
    QTest::addColumn<QStringList>("disabledWhileOpen");
    QTest::addColumn<QString>("notLoadedAfter");
    QTest::addColumn<Closing>("closing");

    struct Row {
        const char *name;
        QStringList before;
        QStringList whileOpen;
        QStringList disabledWhileOpen;
        QString notLoadedAfter;
    };
    // The category at load time picks the window to disable. pelca and zvk pick frmDemos, kvlreq
    // picks frmKVL, and SCENERY picks Scenery. A sub-menu's first load writes its own category, so
    // the last step before the hand-over decides: "write:pelca" then "load:SceneUte" disables
    // SceneUte, and the opposite order disables frmDemos. Matching is by exact case, so "Pelca"
    // disables nothing.
    const Row rows[] = {
        {"fresh run", {}, {}, {}, {}},
        {"after a pelca copy", {"write:pelca"}, {}, {"frmDemos"}, {}},
        {"after a zvk copy", {"write:zvk"}, {}, {"frmDemos"}, {}},
        {"after an aircraft copy", {"write:kvlreq"}, {}, {"frmKVL"}, {}},
        {"after a scenery package", {"write:SCENERY"}, {}, {"Scenery"}, {}},
        {"essential tools opened before", {"load:SceneUte"}, {}, {"SceneUte"}, {}},
        {"scenery menu opened before", {"load:Scenery"}, {}, {"Scenery"}, {}},
        {"utilities opened before", {"load:NavTools"}, {}, {"NavTools"}, {}},
        {"essential tools opened after a pelca copy",
         {"write:pelca", "load:SceneUte"},
         {},
         {"SceneUte"},
         {}},
        {"pelca copy after essential tools opened",
         {"load:SceneUte", "write:pelca"},
         {},
         {"frmDemos"},
         {}},
        {"case variant Pelca", {"write:Pelca"}, {}, {}, {}},
        {"case variant scenery", {"write:scenery"}, {}, {}, {}},
        {"case variant SceneUte", {"write:SceneUte"}, {}, {}, {}},
        {"case variant KVLREQ", {"write:KVLREQ"}, {}, {}, {}},
        {"sub-menu's first load while open", {}, {"load:Scenery"}, {}, {}},
        {"sub-menu's first load while another is disabled",
         {"load:SceneUte"},
         {"load:Scenery"},
         {"SceneUte"},
         {}},
        {"sub-menu's first load while frmDemos is disabled",
         {"write:zvk"},
         {"load:NavTools"},
         {"frmDemos"},
         {}},
        {"group value naming another window while open",
         {"load:NavTools"},
         {"write:pelca"},
         {"NavTools"},
         {}},
        {"disabled window unloaded while open",
         {"load:SceneUte"},
         {"unload:SceneUte", "load:Scenery"},
         {"SceneUte"},
         "SceneUte"},
    };
    // Crosses 19 rows with 3 ways of closing, giving 57 runs with names such as "fresh run, Esc".
    for (const Row &row : rows)
        for (const auto &[way, closing] : closingWays)
            QTest::addRow("%s, %s", row.name, way)
                << row.before << row.whileOpen << row.disabledWhileOpen << row.notLoadedAfter
                << closing;
}

void TestFormCopy::menuCategoryProtocol() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, disabledWhileOpen);
    QFETCH(QString, notLoadedAfter);
    QFETCH(Closing, closing);
    BoxScript boxes;

    // The hand-over comes from frmDemos, shown and usable.
    form<frmDemos>().Show();
    runSteps(before);
    FormCopy &window = handOverPelca();
    QCOMPARE(disabledWindows(), disabledWhileOpen);
    QVERIFY(window.isEnabled());

    runSteps(whileOpen);
    // Read after the whileOpen steps, because closing has to leave the latest value in place. In
    // the row that loads NavTools and then writes "pelca", the category names frmDemos by now, yet
    // NavTools is the window to enable again. The installer therefore cannot work that out from
    // the category at closing time.
    const QString category = GLOBAL.MenuCategory;
    closeInstaller(window, closing);

    QVERIFY(!forms::isLoaded<FormCopy>());
    QCOMPARE(disabledWindows(), QStringList());
    QCOMPARE(GLOBAL.MenuCategory, category);
    QCOMPARE(GLOBAL.SourceDir, "");
    // Closing must not bring back a window that was unloaded meanwhile just to enable it. The
    // lookup uses loadedWindow() because menuWindow() would load it.
    if (!notLoadedAfter.isEmpty())
        QVERIFY(!loadedWindow(notLoadedAfter));
    QCOMPARE(boxes.boxes().size(), 0);
}

// In each row the category after the load equals the one before it, so loading the named menu
// window as a side effect must not leave a different group value behind.
void TestFormCopy::namedWindowLoadsHiddenWithItsState_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("categoryAfterLoad");

    QTest::newRow("scenery package before the scenery menu") << "SCENERY"
                                                             << "Scenery"
                                                             << "SCENERY";
    QTest::newRow("aircraft menu never opened") << "kvlreq"
                                                << "frmKVL"
                                                << "kvlreq";
    QTest::newRow("essential tools unloaded since") << "SCENEUTE"
                                                    << "SceneUte"
                                                    << "SCENEUTE";
    QTest::newRow("utilities unloaded since") << "NAVTOOLS"
                                              << "NavTools"
                                              << "NAVTOOLS";
    QTest::newRow("frmDemos unloaded since its hand-over") << "zvk"
                                                           << "frmDemos"
                                                           << "zvk";
}

void TestFormCopy::namedWindowLoadsHiddenWithItsState() {
    QFETCH(QString, category);
    QFETCH(QString, window);
    QFETCH(QString, categoryAfterLoad);
    GLOBAL.MenuCategory = category;
    // The precondition of the test: the named window is not loaded yet, so the hand-over itself
    // has to load it.
    QVERIFY(!loadedWindow(window));

    FormCopy &installer = handOverPelca();
    Form *named = loadedWindow(window);
    QVERIFY(named);
    QVERIFY(!named->isVisible());
    QVERIFY(!named->isEnabled());
    QCOMPARE(GLOBAL.MenuCategory, categoryAfterLoad);
    if (window != "frmDemos") {
        // Its Form_Load ran: every sub-menu's load sets the folder names.
        QCOMPARE(GLOBAL.TextureDir, "\\TEXTURE");
        QCOMPARE(GLOBAL.SceneryDir, "\\SCENERY");
    }

    closeInstaller(installer, Closing::Cancel);
    // The pointer is used after the installer has closed, so the named window has to stay loaded.
    // It becomes usable again but is not shown.
    QVERIFY(named->isEnabled());
    QVERIFY(!named->isVisible());
}

void TestFormCopy::closingKeepsTheChoice_data() {
    QTest::addColumn<Closing>("closing");
    for (const auto &[way, closing] : closingWays)
        QTest::newRow(way) << closing;
}

void TestFormCopy::closingKeepsTheChoice() {
    QFETCH(Closing, closing);
    // Created before the hand-over so that the folder is in the list when the window loads.
    TempMachine::makeFolder(machine_->d() + "/Fs98");
    GLOBAL.MenuCategory = "kvlreq";
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "Fs98");
    QCOMPARE(GLOBAL.DestDir, "D:\\FS98");

    closeInstaller(window, closing);
    QVERIFY(!forms::isLoaded<FormCopy>());
    // Of the four globals checked here, SourceDir is the one that closing clears. The destination,
    // package and category outlive the window.
    QCOMPARE(GLOBAL.SourceDir, "");
    QCOMPARE(GLOBAL.DestDir, "D:\\FS98");
    QCOMPARE(GLOBAL.PackageName, "pelca");
    QCOMPARE(GLOBAL.MenuCategory, "kvlreq");

    // The next opening starts afresh, with the earlier destination kept.
    FormCopy &next = handOverPelca();
    QCOMPARE(next.Text1->text(), "");
    QCOMPARE(GLOBAL.DestDir, "D:\\FS98");
}

void TestFormCopy::doubleClickOpensFolder() {
    TempMachine::makeFolder(machine_->d() + "/Flight Sim/Fs98");
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "Flight Sim");
    // Path() keeps the spelling found on disk, while DestDir and Text1 hold the upper-case form:
    // "D:\Flight Sim" becomes "D:\FLIGHT SIM". Opening a subfolder extends both.
    QCOMPARE(window.Dir1->Path(), "D:\\Flight Sim");
    QCOMPARE(GLOBAL.DestDir, "D:\\FLIGHT SIM");
    QCOMPARE(window.Text1->text(), "D:\\FLIGHT SIM");

    doubleClickFolder(window.Dir1, "Fs98");
    QCOMPARE(window.Dir1->Path(), "D:\\Flight Sim\\Fs98");
    QCOMPARE(GLOBAL.DestDir, "D:\\FLIGHT SIM\\FS98");
    QCOMPARE(window.Text1->text(), "D:\\FLIGHT SIM\\FS98");
}

void TestFormCopy::singleClickOnlySelects() {
    TempMachine::makeFolder(machine_->d() + "/Fs98");
    GLOBAL.DestDir = "C:\\EARLIER";
    FormCopy &window = handOverPelca();
    QListWidgetItem *item = folderItem(window.Dir1, "Fs98");
    QVERIFY(item);
    QTest::mouseClick(window.Dir1->viewport(), Qt::LeftButton, {},
                      window.Dir1->visualItemRect(item).center());
    // The item pointer is still used after the click, which relies on a single click not refilling
    // the list.
    QVERIFY(item->isSelected());
    QCOMPARE(window.Dir1->Path(), "D:\\");
    QCOMPARE(GLOBAL.DestDir, "C:\\EARLIER");
    QCOMPARE(window.Text1->text(), "");
}

void TestFormCopy::anotherDriveMovesToItsCurrentDirectory() {
    TempMachine::makeFolder(machine_->c() + "/Games/Fs98");
    // Sets the current directory of drive C in the table. The result is negated because ChDir
    // returns something that tests false on success.
    QVERIFY(!drives::table().ChDir("C:\\Games\\Fs98"));
    FormCopy &window = handOverPelca();
    QCOMPARE(window.Dir1->Path(), "D:\\");

    // Changing drive goes to the directory remembered for it, not to its root, and counts as
    // choosing a destination. Going back to D therefore sets DestDir to "D:\", although the first
    // display of that folder at load does not.
    pickDrive(window.Drive1, 'c');
    QCOMPARE(window.Dir1->Path(), "C:\\Games\\Fs98");
    QCOMPARE(GLOBAL.DestDir, "C:\\GAMES\\FS98");
    QCOMPARE(window.Text1->text(), "C:\\GAMES\\FS98");

    pickDrive(window.Drive1, 'd');
    QCOMPARE(window.Dir1->Path(), "D:\\");
    QCOMPARE(GLOBAL.DestDir, "D:\\");
}

void TestFormCopy::unreadableDriveGoesBack() {
    QTemporaryDir removable;
    // The drive has to be in the table before the window loads in order to be listed. Its folder
    // is removed later, so the entry is still there to pick but can no longer be read.
    drives::table().addDrive('E', removable.path());
    TempMachine::makeFolder(machine_->d() + "/Fs98");
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "Fs98");
    QVERIFY(removable.remove());

    BoxScript boxes;
    pickDrive(window.Drive1, 'e');
    QCOMPARE(boxes.boxes().size(), 1);
    const msgbox::Box box = boxes.boxes().first();
    // The reason between this prefix and the final full stop is left open; the two checks fix the
    // ends of the text.
    QVERIFY2(box.text.startsWith("Drive E: cannot be read: "), qPrintable(box.text));
    QVERIFY(box.text.endsWith("."));
    QCOMPARE(box.style, 48);
    QCOMPARE(box.title, "Veltrane ");

    QVERIFY(window.Drive1->Drive().startsWith("d:", Qt::CaseInsensitive));
    // The window returns to the folder chosen before, not to the root of D, and the destination
    // stays as it was.
    QCOMPARE(window.Dir1->Path(), "D:\\Fs98");
    QCOMPARE(GLOBAL.DestDir, "D:\\FS98");
    QCOMPARE(window.Text1->text(), "D:\\FS98");
    QVERIFY(forms::isLoaded<FormCopy>());

    // The list still works afterwards.
    pickDrive(window.Drive1, 'c');
    QCOMPARE(window.Dir1->Path(), "C:\\");
    QCOMPARE(GLOBAL.DestDir, "C:\\");
}

void TestFormCopy::typingIntoText1ChangesNothing() {
    GLOBAL.DestDir = "C:\\EARLIER";
    FormCopy &window = handOverPelca();
    window.Text1->setFocus();
    QTest::keyClicks(window.Text1, "C:\\ELSEWHERE");
    // The box accepts typing, yet neither the destination nor the folder list follows it. DestDir
    // changes through the lists.
    QCOMPARE(window.Text1->text(), "C:\\ELSEWHERE");
    QCOMPARE(GLOBAL.DestDir, "C:\\EARLIER");
    QCOMPARE(window.Dir1->Path(), "D:\\");
}

// The names in a row share one upper-case form: fs98 and FS98 give FS98, ß becomes SS, and ı
// becomes I. DestDir holds that form alone, so it cannot tell the folders apart, and the copy has
// to go by the entry that was clicked. The twins need a host file system that distinguishes case.
void TestFormCopy::chosenFolderReceivesTheFiles_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("others"); // FS98 folders beside it
    QTest::newRow("lower-case twin") << "fs98" << QStringList{"FS98"};
    QTest::newRow("upper-case twin") << "FS98" << QStringList{"fs98", "Fs98"};
    QTest::newRow("sharp s") << "Straße" << QStringList{"STRASSE"};
    QTest::newRow("dotless i") << "FSDır" << QStringList{"FSDIR", "FSDir"};
}

void TestFormCopy::chosenFolderReceivesTheFiles() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, others);
    // The twins are built alike with one readme each. A count of 1 afterwards shows that a twin
    // received nothing.
    for (const QString &name : others + QStringList{chosen}) {
        machine_->makeFs98(name);
        TempMachine::writeFile(machine_->c() + "/" + name + "/readme.txt", "own readme");
    }
    writeSources(*machine_, "pelca", "first");
    GLOBAL.TextureDir = "\\TEXTURE";
    FormCopy &window = handOverPelca();
    pickDrive(window.Drive1, 'c');
    doubleClickFolder(window.Dir1, chosen);
    QCOMPARE(window.Dir1->Path(), "C:\\" + chosen);
    QCOMPARE(GLOBAL.DestDir, "C:\\" + drives::upperCase(chosen));

    BoxScript boxes;
    QTest::mouseClick(window.cmdStart, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{"File Copy Complete!!"});
    // The package's 17 files beside the readme, and nothing in the twins beside theirs.
    QCOMPARE(filesBelow(machine_->c() + "/" + chosen), 18);
    // After the copy the current directory of C is the chosen folder in its own spelling, not in
    // the upper-case form of DestDir.
    QCOMPARE(drives::table().CurDir('C'), "C:\\" + chosen);
    for (const QString &other : others) {
        const QString twin = machine_->c() + "/" + other;
        QCOMPARE(filesBelow(twin), 1);
        QFile readme(twin + "/readme.txt");
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QCOMPARE(readme.readAll(), "own readme");
    }
}

// fs98 chosen beside FS98 in the list of a Pellucine installer window.
FormCopy &chooseLowerCaseTwin(TempMachine &machine) {
    // Gives each twin a single readme, so file counts show where a copy went: 18 for the receiver
    // and 1 for the other. The window is returned still open, with fs98 chosen and no copy
    // started.
    for (const char *name : {"FS98", "fs98"}) {
        machine.makeFs98(name);
        TempMachine::writeFile(machine.c() + "/" + name + "/readme.txt", "own readme");
    }
    writeSources(machine, "pelca", "first");
    GLOBAL.TextureDir = "\\TEXTURE";
    FormCopy &window = handOverPelca();
    pickDrive(window.Drive1, 'c');
    doubleClickFolder(window.Dir1, "fs98");
    return window;
}

void TestFormCopy::chosenFolderKeptForLaterStarts() {
    FormCopy &window = chooseLowerCaseTwin(*machine_);
    QCOMPARE(window.Dir1->Path(), "C:\\fs98");
    // Closed without a copy, then opened anew by the next hand-over: the lists show D:\.
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // Completes the unload first, so that the next hand-over loads a new window and does not reach
    // the one being closed.
    forms::flushUnloaded();
    FormCopy &next = handOverPelca();
    QCOMPARE(next.Dir1->Path(), "D:\\");
    // "C:\FS98" fits both twins, and the new window shows D:\. For the files to land in fs98, the
    // choice has to be remembered outside the window that made it.
    QCOMPARE(GLOBAL.DestDir, "C:\\FS98");

    BoxScript boxes;
    QTest::mouseClick(next.cmdStart, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{"File Copy Complete!!"});
    QCOMPARE(filesBelow(machine_->c() + "/fs98"), 18);
    QCOMPARE(filesBelow(machine_->c() + "/FS98"), 1);
}

void TestFormCopy::chosenFolderGoneIsMissing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("removed") << "remove";
    QTest::newRow("renamed") << "rename";
}

// FS98 still exists and matches the text of DestDir exactly. A start must nevertheless report the
// chosen fs98 as missing and not fall back to its twin.
void TestFormCopy::chosenFolderGoneIsMissing() {
    QFETCH(QString, how);
    FormCopy &window = chooseLowerCaseTwin(*machine_);
    QCOMPARE(window.Dir1->Path(), "C:\\fs98");
    const QString chosen = machine_->c() + "/fs98";
    if (how == "remove")
        QVERIFY(QDir(chosen).removeRecursively());
    else
        QVERIFY(QDir().rename(chosen, chosen + ".old"));

    BoxScript boxes;
    QTest::mouseClick(window.cmdStart, Qt::LeftButton);

    // value() returns an empty string when there are too few boxes, so a missing box fails the
    // comparison and does not index past the end of the list.
    QCOMPARE(boxes.texts().value(0), "error number76Path not found.");
    QCOMPARE(boxes.titles().value(1), "Selection Error!!");
    QCOMPARE(boxes.boxes().size(), 2);
    QCOMPARE(filesBelow(machine_->c() + "/FS98"), 1);
    QVERIFY(forms::isLoaded<FormCopy>());
    // The failed start leaves the current directory of C at its root.
    QCOMPARE(drives::table().CurDir('C'), "C:\\");
}

void TestFormCopy::sourceKeepsItsOwnSpellingBesideTheChosenTwin() {
    // The destination chosen is DEMOS, beside the disc's demos that holds the package.
    for (const char *folder : {"DEMOS/aircraft", "DEMOS/pilots"})
        TempMachine::makeFolder(machine_->d() + "/" + folder);
    // The package goes into demos, while the list choice below is DEMOS. SourceDir
    // "D:\demos\pelca" has to keep resolving to the former after the latter has been chosen as
    // destination.
    writeSources(*machine_, "pelca", "first");
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "DEMOS");
    QCOMPARE(window.Dir1->Path(), "D:\\DEMOS");

    BoxScript boxes;
    QTest::mouseClick(window.cmdStart, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{"File Copy Complete!!"});
    // All 17 package files and nothing else, since this destination was given no readme
    // beforehand.
    QCOMPARE(filesBelow(machine_->d() + "/DEMOS"), 17);
}

void TestFormCopy::folderGoneSinceSaysSoAndShowsNearest() {
    TempMachine::makeFolder(machine_->d() + "/Flight Sim/Fs98");
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "Flight Sim");
    // Removed behind the window's back: the list still shows Fs98 and can be double-clicked. Its
    // parent goes too, so the nearest folder left is the root.
    QVERIFY(QDir(machine_->d() + "/Flight Sim").removeRecursively());

    BoxScript boxes;
    doubleClickFolder(window.Dir1, "Fs98");

    QCOMPARE(boxes.texts(),
             QStringList{"Folder D:\\Flight Sim\\Fs98 cannot be opened: Path not found."});
    QCOMPARE(boxes.styles(), QList<int>{48});
    QCOMPARE(boxes.titles(), QStringList{"Veltrane "});
    // After the message the list is refilled from D:\, and the destination follows it, so DestDir
    // does not keep naming a folder that is gone.
    QCOMPARE(window.Dir1->Path(), "D:\\");
    QVERIFY(!folderItem(window.Dir1, "Flight Sim"));
    QCOMPARE(GLOBAL.DestDir, "D:\\");
    QCOMPARE(window.Text1->text(), "D:\\");
    QVERIFY(forms::isLoaded<FormCopy>());
}

void TestFormCopy::driveWhoseFolderIsGoneShowsItsRoot() {
    TempMachine::makeFolder(machine_->c() + "/Games/Fs98");
    // ChDir comes before the removal, so that drive C is left with a current directory that no
    // longer exists.
    QVERIFY(!drives::table().ChDir("C:\\Games\\Fs98"));
    QVERIFY(QDir(machine_->c() + "/Games").removeRecursively());
    FormCopy &window = handOverPelca();

    BoxScript boxes;
    pickDrive(window.Drive1, 'c');

    // Picking the drive shows its root without a message, unlike a double click on a vanished
    // folder, which reports it.
    QCOMPARE(boxes.texts(), QStringList{});
    QVERIFY(window.Drive1->Drive().startsWith("c:"));
    QCOMPARE(window.Dir1->Path(), "C:\\");
    QCOMPARE(GLOBAL.DestDir, "C:\\");
}

// Saves a picture of the window for viewing and compares it with nothing; the test fails if the
// window is not exposed or the file cannot be written. The two folders are there to give the list
// some content.
void TestFormCopy::screenshot() {
    TempMachine::makeFolder(machine_->d() + "/Flight Simulator");
    TempMachine::makeFolder(machine_->d() + "/demos");
    FormCopy &window = handOverPelca();
    doubleClickFolder(window.Dir1, "Flight Simulator");
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Without the environment variable the picture goes below the current directory. mkpath() also
    // succeeds when the folder already exists.
    const QString folder = qEnvironmentVariable("VELTRANE_BINARY_DIR", ".") + "/screenshots";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(window.grab().save(folder + "/formcopy.png"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFormCopy)
#include "tst_formcopy.moc"
