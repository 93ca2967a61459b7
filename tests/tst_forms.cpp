/*
 * Checks how windows are loaded, shown, closed and destroyed, using two small windows that count
 * their own procedures. form<T>() is the way in: it creates and loads a window on first use and
 * returns that same object until it is unloaded. Unloading takes the window out of the registry at
 * once, but the object lives on until forms::flushUnloaded(), so tests keep a QPointer and read
 * the counters in between. cleanup() resets the program after each test, because loaded windows
 * would otherwise carry over.
 */
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "support/machine.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// A window that counts what the registry and the window system do to it.
class TestWindow : public Form {
    Q_OBJECT
public:
    TestWindow() : Form("TestWindow") {
        setFrame({Form::Border::FixedSingle, true, false, false});
        // At 15 twips a pixel this is a client area of 200 by 100 pixels.
        setClientTwips(3000, 1500);
    }
    void Form_Load() override {
        ++loads;
        enabledAtLoad = isEnabled();
    }

    int loads = 0;
    int unloads = 0;
    bool enabledAtLoad = false;
    bool loadedDuringUnload = false;

protected:
    void Form_Unload() override {
        ++unloads;
        // Asks the registry from inside the procedure, which shows whether the window is removed
        // before or after it runs.
        loadedDuringUnload = forms::isLoaded<TestWindow>();
    }
};

// A second type, since the registry holds one window per type. Tests use it to take the activation
// away and to have two windows loaded when the program ends.
class OtherWindow : public Form {
    Q_OBJECT
public:
    OtherWindow() : Form("OtherWindow") { setClientTwips(1500, 1500); }

    int unloads = 0;

protected:
    void Form_Unload() override { ++unloads; }
};

// Waits for exposure because showing is asynchronous and windowHandle() is null until the native
// window exists. A failed QVERIFY leaves only this helper, so the calling test carries on with the
// failure recorded.
void showAndWait(Form &window) {
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void firstUseLoadsOnce();
    void propertyUseLoadsHidden();
    void unloadThenUseLoadsAgain();
    void closeRequestRunsUnloadThenUnloads_data();
    void closeRequestRunsUnloadThenUnloads();
    void disabledWindowIgnoresCloseRequest();
    void closeRequestWaitsWhileBoxIsUp_data();
    void closeRequestWaitsWhileBoxIsUp();
    void minimizedOnlyWithMinimizeButton_data();
    void minimizedOnlyWithMinimizeButton();
    void showOnVisibleWindowOnlyActivates();
    void centredTwips_data();
    void centredTwips();
    void centreUsesScreenAndOuterSize();
    void endProgramRunsNoUnloadProcedure();
    void endProgramEndsTheEventLoop();
    void endProgramOutsideTheEventLoop();
    void mousePointer();
    void clientAreaInTwips_data();
    void clientAreaInTwips();
    void hideKeepsEnabledState();
};

void TestForms::cleanup() {
    resetProgram();
    // Polls while events run, so a window still on its way out does not leak into the next test.
    QTRY_VERIFY(visibleTopLevels().isEmpty());
}

void TestForms::firstUseLoadsOnce() {
    QVERIFY(!forms::isLoaded<TestWindow>());
    TestWindow &first = form<TestWindow>();
    TestWindow &second = form<TestWindow>();
    QCOMPARE(&second, &first);
    QVERIFY(forms::isLoaded<TestWindow>());
    QCOMPARE(first.loads, 1);
    QVERIFY(!first.isVisible());
}

void TestForms::propertyUseLoadsHidden() {
    form<TestWindow>().setEnabled(false);
    TestWindow &window = form<TestWindow>();
    QCOMPARE(window.loads, 1);
    QVERIFY(window.enabledAtLoad); // Form_Load ran before the property was set
    QVERIFY(!window.isEnabled());
    QVERIFY(!window.isVisible());
}

void TestForms::unloadThenUseLoadsAgain() {
    QPointer<TestWindow> old = &form<TestWindow>();
    forms::unload<TestWindow>();
    QVERIFY(!forms::isLoaded<TestWindow>());
    QCOMPARE(old->unloads, 0); // unloading by code runs no unload procedure
    forms::flushUnloaded();
    QVERIFY(old.isNull());

    TestWindow &again = form<TestWindow>();
    // The count restarts at 1 because this is a new object; loading the old one a second time
    // would give 2.
    QCOMPARE(again.loads, 1);
    QVERIFY(forms::isLoaded<TestWindow>());
}

void TestForms::closeRequestRunsUnloadThenUnloads_data() {
    QTest::addColumn<bool>("fromWindowSystem");
    QTest::newRow("requestClose") << false;
    QTest::newRow("window system close") << true;
}

// Both ways must do everything before they return, as the checks follow without running the event
// loop.
void TestForms::closeRequestRunsUnloadThenUnloads() {
    QFETCH(bool, fromWindowSystem);
    TestWindow &window = form<TestWindow>();
    showAndWait(window);
    QPointer<TestWindow> closed = &window;

    if (fromWindowSystem)
        window.windowHandle()->close();
    else
        window.requestClose();

    QVERIFY(closed);
    QCOMPARE(closed->unloads, 1);
    // The order is Form_Unload first, removal from the registry after it, destruction last at the
    // flush.
    QVERIFY(closed->loadedDuringUnload);
    QVERIFY(!forms::isLoaded<TestWindow>());
    QVERIFY(!closed->isVisible());
    forms::flushUnloaded();
    QVERIFY(closed.isNull());

    TestWindow &again = form<TestWindow>();
    QCOMPARE(again.loads, 1);
    QCOMPARE(again.unloads, 0);
}

void TestForms::disabledWindowIgnoresCloseRequest() {
    TestWindow &window = form<TestWindow>();
    showAndWait(window);
    window.setEnabled(false);
    window.requestClose();
    QCOMPARE(window.unloads, 0);
    QVERIFY(forms::isLoaded<TestWindow>());
    QVERIFY(window.isVisible());
}

void TestForms::closeRequestWaitsWhileBoxIsUp_data() {
    QTest::addColumn<bool>("fromWindowSystem");
    QTest::newRow("requestClose") << false;
    QTest::newRow("window system close") << true;
}

// While a message box is up no other window takes input, its close box included.
void TestForms::closeRequestWaitsWhileBoxIsUp() {
    QFETCH(bool, fromWindowSystem);
    TestWindow &window = form<TestWindow>();
    showAndWait(window);
    // Starts as true so that the test fails if the timer's function never gets as far as the
    // assignment.
    bool closedDuringBox = true;
    // MsgBox blocks in an event loop of its own, so the request has to be queued beforehand and is
    // made from inside that loop.
    QTimer::singleShot(50, &window, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        if (fromWindowSystem)
            window.windowHandle()->close();
        else
            window.requestClose();
        closedDuringBox = window.unloads != 0 || !forms::isLoaded<TestWindow>();
        // Escape ends the box, which lets MsgBox return; for this style it answers 1.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(MsgBox("text", 0, "title"), 1);
    QVERIFY(!closedDuringBox);
    QVERIFY(window.isVisible());

    window.requestClose();
    QCOMPARE(window.unloads, 1);
    QVERIFY(!forms::isLoaded<TestWindow>());
}

void TestForms::minimizedOnlyWithMinimizeButton_data() {
    QTest::addColumn<bool>("minButton");
    QTest::newRow("no minimize button: comes back") << false;
    QTest::newRow("minimize button: stays minimized") << true;
}

void TestForms::minimizedOnlyWithMinimizeButton() {
    QFETCH(bool, minButton);
    TestWindow &window = form<TestWindow>();
    // Only the third value, the minimize button, differs between the rows.
    window.setFrame({Form::Border::Sizable, true, minButton, false});
    showAndWait(window);
    window.setWindowState(Qt::WindowMinimized);
    QTest::qWait(50);
    QCOMPARE(bool(window.windowState() & Qt::WindowMinimized), minButton);
}

void TestForms::showOnVisibleWindowOnlyActivates() {
    TestWindow &window = form<TestWindow>();
    showAndWait(window);
    const QPoint place = window.pos();
    // Moves the activation to another window, without which the second Show() would have nothing
    // to change.
    showAndWait(form<OtherWindow>());
    QTRY_COMPARE(QApplication::activeWindow(), &form<OtherWindow>());

    form<TestWindow>().Show();
    QCOMPARE(&form<TestWindow>(), &window);
    QCOMPARE(window.loads, 1);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), place);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

// The place is half the difference of screen and outer size on each axis: (15360 - 8160) / 2 =
// 3600 and (11520 - 6870) / 2 = 2325. Halves are kept, and a window larger than the screen gets a
// negative place, as in (9600 - 10005) / 2 = -202.5.
void TestForms::centredTwips_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSizeF>("outer");
    QTest::addColumn<QPointF>("place");
    QTest::newRow("even sizes") << QSizeF(15360, 11520) << QSizeF(8160, 6870)
                                << QPointF(3600, 2325);
    QTest::newRow("odd outer width")
        << QSizeF(15360, 11520) << QSizeF(8175, 6870) << QPointF(3592.5, 2325);
    QTest::newRow("odd outer height")
        << QSizeF(15360, 11520) << QSizeF(8160, 6885) << QPointF(3600, 2317.5);
    QTest::newRow("odd screen") << QSizeF(12001, 9001) << QSizeF(6390, 4665)
                                << QPointF(2805.5, 2168);
    QTest::newRow("as large as the screen")
        << QSizeF(9600, 7200) << QSizeF(9600, 7200) << QPointF(0, 0);
    QTest::newRow("larger than the screen")
        << QSizeF(9600, 7200) << QSizeF(10005, 7725) << QPointF(-202.5, -262.5);
}

void TestForms::centredTwips() {
    QFETCH(QSizeF, screen);
    QFETCH(QSizeF, outer);
    QFETCH(QPointF, place);
    const QPointF got = Form::centredTwips(screen, outer);
    QCOMPARE(got.x(), place.x());
    QCOMPARE(got.y(), place.y());
}

void TestForms::centreUsesScreenAndOuterSize() {
    TestWindow &window = form<TestWindow>();
    window.centre();
    // Measured on the full screen with the window frame included, not on the area left free by a
    // task bar. Integer division drops half a pixel, so the check allows two pixels over both axes
    // together.
    const QRect full = window.screen()->geometry();
    const QSize outer = window.frameGeometry().size();
    const QPoint expected(full.left() + (full.width() - outer.width()) / 2,
                          full.top() + (full.height() - outer.height()) / 2);
    QVERIFY2((window.frameGeometry().topLeft() - expected).manhattanLength() <= 2,
             qPrintable(QString("placed at %1,%2, expected %3,%4")
                            .arg(window.frameGeometry().left())
                            .arg(window.frameGeometry().top())
                            .arg(expected.x())
                            .arg(expected.y())));
}

// Ending the program unloads as code does, without Form_Unload, and also leaves the objects alive
// until the flush.
void TestForms::endProgramRunsNoUnloadProcedure() {
    QPointer<TestWindow> first = &form<TestWindow>();
    QPointer<OtherWindow> second = &form<OtherWindow>();
    showAndWait(*first);
    showAndWait(*second);

    forms::endProgram();

    QVERIFY(!forms::isLoaded<TestWindow>());
    QVERIFY(!forms::isLoaded<OtherWindow>());
    QCOMPARE(first->unloads, 0);
    QCOMPARE(second->unloads, 0);
    QVERIFY(!first->isVisible());
    QVERIFY(!second->isVisible());
    forms::flushUnloaded();
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

void TestForms::endProgramEndsTheEventLoop() {
    showAndWait(form<TestWindow>());
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Turns a loop that is never ended into a failure with -1 after five seconds instead of a
    // hang.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(5000);
    // A zero timer fires only once exec() is running, so endProgram() is called inside the loop it
    // must end.
    QTimer::singleShot(0, [] { forms::endProgram(); });

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!forms::isLoaded<TestWindow>());
}

// With no loop running, endProgram() must not leave a quit behind that would end the next loop.
void TestForms::endProgramOutsideTheEventLoop() {
    form<TestWindow>();
    forms::endProgram();
    QVERIFY(!forms::isLoaded<TestWindow>());

    // A later event loop, such as a modal box's, still runs until it is left.
    QEventLoop loop;
    bool left = false;
    QTimer::singleShot(50, &loop, [&] {
        left = true;
        loop.exit(7);
    });
    // 7 can come only from loop.exit(7), so it tells this ending apart from a quit, which gives 0.
    QCOMPARE(loop.exec(), 7);
    QVERIFY(left);
}

void TestForms::mousePointer() {
    TestWindow &window = form<TestWindow>();
    QCOMPARE(window.MousePointer(), 0);
    window.setMousePointer(11);
    QCOMPARE(window.MousePointer(), 11);
    QVERIFY(window.testAttribute(Qt::WA_SetCursor));
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    window.setMousePointer(0);
    QCOMPARE(window.MousePointer(), 0);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

// One pixel is 15 twips and the result is rounded to the nearest pixel: 6307 / 15 = 420.47 gives
// 420, 4268 / 15 = 284.53 gives 285. The menu bar is given in pixels and takes nothing from the
// client area.
void TestForms::clientAreaInTwips_data() {
    QTest::addColumn<QSize>("twipsSize");
    QTest::addColumn<int>("menuBar");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("installer window") << QSize(6300, 4260) << 0 << QSize(420, 284);
    QTest::newRow("not whole pixels") << QSize(6307, 4268) << 0 << QSize(420, 285);
    QTest::newRow("with a menu bar") << QSize(8160, 6870) << 20 << QSize(544, 458);
}

void TestForms::clientAreaInTwips() {
    QFETCH(QSize, twipsSize);
    QFETCH(int, menuBar);
    QFETCH(QSize, pixels);
    TestWindow &window = form<TestWindow>();
    window.setMenuBarHeight(menuBar);
    window.setClientTwips(twipsSize.width(), twipsSize.height());
    showAndWait(window);
    QCOMPARE(window.client()->size(), pixels);
    QCOMPARE(window.client()->pos(), QPoint(0, menuBar));
    // The menu bar adds to the window's height: 458 + 20 = 478 in the last row, with the client
    // area starting at y = 20.
    QCOMPARE(window.size(), QSize(pixels.width(), pixels.height() + menuBar));
}

void TestForms::hideKeepsEnabledState() {
    TestWindow &window = form<TestWindow>();
    window.setEnabled(false);
    showAndWait(window);
    window.Hide();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.isEnabled());
    window.Show();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isEnabled());
    QCOMPARE(window.loads, 1);
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
