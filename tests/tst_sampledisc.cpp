// The sample disc maker: package folders, installer stand-ins and the FS98 folder.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that can't be opened gives the same empty result as an empty file. In everyFileDiffers
// two such files would count as duplicates and fail the test.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists one level only, so files in sub-folders are not counted.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The tests share one output folder, filled once at the start. They depend on its contents, so a
// test that alters the disc has to come after those that read it or put it back.
class SampleDisc : public QObject {
    Q_OBJECT

    QTemporaryDir out_;
    QString disc() const { return out_.path() + "/disc"; }

    // The exit status is checked as well as the code, because the code means nothing after a
    // crash. A bash that can't start, or a run longer than 60 seconds, also gives false.
    bool make() {
        const QString script =
            qEnvironmentVariable("VELTRANE_SOURCE_DIR") + "/tools/make-sample-disc.sh";
        QProcess maker;
        maker.start("bash", {script, out_.path()});
        return maker.waitForFinished(60000) && maker.exitStatus() == QProcess::NormalExit &&
               maker.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        // make() builds the script's path from this variable, so it is checked first. A failure
        // here keeps the other tests from running.
        QVERIFY(!qEnvironmentVariableIsEmpty("VELTRANE_SOURCE_DIR"));
        QVERIFY(out_.isValid());
        QVERIFY(make());
    }

    void packageFolders_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("oneFile");
        QTest::newRow("pelca") << "demos/pelca" << 17 << "a-7e_dem.8AF";
        QTest::newRow("zvk") << "demos/zvk" << 5 << "readme.txt";
        QTest::newRow("twinmust") << "PACKAGES/twinmust" << 15 << "f82g.air";
        QTest::newRow("aeronca") << "PACKAGES/aeronca" << 15 << "aeroncal.mdl";
        QTest::newRow("sattackr") << "PACKAGES/sattackr" << 15 << "attkfb2.0AF";
        // Eight textures give 14 files here and ten give 16 for devamp, so six files in each are
        // not textures.
        QTest::newRow("howard, eight textures") << "PACKAGES/howard" << 14 << "howard98.7AF";
        QTest::newRow("saber75") << "PACKAGES/saber75" << 15 << "sablnr.air";
        QTest::newRow("devamp, ten textures") << "PACKAGES/devamp" << 16 << "vampt11.9AF";
        QTest::newRow("javelin") << "PACKAGES/javelin" << 15 << "jav.mdl";
        QTest::newRow("supsaber") << "PACKAGES/supsaber" << 15 << "f-100d.8AF";
        QTest::newRow("wvirgina") << "PACKAGES/wvirgina" << 55 << "Wvx_02.bgl";
        QTest::newRow("Indiana") << "PACKAGES/Indiana" << 76 << "In_3.bgl";
        // Has its own row because the count for Indiana stops at 76 without it; together they make
        // the 77 used in everyFileDiffers.
        QTest::newRow("Indiana texture") << "PACKAGES/Indiana/texture" << 1 << "aair.r8";
    }

    void packageFolders() {
        QFETCH(QString, folder);
        QFETCH(int, files);
        QFETCH(QString, oneFile);
        const QStringList names = filesIn(disc() + "/" + folder);
        QCOMPARE(names.size(), files);
        QVERIFY2(names.contains(oneFile), qPrintable(oneFile)); // exact case
    }

    // Equal contents collapse into one entry of the set, so its size matches the file count only
    // when no two files are alike.
    void everyFileDiffers() {
        QSet<QByteArray> seen;
        int files = 0;
        QDirIterator it(disc(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The installers are left out of the total. The comparison is case sensitive, so a
            // file ending in .exe would be counted.
            if (QFileInfo(path).suffix() == "EXE")
                continue;
            ++files;
            seen.insert(contents(path));
        }
        // The aircraft figure is the sum of the nine aircraft rows in packageFolders_data: 17 + 15
        // + 15 + 15 + 14 + 15 + 16 + 15 + 15 = 137. With the rest, 274 files are expected. A
        // changed count there has to be changed here too.
        const int aircraft = 137, zvk = 5, wvirgina = 55, indiana = 77;
        QCOMPARE(files, aircraft + zvk + wvirgina + indiana);
        QCOMPARE(seen.size(), files);
    }

    void installers_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("converter") << "EVERY_CD/FSCONV98.EXE";
        QTest::newRow("archiver") << "EVERY_CD/WIN32/SETUP.EXE";
        QTest::newRow("Fendara") << "DEMOS/QXD/QXDTRIAL.EXE";
        QTest::newRow("Ombrel") << "DEMOS/OMBREL/QJTRIAL.EXE";
        QTest::newRow("Grivane") << "DEMOS/GRIVANE/GRIVDEM.EXE";
    }

    void installers() {
        QFETCH(QString, path);
        const QFileInfo installer(disc() + "/" + path);
        QVERIFY(installer.isFile());
        QVERIFY(installer.isExecutable());

        // The rows share this log, so it is removed first; the exact comparison below then sees
        // the output of this run alone.
        QFile::remove(out_.path() + "/installers.log");
        QProcess run;
        run.setProcessEnvironment([] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Without DISPLAY an X11 program has no screen to open a window on, and the installer
            // must still finish and return 0.
            env.remove("DISPLAY");
            return env;
        }());
        run.start(installer.filePath(), {});
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(contents(out_.path() + "/installers.log"),
                 installer.fileName().toUtf8() + " ran\n");
    }

    void fs98Folder() {
        const QString fs98 = out_.path() + "/FS98";
        for (const QString folder : {"aircraft", "pilots", "scenery", "texture"})
            QVERIFY2(QFileInfo(fs98 + "/" + folder).isDir(), qPrintable(folder));
        QVERIFY(QFileInfo(fs98 + "/FLTSIM98.EXE").isFile());
        // Unlike the installers on the disc, this file must not have a run bit.
        QVERIFY(!QFileInfo(fs98 + "/FLTSIM98.EXE").isExecutable());
    }

    // Runs last: a second run makes the disc and the FS98 folder afresh.
    void secondRunRefreshes() {
        // Two traces are planted before the second run: an altered file, which must get its first
        // contents back, and an extra aircraft folder, which must be gone.
        const QString file = disc() + "/demos/pelca/panel.cfg";
        const QByteArray original = contents(file);
        QFile changed(file);
        QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        changed.write("changed");
        // Closing writes the buffered text to the file, so the change is on disk before the script
        // runs.
        changed.close();
        QVERIFY(QDir().mkpath(out_.path() + "/FS98/aircraft/pelca"));

        QVERIFY(make());
        QCOMPARE(contents(file), original);
        QVERIFY(!QFileInfo::exists(out_.path() + "/FS98/aircraft/pelca"));
        QCOMPARE(filesIn(disc() + "/demos/pelca").size(), 17);
    }
};

QTEST_GUILESS_MAIN(SampleDisc)
#include "tst_sampledisc.moc"
