/*
 * Tests the sub-menus frmKVL, Scenery and NavTools, with SceneUte joining in where activation and
 * shared values matter. init() makes a TempMachine and shows Startform; a typical test then opens
 * a sub-menu through openFromMainMenu(), works it by mouse or key, and checks the state of both
 * windows. Data rows carry window and button names, which the helpers at the top turn into
 * objects. window() loads what it is asked for, so whether a window is loaded must be read through
 * isLoaded(). A BoxScript stands in for the user at message boxes, and GLOBAL holds the values
 * that openings and notices share.
 */
#include "app/global.h"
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

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// The common ending of the expected notices: a blank line, then 37 blanks in front of the address.
// The comparison is exact, so the number of blanks matters.
const QString Tail = "\n\n" + QString(37, ' ') + "http://www.brismoor.example";

// The window a test row names, loading it if need be.
Form &window(const QString &name) {
    if (name == "frmKVL")
        return form<frmKVL>();
    if (name == "Scenery")
        return form<Scenery>();
    if (name == "NavTools")
        return form<NavTools>();
    if (name == "SceneUte")
        return form<SceneUte>();
    // qFatal() ends the program, so no return is needed after it and a mistyped row name cannot
    // pass unnoticed.
    qFatal("no window %s", qPrintable(name));
}

// Asks without loading, unlike window(). A name it does not list is answered for SceneUte, so a
// mistyped one is not caught here.
bool isLoaded(const QString &name) {
    if (name == "frmKVL")
        return forms::isLoaded<frmKVL>();
    if (name == "Scenery")
        return forms::isLoaded<Scenery>();
    if (name == "NavTools")
        return forms::isLoaded<NavTools>();
    return forms::isLoaded<SceneUte>();
}

// Object name of the window's Cancel button. NavTools and SceneUte both reach the last return, as
// theirs has the same name.
QString cancelOf(const QString &name) {
    if (name == "frmKVL")
        return "Command3";
    if (name == "Scenery")
        return "Command4";
    return "cmdCancel";
}

// Clicks the main menu's entry for the window, as the user does.
void openFromMainMenu(const QString &name) {
    // Calls the click handler directly, so it works even while the main menu is hidden or not
    // active.
    Startform &menu = form<Startform>();
    if (name == "frmKVL")
        menu.Image2_Click();
    else if (name == "Scenery")
        menu.Image3_Click();
    else if (name == "NavTools")
        menu.Image4_Click();
    else
        menu.Image5_Click();
}

// Loads the window if need be. The result is null when it has no such button, which the buttons()
// test checks before using it.
QPushButton *button(const QString &windowName, const QString &buttonName) {
    return window(windowName).findChild<QPushButton *>(buttonName);
}

// Sends a mouse press and release to the button, so a disabled window ignores it, which a direct
// call to click() would not show.
void clickCancel(const QString &name) {
    QTest::mouseClick(button(name, cancelOf(name)), Qt::LeftButton);
}

// A key as the window system delivers it to the active window.
void pressKey(Form &target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Goes to the QWindow and not to a widget, so that shortcuts such as Alt+C and the focused
    // button get their turn. The window must have been shown, or it has no handle.
    QTest::keyClick(target.windowHandle(), key, modifiers);
}

// Waits for the window to become active and says whether it did; it neither shows nor activates
// the window itself.
bool showActive(Form &target) {
    return QTest::qWaitForWindowActive(&target);
}

// Where the window's load centres it: by its outer size, frame included.
QPoint centredPlace(const Form &target) {
    // Uses the whole screen, not the part left free by panels. With a 1920 x 1080 screen at the
    // origin and an outer size of 400 x 300, the place is (760, 390).
    const QRect screen = target.screen()->geometry();
    const QSize outer = target.frameGeometry().size();
    return screen.topLeft() +
           QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

} // namespace

class TestNoticeMenus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // init() and cleanup() run around each data row, not just around each test, so a row starts
    // with a new machine and the main menu active.
    void init();
    void cleanup();

    void windowProperties_data();
    void windowProperties();
    void buttons_data();
    void buttons();
    void aircraftCaptionLines_data();
    void aircraftCaptionLines();
    void tabOrder_data();
    void tabOrder();
    void sceneryViews();

    void notices_data();
    void notices();
    void enterOnFocusedItemShowsNotice();

    void openingDisablesAndHidesMainMenu_data();
    void openingDisablesAndHidesMainMenu();
    void returningToMainMenu_data();
    void returningToMainMenu();
    void escapeDoesNothing_data();
    void escapeDoesNothing();
    void cancelHidesTheSubMenuWhateverIsActive_data();
    void cancelHidesTheSubMenuWhateverIsActive();
    void disabledSubMenuTakesNoCancel_data();
    void disabledSubMenuTakesNoCancel();
    void keepsItsPlaceBetweenVisits_data();
    void keepsItsPlaceBetweenVisits();

    void sharedValuesOverOpenings_data();
    void sharedValuesOverOpenings();

    void screenshots();

private:
    // Lives from init() to cleanup(); a new one is made for the next row.
    std::unique_ptr<TempMachine> machine_;
};

void TestNoticeMenus::initTestCase() {
    // Has the Liberation fonts used where the named ones are missing. Caption line breaks depend
    // on letter widths, so the replacement affects aircraftCaptionLines(). A font still reports
    // the family asked for, which is why buttons() can compare with "MS Sans Serif".
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

void TestNoticeMenus::init() {
    // The machine comes first, so that the main menu is loaded with it already in place.
    machine_ = std::make_unique<TempMachine>();
    form<Startform>().Show();
    // A failure here makes Qt Test skip the test body, so tests can rely on an active main menu.
    QVERIFY(showActive(form<Startform>()));
}

void TestNoticeMenus::cleanup() {
    machine_.reset();
    QTRY_VERIFY(std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget *w) { return w->isVisible(); }));
}

void TestNoticeMenus::windowProperties_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sizable");
    QTest::addColumn<bool>("controlBox");
    // Kept in twips and converted by twips::size() at the comparison, so the rows do not depend on
    // pixel sizes.
    QTest::addColumn<QSize>("clientTwips");
    QTest::addColumn<QColor>("background");

    const QColor grey(192, 192, 192);
    // Taken from the running palette, as the colour depends on the style. The name hides the
    // window() helper inside this function.
    const QColor window = QApplication::palette().color(QPalette::Base);
    QTest::newRow("Scenery") << "Scenery"
                             << "Veltrane CD-ROM Scenery" << false << false << QSize(5844, 6072)
                             << grey;
    QTest::newRow("NavTools") << "NavTools"
                              << "Veltrane FS Utilities" << false << false << QSize(5448, 1848)
                              << grey;
    QTest::newRow("frmKVL") << "frmKVL"
                            << "Veltrane FS98 Aircraft" << true << true << QSize(6396, 2400)
                            << window;
}

void TestNoticeMenus::windowProperties() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, sizable);
    QFETCH(bool, controlBox);
    QFETCH(QSize, clientTwips);
    QFETCH(QColor, background);

    Form &target = window(name);
    // The row's name is also the object name, so this confirms that window() gave the right form.
    QCOMPARE(target.objectName(), name);
    QCOMPARE(target.windowTitle(), caption);
    QCOMPARE(target.client()->size(), twips::size(clientTwips.width(), clientTwips.height()));
    // A window of fixed size has equal minimum and maximum sizes; a difference between them means
    // the user can resize it.
    QCOMPARE(target.minimumSize() != target.maximumSize(), sizable);
    const Qt::WindowFlags flags = target.windowFlags();
    // The close button and the system menu go together: frmKVL has both, Scenery and NavTools have
    // neither.
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), controlBox);
    QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), controlBox);
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Without this flag the palette colour checked next would be set but not painted by the client
    // widget itself.
    QVERIFY(target.client()->autoFillBackground());
    QCOMPARE(target.client()->palette().color(QPalette::Window), background);
    // A missing window icon is accepted when the icon resource cannot be loaded either.
    QVERIFY(!target.windowIcon().isNull() || QPixmap(":/assets/icon.png").isNull());
}

void TestNoticeMenus::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("placeTwips");
    QTest::addColumn<QColor>("face");

    const QColor grey(192, 192, 192);
    const QColor window = QApplication::palette().color(QPalette::Base);
    // The aircraft buttons share one size and differ by place, so at() joins a row's corner to it.
    const QSize aircraft(1815, 495);
    const auto at = [](int left, int top, QSize size) { return QRect(QPoint(left, top), size); };

    QTest::newRow("Aeronca") << "frmKVL"
                             << "Command4"
                             << "Aeronca LB" << at(120, 105, aircraft) << grey;
    QTest::newRow("Nightingale") << "frmKVL"
                                 << "Command13"
                                 << "DGA 15 Nightingale" << at(2160, 120, aircraft) << grey;
    // The runs of blanks are part of the caption: 6 in front and 14 between the words, which push
    // "Mustang" on to a second line. aircraftCaptionLines() checks the lines that result.
    QTest::newRow("Twin Mustang") << "frmKVL"
                                  << "Command6"
                                  << QString(6, ' ') + "F82-G Twin" + QString(14, ' ') + "Mustang"
                                  << at(4320, 120, aircraft) << grey;
    QTest::newRow("Super Saber") << "frmKVL"
                                 << "Command2"
                                 << QString(4, ' ') + "F-100 D Super" + QString(13, ' ') + "Saber"
                                 << at(120, 855, aircraft) << grey;
    QTest::newRow("Saber 75A") << "frmKVL"
                               << "Command14"
                               << QString(2, ' ') + "Rockwell Saber" + QString(14, ' ') + "75A"
                               << at(2160, 870, aircraft) << grey;
    QTest::newRow("Javelin") << "frmKVL"
                             << "Command1"
                             << QString(2, ' ') + "Glouster Javelin" + QString(11, ' ') + "F.A.W. 9"
                             << at(4320, 840, aircraft) << grey;
    QTest::newRow("Vampire") << "frmKVL"
                             << "Command8"
                             << "De Havilland Vampire T.11" << at(120, 1560, aircraft) << grey;
    QTest::newRow("Attacker") << "frmKVL"
                              << "Command7"
                              << "Supermarine F.B. 2" + QString(10, ' ') + "Attacker"
                              << at(4335, 1560, aircraft) << grey;
    // The Cancel button's face is the palette's Base colour, unlike the grey aircraft buttons
    // around it.
    QTest::newRow("frmKVL Cancel") << "frmKVL"
                                   << "Command3"
                                   << "&Cancel" << QRect(2400, 1680, 1455, 375) << window;
    QTest::newRow("West Virginia")
        << "Scenery"
        << "Command17"
        << "Corvandy's West Virginia 98 Scenery" << QRect(240, 600, 2415, 615) << window;
    QTest::newRow("Tahiti") << "Scenery"
                            << "Command19"
                            << "Tamorin's Tahiti and Society Islands Scenery"
                            << QRect(240, 2280, 2415, 615) << window;
    QTest::newRow("Indiana") << "Scenery"
                             << "Command18"
                             << "Edvarsen's Indiana 5.1 Scenery" << QRect(240, 3960, 2415, 615)
                             << window;
    QTest::newRow("Scenery Cancel") << "Scenery"
                                    << "Command4"
                                    << "&Cancel" << QRect(1560, 5520, 2760, 375) << window;
    QTest::newRow("Airport") << "NavTools"
                             << "Command2"
                             << "Airport" << QRect(120, 120, 2295, 375) << window;
    QTest::newRow("Designer") << "NavTools"
                              << "Command6"
                              << "Visual Object Designer" << QRect(3000, 120, 2295, 375) << window;
    QTest::newRow("NavTools Cancel") << "NavTools"
                                     << "cmdCancel"
                                     << "&Cancel" << QRect(1560, 1080, 2175, 375) << window;
}

void TestNoticeMenus::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QRect, placeTwips);
    QFETCH(QColor, face);

    // The local `button` hides the helper of that name, hence the leading colons.
    QPushButton *control = ::button(name, button);
    QVERIFY(control);
    // A button's geometry is relative to its parent, so the places below mean something just when
    // the parent is the client widget.
    QCOMPARE(control->parentWidget(), window(name).client());
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->geometry(),
             twips::rect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    QCOMPARE(control->palette().color(QPalette::Button), face);
    QCOMPARE(control->font().family(), QString("MS Sans Serif"));
    QCOMPARE(control->font().pointSizeF(), 7.8);
    QVERIFY(control->font().bold());
    // With no default button, Enter acts on the button that has the focus, as
    // enterOnFocusedItemShowsNotice() relies on.
    QVERIFY(!control->isDefault());
}

void TestNoticeMenus::aircraftCaptionLines_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("Aeronca") << "Command4" << QStringList{"Aeronca LB"};
    QTest::newRow("Nightingale") << "Command13" << QStringList{"DGA 15 Nightingale"};
    // Blanks in front of the first word are kept, while the 14 at the line break are dropped, so
    // the second line is plain "Mustang".
    QTest::newRow("Twin Mustang") << "Command6"
                                  << QStringList{QString(6, ' ') + "F82-G Twin", "Mustang"};
    QTest::newRow("Super Saber") << "Command2"
                                 << QStringList{QString(4, ' ') + "F-100 D Super", "Saber"};
    QTest::newRow("Saber 75A") << "Command14"
                               << QStringList{QString(2, ' ') + "Rockwell Saber", "75A"};
    QTest::newRow("Javelin") << "Command1"
                             << QStringList{QString(2, ' ') + "Glouster Javelin", "F.A.W. 9"};
    QTest::newRow("Vampire breaks at a blank, not in T.11")
        << "Command8" << QStringList{"De Havilland Vampire", "T.11"};
    QTest::newRow("Attacker") << "Command7" << QStringList{"Supermarine F.B. 2", "Attacker"};
}

// The lines each aircraft button draws its caption on, in the shown window.
void TestNoticeMenus::aircraftCaptionLines() {
    QFETCH(QString, button);
    QFETCH(QStringList, lines);

    openFromMainMenu("frmKVL");
    // The lines are read after the window has been exposed, when its size and fonts are settled.
    // It need not be active for that.
    QVERIFY(QTest::qWaitForWindowExposed(&window("frmKVL")));
    // captionLines() belongs to CommandButton, so a plain QPushButton under this name gives null
    // and fails the next check.
    auto *control = qobject_cast<CommandButton *>(::button("frmKVL", button));
    QVERIFY(control);
    QCOMPARE(control->captionLines(), lines);
}

void TestNoticeMenus::tabOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("order");

    // The order starts with the Cancel button, which has the focus when the window opens, and does
    // not follow the buttons' places on the window.
    QTest::newRow("frmKVL") << "frmKVL" << QStringList{"Command3",  "Command13", "Command1",
                                                       "Command2",  "Command4",  "Command6",
                                                       "Command14", "Command7",  "Command8"};
    QTest::newRow("Scenery") << "Scenery"
                             << QStringList{"Command4", "Command17", "Command18", "Command19"};
    QTest::newRow("NavTools") << "NavTools" << QStringList{"cmdCancel", "Command2", "Command6"};
}

void TestNoticeMenus::tabOrder() {
    QFETCH(QString, name);
    QFETCH(QStringList, order);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    QStringList visited;
    // Goes one step beyond the list to prove that Tab wraps round. NavTools has 3 buttons, so 4
    // names are noted: cmdCancel, Command2, Command6, cmdCancel.
    for (qsizetype i = 0; i <= order.size(); ++i) {
        // The name is noted before Tab is pressed, so the first entry is the focus as the window
        // opened.
        visited << QApplication::focusWidget()->objectName();
        pressKey(target, Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TestNoticeMenus::sceneryViews() {
    struct View {
        const char *name;
        QRect place;
    };
    const View views[] = {{"imgCV", {3000, 120, 2520, 1680}},
                          {"imgTM", {3000, 1920, 2535, 1575}},
                          {"imgEV", {3000, 3600, 2535, 1575}}};
    for (const View &view : views) {
        // Loads Scenery without opening it from the main menu, as geometry and label settings can
        // be read from a hidden window.
        auto *label = form<Scenery>().findChild<QLabel *>(view.name);
        QVERIFY2(label, view.name);
        QCOMPARE(label->geometry(), twips::rect(view.place.x(), view.place.y(), view.place.width(),
                                                view.place.height()));
        // The picture is stretched to the label, so the label's size decides how large the view
        // appears.
        QVERIFY(label->hasScaledContents());
        // Keeps the pictures out of the Tab order, which tabOrder() expects to hold buttons alone.
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void TestNoticeMenus::notices_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    const QString aircraft = "Aircraft are not available on the demo. For more information on "
                             "Veltrane, check out the Brismoor website at:" +
                             Tail;
    const QString scenery = "Scenery is not available on the demo. For more information on "
                            "Veltrane, check out the Brismoor website at:" +
                            Tail;
    // The aircraft buttons share one text, as do the scenery buttons below; the row name is built
    // from the button so that a failure still points to it.
    for (const char *name : {"Command4", "Command13", "Command6", "Command2", "Command14",
                             "Command1", "Command8", "Command7"})
        QTest::addRow("frmKVL %s", name) << "frmKVL" << name << aircraft;
    for (const char *name : {"Command17", "Command19", "Command18"})
        QTest::addRow("Scenery %s", name) << "Scenery" << name << scenery;
    QTest::newRow("NavTools Airport")
        << "NavTools"
        << "Command2"
        << "The Airport program is not available on the demo. For more information on Veltrane, "
           "check out the Brismoor website at:" +
               Tail;
    QTest::newRow("NavTools Designer")
        << "NavTools"
        << "Command6"
        << "The Visual Object Designer program is not available on the demo. For more "
           "information on Veltrane, check out the Brismoor website at:" +
               Tail;
}

void TestNoticeMenus::notices() {
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    // Set after the opening, because a first opening writes these values itself. Recognisable
    // contents show whether the notice changes them.
    GLOBAL.MenuCategory = "zvk";
    GLOBAL.TextureDir = "texture before";
    GLOBAL.SceneryDir = "scenery before";
    // A copy of the whole structure, taken before the click, to compare the untouched fields with.
    const Global before = GLOBAL;

    BoxScript boxes;
    // Starts at a value that neither check below accepts, so a box that did not come up cannot be
    // mistaken for the right pointer.
    int pointerDuringBox = -1;
    // Read from inside the box, as the pointer is 11 just while the notice is up and back to 0
    // once the click has been handled.
    boxes.onBox([&](const msgbox::Box &) { pointerDuringBox = target.MousePointer(); });
    QTest::mouseClick(::button(name, button), Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{expected});
    QCOMPARE(boxes.styles(), QList<int>{48});
    QCOMPARE(boxes.titles(), QStringList{"Veltrane CD-ROM"});
    QVERIFY(!expected.contains('\r'));
    QCOMPARE(pointerDuringBox, 11);
    QCOMPARE(target.MousePointer(), 0);
    QCOMPARE(GLOBAL.MsgText, expected);
    // No answer is scripted, and a box with OK alone then gives 1.
    QCOMPARE(GLOBAL.MsgAnswer, qint16(1));
    QCOMPARE(GLOBAL.MenuCategory, before.MenuCategory);
    QCOMPARE(GLOBAL.TextureDir, before.TextureDir);
    QCOMPARE(GLOBAL.SceneryDir, before.SceneryDir);
    QCOMPARE(GLOBAL.PackageName, before.PackageName);
    QCOMPARE(GLOBAL.SourceDir, before.SourceDir);
    // A notice changes nothing about the windows: the sub-menu stays open and the main menu stays
    // hidden and disabled.
    QVERIFY(target.isVisible());
    QVERIFY(target.isEnabled());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
}

void TestNoticeMenus::enterOnFocusedItemShowsNotice() {
    openFromMainMenu("NavTools");
    Form &target = window("NavTools");
    QVERIFY(showActive(target));
    // Cancel has the focus at first; one Tab moves it to Command2, so Return below must bring up
    // the Airport notice and not leave the window.
    pressKey(target, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command2"));

    BoxScript boxes;
    pressKey(target, Qt::Key_Return);
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY(boxes.texts().first().startsWith("The Airport program"));
    QVERIFY(target.isVisible());
}

void TestNoticeMenus::openingDisablesAndHidesMainMenu_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("frmKVL") << "frmKVL";
    QTest::newRow("Scenery") << "Scenery";
    QTest::newRow("NavTools") << "NavTools";
}

void TestNoticeMenus::openingDisablesAndHidesMainMenu() {
    QFETCH(QString, name);

    // Has to come before window(), which would load the form. It also shows that the opening below
    // is a first one.
    QVERIFY(!isLoaded(name));
    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
    QVERIFY(target.isEnabled());
    // The focus starts on Cancel, which is why Enter, Return and Space leave the window on a first
    // opening.
    QCOMPARE(QApplication::focusWidget(), button(name, cancelOf(name)));
}

void TestNoticeMenus::returningToMainMenu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("staysLoaded");

    // Three windows with six ways out each give 18 rows. Cancel, however it is pressed, hides the
    // window and keeps it loaded; a close request unloads it.
    for (const char *name : {"frmKVL", "Scenery", "NavTools"}) {
        QTest::addRow("%s click Cancel", name) << name << "click" << true;
        QTest::addRow("%s Alt+C", name) << name << "Alt+C" << true;
        QTest::addRow("%s Enter on first opening", name) << name << "Enter" << true;
        QTest::addRow("%s Return on first opening", name) << name << "Return" << true;
        QTest::addRow("%s Space on first opening", name) << name << "Space" << true;
        QTest::addRow("%s close request", name) << name << "close" << false;
    }
}

void TestNoticeMenus::returningToMainMenu() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(bool, staysLoaded);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    // Stands by to catch a box, since leaving must not show one and a real box would block the
    // test.
    BoxScript boxes;
    if (how == "click")
        clickCancel(name);
    else if (how == "Alt+C")
        pressKey(target, Qt::Key_C, Qt::AltModifier); // clicks after the button's animation
    else if (how == "Enter")
        pressKey(target, Qt::Key_Enter);
    else if (how == "Return")
        pressKey(target, Qt::Key_Return);
    else if (how == "Space")
        pressKey(target, Qt::Key_Space);
    else
        target.requestClose();
    // Done before isLoaded() is read, so that a close request has taken full effect by then.
    forms::flushUnloaded();

    // Retries, because Alt+C clicks the button with a delay and the main menu comes back after
    // that.
    QTRY_VERIFY(form<Startform>().isVisible());
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY(form<Startform>().isEnabled());
    QVERIFY(showActive(form<Startform>()));
    QCOMPARE(isLoaded(name), staysLoaded);
    // Asked just for a window that stays loaded, since window() would load a closed one again.
    if (staysLoaded)
        QVERIFY(!window(name).isVisible());
}

void TestNoticeMenus::escapeDoesNothing_data() {
    // Borrows the rows of the opening test, so a sub-menu added there is covered here too.
    openingDisablesAndHidesMainMenu_data();
}

void TestNoticeMenus::escapeDoesNothing() {
    QFETCH(QString, name);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    BoxScript boxes;
    // The Cancel button is not tied to Escape, so the sub-menu must stay and the main menu must
    // not return.
    pressKey(target, Qt::Key_Escape);
    QVERIFY(target.isVisible());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
    QVERIFY(boxes.boxes().isEmpty());
}

void TestNoticeMenus::cancelHidesTheSubMenuWhateverIsActive_data() {
    openingDisablesAndHidesMainMenu_data();
}

void TestNoticeMenus::cancelHidesTheSubMenuWhateverIsActive() {
    QFETCH(QString, name);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    // Another window of the program takes the activation away from the sub-menu.
    form<SceneUte>().Show();
    // Makes sure the activation has really moved before Cancel is clicked, or the test would prove
    // nothing.
    QVERIFY(showActive(form<SceneUte>()));
    // Uses click() because it needs no active window and takes effect at once. The handler must
    // hide its own window, not whichever one is active.
    button(name, cancelOf(name))->click();

    QVERIFY(!target.isVisible());
    // The other window stays visible, which shows that Cancel did not hide the active one by
    // mistake.
    QVERIFY(form<SceneUte>().isVisible());
    QVERIFY(form<Startform>().isVisible());
    QVERIFY(form<Startform>().isEnabled());
}

void TestNoticeMenus::disabledSubMenuTakesNoCancel_data() {
    openingDisablesAndHidesMainMenu_data();
}

void TestNoticeMenus::disabledSubMenuTakesNoCancel() {
    QFETCH(QString, name);

    openFromMainMenu(name);
    Form &target = window(name);
    QVERIFY(showActive(target));
    // From here on the mnemonic, the mouse and a close request are tried in turn, and none of them
    // may have an effect.
    target.setEnabled(false);
    pressKey(target, Qt::Key_C, Qt::AltModifier);
    QTest::mouseClick(button(name, cancelOf(name)), Qt::LeftButton);
    target.requestClose();
    forms::flushUnloaded();
    // The key press could act with a delay, so checking at once might pass before the harm shows.
    QTest::qWait(300); // longer than a button's click animation

    // Comes before any further window() call, which would load the form again and hide an unload.
    QVERIFY(isLoaded(name));
    QVERIFY(target.isVisible());
    QVERIFY(!form<Startform>().isVisible());
    QVERIFY(!form<Startform>().isEnabled());
}

void TestNoticeMenus::keepsItsPlaceBetweenVisits_data() {
    openingDisablesAndHidesMainMenu_data();
}

void TestNoticeMenus::keepsItsPlaceBetweenVisits() {
    QFETCH(QString, name);

    openFromMainMenu(name);
    QVERIFY(showActive(window(name)));
    // Retried, as the window manager may settle the frame and the place some time after the window
    // has become active.
    QTRY_COMPARE(window(name).pos(), centredPlace(window(name)));

    // Moves off the centre by 41 to the left and 27 down, so a window centred again at the second
    // opening would not match.
    const QPoint moved = window(name).pos() + QPoint(-41, 27);
    window(name).move(moved);
    clickCancel(name);
    openFromMainMenu(name);
    QVERIFY(showActive(window(name)));
    // Cancel kept the window loaded, so the second opening shows it where it was left.
    QCOMPARE(window(name).pos(), moved);

    // Closed, it loads again at the next opening and is centred again.
    window(name).requestClose();
    forms::flushUnloaded();
    // Confirms the unload, without which the opening below would be another plain return to a
    // loaded window.
    QVERIFY(!isLoaded(name));
    openFromMainMenu(name);
    QVERIFY(showActive(window(name)));
    QTRY_COMPARE(window(name).pos(), centredPlace(window(name)));
}

// A first opening loads the window, which fills both folders and, except for frmKVL, writes the
// window's own group to MenuCategory. Cancel keeps the window loaded, so opening it again writes
// nothing; after a close, the next opening loads and writes again.
void TestNoticeMenus::sharedValuesOverOpenings_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("menuCategory");
    QTest::addColumn<QString>("folders");

    // Steps: a window's name opens it from the main menu, "cancel" and "close" leave the open
    // one, "=x" sets MenuCategory to x as a completed copy does, "-folders" empties TextureDir
    // and SceneryDir. "folders" is "set" when both hold "\TEXTURE" and "\SCENERY".
    QTest::newRow("nothing opened") << QStringList{} << ""
                                    << "empty";
    QTest::newRow("frmKVL first leaves MenuCategory empty") << QStringList{"frmKVL"} << ""
                                                            << "set";
    QTest::newRow("Scenery") << QStringList{"Scenery"} << "SCENERY"
                             << "set";
    QTest::newRow("NavTools") << QStringList{"NavTools"} << "NAVTOOLS"
                              << "set";
    QTest::newRow("SceneUte") << QStringList{"SceneUte"} << "SCENEUTE"
                              << "set";
    // NavTools writes NAVTOOLS, then Scenery writes SCENERY. The third step finds NavTools still
    // loaded and writes nothing, so SCENERY remains.
    QTest::newRow("NavTools, Scenery, NavTools again leaves SCENERY")
        << QStringList{"NavTools", "cancel", "Scenery", "cancel", "NavTools"} << "SCENERY"
        << "set";
    QTest::newRow("Scenery, NavTools, Scenery again leaves NAVTOOLS")
        << QStringList{"Scenery", "cancel", "NavTools", "cancel", "Scenery"} << "NAVTOOLS"
        << "set";
    QTest::newRow("frmKVL after Scenery leaves SCENERY")
        << QStringList{"Scenery", "cancel", "frmKVL"} << "SCENERY"
        << "set";
    // frmKVL fills the folders but leaves MenuCategory alone, so "zvk" survives even its first
    // opening.
    QTest::newRow("frmKVL after a copy leaves the copy's group")
        << QStringList{"=zvk", "frmKVL"} << "zvk"
        << "set";
    QTest::newRow("SceneUte's first opening overwrites pelca")
        << QStringList{"=pelca", "SceneUte"} << "SCENEUTE"
        << "set";
    QTest::newRow("SceneUte's second opening leaves pelca")
        << QStringList{"SceneUte", "cancel", "=pelca", "SceneUte"} << "pelca"
        << "set";
    QTest::newRow("Scenery's second opening leaves kvlreq")
        << QStringList{"Scenery", "cancel", "=kvlreq", "Scenery"} << "kvlreq"
        << "set";
    // The folders are emptied between two openings of a loaded window and stay empty, which shows
    // that its load did not run again. The closing row of this table does the same after a close
    // and finds them set.
    QTest::newRow("second opening runs no load")
        << QStringList{"frmKVL", "cancel", "-folders", "frmKVL"} << ""
        << "empty";
    // The close makes the last step a load, so NAVTOOLS replaces the SCENERY written in between.
    QTest::newRow("NavTools closed, then reopened writes again")
        << QStringList{"NavTools", "close", "Scenery", "cancel", "NavTools"} << "NAVTOOLS"
        << "set";
    QTest::newRow("Scenery closed, then reopened writes again")
        << QStringList{"Scenery", "close", "=pelca", "Scenery"} << "SCENERY"
        << "set";
    QTest::newRow("SceneUte closed, then reopened writes again")
        << QStringList{"SceneUte", "close", "=zvk", "SceneUte"} << "SCENEUTE"
        << "set";
    QTest::newRow("frmKVL closed, then reopened loads again")
        << QStringList{"frmKVL", "close", "-folders", "frmKVL"} << ""
        << "set";
}

void TestNoticeMenus::sharedValuesOverOpenings() {
    QFETCH(QStringList, steps);
    QFETCH(QString, menuCategory);
    QFETCH(QString, folders);

    // The window opened last, on which "cancel" and "close" act; a row must therefore name a
    // window before either step.
    QString open;
    for (const QString &step : steps) {
        if (step == "cancel") {
            clickCancel(open);
        } else if (step == "close") {
            window(open).requestClose();
            forms::flushUnloaded();
        } else if (step.startsWith('=')) {
            // Drops the '=' sign: "=zvk" stores "zvk".
            GLOBAL.MenuCategory = step.mid(1);
        } else if (step == "-folders") {
            GLOBAL.TextureDir.clear();
            GLOBAL.SceneryDir.clear();
        } else {
            open = step;
            openFromMainMenu(open);
            // Catches an opening that failed at the step itself, before later steps act on the
            // window.
            QVERIFY(window(open).isVisible());
        }
    }
    QCOMPARE(GLOBAL.MenuCategory, menuCategory);
    // The doubled backslash is one character in the string, so the value is a single backslash and
    // the folder name.
    QCOMPARE(GLOBAL.TextureDir, QString(folders == "set" ? "\\TEXTURE" : ""));
    QCOMPARE(GLOBAL.SceneryDir, QString(folders == "set" ? "\\SCENERY" : ""));
}

void TestNoticeMenus::screenshots() {
    // Falls back to the working directory when the variable is not set.
    const QString folder = qEnvironmentVariable("VELTRANE_BINARY_DIR", ".") + "/screenshots";
    // mkpath() also succeeds when the folder is already there, so the test can be run again.
    QVERIFY(QDir().mkpath(folder));
    for (const char *name : {"frmKVL", "Scenery", "NavTools"}) {
        openFromMainMenu(name);
        // The picture is taken once the window is on screen, with its final size.
        QVERIFY(QTest::qWaitForWindowExposed(&window(name)));
        QVERIFY(window(name).grab().save(folder + "/" + name + ".png"));
        // Goes back to the main menu, so the next window is opened from the same state as the
        // first.
        clickCancel(name);
    }
}

// Supplies main() with a QApplication, which widgets need, and runs the slots of the class.
QTEST_MAIN(TestNoticeMenus)
#include "tst_noticemenus.moc"
