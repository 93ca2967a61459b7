// Start in the installer window: the destination check, the packages copied onto a real
// file system, the error boxes and the completion.
#include "app/global.h"
#include "app/settings.h"
#include "installer/formcopy.h"
#include "installer/manifests.h"
#include "platform/dirlist.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "support/boxes.h"
#include "support/machine.h"
#include "support/mounts.h"
#include "support/packages.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// Expected on the untitled error-number boxes. The prompts and the completion box are compared
// with "Veltrane ", which has a trailing blank, so the two titles are not interchangeable.
const QString FirstBoxTitle = "Veltrane";
// Follows "Directory " and the folder's path in each prompt, so a test that doesn't know the
// folder can still recognise the prompt by this ending.
const QString ExistsText = " already exists.\n\nDo you wish to continue and copy existing files?";
const QString SelectionText =
    "Selection does not appear to be valid. Required Flight Simulator directories not found."
    "\n\nPlease verify Flight Sim location.\n\n";
const QString NotFoundText = "File not found on CD-ROM.  Please Check CD-ROM, and try again."
                             "\n\nIf you still have problems Tech Support menu.";
const QString FullText = "Drive appears to be full, \n\nPlease Exit the Veltrane and free some "
                         "space and try copying the files again!.";

// Folders (ending in "/") and files below a host folder, relative to it.
QStringList tree(const QString &root) {
    QStringList entries;
    // Hidden entries are included so that a leftover file whose name starts with a dot would show
    // up in the comparisons.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(root).relativeFilePath(it.filePath());
        // The trailing slash is the one mark that tells a folder from a file in the flat list;
        // foldersIn() and filesIn() depend on it.
        entries << (it.fileInfo().isDir() ? relative + "/" : relative);
    }
    // The iterator promises no order, so the list is sorted to be comparable with a literal one.
    // The sort is case-sensitive: "Indiana/" comes before "aircraft/", and expected lists must be
    // written in that order.
    entries.sort();
    return entries;
}

QStringList foldersIn(const QStringList &entries) {
    return entries.filter(QRegularExpression("/$"));
}

QStringList filesIn(const QStringList &entries) {
    QStringList files;
    for (const QString &entry : entries)
        if (!entry.endsWith('/'))
            files << entry;
    return files;
}

} // namespace

// Each row gets its own machine from init(), fills the disc with writeSources(), hands a package
// to the window with open() and presses Start with start(). A BoxScript that exists before the
// start answers the boxes and records them; the test then compares the boxes, the FS98 tree and
// GLOBAL. Tests that expect a stop finish with verifyStopped(), and those that need an earlier
// installation call installOnce() first.
class TestCopyProcedure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        // As the program does: a box given no title carries the application's title.
        msgbox::setDefaultTitle(QString::fromUtf8(settings::ApplicationTitle));
    }

    // Runs before each data row, not once per test function, so no row sees files that another row
    // copied.
    void init() {
        machine_ = std::make_unique<TempMachine>();
        fs98_ = machine_->makeFs98();
    }

    // Tests that expect a stop end with the window still open, so the check comes after the
    // machine is gone: no window may outlive it.
    void cleanup() {
        machine_.reset();
        QVERIFY(!forms::isLoaded<FormCopy>());
    }

    // "folders" is the number of folders added to the FS98 tree, while "files" is the total found
    // there afterwards, since a new FS98 folder holds no files.
    void freshInstall_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("absent");
        // The value GLOBAL.MenuCategory must have after the completion; it is often not the
        // package's own name.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("completion");
        QTest::addColumn<QByteArray>("discName"); // empty: a plain temporary folder

        // Compared with its exact case: the "zvk" rows expect a small "c" in "complete".
        const QString complete = "File Copy Complete!!";
        QTest::newRow("twinmust") << "twinmust" << 5 << 15
                                  << QStringList{"aircraft/twinmust/f82g.air",
                                                 "aircraft/twinmust/texture/f82g.8AF",
                                                 "aircraft/twinmust/model/f82g.mdl"}
                                  << QStringList{"aircraft/twinmust/texture/f82g.9AF"} << "kvlreq"
                                  << complete << QByteArray();
        QTest::newRow("aeronca") << "aeronca" << 5 << 15
                                 << QStringList{"aircraft/aeronca/texture/aeroncal.0AF",
                                                "aircraft/aeronca/aircraft.cfg"}
                                 << QStringList{} << "kvlreq" << complete << QByteArray();
        // The five folders are aircraft/pelca with its texture, model, sound and panel. Of the 17
        // files, 15 land below aircraft and two in the existing pilots folder.
        QTest::newRow("pelca") << "pelca" << 5 << 17
                               << QStringList{"aircraft/pelca/texture/a-7e_dem.8AF",
                                              "aircraft/pelca/model/model.cfg",
                                              "aircraft/pelca/model/a-7e_dem.mdl",
                                              "aircraft/pelca/sound/sound.cfg",
                                              "aircraft/pelca/panel/panel.cfg",
                                              "aircraft/pelca/a-7e_dem.air",
                                              "pilots/corsair1.stn",
                                              "pilots/corsair2.stn"}
                               << QStringList{"aircraft/pelca/texture/a-7e_dem.9AF"} << "pelca"
                               << complete << QByteArray();
        QTest::newRow("sattackr") << "sattackr" << 5 << 15
                                  << QStringList{"aircraft/sattackr/attkfb2.air",
                                                 "aircraft/sattackr/texture/attkfb2.4AF"}
                                  << QStringList{} << "kvlreq" << complete << QByteArray();
        QTest::newRow("howard") << "howard" << 5 << 14
                                << QStringList{"aircraft/howard/texture/howard98.7AF",
                                               "aircraft/howard/howard98.air"}
                                << QStringList{"aircraft/howard/texture/howard98.8AF"} << "kvlreq"
                                << complete << QByteArray();
        QTest::newRow("saber75") << "saber75" << 5 << 15
                                 << QStringList{"aircraft/saber75/model/sablnr.mdl"}
                                 << QStringList{} << "kvlreq" << complete << QByteArray();
        QTest::newRow("devamp") << "devamp" << 5 << 16
                                << QStringList{"aircraft/devamp/texture/vampt11.9AF"}
                                << QStringList{} << "kvlreq" << complete << QByteArray();
        QTest::newRow("javelin") << "javelin" << 5 << 15
                                 << QStringList{"aircraft/javelin/jav.air",
                                                "aircraft/javelin/texture/jav.0AF"}
                                 << QStringList{} << "kvlreq" << complete << QByteArray();
        QTest::newRow("supsaber") << "supsaber" << 5 << 15
                                  << QStringList{"aircraft/supsaber/texture/f-100d.0AF",
                                                 "aircraft/supsaber/f-100d.air"}
                                  << QStringList{} << "kvlreq" << complete << QByteArray();
        // Adds no folder, because its five files go straight into the scenery folder that is
        // already there.
        QTest::newRow("zvk") << "zvk" << 0 << 5
                             << QStringList{"scenery/marshls1.bgl", "scenery/marshls4.bgl",
                                            "scenery/readme.txt"}
                             << QStringList{} << "zvk"
                             << "File Copy complete!!" << QByteArray();
        // TEXTURE in upper case is the package's own sub-folder, texture in lower case the one of
        // FS98. 51 files go below wvirgina and four into the latter, which makes 55. The mixed
        // spellings matter, as the host's file names are case-sensitive.
        QTest::newRow("wvirgina")
            << "wvirgina" << 3 << 55
            << QStringList{"wvirgina/readnow.txt",        "wvirgina/SCENERY/wv0.BGL",
                           "wvirgina/SCENERY/Wvx_02.bgl", "wvirgina/TEXTURE/lotfull.r8",
                           "wvirgina/TEXTURE/Lear60R.r8", "wvirgina/TEXTURE/Do328v5u.8af",
                           "texture/Seedd0.R8",           "texture/seedd5.r8"}
            << QStringList{} << "SCENERY" << complete << QByteArray();
        // All 77 files stay below the package's own folder; the three new folders are Indiana,
        // TEXTURE and SCENERY.
        QTest::newRow("Indiana") << "Indiana" << 3 << 77
                                 << QStringList{"Indiana/File_id.diz",
                                                "Indiana/TEXTURE/aair.r8",
                                                "Indiana/TEXTURE/Pan_dist.oav",
                                                "Indiana/TEXTURE/VODWIL.PAT",
                                                "Indiana/SCENERY/In_3.bgl",
                                                "Indiana/SCENERY/IN_xc_01.bgl"}
                                 << QStringList{} << "SCENERY" << complete << QByteArray();
        // From a disc folder whose path is not UTF-8: the folder itself or one above it is
        // named in Latin-1.
        QTest::newRow("pelca, disc named in Latin-1")
            << "pelca" << 5 << 17
            << QStringList{"aircraft/pelca/texture/a-7e_dem.0AF", "pilots/corsair2.stn"}
            << QStringList{} << "pelca" << complete << QByteArray("Sch\xE4tze");
        // Here the disc's own folder has a plain ASCII name and the byte E4 sits in its parent.
        // That byte followed by "t" is not valid UTF-8, so the path survives only if its bytes are
        // kept as they are.
        QTest::newRow("zvk, disc below a folder named in Latin-1")
            << "zvk" << 0 << 5 << QStringList{"scenery/marshls1.bgl", "scenery/readme.txt"}
            << QStringList{} << "zvk"
            << "File Copy complete!!" << QByteArray("Sch\xE4tze/Veltrane98");
    }

    // Every file arrives under its own name with its source's contents.
    void freshInstall() {
        QFETCH(QString, name);
        QFETCH(int, folders);
        QFETCH(int, files);
        QFETCH(QStringList, named);
        QFETCH(QStringList, absent);
        QFETCH(QString, category);
        QFETCH(QString, completion);
        QFETCH(QByteArray, discName);
        if (!discName.isEmpty()) {
            // Reset first, because a plain assignment would build the new machine while the old
            // one still exists.
            machine_.reset();
            machine_ = std::make_unique<TempMachine>(discName);
            // The path from init() belongs to the machine just destroyed, so it has to be fetched
            // again.
            fs98_ = machine_->makeFs98();
        }
        writeSources(*machine_, name, "first");
        setFolderValues();
        // Taken before the start, so that the folders the machine made itself can be subtracted
        // below.
        const QStringList before = tree(fs98_);
        BoxScript boxes;
        QList<int> pointers;
        // Samples the pointer while a box is up; after the run the window is gone and its state
        // during the copy could no longer be seen.
        boxes.onBox(
            [&pointers](const msgbox::Box &) { pointers << form<FormCopy>().MousePointer(); });

        openAndStart(name);

        const QStringList after = tree(fs98_);
        QCOMPARE(foldersIn(after).size() - foldersIn(before).size(), folders);
        QCOMPARE(filesIn(after).size(), files);
        for (const QString &file : named)
            QVERIFY2(QFileInfo::exists(fs98_ + "/" + file), qPrintable(file));
        for (const QString &file : absent)
            QVERIFY2(!QFileInfo::exists(fs98_ + "/" + file), qPrintable(file));
        // Checks every file that arrived and not just the named ones. The contents must start with
        // the edition and end with a backslash and the file's own name, so a file copied under
        // another's name fails, as does one whose name changed case.
        for (const QString &file : filesIn(after)) {
            const QString text = QString::fromUtf8(contents(fs98_ + "/" + file));
            QVERIFY2(text.startsWith("first ") && text.endsWith("\\" + QFileInfo(file).fileName()),
                     qPrintable(file + ": " + text));
        }
        QCOMPARE(GLOBAL.MenuCategory, category);
        // A single box means that no error or prompt came up on the way.
        QCOMPARE(boxes.texts(), QStringList{completion});
        QCOMPARE(boxes.styles(), QList<int>{48});
        QCOMPARE(boxes.titles(), QStringList{"Veltrane "});
        QCOMPARE(pointers, QList<int>{11});
        QVERIFY(!forms::isLoaded<FormCopy>());
        // Completion clears the source, whereas a stop keeps it, as errors() checks.
        QCOMPARE(GLOBAL.SourceDir, QString(""));
        // The copy also leaves the current directory of C: at the destination.
        QCOMPARE(drives::table().CurDir('C'), QString("C:\\FS98"));
    }

    // "folders" holds the path each prompt is expected to name, in the order of the prompts.
    void secondInstallation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("completion");
        // Five folders exist already, so there are five prompts, yet each one names \pelca, even
        // for the sub-folders.
        QTest::newRow("pelca") << "pelca"
                               << QStringList{"\\pelca", "\\pelca", "\\pelca", "\\pelca", "\\pelca"}
                               << "File Copy Complete!!";
        // SCENERY comes before TEXTURE here and after it for "Indiana"; the order of the list is
        // part of the check.
        QTest::newRow("wvirgina") << "wvirgina"
                                  << QStringList{"\\wvirgina", "\\wvirgina\\SCENERY",
                                                 "\\wvirgina\\TEXTURE"}
                                  << "File Copy Complete!!";
        QTest::newRow("Indiana") << "Indiana"
                                 << QStringList{"\\Indiana", "\\Indiana\\TEXTURE",
                                                "\\Indiana\\SCENERY"}
                                 << "File Copy Complete!!";
        // This package makes no folder, so installing it again asks nothing and goes straight to
        // the completion.
        QTest::newRow("zvk") << "zvk" << QStringList{} << "File Copy complete!!";
    }

    // Yes to every prompt copies everything again; the hourglass stays up throughout.
    void secondInstallation() {
        QFETCH(QString, name);
        QFETCH(QStringList, folders);
        QFETCH(QString, completion);
        setFolderValues();
        installOnce(name);
        // Overwrites the sources after the first run, so a file's first word tells which run
        // copied it.
        writeSources(*machine_, name, "second");
        GLOBAL.MenuCategory = "";
        BoxScript boxes;
        boxes.answerRest(msgbox::Yes);
        QList<int> pointers;
        boxes.onBox(
            [&pointers](const msgbox::Box &) { pointers << form<FormCopy>().MousePointer(); });

        openAndStart(name);

        // Every folder that exists gives two boxes, the error and then the prompt, and the
        // completion ends the list: "pelca" expects 5 * 2 + 1 = 11 texts.
        QStringList expected;
        for (const QString &folder : folders)
            expected << "error number75Path/File access error."
                     << "Directory " + folder + ExistsText;
        expected << completion;
        QCOMPARE(boxes.texts(), expected);
        // Walks the pairs and leaves out the single completion box at the end. With 11 boxes i
        // takes 0, 2, 4, 6 and 8, and 10 fails the test as 11 < 11 is false; with one box the loop
        // doesn't run.
        for (qsizetype i = 0; i + 1 < boxes.boxes().size(); i += 2) {
            QCOMPARE(boxes.boxes()[i].style, 0);
            QCOMPARE(boxes.boxes()[i].title, FirstBoxTitle);
            QCOMPARE(boxes.boxes()[i + 1].style, 68);
            QCOMPARE(boxes.boxes()[i + 1].title, QString("Veltrane "));
        }
        QVERIFY(std::all_of(pointers.begin(), pointers.end(), [](int p) { return p == 11; }));
        // A file the second run skipped would still start with "first " and fail here.
        for (const QString &file : filesIn(tree(fs98_)))
            QVERIFY2(contents(fs98_ + "/" + file).startsWith("second "), qPrintable(file));
        QVERIFY(!forms::isLoaded<FormCopy>());
    }

    // The row names say which folder the prompt is about, since the prompts of "pelca" all show
    // the same text and only their position tells them apart.
    void noAtPrompt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("prompt");   // the prompt answered No, from 1
        QTest::addColumn<int>("recopied"); // files copied again before it
        QTest::newRow("pelca aircraft folder") << "pelca" << 1 << 0;
        QTest::newRow("pelca texture") << "pelca" << 2 << 0;
        // The first two prompts come before any file. Nine files follow the second one, two more
        // the third and one the fourth, hence 9, 11 and 12; the last five of the 17 come after the
        // fifth prompt.
        QTest::newRow("pelca model") << "pelca" << 3 << 9;
        QTest::newRow("pelca sound") << "pelca" << 4 << 11;
        QTest::newRow("pelca panel") << "pelca" << 5 << 12;
        QTest::newRow("Indiana package folder") << "Indiana" << 1 << 0;
        // One file, File_id.diz, is copied between the first two prompts. Another 69 follow before
        // the third, which gives 70 and leaves seven untouched.
        QTest::newRow("Indiana texture") << "Indiana" << 2 << 1;
        QTest::newRow("Indiana scenery") << "Indiana" << 3 << 70;
        QTest::newRow("wvirgina texture") << "wvirgina" << 3 << 17;
    }

    // No stops at once: nothing further is copied and no group value is written.
    void noAtPrompt() {
        QFETCH(QString, name);
        QFETCH(int, prompt);
        QFETCH(int, recopied);
        setFolderValues();
        installOnce(name);
        writeSources(*machine_, name, "second");
        // The first installation has set the category, so it is emptied here; otherwise the check
        // for an empty value below would fail even if the second run wrote nothing.
        GLOBAL.MenuCategory = "";
        BoxScript boxes;
        // Each accepted prompt uses two answers, OK for the error box and Yes for the question.
        // For prompt 3 the script is OK, Yes, OK, Yes, OK, No.
        for (int i = 1; i < prompt; ++i)
            boxes.answer({msgbox::OK, msgbox::Yes});
        boxes.answer({msgbox::OK, msgbox::No});

        openAndStart(name);

        // Two boxes per prompt and nothing after the No: prompt 3 gives six boxes, without a
        // completion or a further error.
        QCOMPARE(boxes.boxes().size(), 2 * prompt);
        QVERIFY(boxes.texts().last().endsWith(ExistsText));
        // Counts the files the second run replaced; startsWith() adds 1 or 0. The rest still hold
        // their "first" contents.
        int second = 0;
        for (const QString &file : filesIn(tree(fs98_)))
            second += contents(fs98_ + "/" + file).startsWith("second ");
        QCOMPARE(second, recopied);
        QCOMPARE(GLOBAL.MenuCategory, QString(""));
        verifyStopped();
    }

    // "prompts" counts the questions in a first installation, and "inPackageFolder" the entries
    // expected directly in the package's folder, where 0 turns that check off.
    void emptyFolderValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("inPackageFolder");
        QTest::newRow("pelca") << "pelca" << 0 << 0;
        // With empty values the package folder and both sub-folders are one path. It is made once
        // and then found to exist twice, hence two prompts on a fresh machine.
        QTest::newRow("wvirgina") << "wvirgina" << 2 << 51;
        QTest::newRow("Indiana") << "Indiana" << 2 << 77;
    }

    // Without the folder values any existing destination passes, and the scenery packages'
    // own sub-folders are their package folder.
    void emptyFolderValues() {
        QFETCH(QString, name);
        QFETCH(int, prompts);
        QFETCH(int, inPackageFolder);
        // "wvirgina" copies its last four into the FS98 texture folder; the others need none.
        if (name != "wvirgina")
            QDir(fs98_ + "/texture").removeRecursively();
        // setFolderValues() is left out here, so the test needs GLOBAL to start with both folder
        // values empty, whatever earlier tests put there.
        writeSources(*machine_, name, "first");
        BoxScript boxes;
        boxes.answerRest(msgbox::Yes);

        openAndStart(name);

        QStringList expected;
        // Each repeated attempt names the package folder itself, so the pairs are identical.
        // "wvirgina" gives two pairs and the completion, five boxes in all.
        for (int i = 0; i < prompts; ++i)
            expected << "error number75Path/File access error."
                     << "Directory \\" + name + ExistsText;
        expected << "File Copy Complete!!";
        QCOMPARE(boxes.texts(), expected);
        if (inPackageFolder > 0) {
            // The count covers files and folders alike; together with the check that there are no
            // folders it proves that the files lie flat. For "wvirgina" that is 51, as its other
            // four go to the FS98 texture folder.
            const QStringList package = tree(fs98_ + "/" + name);
            QCOMPARE(package.size(), inPackageFolder);
            QVERIFY(foldersIn(package).isEmpty());
        }
        QVERIFY(!forms::isLoaded<FormCopy>());
    }

    // "condition" is a key that errors() turns into a change of the machine or of the paths; a new
    // key needs a branch there. "made" is the whole sorted tree after the stop, not just what the
    // copy added.
    void errors_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("made"); // below the FS98 folder, after the stop

        const QString pathNotFound = "error number76Path not found.";
        const QStringList selection{pathNotFound, SelectionText};
        const QStringList selectionTitles{FirstBoxTitle, "Selection Error!!"};
        const QStringList notFound{pathNotFound, NotFoundText};
        const QStringList notFoundTitles{FirstBoxTitle, "File not found Error!!"};
        // The folders of an untouched FS98 folder. Rows that expect this list claim that the copy
        // made nothing before it stopped.
        const QStringList fs98{"aircraft/", "pilots/", "scenery/", "texture/"};
        const QStringList pelcaTextures{"aircraft/pelca/", "aircraft/pelca/texture/"};

        QTest::newRow("empty destination") << "empty destination"
                                           << "pelca" << selection << selectionTitles << fs98;
        // The destination check refuses this before anything is made, so the list is the usual one
        // without texture/.
        QTest::newRow("no TEXTURE folder") << "no texture folder"
                                           << "pelca" << selection << selectionTitles
                                           << QStringList{"aircraft/", "pilots/", "scenery/"};
        // Gets past the destination check, which doesn't look for this folder, and fails when the
        // package's folder is to be made below it.
        QTest::newRow("no aircraft folder") << "no aircraft folder"
                                            << "pelca" << notFound << notFoundTitles
                                            << QStringList{"pilots/", "scenery/", "texture/"};
        // The three textures before the missing one are copied and stay. A missing file gives just
        // the error box, while a missing folder adds a second box with advice.
        QTest::newRow("source file missing")
            << "source file missing"
            << "pelca" << QStringList{"error number53File not found."} << QStringList{FirstBoxTitle}
            << QStringList{"aircraft/",
                           "aircraft/pelca/",
                           "aircraft/pelca/texture/",
                           "aircraft/pelca/texture/a-7e_dem.0AF",
                           "aircraft/pelca/texture/a-7e_dem.1AF",
                           "aircraft/pelca/texture/a-7e_dem.2AF",
                           "pilots/",
                           "scenery/",
                           "texture/"};
        // The destination folders are made before the first source is read, so they remain, empty
        // of files.
        QTest::newRow("source folder missing, aircraft")
            << "source folder missing"
            << "pelca" << notFound << notFoundTitles
            << QStringList{"aircraft/", "aircraft/pelca/", "aircraft/pelca/texture/",
                           "pilots/",   "scenery/",        "texture/"};
        // No folders are made for this package, so the same failure leaves the tree unchanged.
        QTest::newRow("source folder missing, scenery")
            << "source folder missing"
            << "zvk" << notFound << notFoundTitles << fs98;
        // File_id.diz is copied and TEXTURE made before the copy looks into the disc's texture
        // folder. That folder is gone, so the error is "Path not found" and the file of the same
        // name above it is not used.
        QTest::newRow("aair.r8 only in the source folder")
            << "aair.r8 in root"
            << "Indiana" << notFound << notFoundTitles
            << QStringList{"Indiana/",         "Indiana/File_id.diz",
                           "Indiana/TEXTURE/", "aircraft/",
                           "pilots/",          "scenery/",
                           "texture/"};
    }

    // Each stop leaves the window open and enabled with the default pointer, and keeps
    // whatever was made before it.
    void errors() {
        QFETCH(QString, condition);
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, made);
        // Written before the conditions are applied, as some of them remove or move these very
        // files.
        writeSources(*machine_, name, "first");
        setFolderValues();
        GLOBAL.MenuCategory = "";
        QString destination = "C:\\FS98";
        QString source = "D:" + sourceFolder(name);
        if (condition == "empty destination")
            destination = "";
        else if (condition == "no texture folder")
            QDir(fs98_ + "/texture").removeRecursively();
        else if (condition == "no aircraft folder")
            QDir(fs98_ + "/aircraft").removeRecursively();
        else if (condition == "source file missing")
            QFile::remove(hostOf(*machine_, source + "\\a-7e_dem.3AF"));
        else if (condition == "source folder missing")
            source = "D:\\demos\\gone";
        else if (condition == "aair.r8 in root")
            moveOutOfTextureFolder(hostOf(*machine_, source));
        // Without scripted answers: the boxes expected here report an error and ask no question.
        BoxScript boxes;

        open(name, source);
        GLOBAL.DestDir = destination;
        start();

        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(boxes.titles(), titles);
        QCOMPARE(boxes.styles().first(), 0);
        QCOMPARE(tree(fs98_), made);
        // A path built on an empty destination could begin at the root of the drive, outside
        // fs98_, so the whole of C: is compared.
        if (condition == "empty destination")
            QCOMPARE(tree(machine_->c()), QStringList({"FS98/", "FS98/aircraft/", "FS98/pilots/",
                                                       "FS98/scenery/", "FS98/texture/"}));
        QCOMPARE(GLOBAL.MenuCategory, QString(""));
        // The source survives a stop, unlike a completion, so the window can be started again with
        // the same package.
        QCOMPARE(GLOBAL.SourceDir, source);
        verifyStopped();
    }

    // A full disk stops the copy; the file it would have replaced stays as it was, and no
    // partial file is left behind.
    void diskFull() {
        if (!privateMounts())
            QSKIP(NoPrivateMounts);
        // The folder is emptied away, the small disk mounted at the same path, and the FS98
        // folders made again on it. fs98_ stays valid because the path doesn't change.
        QDir(fs98_).removeRecursively();
        SmallDisk disk(fs98_, "size=256k");
        QVERIFY(disk.mounted());
        machine_->makeFs98();
        // Has to run while the sources are still small, so that all five files fit on the disk and
        // there are earlier copies to protect.
        installOnce("zvk");
        // One source of 1 MiB cannot fit on a disk of 256 KiB, so the copy must fail at the second
        // file and not at a point that depends on the file system's overhead.
        writeSources(*machine_, "zvk", "second", "\\marshls2.bgl", 1024 * 1024);
        GLOBAL.MenuCategory = "";
        BoxScript boxes;

        openAndStart("zvk");

        QCOMPARE(boxes.texts(), QStringList({"error number61Disk full.", FullText}));
        QCOMPARE(boxes.styles(), QList<int>({0, 0}));
        QCOMPARE(boxes.titles(), QStringList({FirstBoxTitle, "Drive Full!! "}));
        // Lists hidden entries too, so a partial file under any other name would make the list
        // longer than these five.
        QCOMPARE(QDir(fs98_ + "/scenery")
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"marshls1.bgl", "marshls2.bgl", "marshls3.bgl", "marshls4.bgl",
                              "readme.txt"}));
        // The first file was replaced before the stop, the second failed and kept its old
        // contents, and the third was never reached.
        QVERIFY(contents(fs98_ + "/scenery/marshls1.bgl").startsWith("second "));
        QVERIFY(contents(fs98_ + "/scenery/marshls2.bgl").startsWith("first "));
        QVERIFY(contents(fs98_ + "/scenery/marshls3.bgl").startsWith("first "));
        QCOMPARE(GLOBAL.MenuCategory, QString(""));
        verifyStopped();
        // The local disk is destroyed when this function returns, before cleanup() runs, so the
        // window is unloaded while its destination is still mounted.
        forms::unload<FormCopy>();
    }

    // A copy whose source is gone leaves the earlier copy of that file alone.
    void failedCopyKeepsEarlierFile() {
        installOnce("zvk");
        writeSources(*machine_, "zvk", "second");
        // Removed after the new sources are written, so the first two files are copied again and
        // the third is the one that fails.
        QFile::remove(hostOf(*machine_, "D:\\demos\\zvk\\marshls3.bgl"));
        BoxScript boxes;

        openAndStart("zvk");

        QCOMPARE(boxes.texts(), QStringList({"error number53File not found."}));
        QVERIFY(contents(fs98_ + "/scenery/marshls2.bgl").startsWith("second "));
        QVERIFY(contents(fs98_ + "/scenery/marshls3.bgl").startsWith("first "));
        // Still the five files of the first installation: the failed copy neither removed one nor
        // left an extra one.
        QCOMPARE(tree(fs98_ + "/scenery").size(), 5);
        verifyStopped();
    }

    // "texts" ends with the refusal in each row; what comes before it shows how far the copy got
    // without writing.
    void unwritableDestination_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("installedBefore");
        QTest::addColumn<QStringList>("texts");

        const QString denied = "error number70Permission denied.";
        const QString exists = "error number75Path/File access error.";
        QTest::newRow("pelca onto a read-only disk")
            << "pelca"
            << "read-only disk" << false << QStringList{denied};
        QTest::newRow("zvk onto a read-only disk")
            << "zvk"
            << "read-only disk" << false << QStringList{denied};
        // Existing folders need no write, so both are prompted for and accepted. The first file to
        // be copied over its earlier version is then refused.
        QTest::newRow("pelca again onto a read-only disk, Yes")
            << "pelca"
            << "read-only disk" << true
            << QStringList{exists, "Directory \\pelca" + ExistsText, exists,
                           "Directory \\pelca" + ExistsText, denied};
        // Only this row works without a mounted disk, so it still runs where private mounts are
        // not available.
        QTest::newRow("pelca into an aircraft folder the user may not write")
            << "pelca"
            << "no write permission" << false << QStringList{denied};
    }

    // A destination that can't be written stops at the first operation that writes, with the
    // window left open and nothing said to be complete; what was there stays.
    void unwritableDestination() {
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(bool, installedBefore);
        QFETCH(QStringList, texts);
        setFolderValues();
        // Stays empty in the permission row. The branches below test it to choose between making
        // the disk read-only and changing permissions.
        std::optional<SmallDisk> disk;
        if (how == "read-only disk") {
            if (!privateMounts())
                QSKIP(NoPrivateMounts);
            QDir(fs98_).removeRecursively();
            disk.emplace(fs98_, "size=256k");
            QVERIFY(disk->mounted());
            machine_->makeFs98();
        }
        // Has to come before the destination is locked, since the installation writes to it.
        if (installedBefore)
            installOnce(name);
        // Holds whatever the earlier installation left, or just the FS98 folders, and must be
        // found unchanged after the refusal.
        const QStringList before = tree(fs98_);
        // A read-only mount refuses writes for root as well. In the other case the owner keeps
        // read and search permission, so the folder can be listed and entered, and only making
        // something in it fails.
        if (disk)
            QVERIFY(disk->makeReadOnly());
        else
            QFile::setPermissions(fs98_ + "/aircraft", QFile::ReadOwner | QFile::ExeOwner);
        writeSources(*machine_, name, "second");
        GLOBAL.MenuCategory = "";
        BoxScript boxes;
        boxes.answerRest(msgbox::Yes);
        QList<int> pointers;
        boxes.onBox(
            [&pointers](const msgbox::Box &) { pointers << form<FormCopy>().MousePointer(); });

        {
            // Root's capabilities would override the folder's permissions, so they are dropped,
            // but only for the copy: they return at the closing brace, before the results are read
            // and the permissions restored.
            std::optional<Unprivileged> user;
            if (!disk)
                user.emplace();
            openAndStart(name);
        }

        QCOMPARE(boxes.texts(), texts);
        // One sample for each expected box, all with the busy pointer. The five-box row needs five
        // times 11.
        QCOMPARE(pointers, QList<int>(texts.size(), 11));
        QCOMPARE(tree(fs98_), before);
        // Only the row with an earlier installation has files here; for the others the loop is
        // empty and the tree comparison does the work.
        for (const QString &file : filesIn(before))
            QVERIFY2(contents(fs98_ + "/" + file).startsWith("first "), qPrintable(file));
        QCOMPARE(GLOBAL.MenuCategory, QString(""));
        verifyStopped();
        // As in diskFull(), the window has to go before the local disk does.
        forms::unload<FormCopy>();
        // Gives the owner write permission again, so the machine's teardown doesn't meet a locked
        // folder.
        if (!disk)
            QFile::setPermissions(fs98_ + "/aircraft",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // "category" is the value before the start, and it must come through unchanged. The last two
    // rows use values that are not empty, to show that it is not cleared either.
    void caseVariants_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::newRow("Pelca") << "Pelca"
                               << "";
        QTest::newRow("PELCA") << "PELCA"
                               << "";
        QTest::newRow("indiana") << "indiana"
                                 << "";
        QTest::newRow("ZVK") << "ZVK"
                             << "";
        QTest::newRow("Pelca after the essential tools") << "Pelca"
                                                         << "SCENEUTE";
        QTest::newRow("Pelca after the utilities") << "Pelca"
                                                   << "NAVTOOLS";
    }

    // A name without a row copies nothing, shows no box and closes the window.
    void caseVariants() {
        QFETCH(QString, name);
        QFETCH(QString, category);
        setFolderValues();
        GLOBAL.MenuCategory = category;
        BoxScript boxes;

        // The source is a folder for which no files were written. As the name matches no package
        // exactly, "Pelca" not being "pelca", nothing is read from it.
        open(name, "D:\\demos\\pelca");
        GLOBAL.DestDir = "C:\\FS98";
        start();

        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(tree(fs98_), QStringList({"aircraft/", "pilots/", "scenery/", "texture/"}));
        QCOMPARE(GLOBAL.MenuCategory, category);
        // The stage reached shows that the run began, even though nothing was copied; without this
        // check a start that did nothing at all would look much the same.
        QCOMPARE(GLOBAL.CopyStage, QString("Dir"));
        // Source and window end as they do after a completed copy, only without a box.
        QCOMPARE(GLOBAL.SourceDir, QString(""));
        QVERIFY(!forms::isLoaded<FormCopy>());
    }

    // The root of a drive, chosen in the directory list, gives doubled separators.
    void rootDestination() {
        // The four folders are made at the top of C:, beside FS98, so that the root itself passes
        // as a destination.
        for (const char *folder : {"aircraft", "pilots", "scenery", "texture"})
            TempMachine::makeFolder(machine_->c() + "/" + folder);
        writeSources(*machine_, "pelca", "first");
        setFolderValues();
        BoxScript boxes;

        open("pelca", "D:\\demos\\pelca");
        FormCopy &window = form<FormCopy>();
        // Goes through the list and not straight to GLOBAL.DestDir as the other tests do, because
        // the list's own form of the path is what is being tested: the root ends in a backslash,
        // so joining \aircraft to it gives C:\\aircraft.
        QVERIFY(!window.Dir1->setPath("C:\\"));
        QCOMPARE(GLOBAL.DestDir, QString("C:\\"));
        start();

        QCOMPARE(boxes.texts(), QStringList({"File Copy Complete!!"}));
        QVERIFY(QFileInfo::exists(machine_->c() + "/aircraft/pelca/texture/a-7e_dem.0AF"));
        QVERIFY(QFileInfo::exists(machine_->c() + "/pilots/corsair2.stn"));
        // 15 and not 17, since the package's two other files go to the pilots folder.
        QCOMPARE(filesIn(tree(machine_->c() + "/aircraft")).size(), 15);
    }

    // The counts agree with those of freshInstall_data(), so a change to a package's files has to
    // be made in both tables.
    void sampleDisc_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("files");
        QTest::newRow("pelca") << "pelca"
                               << "\\demos\\pelca" << 17;
        QTest::newRow("zvk") << "zvk"
                             << "\\demos\\zvk" << 5;
        // These six packages share the same layout and the same count of 15 files.
        for (const char *aircraft :
             {"twinmust", "aeronca", "sattackr", "saber75", "javelin", "supsaber"})
            QTest::newRow(aircraft) << aircraft << QString("\\PACKAGES\\") + aircraft << 15;
        QTest::newRow("howard") << "howard"
                                << "\\PACKAGES\\howard" << 14;
        QTest::newRow("devamp") << "devamp"
                                << "\\PACKAGES\\devamp" << 16;
        QTest::newRow("wvirgina") << "wvirgina"
                                  << "\\PACKAGES\\wvirgina" << 55;
        QTest::newRow("Indiana") << "Indiana"
                                 << "\\PACKAGES\\Indiana" << 77;
    }

    // The sample disc holds every file that each manifest reads.
    void sampleDisc() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(int, files);
        // The disc is built in the first row and reused by the later ones, as running the script
        // for each package would be slow. If the variable isn't set the pointer stays null, and
        // every row skips.
        if (!sampleDisc_) {
            const QString sourceTree = qEnvironmentVariable("VELTRANE_SOURCE_DIR");
            if (sourceTree.isEmpty())
                QSKIP("VELTRANE_SOURCE_DIR is not set");
            sampleDisc_ = std::make_unique<QTemporaryDir>();
            QProcess maker;
            // Program and arguments are passed separately, so a path with blanks reaches the
            // script as one argument.
            maker.start("bash", {sourceTree + "/tools/make-sample-disc.sh", sampleDisc_->path()});
            // Waits at most a minute; the result is also false if bash could not be started.
            QVERIFY(maker.waitForFinished(60000));
            QCOMPARE(maker.exitCode(), 0);
        }
        // The sample disc in a drive of its own, beside the test's disc.
        drives::table().addDrive('E', sampleDisc_->path() + "/disc");
        setFolderValues();
        BoxScript boxes;

        open(name, "E:" + folder);
        GLOBAL.DestDir = "C:\\FS98";
        start();

        // A missing source would add an error box or replace the completion, so one box with this
        // beginning means that every read succeeded. The beginning fits both spellings of the
        // completion text.
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.texts().first().startsWith("File Copy "));
        QCOMPARE(filesIn(tree(fs98_)).size(), files);
    }

    // The window as the completion leaves it: the destination shown, the source cleared.
    void cleanupOrder() {
        writeSources(*machine_, "zvk", "first");
        BoxScript boxes;
        QString text1, text2;
        open("zvk", "D:\\demos\\zvk");
        GLOBAL.DestDir = "C:\\FS98";
        // Kept as a pointer because form<FormCopy>() is not to be asked for the window again once
        // it is unloaded; the object itself is read until flushUnloaded().
        FormCopy *window = &form<FormCopy>();
        QCOMPARE(window->Text1->text(), QString(""));
        // Records both fields while the completion box is up, to prove that they change after the
        // box is answered and not before.
        boxes.onBox([&](const msgbox::Box &) {
            text1 = window->Text1->text();
            text2 = window->Text2->text();
        });
        // Calls the handler directly. It returns once the copy, the box and the unloading are
        // done.
        window->cmdStart_Click();
        QCOMPARE(text1, QString(""));
        QCOMPARE(text2, QString("D:\\demos\\zvk"));
        QVERIFY(!forms::isLoaded<FormCopy>());
        // Read from the unloaded window: the destination has appeared and the source is gone, the
        // reverse of what the box callback saw.
        QCOMPARE(window->Text1->text(), QString("C:\\FS98"));
        QCOMPARE(window->Text2->text(), QString(""));
        QCOMPARE(window->MousePointer(), 0);
        // Must stay last, as the window pointer may not be used after this.
        forms::flushUnloaded();
    }

private:
    // Takes the host path of the package's source folder. The file has to be moved before the
    // folder is removed, or it would be deleted with it.
    static void moveOutOfTextureFolder(const QString &source) {
        QVERIFY(QFile::rename(source + "/texture/aair.r8", source + "/aair.r8"));
        QVERIFY(QDir(source + "/texture").removeRecursively());
    }

    // The leading backslash is part of the value, since it is appended to another path: \wvirgina
    // and \SCENERY give \wvirgina\SCENERY. Call this before the start; with empty values the copy
    // behaves as in emptyFolderValues().
    void setFolderValues() {
        GLOBAL.TextureDir = "\\TEXTURE";
        GLOBAL.SceneryDir = "\\SCENERY";
    }

    // The hand-over: the record, then the window shown.
    void open(const QString &name, const QString &source) {
        // Both values are in place before Show(), so the window finds them when it opens.
        GLOBAL.PackageName = name;
        GLOBAL.SourceDir = source;
        form<FormCopy>().Show();
    }

    // Finds the button by its object name; if that name changes, findChild() returns null and the
    // call crashes. click() returns after the whole copy, boxes included, so a test can check its
    // results on the next line.
    void start() { form<FormCopy>().findChild<QPushButton *>("cmdStart")->click(); }

    void openAndStart(const QString &name) {
        open(name, "D:" + sourceFolder(name));
        // Set after the window is shown and directly in the record, without choosing a folder in
        // the list.
        GLOBAL.DestDir = "C:\\FS98";
        start();
    }

    // A first installation of the package from "first" sources, run to completion.
    void installOnce(const QString &name) {
        writeSources(*machine_, name, "first");
        // A script of its own, gone when this function returns, so the caller's script doesn't
        // contain this run's completion box. Callers must create theirs afterwards.
        BoxScript boxes;
        openAndStart(name);
        QVERIFY(!forms::isLoaded<FormCopy>());
        QCOMPARE(boxes.boxes().size(), 1);
        // Disposes of the closed window, so the next open() doesn't meet the one left over from
        // this run.
        forms::flushUnloaded();
    }

    // The common state after a stop: the window can be used again and still shows its source. A
    // failed QVERIFY or QCOMPARE returns from this helper only, so the caller's remaining lines
    // still run, though the test is marked as failed.
    void verifyStopped() {
        QVERIFY(forms::isLoaded<FormCopy>());
        FormCopy &window = form<FormCopy>();
        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QCOMPARE(window.MousePointer(), 0);
        QCOMPARE(window.Text2->text(), GLOBAL.SourceDir);
    }

    // Owns the temporary drives and is replaced for every row; host paths taken from it are
    // invalid after a reset.
    std::unique_ptr<TempMachine> machine_;
    // Host path of the FS98 folder on the current machine. Whoever replaces machine_ must set this
    // again.
    QString fs98_;
    std::unique_ptr<QTemporaryDir> sampleDisc_; // made once, read by every row
};

// Supplies main() with an application object. The include below is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCopyProcedure)
#include "tst_copyprocedure.moc"
