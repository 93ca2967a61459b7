/*
 * Holds the installable packages as data and carries one of them out. Each package is an ordered
 * list of entries whose paths contain placeholders for the run's values; these are filled in as
 * run reaches each entry, so one table built on first use serves any destination. Besides making
 * folders and copying files, entries set GLOBAL.CopyStage, the caller's subfolder text and
 * GLOBAL.MenuCategory. The error handler and the installer window read those values, so the order
 * of the entries matters as much as their content.
 */
#include "installer/manifests.h"

#include "app/global.h"

namespace manifests {
namespace {

using enum Value;

// An aircraft: its folder under "aircraft" with texture, model, sound and panel inside.
struct AircraftRow {
    // Compared with GLOBAL.PackageName, which also names the aircraft's folder on the destination.
    const char *name;
    // Stem of the aircraft's own files, without a backslash: "f82g" gives f82g.mdl, f82g.air and
    // f82g.0AF.
    const char *base;
    // Number of texture files, numbered from 0: 9 means .0AF to .8AF. Ten is the most that a
    // single digit can number.
    int textures;
    // Extra files for the destination's \pilots folder, each written with its leading backslash.
    std::vector<const char *> pilots;
    // Becomes GLOBAL.MenuCategory, so it has to be a category that menuFormNamedBy in the
    // installer window knows.
    const char *group;
};

const std::vector<AircraftRow> &aircraftRows() {
    static const std::vector<AircraftRow> rows{
        {"twinmust", "f82g", 9, {}, "kvlreq"},
        {"aeronca", "aeroncal", 9, {}, "kvlreq"},
        {"pelca", "a-7e_dem", 9, {"\\corsair1.stn", "\\corsair2.stn"}, "pelca"},
        {"sattackr", "attkfb2", 9, {}, "kvlreq"},
        {"howard", "howard98", 8, {}, "kvlreq"},
        {"saber75", "sablnr", 9, {}, "kvlreq"},
        {"devamp", "vampt11", 10, {}, "kvlreq"},
        {"javelin", "jav", 9, {}, "kvlreq"},
        {"supsaber", "f-100d", 9, {}, "kvlreq"},
    };
    return rows;
}

// Puts the same file name after SourceDir and after the folder, so the source is read flat
// whatever the destination's depth. `file` must start with a backslash, because join adds none.
// The folder is taken by value, leaving the caller's path as it was.
CopyFile copyInto(Path folder, const QString &file) {
    Path destination = std::move(folder);
    destination.emplace_back(file);
    return {{SourceDir, file}, destination};
}

// Each MakeFolder stands ahead of the copies into that folder. For "howard", with 8 textures and
// no pilots, the result has 21 entries; "pelca", with 9 textures and 2 pilots, has 24.
Manifest aircraftManifest(const AircraftRow &row) {
    const QString base = "\\" + QString::fromUtf8(row.base);
    const Path aircraft{DestDir, "\\aircraft\\", PackageName};
    // Extends a copy, so `aircraft` stays the bare folder for the later entries.
    const auto inside = [&aircraft](const char *folder) {
        Path path = aircraft;
        path.emplace_back(folder);
        return path;
    };

    // The stage comes first, so that a path error from here on is reported as a missing file and
    // not as a wrong folder selection.
    Manifest m{SetCopyStage{"File"}, MakeFolder{aircraft}, MakeFolder{inside("\\texture")}};
    for (int digit = 0; digit < row.textures; ++digit)
        m.push_back(copyInto(inside("\\texture"), base + "." + QString::number(digit) + "AF"));
    m.push_back(MakeFolder{inside("\\model")});
    m.push_back(copyInto(inside("\\model"), "\\model.cfg"));
    m.push_back(copyInto(inside("\\model"), base + ".mdl"));
    m.push_back(MakeFolder{inside("\\sound")});
    m.push_back(copyInto(inside("\\sound"), "\\sound.cfg"));
    m.push_back(MakeFolder{inside("\\panel")});
    m.push_back(copyInto(inside("\\panel"), "\\panel.cfg"));
    m.push_back(copyInto(aircraft, base + ".air"));
    m.push_back(copyInto(aircraft, "\\aircraft.cfg"));
    // No MakeFolder precedes these copies: they count on a \pilots folder already in the
    // destination.
    for (const char *pilot : row.pilots)
        m.push_back(copyInto({DestDir, "\\pilots"}, pilot));
    // Comes last, so a stopped run leaves the menu category unchanged.
    m.push_back(SetGroup{row.group});
    return m;
}

void copyAll(Manifest &m, const Path &folder, std::initializer_list<const char *> files) {
    for (const char *file : files)
        m.push_back(copyInto(folder, file));
}

// Copies straight into the destination's \scenery folder, with no folder of its own and no
// MakeFolder.
Manifest zvkManifest() {
    Manifest m{SetCopyStage{"File"}};
    copyAll(
        m, {DestDir, "\\scenery"},
        {"\\marshls1.bgl", "\\marshls2.bgl", "\\marshls3.bgl", "\\marshls4.bgl", "\\readme.txt"});
    m.push_back(SetGroup{"zvk"});
    return m;
}

Manifest wvirginaManifest() {
    const Path package{DestDir, PackageFolder};
    const Path scenery{DestDir, PackageFolder, SceneryDir};
    const Path texture{DestDir, PackageFolder, TextureDir};

    Manifest m{SetCopyStage{"File"}, MakeFolder{package}};
    copyAll(m, package, {"\\readnow.txt", "\\wv98afd.doc", "\\wv98afd.txt"});
    // Set before the folder is made, because the question about an existing folder shows this text
    // after the package folder.
    m.push_back(SetSubDir{{SceneryDir}});
    m.push_back(MakeFolder{scenery});
    copyAll(m, scenery,
            {"\\wv0.BGL", "\\wv1.BGL", "\\wv2.BGL", "\\wv3.BGL", "\\wv4.BGL", "\\wv5.BGL",
             "\\wv6.BGL", "\\wvdync1.bgl", "\\wvdynn2.bgl", "\\wvdyns1.bgl", "\\wvdynn1.bgl",
             "\\wvx_01.bgl", "\\Wvx_02.bgl", "\\Wvx_03.bgl"});
    m.push_back(SetSubDir{{TextureDir}});
    m.push_back(MakeFolder{texture});
    copyAll(m, texture, {"\\Airpoly3.r8",  "\\Backwal.r8",   "\\Bahtaxi.r8",   "\\Cess402.r8",
                         "\\Cess402b.r8",  "\\Do328v5u.0af", "\\Do328v5u.1af", "\\Do328v5u.2af",
                         "\\Do328v5u.3af", "\\Do328v5u.4af", "\\Do328v5u.5af", "\\Do328v5u.6af",
                         "\\Do328v5u.7af", "\\Do328v5u.8af", "\\Falltree.tex", "\\Fullot.r8",
                         "\\Garage.r8",    "\\Ixd1.r8",      "\\Ks2.r8",       "\\Ks3.r8",
                         "\\Ks4.r8",       "\\Lear60.r8",    "\\Lear60R.r8",   "\\lotfull.r8",
                         "\\Maple.pat",    "\\Maplfall.r8",  "\\Pipblue.r8",   "\\Pipered.r8",
                         "\\Pipyelow.r8",  "\\River.r8",     "\\Wall1.r8",     "\\Waterlt.r8",
                         "\\Window.r8",    "\\Wtrtree.tex"});
    // These four go to the destination's own \texture folder, outside the package folder.
    copyAll(m, {DestDir, "\\texture"},
            {"\\seed19.r8", "\\Seed97.r8", "\\Seedd0.R8", "\\seedd5.r8"});
    m.push_back(SetGroup{"SCENERY"});
    return m;
}

Manifest indianaManifest() {
    const Path package{DestDir, PackageFolder};
    const Path texture{DestDir, PackageFolder, TextureDir};
    const Path scenery{DestDir, PackageFolder, SceneryDir};

    // Names the same folder as `package`, since the caller builds PackageFolder as a backslash
    // plus PackageName.
    Manifest m{SetCopyStage{"File"}, MakeFolder{{DestDir, "\\", PackageName}}};
    copyAll(m, package, {"\\File_id.diz"});
    m.push_back(SetSubDir{{TextureDir}});
    m.push_back(MakeFolder{{DestDir, "\\", PackageName, TextureDir}});
    // Written out in full because this file is read from a \texture folder under SourceDir, while
    // copyInto reads from SourceDir itself.
    m.push_back(CopyFile{{SourceDir, "\\texture", "\\aair.r8"},
                         {DestDir, PackageFolder, TextureDir, "\\aair.r8"}});
    copyAll(m, texture,
            {"\\aair7.r8",    "\\aforce.r8",   "\\aforce1.r8",  "\\AMOCO.R8",   "\\amwest.r8",
             "\\APTSIGN2.R8", "\\APTSIGN4.R8", "\\BACKWAL.R8",  "\\beach10.r8", "\\beach11.r8",
             "\\beach12.r8",  "\\beach13.r8",  "\\beach14.r8",  "\\beach15.r8", "\\Beech.r8",
             "\\BP.R8",       "\\BRICK0.R8",   "\\BRICK1.R8",   "\\BRICK2.R8",  "\\BRICK3.R8",
             "\\BRICK4.R8",   "\\britair.r8",  "\\britair7.r8", "\\Burb4.r8",   "\\c152.r8",
             "\\cessna.r8",   "\\cessng.r8",   "\\CITGO.R8",    "\\cont.r8",    "\\delta.r8",
             "\\DOOR0.R8",    "\\DOOR1.R8",    "\\DOOR2.R8",    "\\DOOR3.R8",   "\\DOOR4.R8",
             "\\DOOR5.R8",    "\\EXXON.R8",    "\\frontier.r8", "\\GARAGE.R8",  "\\GRASSB.R8",
             "\\Ixd1.r8",     "\\Maple.pat",   "\\NTEX2.R8",    "\\nw7.r8",     "\\Pan_dist.oav",
             "\\PHILLIPS.R8", "\\river10.r8",  "\\river11.r8",  "\\ROOF0.R8",   "\\ROOF1.R8",
             "\\ROOF2.R8",    "\\ROOF3.R8",    "\\ROOF4.R8",    "\\SHELL.R8",   "\\SIDE9.R8",
             "\\Texaco.r8",   "\\twa.r8",      "\\twan.r8",     "\\united.r8",  "\\united7.r8",
             "\\usair.r8",    "\\VODWIL.PAT",  "\\WINDOW.R8",   "\\Wood0.r8",   "\\Wood1.r8",
             "\\Wood2.r8",    "\\Wood3.r8",    "\\Wood4.r8"});
    m.push_back(SetSubDir{{SceneryDir}});
    m.push_back(MakeFolder{{DestDir, "\\", PackageName, SceneryDir}});
    copyAll(m, scenery,
            {"\\IN_0.BGL", "\\IN_1.BGL", "\\IN_2.BGL", "\\In_3.bgl", "\\IN_4.BGL", "\\IN_5.BGL",
             "\\IN_xc_01.bgl"});
    m.push_back(SetGroup{"SCENERY"});
    return m;
}

std::vector<Package> buildTable() {
    std::vector<Package> table;
    for (const AircraftRow &row : aircraftRows())
        table.push_back({QString::fromUtf8(row.name), aircraftManifest(row)});
    table.push_back({"zvk", zvkManifest()});
    table.push_back({"wvirgina", wvirginaManifest()});
    table.push_back({"Indiana", indianaManifest()});
    return table;
}

// The reference points into `values` and is valid as long as that object.
const QString &valueOf(Value value, const Values &values) {
    switch (value) {
    case DestDir:
        return values.DestDir;
    case SourceDir:
        return values.SourceDir;
    case PackageName:
        return values.PackageName;
    case PackageFolder:
        return values.PackageFolder;
    case TextureDir:
        return values.TextureDir;
    case SceneryDir:
        return values.SceneryDir;
    }
    // Reached just for a number that is no enumerator; the switch covers all six.
    return values.DestDir;
}

} // namespace

// Example: DestDir "C:\FS98", "\aircraft\", PackageName "twinmust", "\texture" and "\f82g.0AF"
// give "C:\FS98\aircraft\twinmust\texture\f82g.0AF". Separators must therefore be in the pieces.
QString join(const Path &path, const Values &values) {
    QString joined;
    for (const Piece &piece : path)
        joined += piece.value ? valueOf(*piece.value, values) : piece.literal;
    return joined;
}

const std::vector<Package> &packages() {
    static const std::vector<Package> table = buildTable();
    return table;
}

// Case counts: "Indiana" is found, "indiana" gives null. The pointer leads into the static table
// and must not be deleted.
const Manifest *find(const QString &name) {
    for (const Package &package : packages())
        if (package.name == name)
            return &package.manifest;
    return nullptr;
}

bool run(const Manifest &manifest, const Values &values, QString &subDir,
         const ErrorHandler &handle, const drives::Chosen &destination) {
    for (const Entry &entry : manifest) {
        // Fresh for each entry, so the entries that just set a value never reach the handler.
        drives::Status failure;
        if (const auto *stage = std::get_if<SetCopyStage>(&entry))
            GLOBAL.CopyStage = stage->stage;
        else if (const auto *make = std::get_if<MakeFolder>(&entry))
            failure = drives::table().MkDir(join(make->folder, values), destination);
        else if (const auto *copy = std::get_if<CopyFile>(&entry))
            failure = drives::table().FileCopy(join(copy->source, values),
                                               join(copy->destination, values), destination);
        else if (const auto *set = std::get_if<SetSubDir>(&entry))
            subDir = join(set->value, values);
        else if (const auto *group = std::get_if<SetGroup>(&entry))
            GLOBAL.MenuCategory = group->group;
        // Resume does not retry the failed entry: after a Yes to an existing folder, the following
        // copies go into it. Stop undoes nothing, so folders and files made so far remain.
        if (failure && handle(*failure) == After::Stop)
            return false;
    }
    return true;
}

} // namespace manifests
