/*
 * Tests MsgBox() by two routes: with a BoxScript in place, which supplies answers and records
 * texts, styles and titles, and with the real QMessageBox on screen. MsgBox() blocks until the box
 * is answered, so the real-box tests queue a timer first; answerBox() then runs while the box is
 * up, fills a Seen and dismisses the box. Once MsgBox() has returned, the test compares its result
 * and the Seen with what the data row expects. cleanup() resets the program after a test and waits
 * until no window is left visible.
 */
#include "app/settings.h"
#include "platform/msgbox.h"
#include "support/boxes.h"
#include "support/machine.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const QString AppTitle = QString::fromUtf8(settings::ApplicationTitle);

// How the real box is answered.
enum class Action { Click, Escape, CloseBox };

// What the real box looked like while it was up.
struct Seen : QObject {
    // Stays false if the box did not come up, which tells that failure apart from a box with the
    // wrong contents.
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Sorted and without '&', so expected lists must be in the same order: "Cancel" before "OK",
    // "No" before "Yes".
    QStringList captions;
    QString defaultCaption;
    // True once the action has clicked a matching button or made the box disappear.
    bool answered = false;
};

// Drops the mnemonic marks, so "&Yes" compares as "Yes". remove() changes its string in place,
// hence the copy.
QString plain(const QString &caption) {
    return QString(caption).remove('&');
}

// Waits for the modal box, notes what it shows, then answers it. Waiting stops when `seen`
// goes, with the test that made it.
void answerBox(Seen *seen, Action action, const QString &caption) {
    // The cast gives null both when nothing is modal and when the modal widget is of another kind;
    // either way it looks again after 10 ms.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        QTimer::singleShot(10, seen, [=] { answerBox(seen, action, caption); });
        return;
    }
    // The contents are noted before the answer is given, while the box is still up.
    seen->shown = true;
    seen->text = box->text();
    seen->title = box->windowTitle();
    seen->icon = box->icon();
    for (QAbstractButton *button : box->buttons())
        seen->captions << plain(button->text());
    // Button order follows the platform's layout; sorting makes the comparison independent of it.
    seen->captions.sort();
    if (QPushButton *standard = box->defaultButton())
        seen->defaultCaption = plain(standard->text());

    switch (action) {
    // A caption that matches no button leaves `answered` false, and the box is then hidden below.
    case Action::Click:
        for (QAbstractButton *button : box->buttons()) {
            if (plain(button->text()) == caption) {
                button->click();
                seen->answered = true;
            }
        }
        break;
    case Action::Escape:
        // Sending the key proves nothing by itself; the answer counts if the box has gone
        // afterwards.
        QTest::keyClick(box, Qt::Key_Escape);
        seen->answered = !box->isVisible();
        break;
    case Action::CloseBox:
        // Closes the native window instead of the widget, so the request comes in as it would from
        // the title bar.
        box->windowHandle()->close();
        seen->answered = !box->isVisible();
        break;
    }
    if (!seen->answered)
        box->hide(); // ends the box so that a failing case does not hang the suite
}

} // namespace

// Makes the type usable as a data column and in QFETCH. The macro has to stand outside the
// namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slots in declaration order and pairs a test with the _data slot of the same
    // name; this one runs once, cleanup() after each data row.
    void initTestCase();
    void cleanup();

    void stylesThroughResponder_data();
    void stylesThroughResponder();
    void titles_data();
    void titles();
    void textKeepsLineFeeds();
    void realBox_data();
    void realBox();
    void realBoxComesBackWhenMinimized();
};

// As the program does: a box given no title carries the application's title.
void TestMsgBox::initTestCase() {
    msgbox::setDefaultTitle(AppTitle);
}

void TestMsgBox::cleanup() {
    resetProgram();
    // Retries while events are handled, since a window may take a moment to vanish.
    QTRY_VERIFY(visibleTopLevels().isEmpty());
}

// A style is a button set plus an icon: 33 is 1 (OK, Cancel) + 32 (question), 68 is 4 (Yes, No) +
// 64 (information). Answers are 1 OK, 2 Cancel, 6 Yes and 7 No.
void TestMsgBox::stylesThroughResponder_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("scripted");
    QTest::addColumn<int>("unscripted");
    QTest::newRow("0 OK") << 0 << 1 << 1;
    QTest::newRow("33 OK Cancel question") << 33 << 1 << 2;
    QTest::newRow("48 OK exclamation") << 48 << 1 << 1;
    QTest::newRow("64 OK information") << 64 << 1 << 1;
    QTest::newRow("68 Yes No information") << 68 << 6 << 7;
    QTest::newRow("1 OK Cancel") << 1 << 2 << 2;
    QTest::newRow("36 Yes No question") << 36 << 7 << 7;
}

void TestMsgBox::stylesThroughResponder() {
    QFETCH(int, style);
    QFETCH(int, scripted);
    QFETCH(int, unscripted);
    BoxScript script;
    // One answer for two boxes, so the second gets the unscripted one: 2 for style 33, 7 for 68, 1
    // where OK stands alone.
    script.answer({scripted});

    QCOMPARE(MsgBox("First box", style, "Veltrane CD-ROM"), scripted);
    QCOMPARE(MsgBox("Second box", style, "Veltrane Demo Install"), unscripted);

    QCOMPARE(script.texts(), QStringList({"First box", "Second box"}));
    QCOMPARE(script.styles(), QList<int>({style, style}));
    QCOMPARE(script.titles(), QStringList({"Veltrane CD-ROM", "Veltrane Demo Install"}));
}

void TestMsgBox::titles_data() {
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("carried");
    QTest::newRow("no title") << false << QString() << AppTitle;
    QTest::newRow("empty title") << true << QString("") << AppTitle;
    QTest::newRow("trailing blank kept") << true << QString("Veltrane ") << QString("Veltrane ");
    QTest::newRow("own title") << true << QString("Veltrane 98 CD-ROM")
                               << QString("Veltrane 98 CD-ROM");
}

void TestMsgBox::titles() {
    QFETCH(bool, given);
    QFETCH(QString, title);
    QFETCH(QString, carried);
    BoxScript script;
    // Leaving the title out and passing an empty one are separate calls, and both must end in
    // AppTitle.
    if (given)
        MsgBox("Text", 48, title);
    else
        MsgBox("Text", 48);
    QCOMPARE(script.titles(), QStringList({carried}));
    QCOMPARE(script.styles(), QList<int>({48}));
}

void TestMsgBox::textKeepsLineFeeds() {
    const QString text = "First paragraph\n\nSecond, line one\nline two\n";
    {
        // The inner scope ends the script, so that the next MsgBox() brings up the real box.
        BoxScript script;
        MsgBox(text, 0);
        QCOMPARE(script.texts(), QStringList({text}));
    }
    Seen seen;
    // Has to be queued before MsgBox(), which does not return until the box is answered.
    QTimer::singleShot(0, &seen, [&] { answerBox(&seen, Action::Click, "OK"); });
    QCOMPARE(MsgBox(text, 0), 1);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, text);
    QVERIFY(!seen.text.contains('\r'));
}

void TestMsgBox::realBox_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultCaption");

    const QStringList ok{"OK"};
    const QStringList okCancel{"Cancel", "OK"};
    const QStringList yesNo{"No", "Yes"};
    const auto none = QMessageBox::NoIcon;
    const auto question = QMessageBox::Question;
    const auto exclamation = QMessageBox::Warning;
    const auto information = QMessageBox::Information;
    const auto click = Action::Click;
    const auto esc = Action::Escape;
    const auto closeBox = Action::CloseBox;

    QTest::newRow("0 OK") << 0 << "Veltrane CD-ROM" << click << "OK" << 1 << none << ok << "OK";
    // With OK as the sole button, Esc and the close box still answer 1.
    QTest::newRow("0 Esc") << 0 << "Veltrane CD-ROM" << esc << "" << 1 << none << ok << "OK";
    QTest::newRow("0 close box") << 0 << "" << closeBox << "" << 1 << none << ok << "OK";
    QTest::newRow("33 OK") << 33 << "Veltrane 98 CD-ROM" << click << "OK" << 1 << question
                           << okCancel << "OK";
    QTest::newRow("33 Cancel") << 33 << "Veltrane 98 CD-ROM" << click << "Cancel" << 2 << question
                               << okCancel << "OK";
    QTest::newRow("33 Esc") << 33 << "Veltrane 98 CD-ROM" << esc << "" << 2 << question << okCancel
                            << "OK";
    QTest::newRow("33 close box") << 33 << "Veltrane 98 CD-ROM" << closeBox << "" << 2 << question
                                  << okCancel << "OK";
    QTest::newRow("48 OK") << 48 << "" << click << "OK" << 1 << exclamation << ok << "OK";
    QTest::newRow("48 Esc") << 48 << "Veltrane " << esc << "" << 1 << exclamation << ok << "OK";
    QTest::newRow("64 OK") << 64 << "Veltrane" << click << "OK" << 1 << information << ok << "OK";
    QTest::newRow("64 close box") << 64 << "Veltrane" << closeBox << "" << 1 << information << ok
                                  << "OK";
    QTest::newRow("68 Yes") << 68 << "Veltrane Demo Install" << click << "Yes" << 6 << information
                            << yesNo << "Yes";
    QTest::newRow("68 No") << 68 << "Veltrane Demo Install" << click << "No" << 7 << information
                           << yesNo << "Yes";
    // Dismissing a Yes/No box counts as No, 7; with OK and Cancel it counts as Cancel, 2.
    QTest::newRow("68 Esc") << 68 << "Veltrane Demo Install" << esc << "" << 7 << information
                            << yesNo << "Yes";
    QTest::newRow("68 close box") << 68 << "Veltrane Demo Install" << closeBox << "" << 7
                                  << information << yesNo << "Yes";
    QTest::newRow("1 OK Cancel, no icon, Esc")
        << 1 << "Veltrane" << esc << "" << 2 << none << okCancel << "OK";
    QTest::newRow("4 Yes No, no icon, Yes")
        << 4 << "Veltrane" << click << "Yes" << 6 << none << yesNo << "Yes";
    QTest::newRow("36 Yes No question, No")
        << 36 << "Veltrane" << click << "No" << 7 << question << yesNo << "Yes";
    QTest::newRow("52 Yes No exclamation, Esc")
        << 52 << "Veltrane" << esc << "" << 7 << exclamation << yesNo << "Yes";
    QTest::newRow("49 OK Cancel exclamation, Cancel")
        << 49 << "Veltrane" << click << "Cancel" << 2 << exclamation << okCancel << "OK";
    QTest::newRow("65 OK Cancel information, OK")
        << 65 << "Veltrane" << click << "OK" << 1 << information << okCancel << "OK";
}

void TestMsgBox::realBox() {
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(Action, action);
    QFETCH(QString, caption);
    QFETCH(int, answer);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultCaption);

    Seen seen;
    QTimer::singleShot(0, &seen, [&] { answerBox(&seen, action, caption); });
    const QString text = "Do you want to go on?";
    // An empty title in the row means the argument is left out, and the box must then carry
    // AppTitle.
    const int got = title.isEmpty() ? MsgBox(text, style) : MsgBox(text, style, title);

    QVERIFY(seen.shown);
    QVERIFY(seen.answered);
    QCOMPARE(got, answer);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, title.isEmpty() ? AppTitle : title);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.captions, captions);
    QCOMPARE(seen.defaultCaption, defaultCaption);
}

// The macro needs just the class declaration, so a slot may be defined after it.
QTEST_MAIN(TestMsgBox)
// A box has no minimize button; minimized by the window manager anyway, it comes back.
void TestMsgBox::realBoxComesBackWhenMinimized() {
    bool restored = false;
    QTimer::singleShot(50, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        box->setWindowState(Qt::WindowMinimized);
        // Handles events while it waits, which gives the box the chance to restore itself.
        restored = QTest::qWaitFor([box] { return !(box->windowState() & Qt::WindowMinimized); });
        // Sent whether or not the box came back, so that MsgBox() returns and a failure shows in
        // the check of `restored`.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(MsgBox("text", 0, "title"), 1);
    QVERIFY(restored);
}

#include "tst_msgbox.moc"
