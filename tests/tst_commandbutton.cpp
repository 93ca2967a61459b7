/*
 * Checks how a button caption is broken into lines, with one table row per rule. A row holds a
 * caption, a text whose width stands for the button's, and the expected lines. The test measures
 * that text in the button font and passes the width on, so the table needs no pixel figures.
 */
#include "platform/commandbutton.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QTest>

class TestCommandButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void wrapAtBlanks_data();
    void wrapAtBlanks();
};

void TestCommandButton::initTestCase() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

void TestCommandButton::wrapAtBlanks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("widthOf"); // the width is that of this text
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fits on one line") << "Aeronca LB"
                                      << "Aeronca LB" << QStringList{"Aeronca LB"};
    // The width is exactly that of the first line, so a text as wide as the button must still
    // count as fitting.
    QTest::newRow("breaks at the last blank that fits")
        << "Tamorin's Tahiti and Society Islands Scenery"
        << "Tamorin's Tahiti and Society"
        << QStringList{"Tamorin's Tahiti and Society", "Islands Scenery"};
    QTest::newRow("a run of blanks at a break is dropped")
        << "  Rockwell Saber              75A"
        << "  Rockwell Saber" << QStringList{"  Rockwell Saber", "75A"};
    QTest::newRow("a run of blanks that fits stays")
        << "Supermarine F.B. 2   Attacker"
        << "Supermarine F.B. 2   Attacker" << QStringList{"Supermarine F.B. 2   Attacker"};
    // "Vampire T." would fit, yet the whole of "T.11" moves down, because the full stop is no
    // place to break.
    QTest::newRow("no break after a full stop before a digit")
        << "De Havilland Vampire T.11"
        << "De Havilland Vampire T." << QStringList{"De Havilland Vampire", "T.11"};
    QTest::newRow("no break at a hyphen") << "F82-G Twin"
                                          << "F82-" << QStringList{"F82-G", "Twin"};
    QTest::newRow("a word wider than the button stays whole")
        << "Nightingale"
        << "Night" << QStringList{"Nightingale"};
    QTest::newRow("blanks before the first word stay with it")
        << "      Mustang"
        << "Mustang" << QStringList{"      Mustang"};
    QTest::newRow("blanks after the last word are dropped") << "Airport   "
                                                            << "Airport" << QStringList{"Airport"};
    // The width leaves no room for the "&", but the returned line keeps it.
    QTest::newRow("the access key's & takes no room") << "&Save all"
                                                      << "Save all" << QStringList{"&Save all"};
    QTest::newRow("&& takes the room of one &") << "Tom && Jerry"
                                                << "Tom & Jerry" << QStringList{"Tom && Jerry"};
    // Captions without a word give an empty list, not one empty line.
    QTest::newRow("empty caption") << ""
                                   << "" << QStringList{};
    QTest::newRow("blanks only") << "   "
                                 << "   " << QStringList{};
}

void TestCommandButton::wrapAtBlanks() {
    QFETCH(QString, caption);
    QFETCH(QString, widthOf);
    QFETCH(QStringList, lines);

    const QFontMetricsF metrics(designedFont("MS Sans Serif", 7.8, true));
    // The leading :: is needed: without it the name would mean this class's slot.
    QCOMPARE(::wrapAtBlanks(caption, metrics, metrics.horizontalAdvance(widthOf)), lines);
}

QTEST_MAIN(TestCommandButton)
#include "tst_commandbutton.moc"
