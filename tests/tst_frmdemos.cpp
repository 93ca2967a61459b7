/*
 * Drives the demonstrations window with simulated clicks and keys, and checks the message boxes it
 * raises, the GLOBAL record it fills, the programs it starts and the windows it leaves open. Each
 * test builds a TempMachine first, then a BoxScript if boxes matter, and only then calls
 * openDemos(), so that the windows load against the prepared drives. Programs that were started
 * are known only by the marks they leave, which the tests wait for. cleanup() unloads everything
 * between data rows, so no window or GLOBAL value may be relied on from one row to the next.
 */
#include "app/global.h"
#include "installer/formcopy.h"
#include "menus/frmdemos.h"
#include "menus/startform.h"
#include "platform/dirlist.h"
#include "platform/forms.h"
#include "platform/process.h"
#include "support/boxes.h"
#include "support/machine.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Tail of all the install prompts. The spaces before it are counted out in each data row, because
// the texts are compared whole.
const QString Question = "Do you wish to install this demo?";
const QString FirmAddress = "http://www.tessaly.example";

// The designed place of the window on the screen, in pixels.
const QPoint DemosPlace(133, 188);

// The demo installers on the disc, as scripts that leave a mark.
void writeInstallers(TempMachine &machine) {
    machine.writeInstaller(machine.d() + "/DEMOS/QXD/QXDTRIAL.EXE");
    machine.writeInstaller(machine.d() + "/DEMOS/OMBREL/QJTRIAL.EXE");
    machine.writeInstaller(machine.d() + "/DEMOS/GRIVANE/GRIVDEM.EXE");
}

// The buttons that start an installer on the disc, and the mark each leaves.
void addInstallerRows() {
    // The button is given by object name for button(). The installer is the bare file name, since
    // that is what a mark holds.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("installer");

    QTest::newRow("Fendara") << "Command1"
                             << "QXDTRIAL.EXE";
    QTest::newRow("Ombrel") << "Command2"
                            << "QJTRIAL.EXE";
    QTest::newRow("Grivane") << "Command6"
                             << "GRIVDEM.EXE";
}

// The main menu loaded and shown, then its Software Demonstrations entry.
frmDemos &openDemos() {
    // The menu has to be shown first: its click handler is what opens the demonstrations window
    // and hides the menu, and cancel() relies on that hidden state.
    Startform &menu = form<Startform>();
    menu.Show();
    menu.Image8_Click();
    frmDemos &demos = form<frmDemos>();
    // Focus tests read QApplication::focusWidget(), which is null while no window of the program
    // is active. A failure only warns here, because QVERIFY returns without a value and cannot be
    // used in a function that returns a reference.
    if (!QTest::qWaitForWindowActive(&demos))
        qWarning("the demonstrations window did not become active");
    return demos;
}

// Looks up by object name and gives null if there is no such button. Tests that fetch a column
// called button must write ::button, as their local variable hides this function.
QPushButton *button(frmDemos &demos, const QString &name) {
    return demos.findChild<QPushButton *>(name);
}

// Everything in GLOBAL but the message-box pair.
QStringList sharedState() {
    // The order matters: installAnswers() overwrites index 1 (PackageName) and index 2 (SourceDir)
    // by position. MsgText and MsgAnswer are left out because a box changes them even when nothing
    // else may change.
    return {GLOBAL.CdDrive,    GLOBAL.PackageName, GLOBAL.SourceDir,    GLOBAL.DestDir,
            GLOBAL.TextureDir, GLOBAL.SceneryDir,  GLOBAL.MenuCategory, GLOBAL.CopyStage};
}

// Starts a program that is none of the demos and waits for its mark: any installer that
// was started before it has then had its time to leave its own.
QStringList marksAfterSentinel(TempMachine &machine) {
    // The absence of a mark cannot be waited for, so a program known to leave one is started last.
    // The path has no drive letter, so the current drive must still be D.
    machine.writeInstaller(machine.d() + "/SENTINEL.EXE");
    // The text comes back in place of the marks, so the caller's comparison fails and prints the
    // reason.
    if (Shell("\\SENTINEL.EXE") == 0)
        return {"the sentinel did not start"};
    // The first mark to arrive may be that of a stray installer or the sentinel's own. The extra
    // 100 ms lets the other one come in before the list is read again.
    machine.waitForMarks(1);
    QTest::qWait(100);
    return machine.waitForMarks(1);
}

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, so the two must be renamed together. initTestCase() runs once, cleanup() after every data
// row.
class tst_frmDemos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void layout();
    void installPrompts_data();
    void installPrompts();
    void informationBoxes_data();
    void informationBoxes();
    void installAnswers_data();
    void installAnswers();
    void yesTwiceStartsTwice_data();
    void yesTwiceStartsTwice();
    void installersStartAfterTheirTwinWasBrowsed_data();
    void installersStartAfterTheirTwinWasBrowsed();
    void installerThatCannotStart_data();
    void installerThatCannotStart();
    void handOverFromAnotherDrive();
    void cancel_data();
    void cancel();
    void reopensAnewAfterClose();
    void escapeDoesNothing();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
};

// Runs before the first window exists, so the substitutes are known when the forms set their fonts
// and the measured layout does not hang on whichever fallback Qt would choose.
void tst_frmDemos::initTestCase() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // Tests close and hide windows until none is left, which must not ask the application to quit
    // halfway through the run.
    QApplication::setQuitOnLastWindowClosed(false);
}

// By now the test function has returned and its TempMachine and BoxScript are gone. Windows may be
// deleted late, so the wait runs the event loop until none is left to leak into the next row.
void tst_frmDemos::cleanup() {
    resetProgram();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_frmDemos::layout() {
    TempMachine machine;
    frmDemos &demos = openDemos();

    QCOMPARE(demos.windowTitle(), "Software Demonstrations");
    QVERIFY(demos.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!demos.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!demos.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A window of fixed size has equal minimum and maximum sizes, so this shows that the frame can
    // be resized even though it has no maximize button.
    QVERIFY(demos.minimumSize() != demos.maximumSize());
    QCOMPARE(demos.geometry().topLeft(), DemosPlace);
    QCOMPARE(demos.client()->size(), QSize(610, 223));
    // The columns: each button under its picture, Command4 under the third, Command3 under
    // the fourth.
    const QStringList columns{"Command1", "Command2", "Command4", "Command3", "Command6"};
    // Pictures are numbered from Image2, so column 0 goes with Image2 and column 4 with Image6.
    // The button names follow the screen from left to right, not their own numbers.
    for (int column = 0; column < columns.size(); ++column) {
        const QRect picture =
            demos.findChild<QLabel *>(QString("Image%1").arg(column + 2))->geometry();
        const QRect under = button(demos, columns[column])->geometry();
        // A button may not start left of its picture but may run up to 15 pixels past its right
        // edge. For a picture at 10 with width 100, QRect::right() is 109, so the button may reach
        // 124.
        QVERIFY2(under.left() >= picture.left() && under.right() <= picture.right() + 15,
                 qPrintable(columns[column]));
    }
    // The default button takes Enter when no button has the focus. It has to be Command1, not the
    // cancelling Command5; the last row of enterPressesFocusedButton() relies on it.
    QVERIFY(!demos.Command5->isDefault());
    QVERIFY(demos.Command1->isDefault());
}

void tst_frmDemos::installPrompts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");

    // The padding belongs to the expected text: Ombrel has 8 spaces where the others have 26, and
    // the Grivane sentence is worded differently from the rest.
    QTest::newRow("Fendara") << "Command1"
                             << "This will install the Tessaly Software's Fendara Demo.\n\n" +
                                    QString(26, ' ') + Question;
    QTest::newRow("Ombrel") << "Command2"
                            << "This will install the Tessaly Software's Ombrel Demo.\n\n" +
                                   QString(8, ' ') + Question;
    QTest::newRow("Pellucine") << "Command4"
                               << "This will install the Tessaly Software's Pellucine Demo.\n\n" +
                                      QString(26, ' ') + Question;
    QTest::newRow("Orbisle") << "Command3"
                             << "This will install the Tessaly Software's Orbisle Demo.\n\n" +
                                    QString(26, ' ') + Question;
    QTest::newRow("Grivane")
        << "Command6"
        << "This will install Tessaly Software's Grivane Scenery demo by Marfeld.\n\n" +
               QString(26, ' ') + Question;
}

void tst_frmDemos::installPrompts() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    TempMachine machine;
    BoxScript boxes;
    // 7 is No, so the prompt is declined and no installer has to exist on the disc.
    boxes.answer({7});
    frmDemos &demos = openDemos();
    // Starts at a value that is neither 11 nor 0, so the check below also fails if no box came up
    // at all.
    int pointerDuringBox = -1;
    // The hook runs while the box is open, the only moment at which the changed pointer can be
    // seen. It captures demos by reference and so has to be set after openDemos().
    boxes.onBox([&](const msgbox::Box &) { pointerDuringBox = demos.MousePointer(); });

    QTest::mouseClick(::button(demos, button), Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.styles(), QList<int>{68});
    QCOMPARE(boxes.titles(), QStringList{"Veltrane Demo Install"});
    QCOMPARE(pointerDuringBox, 11);
    QCOMPARE(demos.MousePointer(), 0);
    QCOMPARE(GLOBAL.MsgText, text);
    QCOMPARE(GLOBAL.MsgAnswer, 7);
}

void tst_frmDemos::informationBoxes_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");

    // Wording and padding vary by row: Fendara's text says "website at", the others "website
    // on-line at", with 36 to 48 spaces before the address.
    QTest::newRow("Fendara")
        << "Image2"
        << "For more on Tessaly Software's Fendara, check out their website at:\n\n" +
               QString(48, ' ') + FirmAddress;
    QTest::newRow("Ombrel")
        << "Image3"
        << "For more on Tessaly Software's Ombrel, check out their website on-line at:\n\n" +
               QString(36, ' ') + FirmAddress;
    QTest::newRow("Pellucine")
        << "Image4"
        << "For more on Tessaly Software's Pellucine, check out their website on-line at:\n\n" +
               QString(40, ' ') + FirmAddress;
    QTest::newRow("Orbisle")
        << "Image5"
        << "For more on Tessaly Software's Orbisle, check out their website on-line at:\n\n" +
               QString(44, ' ') + FirmAddress;
    QTest::newRow("Grivane") << "Image6"
                             << "For more on Tessaly Software's Grivane Scenery, check out "
                                "their website on-line at:\n\n" +
                                    QString(44, ' ') + FirmAddress;
}

void tst_frmDemos::informationBoxes() {
    QFETCH(QString, picture);
    QFETCH(QString, text);
    TempMachine machine;
    BoxScript boxes;
    frmDemos &demos = openDemos();
    int pointerDuringBox = -1;
    boxes.onBox([&](const msgbox::Box &) { pointerDuringBox = demos.MousePointer(); });
    // Taken once the windows are open, because GLOBAL.CdDrive is already filled by then and must
    // not count as a change made by the click.
    const QStringList before = sharedState();

    // Clicked where the window system would deliver it, over the background picture.
    const QRect place = demos.findChild<QLabel *>(picture)->geometry();
    // An event sent to the native window lets Qt pick the widget at that point, so a picture
    // covered by another widget fails here. A click sent straight to the label would pass
    // regardless.
    QTest::mouseClick(demos.windowHandle(), Qt::LeftButton, {},
                      demos.client()->mapTo(&demos, place.center()));

    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.styles(), QList<int>{0});
    QCOMPARE(boxes.titles(), QStringList{"Veltrane CD-ROM"});
    QCOMPARE(pointerDuringBox, 11);
    QCOMPARE(demos.MousePointer(), 0);
    QCOMPARE(GLOBAL.MsgAnswer, 1);
    QCOMPARE(sharedState(), before);
}

// Yes has two outcomes. Fendara, Ombrel and Grivane start a program and leave the package fields
// empty; Pellucine and Orbisle start none and hand a package over to FormCopy. No leaves all three
// columns empty.
void tst_frmDemos::installAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("installer"); // the mark it leaves, if it starts one
    QTest::addColumn<QString>("packageName");
    QTest::addColumn<QString>("sourceDir");

    QTest::newRow("Fendara, Yes") << "Command1" << 6 << "QXDTRIAL.EXE"
                                  << ""
                                  << "";
    QTest::newRow("Fendara, No") << "Command1" << 7 << ""
                                 << ""
                                 << "";
    QTest::newRow("Ombrel, Yes") << "Command2" << 6 << "QJTRIAL.EXE"
                                 << ""
                                 << "";
    QTest::newRow("Ombrel, No") << "Command2" << 7 << ""
                                << ""
                                << "";
    QTest::newRow("Pellucine, Yes") << "Command4" << 6 << ""
                                    << "pelca"
                                    << "D:\\demos\\pelca";
    QTest::newRow("Pellucine, No") << "Command4" << 7 << ""
                                   << ""
                                   << "";
    QTest::newRow("Orbisle, Yes") << "Command3" << 6 << ""
                                  << "zvk"
                                  << "D:\\demos\\zvk";
    QTest::newRow("Orbisle, No") << "Command3" << 7 << ""
                                 << ""
                                 << "";
    QTest::newRow("Grivane, Yes") << "Command6" << 6 << "GRIVDEM.EXE"
                                  << ""
                                  << "";
    QTest::newRow("Grivane, No") << "Command6" << 7 << ""
                                 << ""
                                 << "";
}

void tst_frmDemos::installAnswers() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, installer);
    QFETCH(QString, packageName);
    QFETCH(QString, sourceDir);
    TempMachine machine;
    writeInstallers(machine);
    BoxScript boxes;
    boxes.answer({answer});
    frmDemos &demos = openDemos();
    // A filled DestDir shows that the click leaves it alone; an empty one would look the same
    // after being cleared. It is set before the snapshot so that the expected list holds it.
    GLOBAL.DestDir = "C:\\FS98";
    QStringList expected = sharedState();
    expected[1] = packageName;
    expected[2] = sourceDir;

    QTest::mouseClick(::button(demos, button), Qt::LeftButton);

    QCOMPARE(sharedState(), expected);
    QCOMPARE(GLOBAL.MsgAnswer, answer);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(demos.MousePointer(), 0);
    QVERIFY(demos.isVisible());
    // Only the rows with a package name load FormCopy. The demonstrations window stays visible in
    // either case.
    const bool handsOver = !packageName.isEmpty();
    QCOMPARE(forms::isLoaded<FormCopy>(), handsOver);
    if (handsOver)
        QVERIFY(form<FormCopy>().isVisible());
    // Rows that start nothing need the sentinel to prove it, while a started installer can simply
    // be waited for.
    if (installer.isEmpty())
        QCOMPARE(marksAfterSentinel(machine), QStringList{"SENTINEL.EXE"});
    else
        QCOMPARE(machine.waitForMarks(1), QStringList{installer});
}

void tst_frmDemos::yesTwiceStartsTwice_data() {
    addInstallerRows();
}

// Each click must raise its own prompt and start its own process, whether or not the first one is
// still running.
void tst_frmDemos::yesTwiceStartsTwice() {
    QFETCH(QString, button);
    QFETCH(QString, installer);
    TempMachine machine;
    writeInstallers(machine);
    BoxScript boxes;
    boxes.answerRest(6);
    frmDemos &demos = openDemos();

    QTest::mouseClick(::button(demos, button), Qt::LeftButton);
    QTest::mouseClick(::button(demos, button), Qt::LeftButton);

    QCOMPARE(machine.waitForMarks(2), QStringList({installer, installer}));
    QCOMPARE(boxes.boxes().size(), 2);
}

void tst_frmDemos::installersStartAfterTheirTwinWasBrowsed_data() {
    addInstallerRows();
}

// The disc holds both DEMOS, with the installers, and demos, with the packages: two folders
// wherever the file system tells case apart. Browsing into the lower-case one must not send a
// later start there, where no installer exists.
void tst_frmDemos::installersStartAfterTheirTwinWasBrowsed() {
    QFETCH(QString, button);
    QFETCH(QString, installer);
    TempMachine machine;
    writeInstallers(machine);
    TempMachine::makeFolder(machine.d() + "/demos/pelca");
    BoxScript boxes;
    boxes.answerRest(6);
    frmDemos &demos = openDemos();
    // Pellucine with Yes is used only to bring up FormCopy and its folder list.
    QTest::mouseClick(demos.Command4, Qt::LeftButton);
    FormCopy &copy = form<FormCopy>();

    // The packages' demos opened in the installer's list, beside the installers' DEMOS.
    QListWidgetItem *twin = copy.Dir1->findItems("demos", Qt::MatchExactly).value(0);
    // value(0) gives null when the folder is not listed, and the lines below dereference it.
    QVERIFY(twin);
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so both have to be used together.
    QTest::mouseDClick(copy.Dir1->viewport(), Qt::LeftButton, {},
                       copy.Dir1->visualItemRect(twin).center());
    QCOMPARE(copy.Dir1->Path(), "D:\\demos");
    QTest::mouseClick(copy.Command3, Qt::LeftButton);
    // Unloading is completed only by the flush; after it, copy and twin refer to deleted objects
    // and must not be used.
    forms::flushUnloaded();
    QVERIFY(!forms::isLoaded<FormCopy>());

    QTest::mouseClick(::button(demos, button), Qt::LeftButton);

    QCOMPARE(machine.waitForMarks(1), QStringList{installer});
    QCOMPARE(boxes.boxes().size(), 2); // the two install prompts
}

void tst_frmDemos::installerThatCannotStart_data() {
    QTest::addColumn<bool>("onTheDisc");
    QTest::addColumn<QChar>("currentDrive");

    QTest::newRow("missing on the disc") << false << QChar('D');
    QTest::newRow("current drive is not the disc") << true << QChar('C');
}

// A failed start must change nothing except the answer to the prompt: the window stays open and
// enabled, and its pointer is reset.
void tst_frmDemos::installerThatCannotStart() {
    QFETCH(bool, onTheDisc);
    QFETCH(QChar, currentDrive);
    TempMachine machine;
    if (onTheDisc)
        writeInstallers(machine);
    BoxScript boxes;
    boxes.answer({6});
    frmDemos &demos = openDemos();
    // Changed only after the window is open. The installers lie on D, so with C current the start
    // fails although the files are there.
    drives::table().setCurrentDrive(currentDrive);
    const QStringList before = sharedState();

    QTest::mouseClick(demos.Command1, Qt::LeftButton);

    // The prompt, then the process start's own box saying it could not start.
    QCOMPARE(boxes.boxes().size(), 2);
    QVERIFY(!boxes.texts().at(1).isEmpty());
    QCOMPARE(sharedState(), before);
    // Still the Yes given to the prompt: the second box does not pass its answer through GLOBAL.
    QCOMPARE(GLOBAL.MsgAnswer, 6);
    QCOMPARE(demos.MousePointer(), 0);
    QVERIFY(demos.isVisible());
    QVERIFY(demos.isEnabled());
    QVERIFY(!QFile::exists(machine.markLog()));
}

void tst_frmDemos::handOverFromAnotherDrive() {
    TempMachine machine;
    // Set before the windows load, so that CdDrive becomes "C:" and the source folders below begin
    // with it.
    drives::table().setCurrentDrive('C');
    BoxScript boxes;
    boxes.answerRest(6);
    frmDemos &demos = openDemos();
    QCOMPARE(GLOBAL.CdDrive, "C:");

    QTest::mouseClick(demos.Command4, Qt::LeftButton);
    QCOMPARE(GLOBAL.PackageName, "pelca");
    QCOMPARE(GLOBAL.SourceDir, "C:\\demos\\pelca");
    // A QPointer turns null when its object is deleted, so a window that was unloaded and loaded
    // again cannot pass for the first one.
    QPointer<FormCopy> installer = &form<FormCopy>();
    QVERIFY(installer->isVisible());

    // A second hand-over while the installer is open replaces the record; the installer
    // window is shown again, not loaded anew.
    demos.Show();
    QTest::mouseClick(demos.Command3, Qt::LeftButton);
    QCOMPARE(GLOBAL.PackageName, "zvk");
    QCOMPARE(GLOBAL.SourceDir, "C:\\demos\\zvk");
    // Carries out any pending deletion. Without it the next check could pass on a window that was
    // already due to go.
    forms::flushUnloaded();
    QVERIFY(!installer.isNull());
    QCOMPARE(&form<FormCopy>(), installer.data());
    QVERIFY(installer->isVisible());
    QVERIFY(GLOBAL.MenuCategory.isEmpty());
    QVERIFY(GLOBAL.DestDir.isEmpty());
}

// Cancel only hides the window and keeps it loaded, while closing from the frame unloads it. Both
// bring the menu back.
void tst_frmDemos::cancel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("menuEnabled");
    QTest::addColumn<bool>("staysLoaded");

    QTest::newRow("Cancel") << "cancel" << true << true;
    QTest::newRow("Cancel leaves a disabled main menu disabled") << "cancel" << false << true;
    QTest::newRow("close from the frame") << "close" << true << false;
}

void tst_frmDemos::cancel() {
    QFETCH(QString, how);
    QFETCH(bool, menuEnabled);
    QFETCH(bool, staysLoaded);
    TempMachine machine;
    frmDemos &demos = openDemos();
    Startform &menu = form<Startform>();
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.isEnabled());
    // Coming back must show the menu without enabling it, so a disabled menu has to stay disabled.
    menu.setEnabled(menuEnabled);
    // Leaves a busy pointer behind, so that the 0 expected after Cancel can only come from a
    // reset.
    demos.setMousePointer(11);

    if (how == "cancel")
        QTest::mouseClick(demos.Command5, Qt::LeftButton);
    else
        demos.requestClose();

    QVERIFY(menu.isVisible());
    QCOMPARE(menu.isEnabled(), menuEnabled);
    QCOMPARE(forms::isLoaded<frmDemos>(), staysLoaded);
    // After a close from the frame the form is unloaded, so demos may be examined only in the
    // Cancel rows.
    if (staysLoaded) {
        QVERIFY(!demos.isVisible());
        QCOMPARE(demos.MousePointer(), 0);
    }
}

// Place, size and focus are all moved away from their starting values, so that anything carried
// over into the next window would show.
void tst_frmDemos::reopensAnewAfterClose() {
    TempMachine machine;
    QPointer<frmDemos> first = &openDemos();
    first->move(20, 10);
    first->resize(700, 300);
    first->Command2->setFocus();
    first->requestClose();
    // The old window has to be gone before openDemos() runs again, or the second half could be
    // looking at the same object.
    forms::flushUnloaded();
    QVERIFY(first.isNull());

    frmDemos &again = openDemos();
    QCOMPARE(again.geometry().topLeft(), DemosPlace);
    QCOMPARE(again.size(), QSize(610, 223));
    QCOMPARE(QApplication::focusWidget(), again.Command1);
}

void tst_frmDemos::escapeDoesNothing() {
    TempMachine machine;
    BoxScript boxes;
    frmDemos &demos = openDemos();

    // Escape is tried twice, first on the focused button and then on the window itself with no
    // button focused, since the key takes a different route in each case. Neither may act as
    // Cancel, which would bring the menu back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    demos.Command1->clearFocus();
    QTest::keyClick(&demos, Qt::Key_Escape);

    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(demos.isVisible());
    QVERIFY(!form<Startform>().isVisible());
}

// Tab follows the button numbers, Command1 to Command6, and then wraps. This differs from the
// screen order, so two Tabs reach Orbisle (Command3) although Pellucine (Command4) stands to its
// left.
void tst_frmDemos::enterPressesFocusedButton_data() {
    QTest::addColumn<int>("tabs"); // -1: no button has the focus
    QTest::addColumn<QString>("pressed");

    QTest::newRow("first opening: Fendara") << 0 << "Fendara";
    QTest::newRow("one Tab: Ombrel") << 1 << "Ombrel";
    QTest::newRow("two Tabs: Orbisle") << 2 << "Orbisle";
    QTest::newRow("three Tabs: Pellucine") << 3 << "Pellucine";
    QTest::newRow("four Tabs: Cancel") << 4 << "Cancel";
    QTest::newRow("five Tabs: Grivane") << 5 << "Grivane";
    QTest::newRow("six Tabs: round to Fendara") << 6 << "Fendara";
    QTest::newRow("no button focused: the default button") << -1 << "Fendara";
}

void tst_frmDemos::enterPressesFocusedButton() {
    QFETCH(int, tabs);
    QFETCH(QString, pressed);
    TempMachine machine;
    BoxScript boxes;
    frmDemos &demos = openDemos();
    // The Tab counts are measured from Command1, so a different starting focus would shift every
    // row.
    QCOMPARE(QApplication::focusWidget(), demos.Command1);

    // The focus moves with each key, so the target is read afresh every time. With -1 the loop
    // does not run at all.
    for (int tab = 0; tab < tabs; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (tabs < 0)
        demos.Command1->clearFocus();
    // With no widget focused the key goes to the window, which passes Enter on to its default
    // button.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &demos;
    QTest::keyClick(target, Qt::Key_Return);

    if (pressed == "Cancel") {
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(!demos.isVisible());
        QVERIFY(form<Startform>().isVisible());
    } else {
        QCOMPARE(boxes.boxes().size(), 1);
        // The trailing space ties the match to the install prompt: "Fendara " is found in "Fendara
        // Demo" but not in the information text, where a comma follows the name.
        QVERIFY2(boxes.texts().first().contains(pressed + " "), qPrintable(boxes.texts().first()));
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_frmDemos)
#include "tst_frmdemos.moc"
