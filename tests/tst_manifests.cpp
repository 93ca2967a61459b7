// The package manifests as data, and the runner on a real file system.
#include "app/global.h"
#include "installer/manifests.h"
#include "support/machine.h"

#include <QDir>
#include <QtTest>

using namespace manifests;

namespace {

// The last three values carry their own leading backslash, and the tests rely on that when they
// append such a value straight to a folder.
const Values sample{"C:\\FS98", "D:\\demos\\pelca", "pelca", "\\pelca", "\\TEXTURE", "\\SCENERY"};

// For howard the fourth value becomes \howard. D:\src is only text: the tests that use these
// values render paths and open nothing.
Values valuesFor(const QString &name) {
    return {"C:\\FS98", "D:\\src", name, "\\" + name, "\\TEXTURE", "\\SCENERY"};
}

// The make-folder and copy entries, each rendered: "mkdir P" or "copy S > D".
QStringList operations(const Manifest &manifest, const Values &values) {
    // Entries of other kinds are skipped, so a position in this list is not a position in the
    // manifest: pelca has 24 entries but 22 operations.
    QStringList out;
    for (const Entry &entry : manifest) {
        if (const auto *make = std::get_if<MakeFolder>(&entry))
            out << "mkdir " + join(make->folder, values);
        else if (const auto *copy = std::get_if<CopyFile>(&entry))
            out << "copy " + join(copy->source, values) + " > " + join(copy->destination, values);
    }
    return out;
}

QString fileName(const QString &path) {
    // The backslash stays at the front, so C:\FS98\scenery\readme.txt gives \readme.txt, the form
    // in which the tests list names.
    return path.mid(path.lastIndexOf('\\'));
}

// The file names copied into a folder, in manifest order.
QStringList copiedInto(const QString &name, const QString &folder) {
    QStringList out;
    const Values values = valuesFor(name);
    for (const Entry &entry : *find(name))
        if (const auto *copy = std::get_if<CopyFile>(&entry)) {
            const QString destination = join(copy->destination, values);
            // The parent folder has to match exactly, letter case included, and files in deeper
            // folders do not count. This keeps C:\FS98\texture apart from
            // C:\FS98\wvirgina\TEXTURE.
            if (destination.left(destination.lastIndexOf('\\')) == folder)
                out << fileName(destination);
        }
    return out;
}

bool sortedIgnoringCase(const QStringList &names) {
    // Equal neighbours fail too, so a name listed twice in a row, even in different letter case,
    // is caught. An empty list or a single name counts as sorted.
    for (qsizetype i = 1; i < names.size(); ++i)
        if (names[i - 1].compare(names[i], Qt::CaseInsensitive) >= 0)
            return false;
    return true;
}

} // namespace

// Most tests read the manifests as plain data, through operations() or copiedInto() or entry by
// entry. The last two run a manifest on a TempMachine and look at the errors and at what the run
// changed.
class TestManifests : public QObject {
    Q_OBJECT
private slots:
    // The runner writes to GLOBAL, so a test must not hand its values on to the next.
    void cleanup() { resetProgram(); }

    void tableOrder() {
        // aircraftTotals depends on this order: it adds up packages until it meets zvk.
        QStringList names;
        for (const Package &package : packages())
            names << package.name;
        QCOMPARE(names,
                 QStringList({"twinmust", "aeronca", "pelca", "sattackr", "howard", "saber75",
                              "devamp", "javelin", "supsaber", "zvk", "wvirgina", "Indiana"}));
    }

    // Lookup is case-sensitive and does not trim, so callers must use the spelling of the table,
    // where Indiana is the only capitalised name.
    void findIsExact() {
        QVERIFY(find("Indiana"));
        QVERIFY(!find("indiana"));
        QVERIFY(!find("Pelca"));
        QVERIFY(!find("pelca "));
        QVERIFY(!find(""));
    }

    void counts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("group");
        // entries is folders plus copies plus the stage entry at the front and the group entry at
        // the back: 5 + 15 + 2 = 22.
        QTest::newRow("twinmust") << "twinmust" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("aeronca") << "aeronca" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("pelca") << "pelca" << 5 << 17 << 24 << "pelca";
        QTest::newRow("sattackr") << "sattackr" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("howard") << "howard" << 5 << 14 << 21 << "kvlreq";
        QTest::newRow("saber75") << "saber75" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("devamp") << "devamp" << 5 << 16 << 23 << "kvlreq";
        QTest::newRow("javelin") << "javelin" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("supsaber") << "supsaber" << 5 << 15 << 22 << "kvlreq";
        QTest::newRow("zvk") << "zvk" << 0 << 5 << 7 << "zvk";
        // The last two packages also hold two SetSubDir entries each: 3 + 55 + 2 + 2 = 62.
        QTest::newRow("wvirgina") << "wvirgina" << 3 << 55 << 62 << "SCENERY";
        QTest::newRow("Indiana") << "Indiana" << 3 << 77 << 84 << "SCENERY";
    }

    // Opens with the copy stage, ends with the group value.
    void counts() {
        QFETCH(QString, name);
        QFETCH(int, folders);
        QFETCH(int, copies);
        QFETCH(int, entries);
        QFETCH(QString, group);
        const Manifest &manifest = *find(name);
        QCOMPARE(int(manifest.size()), entries);
        // std::get throws if the entry is of another kind, so these two lines check the kind as
        // well as the value.
        QCOMPARE(std::get<SetCopyStage>(manifest.front()).stage, QString("File"));
        QCOMPARE(std::get<SetGroup>(manifest.back()).group, group);
        const QStringList ops = operations(manifest, valuesFor(name));
        QCOMPARE(int(ops.filter(QRegularExpression("^mkdir ")).size()), folders);
        QCOMPARE(int(ops.filter(QRegularExpression("^copy ")).size()), copies);
    }

    void aircraftTotals() {
        int folders = 0, copies = 0;
        for (const Package &package : packages()) {
            // Nine packages come before zvk. With 5 folders each they give 45, and their copies,
            // 15 + 15 + 17 + 15 + 14 + 15 + 16 + 15 + 15, give 137.
            if (package.name == "zvk")
                break;
            const QStringList ops = operations(package.manifest, valuesFor(package.name));
            folders += ops.filter(QRegularExpression("^mkdir ")).size();
            copies += ops.filter(QRegularExpression("^copy ")).size();
        }
        QCOMPARE(folders, 45);
        QCOMPARE(copies, 137);
        QCOMPARE(folders + copies, 182);
    }

    void aircraftSteps_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("modelAt"); // operation number of the "\model" folder
        QTest::addColumn<QString>("last");
        // modelAt counts from 1. Two folders and a run of copies come before it, so howard's 11
        // means 8 copies and devamp's 13 means 10.
        QTest::newRow("howard") << "howard" << 11 << "\\aircraft.cfg";
        QTest::newRow("devamp") << "devamp" << 13 << "\\aircraft.cfg";
        QTest::newRow("twinmust") << "twinmust" << 12 << "\\aircraft.cfg";
        QTest::newRow("pelca") << "pelca" << 12 << "\\corsair2.stn";
    }

    void aircraftSteps() {
        QFETCH(QString, name);
        QFETCH(int, modelAt);
        QFETCH(QString, last);
        const Values values = valuesFor(name);
        const QStringList ops = operations(*find(name), values);
        const QString aircraft = "C:\\FS98\\aircraft\\" + name;
        QCOMPARE(ops[0], "mkdir " + aircraft);
        QCOMPARE(ops[1], "mkdir " + aircraft + "\\texture");
        // Subtracting 1 turns the number into an index. For pelca, 12 puts model at ops[11], sound
        // at ops[14] and panel at ops[16], which leaves two copies after model and one after
        // sound.
        QCOMPARE(ops[modelAt - 1], "mkdir " + aircraft + "\\model");
        QCOMPARE(ops[modelAt + 2], "mkdir " + aircraft + "\\sound");
        QCOMPARE(ops[modelAt + 4], "mkdir " + aircraft + "\\panel");
        QVERIFY(ops.last().endsWith(last));
    }

    void pelcaWorkedExample() {
        const QStringList ops = operations(*find("pelca"), sample);
        QCOMPARE(ops.size(), 22);
        // Indexes 0 and 1 are the first two folders, so the copies into texture run from 2 to 10
        // and the model folder follows at 11.
        QCOMPARE(ops[2], QString("copy D:\\demos\\pelca\\a-7e_dem.0AF > "
                                 "C:\\FS98\\aircraft\\pelca\\texture\\a-7e_dem.0AF"));
        QCOMPARE(ops[10], QString("copy D:\\demos\\pelca\\a-7e_dem.8AF > "
                                  "C:\\FS98\\aircraft\\pelca\\texture\\a-7e_dem.8AF"));
        QCOMPARE(ops[13], QString("copy D:\\demos\\pelca\\a-7e_dem.mdl > "
                                  "C:\\FS98\\aircraft\\pelca\\model\\a-7e_dem.mdl"));
        QCOMPARE(ops[18], QString("copy D:\\demos\\pelca\\a-7e_dem.air > "
                                  "C:\\FS98\\aircraft\\pelca\\a-7e_dem.air"));
        QCOMPARE(ops[21], QString("copy D:\\demos\\pelca\\corsair2.stn > "
                                  "C:\\FS98\\pilots\\corsair2.stn"));
    }

    // Every file keeps its name; every source lies directly in the source folder but one.
    void copiesKeepNames() {
        for (const Package &package : packages()) {
            const Values values = valuesFor(package.name);
            for (const Entry &entry : package.manifest) {
                const auto *copy = std::get_if<CopyFile>(&entry);
                if (!copy)
                    continue;
                const QString source = join(copy->source, values);
                const QString destination = join(copy->destination, values);
                QCOMPARE(fileName(source), fileName(destination));
                if (package.name == "Indiana" && fileName(source) == "\\aair.r8")
                    QCOMPARE(source, QString("D:\\src\\texture\\aair.r8"));
                else
                    QCOMPARE(source, "D:\\src" + fileName(source));
            }
        }
    }

    void sceneryFolders() {
        const QStringList wv = operations(*find("wvirgina"), valuesFor("wvirgina"));
        // The two packages make the same pair of subfolders in opposite order, and the expected
        // lists keep that order.
        QCOMPARE(wv.filter(QRegularExpression("^mkdir ")),
                 QStringList({"mkdir C:\\FS98\\wvirgina", "mkdir C:\\FS98\\wvirgina\\SCENERY",
                              "mkdir C:\\FS98\\wvirgina\\TEXTURE"}));
        const QStringList in = operations(*find("Indiana"), valuesFor("Indiana"));
        QCOMPARE(in.filter(QRegularExpression("^mkdir ")),
                 QStringList({"mkdir C:\\FS98\\Indiana", "mkdir C:\\FS98\\Indiana\\TEXTURE",
                              "mkdir C:\\FS98\\Indiana\\SCENERY"}));
        QCOMPARE(in[1], QString("copy D:\\src\\File_id.diz > C:\\FS98\\Indiana\\File_id.diz"));
        QCOMPARE(copiedInto("zvk", "C:\\FS98\\scenery"),
                 QStringList({"\\marshls1.bgl", "\\marshls2.bgl", "\\marshls3.bgl",
                              "\\marshls4.bgl", "\\readme.txt"}));
    }

    // The sub-folder values are set just before the folders they name are made.
    void subDirBeforeItsFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("wvirgina") << "wvirgina";
        QTest::newRow("Indiana") << "Indiana";
    }

    void subDirBeforeItsFolder() {
        QFETCH(QString, name);
        const Values values = valuesFor(name);
        const Manifest &manifest = *find(name);
        int sets = 0;
        for (size_t i = 0; i < manifest.size(); ++i) {
            const auto *set = std::get_if<SetSubDir>(&manifest[i]);
            if (!set)
                continue;
            ++sets;
            // Index i + 1 is within range because a manifest ends with SetGroup, as counts()
            // checks. std::get throws if the next entry is not a MakeFolder.
            const auto &make = std::get<MakeFolder>(manifest[i + 1]);
            QCOMPARE(join(make.folder, values), "C:\\FS98\\" + name + join(set->value, values));
        }
        // Without this count the loop would pass for a manifest with no SetSubDir at all.
        QCOMPARE(sets, 2);
    }

    void alphabeticalLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("files");
        QTest::newRow("wvirgina textures") << "wvirgina"
                                           << "C:\\FS98\\wvirgina\\TEXTURE" << 34;
        QTest::newRow("wvirgina FS98 textures") << "wvirgina"
                                                << "C:\\FS98\\texture" << 4;
        // Together with File_id.diz the two Indiana lists account for all its copies: 69 + 7 + 1 =
        // 77.
        QTest::newRow("Indiana textures") << "Indiana"
                                          << "C:\\FS98\\Indiana\\TEXTURE" << 69;
        QTest::newRow("Indiana scenery") << "Indiana"
                                         << "C:\\FS98\\Indiana\\SCENERY" << 7;
    }

    void alphabeticalLists() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(int, files);
        const QStringList names = copiedInto(name, folder);
        QCOMPARE(int(names.size()), files);
        QVERIFY2(sortedIgnoringCase(names), qPrintable(names.join(' ')));
    }

    void wvirginaSceneryOrder() {
        // This list is not alphabetical, as wvdynn2 and wvdyns1 come before wvdynn1, so it is
        // compared name by name instead of being checked for sorting.
        QCOMPARE(copiedInto("wvirgina", "C:\\FS98\\wvirgina\\SCENERY"),
                 QStringList({"\\wv0.BGL", "\\wv1.BGL", "\\wv2.BGL", "\\wv3.BGL", "\\wv4.BGL",
                              "\\wv5.BGL", "\\wv6.BGL", "\\wvdync1.bgl", "\\wvdynn2.bgl",
                              "\\wvdyns1.bgl", "\\wvdynn1.bgl", "\\wvx_01.bgl", "\\Wvx_02.bgl",
                              "\\Wvx_03.bgl"}));
    }

    // Resuming past every failure runs to the end and writes the group value; stopping at
    // the first leaves it alone.
    void runnerResumesAndStops() {
        TempMachine machine;
        machine.makeFs98();
        // The source folder is missing, so each of the five copies fails and calls the handler
        // once; zvk makes no folders that could add to the numbers.
        const Values values{"C:\\FS98", "D:\\missing", "zvk", "\\zvk", "", ""};
        QString subDir;
        QList<int> numbers;
        const auto resume = [&numbers](const drives::Error &error) {
            numbers << error.number;
            return After::Resume;
        };
        QVERIFY(run(*find("zvk"), values, subDir, resume));
        QCOMPARE(numbers, QList<int>({76, 76, 76, 76, 76}));
        QCOMPARE(GLOBAL.MenuCategory, QString("zvk"));
        QCOMPARE(GLOBAL.CopyStage, QString("File"));

        // The first run left zvk here; without clearing it the last check could not show that the
        // stopped run never reached its group entry.
        GLOBAL.MenuCategory = "";
        numbers.clear();
        const auto stop = [&numbers](const drives::Error &error) {
            numbers << error.number;
            return After::Stop;
        };
        QVERIFY(!run(*find("zvk"), values, subDir, stop));
        QCOMPARE(numbers, QList<int>({76}));
        QCOMPARE(GLOBAL.MenuCategory, QString(""));
    }

    void runnerSetsSubDir() {
        TempMachine machine;
        machine.makeFs98();
        const Values values{"C:\\FS98", "D:\\missing", "Indiana", "\\Indiana", "\\T", "\\S"};
        QString subDir;
        QStringList seen;
        const auto handle = [&](const drives::Error &) {
            // Called at each failed copy, so seen records which subfolder value was in force then.
            // File_id.diz is copied before the first SetSubDir, so the first note is the starting
            // value; \T follows and \S is last.
            seen << subDir;
            return After::Resume;
        };
        QVERIFY(run(*find("Indiana"), values, subDir, handle));
        QCOMPARE(seen.first(), QString(""));
        QCOMPARE(seen[1], QString("\\T"));
        QCOMPARE(seen.last(), QString("\\S"));
        // The folders are made on the disk even though the copies into them failed.
        QVERIFY(QDir(machine.c() + "/FS98/Indiana/T").exists());
        QVERIFY(QDir(machine.c() + "/FS98/Indiana/S").exists());
    }
};

// No windows are used, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(TestManifests)
#include "tst_manifests.moc"
