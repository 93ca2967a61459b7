/*
 * Works the SceneUte window as a user would and checks the forms, the focus, the message boxes and
 * the fields of GLOBAL. Each test starts with a fresh temporary machine and an active Startform,
 * and usually opens SceneUte through the main menu's own click handler. Clicks on the two utility
 * buttons lead to a prompt; its answer decides whether a program is started from the D: folder,
 * which shows as a mark in the machine's log. Leaving the window brings Startform back, either by
 * hiding SceneUte or by unloading it. GLOBAL and the forms are shared state, so tests set or copy
 * what they later compare.
 */
#include "app/global.h"
#include "menus/frmkvl.h"
#include "menus/sceneute.h"
#include "menus/startform.h"
#include "platform/forms.h"
#include "platform/twips.h"
#include "support/boxes.h"
#include "support/machine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// The tests compare the whole text, so the four spaces at the end are part of what is expected.
const QString ConverterPrompt =
    "Microsoft(r) Converter for Flight Shop Aircraft and Adventures for Flight Simulator 98(tm) "
    "Version September 1997. Copyright (c) 1997 Microsoft Corporation. All rights reserved."
    "\n\n"
    "This converter program is required for most aircraft and panels for FS98."
    "\n\n"
    "Do you want to install this program?" +
    QString(4, ' ');

const QString ArchiverPrompt =
    "WinZip(R) version 6.3 (SR-1)Copyright (c) 1991-1997 Quillon Archive Systems, Inc.All "
    "Rights Reserved"
    "\n\n"
    "This version of WinZip is a shareware version. To obtain the licensed version, you will "
    "need to contact Quillon Archive Systems, Inc. Visit the Quillon Archive Systems, Inc. "
    "website at: http://www.quillon.example"
    "\n\n"
    "Do you want to install this shareware program?" +
    QString(4, ' ');

// Goes through the menu's handler instead of showing the form directly, because that handler is
// what hides and disables Startform.
SceneUte &openFromMainMenu() {
    form<Startform>().Image5_Click();
    return form<SceneUte>();
}

// Gives null when no button has that name. The buttons test checks for this; the other callers
// rely on the name being right.
QPushButton *button(const QString &name) {
    return form<SceneUte>().findChild<QPushButton *>(name);
}

// The key is sent to the native window, which passes it on to the widget with the focus. The form
// must have been shown first, or it has no window handle.
void pressKey(Form &target, Qt::Key key) {
    QTest::keyClick(target.windowHandle(), key);
}

// A failed check returns from this helper only. The test is marked as failed, but its caller
// carries on with the next line.
void expectBackAtMainMenu() {
    QVERIFY(!form<SceneUte>().isVisible());
    QVERIFY(forms::isLoaded<SceneUte>());
    QVERIFY(form<Startform>().isVisible());
    QVERIFY(form<Startform>().isEnabled());
}

} // namespace

class TestSceneUte : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowProperties();
    void buttons_data();
    void buttons();
    void tabOrder();

    void loadCentresAndWrites();

    void prompts_data();
    void prompts();
    void installerThatCannotStart_data();
    void installerThatCannotStart();

    void openingDisablesAndHidesMainMenu();
    void returningToMainMenu_data();
    void returningToMainMenu();
    void enterPressesFocusedButton();
    void disabledWindowIgnoresEscape();
    void cancelHidesSceneUteWhateverIsActive();
    void keepsItsPlaceBetweenVisits();

    void screenshot();

private:
    // Replaced for every test and every data row, so programs and marks from one row are not seen
    // by the next.
    std::unique_ptr<TempMachine> machine_;
};

void TestSceneUte::initTestCase() {
    // Set before the first form is made. A substitution changes the font used for drawing, while
    // family() still returns the name asked for, so the checks for "MS Sans Serif" hold.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

void TestSceneUte::init() {
    machine_ = std::make_unique<TempMachine>();
    form<Startform>().Show();
    // Focus and key presses depend on an active window, so no test starts before the menu has
    // become active.
    QVERIFY(QTest::qWaitForWindowActive(&form<Startform>()));
}

void TestSceneUte::cleanup() {
    machine_.reset();
    QTRY_VERIFY(std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return w->isVisible(); }));
}

void TestSceneUte::windowProperties() {
    // Fetched without going through the menu: these properties must already be right before the
    // window is opened.
    SceneUte &window = form<SceneUte>();
    QCOMPARE(window.objectName(), QString("SceneUte"));
    QCOMPARE(window.windowTitle(), QString("Veltrane's Essential Tools"));
    QCOMPARE(window.client()->size(), twips::size(5808, 1788));
    // Equal limits mean that the user can't resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.font().family(), QString("MS Sans Serif"));
    // QCOMPARE compares doubles approximately, so a small rounding difference in the size doesn't
    // fail.
    QCOMPARE(window.font().pointSizeF(), 7.8);
    QVERIFY(window.font().bold());
}

void TestSceneUte::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The rectangle only carries four numbers in twips, relative to the client area of 5808 by
    // 1788. The right-hand button ends at 3000 + 2655 = 5655 and Cancel at 960 + 495 = 1455, so
    // both fit.
    QTest::addColumn<QRect>("placeTwips");

    QTest::newRow("converter") << "Command12"
                               << "Microsoft Flight Shop Converter 98"
                               << QRect(120, 120, 2655, 495);
    QTest::newRow("archiver") << "Command9"
                              << "WinZip 6.3 for Windows 95" << QRect(3000, 120, 2655, 495);
    QTest::newRow("cancel") << "cmdCancel"
                            << "&Cancel" << QRect(1560, 960, 2655, 495);
}

void TestSceneUte::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, placeTwips);

    QPushButton *control = button(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form<SceneUte>().client());
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(),
             twips::rect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    QCOMPARE(control->font().family(), QString("MS Sans Serif"));
    QVERIFY(control->font().bold());
    // With no default button, Enter is left to the button that has the focus, which
    // enterPressesFocusedButton relies on.
    QVERIFY(!control->isDefault());
}

void TestSceneUte::tabOrder() {
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList visited;
    // The name is noted before Tab is pressed, so the first entry is the focus on opening and the
    // fourth, after three Tabs, shows that the order wraps round to Cancel.
    for (int i = 0; i < 4; ++i) {
        visited << QApplication::focusWidget()->objectName();
        pressKey(window, Qt::Key_Tab);
    }
    QCOMPARE(visited, (QStringList{"cmdCancel", "Command9", "Command12", "cmdCancel"}));
}

void TestSceneUte::loadCentresAndWrites() {
    // A different value is set before the form is first fetched, so finding SCENEUTE below shows
    // that loading wrote it.
    GLOBAL.MenuCategory = "pelca";
    SceneUte &window = form<SceneUte>();
    openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Centred by its outer size, frame included.
    const QRect screen = window.screen()->geometry();
    // The frame is added by the window system, so its size can be read only once the window has
    // been exposed.
    const QSize outer = window.frameGeometry().size();
    const QPoint centred = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                     (screen.height() - outer.height()) / 2);
    // Retried, because a window manager may carry out the move a little later.
    QTRY_COMPARE(window.pos(), centred);
    QCOMPARE(GLOBAL.MenuCategory, QString("SCENEUTE"));
    QCOMPARE(GLOBAL.TextureDir, QString("\\TEXTURE"));
    QCOMPARE(GLOBAL.SceneryDir, QString("\\SCENERY"));
}

void TestSceneUte::prompts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("answers");
    // One mark is expected for each Yes and none for a No: No then Yes gives one, and Yes twice
    // gives two, so a utility can be started again.
    QTest::addColumn<QStringList>("marks");

    const QString converter = "FSCONV98.EXE";
    const QString archiver = "SETUP.EXE";
    const QList<int> yes{msgbox::Yes};
    const QList<int> no{msgbox::No};
    const QList<int> yesTwice{msgbox::Yes, msgbox::Yes};
    const QList<int> noThenYes{msgbox::No, msgbox::Yes};

    QTest::newRow("converter, Yes")
        << "Command12" << ConverterPrompt << "Veltrane CD-ROM" << yes << QStringList{converter};
    QTest::newRow("converter, No")
        << "Command12" << ConverterPrompt << "Veltrane CD-ROM" << no << QStringList{};
    QTest::newRow("converter, Yes twice") << "Command12" << ConverterPrompt << "Veltrane CD-ROM"
                                          << yesTwice << QStringList{converter, converter};
    QTest::newRow("converter, No then Yes") << "Command12" << ConverterPrompt << "Veltrane CD-ROM"
                                            << noThenYes << QStringList{converter};
    QTest::newRow("archiver, Yes")
        << "Command9" << ArchiverPrompt << "Veltrane 98 CD-ROM" << yes << QStringList{archiver};
    QTest::newRow("archiver, No") << "Command9" << ArchiverPrompt << "Veltrane 98 CD-ROM" << no
                                  << QStringList{};
    QTest::newRow("archiver, Yes twice") << "Command9" << ArchiverPrompt << "Veltrane 98 CD-ROM"
                                         << yesTwice << QStringList{archiver, archiver};
    QTest::newRow("archiver, No then Yes") << "Command9" << ArchiverPrompt << "Veltrane 98 CD-ROM"
                                           << noThenYes << QStringList{archiver};
}

void TestSceneUte::prompts() {
    QFETCH(QString, button);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, marks);

    // The disc carries both installers; each leaves a mark when it runs.
    machine_->writeInstaller(machine_->d() + "/EVERY_CD/FSCONV98.EXE");
    machine_->writeInstaller(machine_->d() + "/EVERY_CD/WIN32/SETUP.EXE");
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Copied after opening, because loading the form writes to GLOBAL. What differs later was
    // changed by the prompts.
    const Global before = GLOBAL;

    BoxScript boxes;
    QList<int> pointerDuringBox;
    // The click doesn't return until its box has been answered, so this hook is the only place to
    // read the pointer while a box is up.
    boxes.onBox([&](const msgbox::Box &) { pointerDuringBox << window.MousePointer(); });
    for (int answer : answers) {
        // The answer has to be queued before the click that brings up the box.
        boxes.answer({answer});
        // The leading :: is needed because the fetched string `button` hides the function of that
        // name.
        QTest::mouseClick(::button(button), Qt::LeftButton);
        QCOMPARE(GLOBAL.MsgAnswer, qint16(answer));
        QCOMPARE(window.MousePointer(), 0);
    }

    // The expected lists have one entry per click, so an extra box, such as a failed start, would
    // also fail here.
    QCOMPARE(boxes.texts(), QStringList(QList<QString>(answers.size(), prompt)));
    QCOMPARE(boxes.styles(), QList<int>(answers.size(), 68));
    QCOMPARE(boxes.titles(), QStringList(QList<QString>(answers.size(), title)));
    QCOMPARE(pointerDuringBox, QList<int>(answers.size(), 11));
    QCOMPARE(GLOBAL.MsgText, prompt);
    // The programs run in processes of their own, so a mark may arrive after the click has
    // returned.
    QCOMPARE(machine_->waitForMarks(marks.size()), marks);
    // Nothing more starts later on.
    QTest::qWait(300);
    QCOMPARE(machine_->waitForMarks(marks.size()), marks);

    // These fields must keep the values they had on opening; of those checked, a prompt changes
    // MsgText and MsgAnswer only.
    QCOMPARE(GLOBAL.MenuCategory, before.MenuCategory);
    QCOMPARE(GLOBAL.TextureDir, before.TextureDir);
    QCOMPARE(GLOBAL.SceneryDir, before.SceneryDir);
    QCOMPARE(GLOBAL.PackageName, before.PackageName);
    QCOMPARE(GLOBAL.SourceDir, before.SourceDir);
    QVERIFY(window.isVisible());
    QVERIFY(window.isEnabled());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
}

void TestSceneUte::installerThatCannotStart_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("program");
    QTest::newRow("converter") << "Command12"
                               << "\\EVERY_CD\\FSCONV98.EXE";
    QTest::newRow("archiver") << "Command9"
                              << "\\EVERY_CD\\WIN32\\SETUP.EXE";
}

void TestSceneUte::installerThatCannotStart() {
    QFETCH(QString, button);
    QFETCH(QString, program);

    // A disc without the installers.
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const Global before = GLOBAL;
    BoxScript boxes;
    // The answer is meant for the prompt. The second box, which reports the failed start, comes
    // with no answer queued.
    boxes.answer({msgbox::Yes});
    QTest::mouseClick(::button(button), Qt::LeftButton);

    // Has to come before the texts are read: with fewer than two boxes the test ends here, and
    // at(1) is not reached.
    QCOMPARE(boxes.boxes().size(), 2);
    QVERIFY2(boxes.texts().at(1).contains(program), qPrintable(boxes.texts().at(1)));
    // The failure box must leave no trace in GLOBAL: answer and text are still those of the
    // prompt.
    QCOMPARE(GLOBAL.MsgAnswer, qint16(msgbox::Yes));
    QCOMPARE(GLOBAL.MsgText, boxes.texts().at(0));
    QCOMPARE(GLOBAL.MenuCategory, before.MenuCategory);
    QCOMPARE(window.MousePointer(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(window.isEnabled());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!QFile::exists(machine_->markLog()));
}

void TestSceneUte::openingDisablesAndHidesMainMenu() {
    // No form may be left over from an earlier test, or opening would not be a first load.
    QVERIFY(!forms::isLoaded<SceneUte>());
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
    QCOMPARE(form<Startform>().MousePointer(), 0);
    QCOMPARE(QApplication::focusWidget(), button("cmdCancel"));
}

void TestSceneUte::returningToMainMenu_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("staysLoaded");
    QTest::newRow("click Cancel") << "click" << true;
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("Esc with the focus on a utility") << "Tab Esc" << true;
    QTest::newRow("Enter on first opening") << "Return" << true;
    // The one way out that unloads the form; the other rows hide it and keep it for the next
    // visit.
    QTest::newRow("close request") << "close" << false;
}

void TestSceneUte::returningToMainMenu() {
    QFETCH(QString, how);
    QFETCH(bool, staysLoaded);

    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    BoxScript boxes;
    if (how == "click") {
        QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
    } else if (how == "Esc") {
        pressKey(window, Qt::Key_Escape);
    } else if (how == "Tab Esc") {
        pressKey(window, Qt::Key_Tab);
        // One Tab from Cancel leads to Command9, so the Esc that follows is tried while Cancel
        // doesn't have the focus.
        QCOMPARE(QApplication::focusWidget(), button("Command9"));
        pressKey(window, Qt::Key_Escape);
    } else if (how == "Return") {
        // Works as Cancel because that button has the focus when the window first opens.
        pressKey(window, Qt::Key_Return);
    } else {
        window.requestClose();
    }
    forms::flushUnloaded();

    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(form<Startform>().isVisible());
    QVERIFY(form<Startform>().isEnabled());
    QCOMPARE(forms::isLoaded<SceneUte>(), staysLoaded);
    // After a close request there is no loaded form left to ask, and `window` must not be used
    // from here on.
    if (staysLoaded)
        QVERIFY(!form<SceneUte>().isVisible());
}

void TestSceneUte::enterPressesFocusedButton() {
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    pressKey(window, Qt::Key_Tab);
    pressKey(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("Command12"));

    BoxScript boxes;
    pressKey(window, Qt::Key_Return);
    // No answer is queued and the disc has no installer. A Yes would have added a second box for
    // the failed start, so a single text also shows that nothing was started.
    QCOMPARE(boxes.texts(), QStringList{ConverterPrompt});
    QVERIFY(window.isVisible());
}

void TestSceneUte::disabledWindowIgnoresEscape() {
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A disabled window must ignore both Esc and a close request, and so stay loaded with the menu
    // still hidden.
    window.setEnabled(false);
    pressKey(window, Qt::Key_Escape);
    window.requestClose();
    forms::flushUnloaded();

    QVERIFY(forms::isLoaded<SceneUte>());
    QVERIFY(window.isVisible());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
}

void TestSceneUte::cancelHidesSceneUteWhateverIsActive() {
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    form<frmKVL>().Show();
    QVERIFY(QTest::qWaitForWindowActive(&form<frmKVL>()));
    // The handler is called directly, because a real click could make SceneUte active again. It
    // must hide its own form and not the active one, which is frmKVL here.
    window.cmdCancel_Click();

    expectBackAtMainMenu();
    QVERIFY(form<frmKVL>().isVisible());
}

void TestSceneUte::keepsItsPlaceBetweenVisits() {
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An offset from the centred position, so centring the window again would be noticed.
    const QPoint moved = window.pos() + QPoint(33, -19);
    window.move(moved);
    QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
    expectBackAtMainMenu();
    // Opening for the second time must not repeat the work of loading. If it did, this value would
    // be replaced by SCENEUTE.
    GLOBAL.MenuCategory = "zvk";

    openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), moved);
    QCOMPARE(GLOBAL.MenuCategory, QString("zvk"));
}

void TestSceneUte::screenshot() {
    // Falls back to the current folder when the variable is not set.
    const QString folder = qEnvironmentVariable("VELTRANE_BINARY_DIR", ".") + "/screenshots";
    QVERIFY(QDir().mkpath(folder));
    SceneUte &window = openFromMainMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // grab() draws the form itself, without the frame. Only the saving is checked; the picture is
    // not compared with anything.
    QVERIFY(window.grab().save(folder + "/SceneUte.png"));
}

// Creates a full QApplication, which widgets need.
QTEST_MAIN(TestSceneUte)
#include "tst_sceneute.moc"
