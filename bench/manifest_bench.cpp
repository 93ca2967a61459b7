/*
 * Times a press of Start in the installer window for one package against cp and sync of the same
 * files. The package's manifest supplies the file list for both sides: indianaCopies turns it into
 * host paths, makeSource fills the source folder from them, and copyWithCp repeats the copies. The
 * installer side works through shared state, namely GLOBAL, the drive table and the message box
 * responder, so benchManifestRun sets these up before the rounds and resets them afterwards.
 */
#include "bench/bench.h"

#include "app/global.h"
#include "installer/formcopy.h"
#include "installer/manifests.h"
#include "platform/drives.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int rounds = 15;
const QString PackageName = "Indiana";
const QString SourceFolder = "\\packages\\Indiana";

// One copy of the manifest, as host paths relative to the source and to the FS98 folder.
struct Copy {
    QString source;
    QString destination;
};

// Skips the root and the separator after it: with root "D:", "D:\texture\aair.r8" becomes
// "texture/aair.r8".
QString hostRelative(QString dosPath, const QString &root) {
    dosPath.replace('\\', '/');
    return dosPath.mid(root.size() + 1);
}

std::vector<Copy> indianaCopies() {
    // Bare drive letters stand in for the real folders, so that hostRelative can strip them and
    // leave relative paths. The other values must match those that openInstaller and
    // cmdStart_Click use, or the two sides would copy to different folders.
    const manifests::Values values{"C:",        "D:",       PackageName, "\\" + PackageName,
                                   "\\TEXTURE", "\\SCENERY"};
    std::vector<Copy> copies;
    // The result of find is used without a null check, so PackageName must match a name in the
    // table exactly, capitals included. Folder and state entries are dropped, and the copies keep
    // their manifest order.
    for (const manifests::Entry &entry : *manifests::find(PackageName))
        if (const auto *copy = std::get_if<manifests::CopyFile>(&entry))
            copies.push_back({hostRelative(manifests::join(copy->source, values), "D:"),
                              hostRelative(manifests::join(copy->destination, values), "C:")});
    return copies;
}

// Scenery files of about 4 MB, textures of about 64 KB to 800 KB, a small description:
// about 60 MB in all. Returns the total bytes.
qint64 makeSource(const QString &folder, const std::vector<Copy> &copies) {
    QRandomGenerator generator(98);
    qint64 total = 0;
    int index = 0;
    for (const Copy &copy : copies) {
        // The description keeps this size. The others vary with their place in the list: index 1,
        // a texture, gets 64 + 53 = 117 KiB, and index 70, a .bgl file, gets 3584 + 6790 % 1024 =
        // 4230 KiB.
        qint64 size = 1024;
        if (copy.source.endsWith(".bgl", Qt::CaseInsensitive))
            size = (3584 + index * 97 % 1024) * 1024;
        else if (!copy.source.endsWith(".diz"))
            size = (64 + index * 53 % 704) * 1024;
        ++index;
        QByteArray bytes(size, Qt::Uninitialized);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        const QString path = folder + "/" + copy.source;
        // One texture is read from a subfolder of the source, so the parent folder is made for
        // each file.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
        total += bytes.size();
    }
    return total;
}

void makeFs98(const QString &folder) {
    // Start checks the destination and its texture folder before it copies, so these must exist
    // beforehand.
    for (const char *sub : {"aircraft", "pilots", "scenery", "texture"})
        QDir().mkpath(folder + "/" + sub);
}

// The installer window opened as a hand-over opens it, with the destination chosen.
FormCopy &openInstaller(const QString &destination) {
    // Clears what the previous round left, above all MenuCategory, which the end-of-run check
    // relies on.
    GLOBAL = Global{};
    GLOBAL.TextureDir = "\\TEXTURE";
    GLOBAL.SceneryDir = "\\SCENERY";
    GLOBAL.PackageName = PackageName;
    GLOBAL.SourceDir = "D:" + SourceFolder;
    FormCopy &window = form<FormCopy>();
    window.Show();
    // Set after Show because Dir1_Change writes the same field when the directory list reports a
    // change.
    GLOBAL.DestDir = destination;
    return window;
}

bool copyWithCp(const QString &source, const QString &fs98, const std::vector<Copy> &copies) {
    const QString package = fs98 + "/" + PackageName;
    if (!QDir().mkdir(package) || !QDir().mkdir(package + "/TEXTURE") ||
        !QDir().mkdir(package + "/SCENERY"))
        return false;
    // One cp for each receiving folder, in manifest order, then sync of the copies.
    QStringList copied;
    QString folder;
    QStringList batch;
    // Copies the files gathered so far into the current folder. An empty batch counts as success,
    // which covers the first pass of the loop, when no folder is known yet.
    auto flush = [&] {
        if (batch.isEmpty())
            return true;
        const bool done = runProgram("cp", batch + QStringList{folder});
        batch.clear();
        return done;
    };
    for (const Copy &copy : copies) {
        const QString target = QFileInfo(fs98 + "/" + copy.destination).path();
        // A new receiving folder ends the batch. This manifest gives three: the package folder,
        // TEXTURE and SCENERY.
        if (target != folder && !flush())
            return false;
        folder = target;
        batch << source + "/" + copy.source;
        copied << fs98 + "/" + copy.destination;
    }
    // The last batch has no later folder change to send it off, so it is flushed here.
    return flush() && runProgram("sync", copied);
}

} // namespace

bool benchManifestRun() {
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString disc = work.path() + "/disc";
    const QString c = work.path() + "/c";
    const std::vector<Copy> copies = indianaCopies();
    const QString source = disc + "/packages/" + PackageName;
    const qint64 total = makeSource(source, copies);
    if (total == 0 || !QDir().mkpath(c))
        return false;

    drives::DriveTable machine;
    machine.addDrive('C', c);
    machine.addDrive('D', disc);
    machine.setCurrentDrive('D');
    // The copy procedure reaches its drives through this shared table, not through a parameter.
    drives::table() = machine;
    QStringList shown;
    // Answers the boxes in place of a user and keeps their texts for the failure report. Style 68
    // is the question whether to go on when a folder exists; Yes lets the run continue.
    msgbox::setResponder([&shown](const msgbox::Box &box) {
        shown << box.text;
        return box.style == 68 ? msgbox::Yes : msgbox::OK;
    });

    std::printf("manifest run: \"%s\", %d files, %.1f MB, %d rounds, in %s\n",
                qPrintable(PackageName), int(copies.size()), total / 1e6, rounds,
                qPrintable(work.path()));
    std::vector<double> procedureTimes;
    std::vector<double> cpTimes;
    bool ok = true;
    for (int round = 0; round < rounds && ok; ++round) {
        const QString name = QStringLiteral("FS98-%1").arg(round);
        makeFs98(c + "/" + name + "-procedure");
        makeFs98(c + "/" + name + "-cp");
        auto measureProcedure = [&] {
            FormCopy &window = openInstaller("C:\\" + name + "-procedure");
            shown.clear();
            ::sync();
            procedureTimes.push_back(secondsFor(
                [&] {
                    window.cmdStart_Click();
                    // A stopped run leaves the window loaded, and the manifest sets SCENERY in its
                    // last entry, so the two together show that the run reached its end.
                    return !forms::isLoaded<FormCopy>() && GLOBAL.MenuCategory == "SCENERY";
                },
                ok));
            // Done after the clock has stopped, so this clean-up is not part of the measured time.
            forms::flushUnloaded();
            if (!ok)
                std::fprintf(stderr, "copy procedure did not complete: %s\n",
                             qPrintable(shown.join(" | ")));
        };
        auto measureCp = [&] {
            ::sync();
            cpTimes.push_back(
                secondsFor([&] { return copyWithCp(source, c + "/" + name + "-cp", copies); }, ok));
        };
        if (round % 2 == 0) {
            measureProcedure();
            if (ok)
                measureCp();
        } else {
            measureCp();
            if (ok)
                measureProcedure();
        }
        if (ok)
            std::printf("  round %d: copy procedure %.3f s, cp + sync %.3f s\n", round + 1,
                        procedureTimes.back(), cpTimes.back());
        QDir(c + "/" + name + "-procedure").removeRecursively();
        QDir(c + "/" + name + "-cp").removeRecursively();
    }
    // The responder refers to the local list of texts, so it must be removed before this function
    // returns. The resets come before the test of ok so that a failed round also leaves clean
    // shared state.
    msgbox::setResponder({});
    forms::unloadAll();
    forms::flushUnloaded();
    GLOBAL = Global{};
    drives::table() = drives::DriveTable{};
    if (!ok)
        return false;

    // With 15 rounds this is the eighth of the sorted times, so a few slow rounds do not shift it
    // much.
    const double procedure = median(procedureTimes);
    const double cp = median(cpTimes);
    std::printf("manifest run: median copy procedure %.3f s, median cp + sync %.3f s, "
                "ratio %.3f\n",
                procedure, cp, procedure / cp);
    std::printf("manifest run: goal within 1.1 of cp + sync: %s\n",
                procedure / cp <= 1.1 ? "met" : "not met");
    return true;
}
