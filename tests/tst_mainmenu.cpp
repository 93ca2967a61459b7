/*
 * Exercises the main menu and Form1 as running windows: clicks, keys, close requests and direct
 * triggers go in, and the tests read back which windows are shown or loaded, which message boxes
 * came up and what GLOBAL holds. Each test makes a TempMachine before it asks for a form, because
 * loading the menu already reads the current drive. form<T>() hands back the same object while a
 * form stays loaded, so state carries over from step to step. cleanup() therefore resets the
 * program after every test row, and reachedHandler() relies on that.
 */
#include "app/global.h"
#include "menus/form1.h"
#include "menus/frmdemos.h"
#include "menus/frmkvl.h"
#include "menus/navtools.h"
#include "menus/scenery.h"
#include "menus/sceneute.h"
#include "menus/startform.h"
#include "platform/commandbutton.h"
#include "platform/forms.h"
#include "platform/twips.h"
#include "support/boxes.h"
#include "support/machine.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Welcome and Address must stay above the two box texts: constants at namespace scope are built
// from top to bottom, and the texts are put together from these two at program start.
const QString Welcome = "Welcome to Veltrane CD-ROM. ";
const QString Address = "Brismoor, Inc.\n1420 Harrow Ridge Road\nLake Ossory, MN 55501";

const QString AboutBoxA =
    Welcome + "Copyright 1998, distributed by Brismoor Magazine Inc.\n" +
    "Brismoor Inc. is a publisher of a high quality Flight Simulator Magazine. " +
    "For more information, go to our WEB SITE at http://www.brismoor.example.\n\n" + Address;

// Close to box A but not the same: the distributor's name is shorter, magazine has a small m, and
// a blank line instead of a space comes before the web site sentence. One shared text would fail
// an aboutBoxes row.
const QString AboutBoxB =
    Welcome + "Copyright 1998, distributed by Brismoor Inc.\n" +
    "Brismoor Inc. is a publisher of a high quality Flight Simulator magazine.\n\n" +
    "For more information, go to our WEB SITE at http://www.brismoor.example.\n\n" + Address;

// The designed place of Form1 on the screen, in pixels.
const QPoint Form1Place(285, 116);
const QSize Form1Size(300, 389);

// Waits until the menu is active, since clicks need a window handle and shortcuts need the active
// window. A timeout gives only a warning, because QVERIFY leaves its function with a plain return,
// which does not fit one that returns a reference.
Startform &showMenu() {
    Startform &menu = form<Startform>();
    menu.Show();
    if (!QTest::qWaitForWindowActive(&menu))
        qWarning("the main menu did not become active");
    return menu;
}

// A left click where the window system would deliver it: the window finds the control
// under the point.
void clickClient(Form &window, QPoint point) {
    // windowHandle() is null until the window has been created, so the window must have been shown
    // before. The point is relative to the client and is shifted to window coordinates first.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.client()->mapTo(&window, point));
}

// geometry() is in the parent's coordinates, which suits clickClient only for areas placed
// directly on the client. The name must belong to an existing child.
void clickArea(Startform &menu, const char *area) {
    clickClient(menu, menu.findChild<QWidget *>(area)->geometry().center());
}

// Which click area's handler ran, told by what it did.
QString reachedHandler(const BoxScript &boxes) {
    // Image1 loads none of the forms asked for below, so a recorded message box is its trace. The
    // first match wins, so nothing may be left over from an earlier click.
    if (!boxes.boxes().isEmpty())
        return "Image1";
    if (forms::isLoaded<frmKVL>())
        return "Image2";
    if (forms::isLoaded<Scenery>())
        return "Image3";
    if (forms::isLoaded<NavTools>())
        return "Image4";
    if (forms::isLoaded<SceneUte>())
        return "Image5";
    if (forms::isLoaded<Form1>())
        return "Image6";
    if (forms::isLoaded<frmDemos>())
        return "Image8";
    return "none";
}

// Notes the main menu's state at the moment a window named `target` is shown.
class ShowWatcher : public QObject {
public:
    // A filter on the application catches the show event of a window that does not exist yet when
    // the watcher is made.
    ShowWatcher(const QString &target, Startform &menu) : target_(target), menu_(&menu) {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

    // A missed show cannot pass for a good one: -1 is no expected pointer, a visible menu fails
    // the test, and seen is verified before the rest.
    bool seen = false;
    int menuPointer = -1;
    bool menuEnabled = true;
    bool menuVisible = true;

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        // Only the first show counts. A child widget or a non-widget object could carry the same
        // name, and isWidgetType() must come before the cast.
        if (event->type() == QEvent::Show && !seen && object->objectName() == target_ &&
            object->isWidgetType() && static_cast<QWidget *>(object)->isWindow()) {
            seen = true;
            menuPointer = menu_->MousePointer();
            menuEnabled = menu_->isEnabled();
            menuVisible = menu_->isVisible();
        }
        // Returning true would swallow events for the whole application.
        return false;
    }

private:
    QString target_;
    QPointer<Startform> menu_;
};

// Runs the event loop as the program does and performs `step` inside it; the loop's result,
// or -1 if the program did not end within five seconds.
int runProgram(const std::function<void()> &step) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(5000);
    // The step is queued, not called, because an exit request made before exec() is running has no
    // effect and the loop would then wait for the watchdog.
    QTimer::singleShot(0, step);
    return QCoreApplication::exec();
}

} // namespace

// Qt Test calls a slot once for each row of its _data partner. cleanup() follows every such call,
// after the locals of the test have been destroyed.
class tst_MainMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowFrames_data();
    void windowFrames();
    void cdDriveFromCurrentDirectory_data();
    void cdDriveFromCurrentDirectory();
    void aboutBoxes_data();
    void aboutBoxes();
    void clickAreas_data();
    void clickAreas();
    void openingHandlers_data();
    void openingHandlers();
    void exitQuestionKeepsRunning_data();
    void exitQuestionKeepsRunning();
    void exitShortcutOnlyInMainMenu();
    void programEndsAtOnce_data();
    void programEndsAtOnce();
    void form1Cancel();
    void form1Returns_data();
    void form1Returns();
    void form1ReopensAtDesignedPlaceAfterClose();
    void form1ReopensWhereLeftAfterCancel();
    void screenshot();
};

// The substitutions change only the font that is drawn: QFont::family() still gives the requested
// name, so form1Cancel can compare against MS Sans Serif.
void tst_MainMenu::initTestCase() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    // As in the program: only the main menu ends it, not the last window to hide.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Deletion may have to wait for the event loop, so the check polls. A window that outlives its
// test fails here instead of disturbing the next row.
void tst_MainMenu::cleanup() {
    resetProgram();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MainMenu::windowFrames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("minButton");
    QTest::addColumn<bool>("maxButton");
    QTest::addColumn<QSize>("clientSize");

    QTest::newRow("main menu") << "Startform"
                               << "Veltrane (c) 1998 Brismoor Inc." << false << false << false
                               << QSize(540, 454);
    QTest::newRow("magazine") << "Form1"
                              << "Form1" << true << true << true << Form1Size;
}

void tst_MainMenu::windowFrames() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, resizable);
    QFETCH(bool, minButton);
    QFETCH(bool, maxButton);
    QFETCH(QSize, clientSize);
    TempMachine machine;

    // form<T>() loads the window without showing it. The casts give both branches the common type
    // that the conditional operator needs.
    Form &shown = window == "Startform" ? static_cast<Form &>(form<Startform>())
                                        : static_cast<Form &>(form<Form1>());
    QCOMPARE(shown.windowTitle(), caption);
    // A fixed border shows as equal minimum and maximum sizes, so a difference counts as
    // resizable.
    QCOMPARE(shown.minimumSize() != shown.maximumSize(), resizable);
    QCOMPARE(shown.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), minButton);
    QCOMPARE(shown.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maxButton);
    QVERIFY(shown.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(shown.client()->size(), clientSize);
}

void tst_MainMenu::cdDriveFromCurrentDirectory_data() {
    QTest::addColumn<QChar>("drive");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("cdDrive");

    QTest::newRow("started from the disc") << QChar('D') << "D:\\"
                                           << "D:";
    QTest::newRow("started from a folder on the hard disk") << QChar('C') << "C:\\GAMES\\VELTRANE"
                                                            << "C:";
}

void tst_MainMenu::cdDriveFromCurrentDirectory() {
    QFETCH(QChar, drive);
    QFETCH(QString, directory);
    QFETCH(QString, cdDrive);
    TempMachine machine;
    TempMachine::makeFolder(machine.c() + "/GAMES/VELTRANE");
    // Drive and directory have to be set before the first form<Startform>(), because the menu
    // takes CdDrive while loading.
    drives::table().setCurrentDrive(drive);
    QVERIFY(!drives::table().ChDir(directory));

    form<Startform>();
    QCOMPARE(GLOBAL.CdDrive, cdDrive);

    // Later changes of drive and directory leave it as it was taken.
    drives::table().setCurrentDrive(drive == 'C' ? 'D' : 'C');
    // C:\GAMES exists as the parent of the folder made above. In the row that started on D the
    // current drive is now C, so a value read again would be C: and fail.
    QVERIFY(!drives::table().ChDir("C:\\GAMES"));
    showMenu().Image8_Click();
    QCOMPARE(GLOBAL.CdDrive, cdDrive);
}

void tst_MainMenu::aboutBoxes_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");

    QTest::newRow("menu item About Brismoor: box A") << "TessalyTessaly" << AboutBoxA;
    QTest::newRow("title area: box B") << "Image1" << AboutBoxB;
}

void tst_MainMenu::aboutBoxes() {
    QFETCH(QString, source);
    QFETCH(QString, text);
    TempMachine machine;
    BoxScript boxes;
    Startform &menu = showMenu();

    for (int time = 0; time < 2; ++time) {
        if (source == "Image1")
            clickArea(menu, "Image1");
        else
            menu.findChild<QAction *>(source)->trigger();
    }

    QCOMPARE(boxes.texts(), QStringList({text, text}));
    QCOMPARE(boxes.styles(), QList<int>({64, 64}));
    QCOMPARE(boxes.titles(), QStringList({"Veltrane 98 CD-ROM", "Veltrane 98 CD-ROM"}));
    QCOMPARE(GLOBAL.MsgText, text);
    // No answer is queued here, so 1 is what an unanswered box of this style gives; the exit
    // question gives 2 in the same situation.
    QCOMPARE(GLOBAL.MsgAnswer, 1);
    QVERIFY(menu.isVisible());
    QVERIFY(menu.isEnabled());
}

// Points are client pixels, many of them in pairs at an edge and just past it: the title reacts at
// x 1 but not at x 0, at y 116 but not at y 117.
void tst_MainMenu::clickAreas_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("handler");

    QTest::newRow("title, top-left corner") << QPoint(1, 0) << "Image1";
    QTest::newRow("title, right edge") << QPoint(539, 116) << "Image1";
    QTest::newRow("left of the title") << QPoint(0, 50) << "none";
    QTest::newRow("under the title") << QPoint(100, 117) << "none";
    QTest::newRow("aircraft, top-left corner") << QPoint(4, 224) << "Image2";
    QTest::newRow("aircraft, right edge") << QPoint(184, 240) << "Image2";
    QTest::newRow("right of aircraft") << QPoint(185, 240) << "none";
    QTest::newRow("left of aircraft") << QPoint(3, 240) << "none";
    QTest::newRow("above aircraft") << QPoint(100, 223) << "none";
    QTest::newRow("aircraft, last row of its own") << QPoint(100, 255) << "Image2";
    // Neighbouring areas overlap by two rows and the lower one wins: the aircraft area reaches row
    // 257, but scenery takes the clicks from row 256 on.
    QTest::newRow("row 256 shared by aircraft and scenery") << QPoint(100, 256) << "Image3";
    QTest::newRow("row 257 shared by aircraft and scenery") << QPoint(100, 257) << "Image3";
    QTest::newRow("scenery, right edge") << QPoint(185, 270) << "Image3";
    QTest::newRow("scenery, last row of its own") << QPoint(100, 287) << "Image3";
    QTest::newRow("row 288 shared by scenery and utilities") << QPoint(100, 288) << "Image4";
    QTest::newRow("row 289 shared by scenery and utilities") << QPoint(100, 289) << "Image4";
    QTest::newRow("row 289 left of utilities") << QPoint(10, 289) << "Image3";
    QTest::newRow("utilities, bottom-left corner") << QPoint(17, 317) << "Image4";
    QTest::newRow("right of utilities") << QPoint(186, 300) << "none";
    QTest::newRow("essential tools, top-left corner") << QPoint(53, 318) << "Image5";
    QTest::newRow("essential tools, bottom-right corner") << QPoint(248, 346) << "Image5";
    QTest::newRow("left of essential tools") << QPoint(52, 330) << "none";
    QTest::newRow("demonstrations, top-left corner") << QPoint(53, 347) << "Image8";
    QTest::newRow("demonstrations, bottom-right corner") << QPoint(351, 378) << "Image8";
    QTest::newRow("right of demonstrations") << QPoint(352, 370) << "none";
    QTest::newRow("under demonstrations") << QPoint(100, 379) << "none";
    QTest::newRow("more information, top-left corner") << QPoint(376, 360) << "Image6";
    QTest::newRow("more information, bottom-right of the client") << QPoint(539, 453) << "Image6";
    QTest::newRow("left of more information") << QPoint(375, 400) << "none";
    QTest::newRow("above more information") << QPoint(450, 359) << "none";
    QTest::newRow("middle of the picture") << QPoint(400, 200) << "none";
}

void tst_MainMenu::clickAreas() {
    QFETCH(QPoint, point);
    QFETCH(QString, handler);
    TempMachine machine;
    BoxScript boxes;
    Startform &menu = showMenu();

    clickClient(menu, point);

    QCOMPARE(reachedHandler(boxes), handler);
    QCOMPARE(menu.isVisible(), handler == "none" || handler == "Image1");
}

// pointerAtShow is the menu's pointer while the new window is being shown; disables tells whether
// the menu is left disabled behind it. The areas differ in both.
void tst_MainMenu::openingHandlers_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pointerAtShow");
    QTest::addColumn<bool>("disables");

    QTest::newRow("FS 98 Aircraft") << "Image2"
                                    << "frmKVL" << 0 << true;
    QTest::newRow("FS Scenery") << "Image3"
                                << "Scenery" << 0 << true;
    QTest::newRow("FS Utilities") << "Image4"
                                  << "NavTools" << 11 << true;
    QTest::newRow("Essential Tools") << "Image5"
                                     << "SceneUte" << 11 << true;
    QTest::newRow("For more information") << "Image6"
                                          << "Form1" << 0 << false;
    QTest::newRow("Software Demonstrations") << "Image8"
                                             << "frmDemos" << 0 << false;
}

void tst_MainMenu::openingHandlers() {
    QFETCH(QString, area);
    QFETCH(QString, window);
    QFETCH(int, pointerAtShow);
    QFETCH(bool, disables);
    TempMachine machine;
    BoxScript boxes;
    Startform &menu = showMenu();
    // Installed before the click, because the handler shows its window during the click and the
    // pointer is back at 0 when the click returns.
    ShowWatcher watcher(window, menu);

    clickArea(menu, qPrintable(area));

    QVERIFY(watcher.seen);
    QCOMPARE(watcher.menuPointer, pointerAtShow);
    QCOMPARE(watcher.menuEnabled, !disables);
    QVERIFY(!watcher.menuVisible);
    QCOMPARE(reachedHandler(boxes), area);
    QVERIFY(!menu.isVisible());
    QCOMPARE(menu.isEnabled(), !disables);
    // Back at 0 even in the rows that had 11 while showing, so the pointer change lasts only as
    // long as the opening.
    QCOMPARE(menu.MousePointer(), 0);
}

void tst_MainMenu::exitQuestionKeepsRunning_data() {
    QTest::addColumn<QList<int>>("answers");

    QTest::newRow("Cancel") << QList<int>{2};
    QTest::newRow("Esc or the close box") << QList<int>{};
}

void tst_MainMenu::exitQuestionKeepsRunning() {
    QFETCH(QList<int>, answers);
    TempMachine machine;
    BoxScript boxes;
    for (int answer : answers)
        boxes.answer({answer});
    Startform &menu = showMenu();
    // While the box is up another window has the focus.
    QWidget elsewhere;
    // Runs while the box is up. A failed QVERIFY in here leaves only the lambda: the failure is
    // recorded and the test goes on.
    boxes.onBox([&](const msgbox::Box &) {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    });

    QTest::keyClick(&menu, Qt::Key_E, Qt::ControlModifier);

    QCOMPARE(boxes.texts(), QStringList{"Do you really want to exit Veltrane 98 CD-ROM?"});
    QCOMPARE(boxes.styles(), QList<int>{33});
    QCOMPARE(boxes.titles(), QStringList{"Veltrane 98 CD-ROM"});
    QCOMPARE(GLOBAL.MsgAnswer, 2);
    QVERIFY(forms::isLoaded<Startform>());
    // The other window took the activation, so the menu must have taken it back after the box.
    // Activation arrives through the window system later, hence the retry.
    QTRY_COMPARE(QApplication::activeWindow(), &menu);
}

void tst_MainMenu::exitShortcutOnlyInMainMenu() {
    TempMachine machine;
    BoxScript boxes;
    Startform &menu = showMenu();
    // Opened directly and not by a click on Image6, which would hide the menu that the second half
    // needs.
    Form1 &magazine = form<Form1>();
    magazine.Show();
    QVERIFY(QTest::qWaitForWindowActive(&magazine));

    // Nothing may happen here; the same key then works in the menu, which shows that the silence
    // is not due to a dead shortcut.
    QTest::keyClick(magazine.Command3, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(boxes.boxes().isEmpty());

    menu.SetFocus();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QTest::keyClick(&menu, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(boxes.texts(), QStringList{"Do you really want to exit Veltrane 98 CD-ROM?"});
}

void tst_MainMenu::programEndsAtOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("questions");

    QTest::newRow("OK to the Exit question") << "exit" << 1;
    QTest::newRow("close request") << "close" << 0;
    QTest::newRow("close request while Form1 is open") << "close with Form1" << 0;
}

void tst_MainMenu::programEndsAtOnce() {
    QFETCH(QString, how);
    QFETCH(int, questions);
    TempMachine machine;
    BoxScript boxes;
    boxes.answer({1});
    Startform &menu = showMenu();
    if (how == "close with Form1") {
        form<Form1>().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form<Form1>()));
    }

    // menu must not be used after this call, since ending the program unloads the form it refers
    // to.
    const int status = runProgram([&] {
        if (how == "exit")
            menu.mnuexit->trigger();
        else
            menu.requestClose();
    });

    // The watchdog ends the loop with -1, so 0 means the program ended by itself.
    QCOMPARE(status, 0);
    QCOMPARE(boxes.boxes().size(), questions);
    // Every window is gone; had Form1's Cancel run, it would have loaded the main menu anew.
    QVERIFY(!forms::isLoaded<Startform>());
    QVERIFY(!forms::isLoaded<Form1>());
    forms::flushUnloaded();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MainMenu::form1Cancel() {
    TempMachine machine;
    QPushButton *cancel = form<Form1>().findChild<QPushButton *>("Command3");
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("&Cancel"));
    QCOMPARE(cancel->geometry(), twips::rect(360, 5520, 1380, 255));
    QCOMPARE(cancel->font().family(), QString("MS Sans Serif"));
    QCOMPARE(cancel->font().pointSizeF(), 7.8);
    QVERIFY(cancel->font().bold());
    // Enter still presses Cancel, but through its focus and not as the default button, as
    // form1Returns shows.
    QVERIFY(!cancel->isDefault());
}

void tst_MainMenu::form1Returns_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("staysLoaded");

    QTest::newRow("Cancel button") << "click" << true;
    QTest::newRow("Esc") << "escape" << true;
    QTest::newRow("Enter on Cancel") << "enter" << true;
    QTest::newRow("Return on Cancel") << "return" << true;
    QTest::newRow("close request") << "close" << false;
}

void tst_MainMenu::form1Returns() {
    QFETCH(QString, how);
    QFETCH(bool, staysLoaded);
    TempMachine machine;
    Startform &menu = showMenu();
    clickArea(menu, "Image6");
    Form1 &magazine = form<Form1>();
    QVERIFY(QTest::qWaitForWindowActive(&magazine));
    QVERIFY(menu.isEnabled());
    QCOMPARE(QApplication::focusWidget(), magazine.Command3);
    // Opening Form1 leaves the menu enabled, so it is disabled by hand; otherwise the later check
    // could not tell whether returning enables it.
    menu.setEnabled(false);

    // Enter and Return go to the window, so they reach Cancel only through the focus checked
    // above, while Esc goes to the focused widget itself.
    if (how == "click")
        QTest::mouseClick(magazine.Command3, Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &magazine,
                        Qt::Key_Escape);
    else if (how == "enter" || how == "return")
        QTest::keyClick(magazine.windowHandle(), how == "enter" ? Qt::Key_Enter : Qt::Key_Return);
    else
        magazine.requestClose();

    QVERIFY(menu.isVisible());
    QVERIFY(menu.isEnabled());
    QCOMPARE(forms::isLoaded<Form1>(), staysLoaded);
    // After a close request magazine may refer to a deleted form, so it is touched only when Form1
    // is still loaded.
    if (staysLoaded)
        QVERIFY(!magazine.isVisible());
}

void tst_MainMenu::form1ReopensAtDesignedPlaceAfterClose() {
    TempMachine machine;
    Startform &menu = showMenu();
    clickArea(menu, "Image6");
    // A QPointer becomes null when its object is deleted, which lets the test prove that Form1
    // really went away.
    QPointer<Form1> first = &form<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->geometry().topLeft(), Form1Place);
    QCOMPARE(first->size(), Form1Size);
    first->move(40, 30);
    first->resize(500, 600);
    first->requestClose();
    forms::flushUnloaded();
    QVERIFY(first.isNull());

    // Closing Form1 brought the menu back, so it can be clicked again. The form loaded now is a
    // new object and must ignore the place and size given to the old one.
    clickArea(menu, "Image6");
    Form1 &again = form<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry().topLeft(), Form1Place);
    QCOMPARE(again.size(), Form1Size);
}

void tst_MainMenu::form1ReopensWhereLeftAfterCancel() {
    TempMachine machine;
    Startform &menu = showMenu();
    clickArea(menu, "Image6");
    Form1 &magazine = form<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&magazine));
    const QRect buttonPlace = magazine.Command3->geometry();
    magazine.move(40, 30);
    magazine.resize(500, 600);
    // Resizing moves and scales nothing.
    QTRY_COMPARE(magazine.size(), QSize(500, 600));
    QCOMPARE(magazine.Command3->geometry(), buttonPlace);

    magazine.Command3->click();
    clickArea(menu, "Image6");

    // Equal addresses show that the hidden form was shown again and not replaced.
    QCOMPARE(&form<Form1>(), &magazine);
    QVERIFY(QTest::qWaitForWindowExposed(&magazine));
    // pos() includes the window frame, as move() does, whereas geometry() in the test above leaves
    // it out.
    QCOMPARE(magazine.pos(), QPoint(40, 30));
    QCOMPARE(magazine.size(), QSize(500, 600));
}

void tst_MainMenu::screenshot() {
    TempMachine machine;
    Startform &menu = showMenu();
    // Without the variable the picture goes below the current directory. It is saved but not
    // compared with another.
    const QDir build(qEnvironmentVariable("VELTRANE_BINARY_DIR", QDir::currentPath()));
    QVERIFY(build.mkpath("screenshots"));
    QVERIFY(menu.grab().save(build.filePath("screenshots/startform.png")));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
