/*
 * Checks how the drive table maps DOS paths to host folders when the host holds names that Windows
 * could not. Each test lays out folders on the TempMachine that init made for it, then has
 * drives::table() resolve, list, change directory, make folders or copy, and compares the paths or
 * error number that come back. Folders are made through TempMachine, or as raw bytes through
 * makeRawFolder where a QString could not carry the name. Tests that expect a refusal also compare
 * the disk and C:'s current directory, so that a call which fails but leaves something behind is
 * caught.
 */
#include "platform/drives.h"
#include "support/machine.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Host folder names that Windows would not have: case twins, names whose upper case is longer
// or folds onto another name, names that are not valid UTF-8, a NUL in a path.
namespace {

// An error held by the result becomes an empty string. The comparison made with it expects a real
// path, so a failed resolve shows as a mismatch.
QString hostPathOf(const QString &path) {
    const auto resolved = drives::table().resolve(path);
    if (const auto *found = std::get_if<drives::Resolved>(&resolved))
        return found->hostPath;
    return {};
}

// Gives the path with the spelling the folders have on the host, not the one asked for:
// "C:\STRAßE\TEXTURE" comes back as "C:\Straße\texture".
QString dosPathOf(const QString &path) {
    const auto resolved = drives::table().resolve(path);
    if (const auto *found = std::get_if<drives::Resolved>(&resolved))
        return found->dosPath;
    return {};
}

// Calls mkdir itself because a name passed as a QString is encoded again on its way to the disk,
// and the lone byte E4 cannot survive that. Only the parent goes through encodeName. The parent
// must exist and the name must be new, otherwise mkdir fails and the whole run stops.
void makeRawFolder(const QString &parent, const QByteArray &name) {
    const QByteArray path = QFile::encodeName(parent) + "/" + name;
    if (::mkdir(path.constData(), 0777) != 0)
        qFatal("cannot make %s", path.constData());
}

// Encoding this string writes the three UTF-8 bytes of U+FFFD, not E4, so it names a different
// folder from the one it was decoded from.
const QString latin1Name = QString("Spiele") + QChar(0xFFFD); // "Spiele\xE4" as it decodes

} // namespace

// QTest calls the private slots in the order declared. A slot ending in _data fills the table for
// the slot it is named after, which then runs once for each row.
class TestHostNames : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void upperCase_data();
    void upperCase();
    void upperCasedNameNamesItsFolder_data();
    void upperCasedNameNamesItsFolder();
    void chosenFolderWinsOverItsCaseTwin();
    void chosenFolderGoneIsMissing_data();
    void chosenFolderGoneIsMissing();
    void chosenFolderGovernsOnlyItsOwnPath();
    void namesADosPathCannotCarryAreLeftOut();
    void pathHoldingNulIsRefused_data();
    void pathHoldingNulIsRefused();

private:
    // Replaced for each test and each data row, so folders made for one row are not there to be
    // found by the next.
    std::unique_ptr<TempMachine> machine;
};

void TestHostNames::init() {
    machine = std::make_unique<TempMachine>();
}

void TestHostNames::cleanup() {
    machine.reset();
}

// The rows that stay are letters whose full upper case would change the length or meet another
// name: "ß" would become "SS", "ﬁ" would become "FI", and "ı" would become the same "I" that "i"
// gives.
void TestHostNames::upperCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::newRow("ASCII") << "c:\\fs98\\aircraft"
                           << "C:\\FS98\\AIRCRAFT";
    QTest::newRow("sharp s stays") << "C:\\Straße"
                                   << "C:\\STRAßE";
    QTest::newRow("dotless i stays") << "Dır"
                                     << "DıR";
    QTest::newRow("ligature stays") << "ﬁle"
                                    << "ﬁLE";
    QTest::newRow("accented letters") << "Élan été"
                                      << "ÉLAN ÉTÉ";
    QTest::newRow("Greek and Cyrillic") << "πτήση полёт"
                                        << "ΠΤΉΣΗ ПОЛЁТ";
    QTest::newRow("outside the basic plane unchanged") << "a😀b"
                                                       << "A😀B";
}

void TestHostNames::upperCase() {
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(drives::upperCase(text), upper);
    // Length is counted in UTF-16 units. "C:\Straße" has 9 and must keep 9, where "C:\STRASSE"
    // would have 10. The emoji counts as two units, so "a😀b" is 4 before and after.
    QCOMPARE(drives::upperCase(text).size(), text.size());
    QVERIFY(drives::sameIgnoringCase(text, upper));
}

void TestHostNames::upperCasedNameNamesItsFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("others"); // folders beside it that a wrong rule would find
    QTest::newRow("sharp s") << "Straße" << QStringList{"STRASSE", "Strasse"};
    QTest::newRow("dotless i") << "Dır" << QStringList{"DIR", "Dir"};
    QTest::newRow("ligature") << "ﬁle" << QStringList{"FILE", "file"};
    QTest::newRow("accented") << "Données" << QStringList{"DONNEES"};
}

void TestHostNames::upperCasedNameNamesItsFolder() {
    QFETCH(QString, name);
    QFETCH(QStringList, others);
    // The folder under test is made last, and each one gets a texture folder, so a lookup that
    // went to the wrong neighbour would still succeed and only the returned path would give it
    // away.
    for (const QString &folder : others + QStringList{name})
        TempMachine::makeFolder(machine->c() + "/" + folder + "/texture");

    const QString chosen = "C:\\" + name;
    // For "Straße" this is "C:\STRAßE", which matches no folder exactly and must find "Straße"
    // rather than "STRASSE".
    const QString upper = drives::upperCase(chosen);
    QCOMPARE(dosPathOf(upper), chosen);
    QCOMPARE(dosPathOf(upper + "\\TEXTURE"), chosen + "\\texture");
    QCOMPARE(number(drives::table().ChDir(upper)), 0);
    // The current directory is kept in the folder's own spelling, although ChDir was given upper
    // case.
    QCOMPARE(drives::table().CurDir('C'), chosen);
    QCOMPARE(number(drives::table().MkDir(upper + "\\NEW")), 0);
    // Asks the host directly, so that a NEW made inside one of the neighbours does not pass.
    QVERIFY(QDir(machine->c() + "/" + name + "/NEW").exists());
}

void TestHostNames::chosenFolderWinsOverItsCaseTwin() {
    const QString c = machine->c();
    for (const char *twin : {"FS98", "fs98"}) {
        TempMachine::makeFolder(c + "/" + twin + "/aircraft");
        // Each twin's file says which folder it lies in, so the contents show later which one was
        // read or overwritten.
        TempMachine::writeFile(c + "/" + twin + "/readme.txt", QByteArray("own ") + twin);
    }
    TempMachine::writeFile(machine->d() + "/readme.txt", "from the disc");
    const drives::Chosen chosen{"C:\\fs98"};
    drives::DriveTable &table = drives::table();

    // Without a choice the exact spelling wins. The next lines pass the same path with the choice,
    // and then even an exact match gives way to fs98.
    QCOMPARE(dosPathOf("C:\\FS98"), "C:\\FS98");
    QCOMPARE(std::get<drives::Resolved>(table.resolve("C:\\FS98", chosen)).dosPath, "C:\\fs98");
    QCOMPARE(std::get<drives::Resolved>(table.resolve("C:\\FS98\\AIRCRAFT", chosen)).dosPath,
             "C:\\fs98\\aircraft");
    QCOMPARE(number(table.ChDir("C:\\FS98", chosen)), 0);
    QCOMPARE(table.CurDir('C'), "C:\\fs98");
    QCOMPARE(number(table.FileCopy("D:\\readme.txt", "C:\\FS98\\readme.txt", chosen)), 0);
    QCOMPARE(contents(c + "/fs98/readme.txt"), "from the disc");
    QCOMPARE(contents(c + "/FS98/readme.txt"), "own FS98");
    // The choice is the destination's alone: a source keeps the usual rule.
    QCOMPARE(number(table.FileCopy("C:\\FS98\\readme.txt", "D:\\twin.txt", chosen)), 0);
    QCOMPARE(contents(machine->d() + "/twin.txt"), "own FS98");
    // Nothing of the choice stays behind in the table.
    QCOMPARE(dosPathOf("C:\\FS98\\aircraft"), "C:\\FS98\\aircraft");
}

// Each path exists, or could be made, under the twin FS98. A lookup that fell back on the twin
// would therefore succeed instead of failing.
void TestHostNames::chosenFolderGoneIsMissing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::newRow("resolve") << "resolve"
                             << "C:\\FS98";
    QTest::newRow("change directory") << "ChDir"
                                      << "C:\\FS98";
    QTest::newRow("change directory below") << "ChDir"
                                            << "C:\\FS98\\TEXTURE";
    QTest::newRow("make folder") << "MkDir"
                                 << "C:\\FS98\\aircraft\\pelca";
    QTest::newRow("copy to") << "FileCopy"
                             << "C:\\FS98\\readme.txt";
}

void TestHostNames::chosenFolderGoneIsMissing() {
    QFETCH(QString, operation);
    QFETCH(QString, path);
    const QString c = machine->c();
    TempMachine::makeFolder(c + "/FS98/aircraft");
    TempMachine::makeFolder(c + "/FS98/TEXTURE");
    TempMachine::writeFile(c + "/FS98/readme.txt", "own FS98");
    TempMachine::writeFile(machine->d() + "/readme.txt", "from the disc");
    // Taken after the set-up and before the call, to show that the twin's folder gains and loses
    // nothing.
    const QStringList before = QDir(c + "/FS98").entryList(QDir::AllEntries | QDir::Hidden);
    // fs98 was chosen beside FS98, then removed.
    const drives::Chosen chosen{"C:\\fs98"};
    drives::DriveTable &table = drives::table();

    int result = 0;
    if (operation == "resolve")
        result = number(table.resolve(path, chosen));
    else if (operation == "ChDir")
        result = number(table.ChDir(path, chosen));
    else if (operation == "MkDir")
        result = number(table.MkDir(path, chosen));
    else
        result = number(table.FileCopy("D:\\readme.txt", path, chosen));

    QCOMPARE(result, 76);
    // A ChDir that went to the twin would leave "C:\FS98" or "C:\FS98\TEXTURE" here.
    QCOMPARE(table.CurDir('C'), "C:\\");
    QCOMPARE(QDir(c + "/FS98").entryList(QDir::AllEntries | QDir::Hidden), before);
    // The listing of FS98 does not look inside aircraft, where MkDir would have put pelca, so that
    // folder is checked by itself.
    QCOMPARE(QDir(c + "/FS98/aircraft").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{});
    // A copy that went to the twin would keep the same file names, so the listing alone would not
    // show it.
    QCOMPARE(contents(c + "/FS98/readme.txt"), "own FS98");
}

void TestHostNames::chosenFolderGovernsOnlyItsOwnPath() {
    const QString c = machine->c();
    // All four combinations exist, so each expected path below is decided by the matching rule and
    // not by what happens to be on the disk.
    for (const char *folder : {"FS98/TEXTURE", "FS98/texture", "fs98/TEXTURE", "fs98/texture"})
        TempMachine::makeFolder(c + "/" + folder);
    TempMachine::makeFolder(machine->d() + "/fs98");
    TempMachine::makeFolder(machine->d() + "/FS98");
    drives::DriveTable &table = drives::table();
    // The braces build the Chosen from the folder. std::get throws if the path did not resolve, so
    // an error cannot pass for a path.
    const auto dosPathThrough = [&table](const QString &path, const QString &folder) {
        return std::get<drives::Resolved>(table.resolve(path, {folder})).dosPath;
    };

    // Below the chosen folder the names match as ever: exact first.
    QCOMPARE(dosPathThrough("C:\\FS98\\TEXTURE", "C:\\fs98"), "C:\\fs98\\TEXTURE");
    QCOMPARE(dosPathThrough("C:\\FS98\\texture", "C:\\fs98"), "C:\\fs98\\texture");
    // Another drive is not touched by it.
    QCOMPARE(dosPathThrough("D:\\FS98", "C:\\fs98"), "D:\\FS98");
    // A path that stops above the chosen folder does not reach it.
    QCOMPARE(dosPathThrough("C:\\FS98", "C:\\fs98\\texture"), "C:\\FS98");
    // The choice settles each name on the way down: FS98 becomes fs98 and TEXTURE becomes texture,
    // though both have exact matches. The line after it reaches the same folder by way of "..".
    QCOMPARE(dosPathThrough("C:\\FS98\\TEXTURE", "C:\\fs98\\texture"), "C:\\fs98\\texture");
    QCOMPARE(dosPathThrough("C:\\FS98\\TEXTURE\\..\\TEXTURE", "C:\\fs98\\texture"),
             "C:\\fs98\\texture");
}

void TestHostNames::namesADosPathCannotCarryAreLeftOut() {
    const QString c = machine->c();
    // Neither name can be written in a DOS path: the first does not decode to text that leads back
    // to it, and the backslash in the second would read as a separator, making it slash inside
    // back.
    makeRawFolder(c, "Spiele\xE4");
    makeRawFolder(c, "back\\slash");
    TempMachine::makeFolder(c + "/Games");

    auto listed = drives::table().subFolders("C:\\");
    QCOMPARE(std::get<QStringList>(listed), QStringList{"Games"});
    // Nothing leads to the folder the list left out.
    QCOMPARE(number(drives::table().ChDir("C:\\" + latin1Name)), 76);
    QCOMPARE(number(drives::table().ChDir("C:\\back")), 76);

    // A twin literally named as the first decodes is listed and is the folder a path names.
    TempMachine::makeFolder(c + "/" + latin1Name);
    listed = drives::table().subFolders("C:\\");
    QCOMPARE(std::get<QStringList>(listed), (QStringList{"Games", latin1Name}));
    // The upper-cased name is "SPIELE" with the same U+FFFD. It must lead to the twin, whose bytes
    // on the disk are the encoded U+FFFD.
    QCOMPARE(hostPathOf("C:\\" + drives::upperCase(latin1Name)), c + "/" + latin1Name);
    QCOMPARE(number(drives::table().MkDir("C:\\" + latin1Name + "\\new")), 0);
    QVERIFY(QDir(c + "/" + latin1Name + "/new").exists());
    // The folder left out is untouched: still empty, so that it can be removed (which QDir,
    // going through decoded names, could not do).
    QCOMPARE(::rmdir((QFile::encodeName(c) + "/Spiele\xE4").constData()), 0);
}

void TestHostNames::pathHoldingNulIsRefused_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    // Built from a QChar because a "\0" literal would be taken as an empty string.
    const QString nul(QChar(0));
    // A C call stops reading at the NUL. Passed on, this path would make C:\newdir and report
    // success.
    QTest::newRow("make folder") << "MkDir"
                                 << "C:\\newdir" + nul + "junk";
    // The last part is not equal to ".." while the NUL is there, but becomes ".." once cut at it,
    // which would lead above the drive's root.
    QTest::newRow("list the root's parent") << "subFolders"
                                            << "D:\\.." + nul;
    // Here ".." would cancel the part that holds the NUL and leave a valid "C:\", so the check has
    // to come before the path is simplified.
    QTest::newRow("change directory") << "ChDir"
                                      << "C:\\Tools" + nul + "\\..";
    QTest::newRow("copy from") << "copy from"
                               << "D:\\readme.txt" + nul + ".bak";
    QTest::newRow("copy to") << "copy to"
                             << "C:\\readme.txt" + nul + "junk";
}

void TestHostNames::pathHoldingNulIsRefused() {
    QFETCH(QString, operation);
    QFETCH(QString, path);
    TempMachine::makeFolder(machine->c() + "/Tools");
    TempMachine::writeFile(machine->d() + "/readme.txt", "read me");
    // A folder or file made by a path cut at its NUL, or the copy.txt of the copy-from row, would
    // add an entry to this list.
    const QStringList before = QDir(machine->c()).entryList(QDir::AllEntries | QDir::Hidden);

    drives::DriveTable &table = drives::table();
    int result = 0;
    if (operation == "MkDir")
        result = number(table.MkDir(path));
    else if (operation == "subFolders")
        result = number(table.subFolders(path));
    else if (operation == "ChDir")
        result = number(table.ChDir(path));
    else if (operation == "copy from")
        result = number(table.FileCopy(path, "C:\\copy.txt"));
    else
        result = number(table.FileCopy("D:\\readme.txt", path));

    QCOMPARE(result, 76);
    QCOMPARE(QDir(machine->c()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // For the ChDir row this holds even if the path were accepted, since it simplifies to C:\.
    // There the number is what tells.
    QCOMPARE(table.CurDir('C'), "C:\\");
}

// The drive table needs no window, so this runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestHostNames)
#include "tst_hostnames.moc"
