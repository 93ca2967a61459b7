/*
 * Carries out one press of Start in the installer window. It first changes into the destination
 * folders to prove they are there, then looks up the package's manifest and runs it, and at the
 * end reports completion and closes the window. Failures from both phases go to one CopyRun, whose
 * answer decides whether the press goes on. GLOBAL.CopyStage tells that handler which phase it is
 * in: "Dir" during the checks, "File" once the manifest's first entry has run.
 */
#include "installer/formcopy.h"

#include "app/global.h"
#include "installer/manifests.h"
#include "platform/drives.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using manifests::After;

// The error handler of one press of Start, with the run's own folder values.
class CopyRun {
public:
    CopyRun(FormCopy &window, QString packageFolder)
        : PackageFolder(std::move(packageFolder)), window_(window) {}

    // Resume comes back only for error 75 answered with Yes. Every other path restores the pointer
    // and stops, and the window stays open for another try.
    After handle(const drives::Error &error) {
        MsgBox("error number" + QString::number(error.number) + error.description + ".", 0);
        switch (error.number) {
        case 61:
            driveFull();
            break;
        case 76:
            pathNotFound();
            break;
        case 75:
            if (alreadyExists())
                return After::Resume;
            break;
        default:
            break;
        }
        window_.setMousePointer(0);
        return After::Stop;
    }

    const QString PackageFolder;
    // Written by the manifest's SetSubDir entries through the reference given to manifests::run,
    // and read when error 75 is reported.
    QString SubDir;

private:
    void driveFull() {
        GLOBAL.MsgText = "Drive appears to be full, ";
        GLOBAL.MsgText += "\n\n";
        GLOBAL.MsgText +=
            "Please Exit the Veltrane and free some space and try copying the files again!.";
        GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 0, "Drive Full!! ");
    }

    void pathNotFound() {
        if (GLOBAL.CopyStage == "Dir") {
            GLOBAL.MsgText = "Selection does not appear to be valid. Required Flight Simulator "
                             "directories not found.";
            GLOBAL.MsgText += "\n\n";
            GLOBAL.MsgText += "Please verify Flight Sim location.";
            GLOBAL.MsgText += "\n\n";
            GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 48, "Selection Error!!");
        }
        if (GLOBAL.CopyStage == "File") {
            GLOBAL.MsgText = "File not found on CD-ROM.  Please Check CD-ROM, and try again.";
            GLOBAL.MsgText += "\n\n";
            GLOBAL.MsgText += "If you still have problems Tech Support menu.";
            GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 48, "File not found Error!!");
        }
    }

    // True when the user chose to go on.
    bool alreadyExists() {
        GLOBAL.MsgText = "Directory " + PackageFolder + SubDir + " already exists.";
        GLOBAL.MsgText += "\n\n";
        GLOBAL.MsgText += "Do you wish to continue and copy existing files?";
        GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 68, "Veltrane ");
        // Spent after one message: until the next SetSubDir entry, a further message names just
        // the package folder.
        SubDir = "";
        return GLOBAL.MsgAnswer == msgbox::Yes;
    }

    FormCopy &window_;
};

// The folder chosen in Dir1, while DestDir still names it.
drives::Chosen chosenDestination() {
    // The host's spelling counts while both globals agree: DestFolder "C:\Fs98" matches DestDir
    // "C:\FS98". Otherwise an empty choice is passed on.
    if (drives::upperCase(GLOBAL.DestFolder) != GLOBAL.DestDir)
        return {};
    return {GLOBAL.DestFolder};
}

// Reads the category that the manifest's closing SetGroup entry has just set, so it has to follow
// the run.
void showCompletion() {
    const QString &category = GLOBAL.MenuCategory;
    if (category == "kvlreq" || category == "SCENERY" || category == "pelca") {
        GLOBAL.MsgText = "File Copy Complete!!";
        GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 48, "Veltrane ");
    } else if (category == "zvk") {
        GLOBAL.MsgText = "File Copy complete!!";
        GLOBAL.MsgAnswer = MsgBox(GLOBAL.MsgText, 48, "Veltrane ");
    }
}

} // namespace

void FormCopy::cmdStart_Click() {
    Text2->setText(GLOBAL.SourceDir);
    // DestDir comes again at the end to leave the texture folder that the second check entered.
    const QString checkPaths[] = {GLOBAL.DestDir, GLOBAL.DestDir + GLOBAL.TextureDir,
                                  GLOBAL.DestDir};
    const drives::Chosen destination = chosenDestination();
    CopyRun run(*this, "\\" + GLOBAL.PackageName);
    setMousePointer(11);
    GLOBAL.CopyStage = "Dir";

    for (const QString &path : checkPaths)
        if (const auto failure = drives::table().ChDir(path, destination))
            if (run.handle(*failure) == After::Stop)
                return;

    if (const manifests::Manifest *manifest = manifests::find(GLOBAL.PackageName)) {
        // Copies, so a later change to the globals can't redirect a run halfway through.
        const manifests::Values values{GLOBAL.DestDir,    GLOBAL.SourceDir,  GLOBAL.PackageName,
                                       run.PackageFolder, GLOBAL.TextureDir, GLOBAL.SceneryDir};
        const auto handle = [&run](const drives::Error &error) { return run.handle(error); };
        if (!manifests::run(*manifest, values, run.SubDir, handle, destination))
            return;
    }

    showCompletion();

    Text1->setText(GLOBAL.DestDir);
    Text2->setText("");
    GLOBAL.SourceDir = "";
    setMousePointer(0);
    EnableMenuForm();
    forms::unload<FormCopy>();
}
