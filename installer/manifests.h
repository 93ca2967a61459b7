#pragma once

#include "platform/drives.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// The installer's packages: for each name, the ordered entries that install it, and the
// runner that carries the entries out on the drive table.
namespace manifests {

// The run's values that paths are built from.
enum class Value { DestDir, SourceDir, PackageName, PackageFolder, TextureDir, SceneryDir };

struct Values {
    QString DestDir;
    QString SourceDir;
    QString PackageName;
    QString PackageFolder;
    QString TextureDir;
    QString SceneryDir;
};

// One piece of a path: a run value or a literal, kept as written.
struct Piece {
    Piece(Value value) : value(value) {}
    Piece(const char *text) : literal(QString::fromUtf8(text)) {}
    Piece(QString text) : literal(std::move(text)) {}

    std::optional<Value> value;
    QString literal;
};

// The pieces joined as they are: nothing inserted, nothing normalised.
using Path = std::vector<Piece>;
QString join(const Path &path, const Values &values);

struct SetCopyStage {
    QString stage;
};
struct MakeFolder {
    Path folder;
};
struct CopyFile {
    Path source;
    Path destination;
};
struct SetSubDir {
    Path value;
};
struct SetGroup {
    QString group;
};
using Entry = std::variant<SetCopyStage, MakeFolder, CopyFile, SetSubDir, SetGroup>;
using Manifest = std::vector<Entry>;

struct Package {
    QString name;
    Manifest manifest;
};

// The package table in the order the names are tried.
const std::vector<Package> &packages();
// The manifest of the first package whose name equals `name` exactly, if any.
const Manifest *find(const QString &name);

// What the error handler decides for a failed make-folder or copy.
enum class After { Resume, Stop };
using ErrorHandler = std::function<After(const drives::Error &)>;

// Runs the entries in order on drives::table(), writing GLOBAL.CopyStage, `subDir` and
// GLOBAL.MenuCategory as the entries say. A failure goes to `handle`; Resume goes on with
// the next entry. True when the manifest ran to its end. Made folders and copied files go
// into `destination`, the folder chosen that DestDir names, never into a case twin of it.
bool run(const Manifest &manifest, const Values &values, QString &subDir,
         const ErrorHandler &handle, const drives::Chosen &destination = {});

} // namespace manifests
