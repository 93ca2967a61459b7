/*
 * Lays out a package's source files on the test disc by walking its manifest, so the tests need no
 * file list of their own.
 */
#include "support/packages.h"

#include "installer/manifests.h"
#include "support/machine.h"

QString sourceFolder(const QString &name) {
    if (name == "pelca" || name == "zvk")
        return "\\demos\\" + name;
    return "\\packages\\" + name;
}

QString hostOf(const TempMachine &machine, const QString &dosPath) {
    // Without a leading "C:" the path counts as one of D:.
    const QString root = dosPath.startsWith("C:") ? machine.c() : machine.d();
    QString rest = dosPath.mid(2);
    rest.replace('\\', '/');
    return root + rest;
}

void writeSources(const TempMachine &machine, const QString &name, const QString &edition,
                  const QString &big, qint64 bigSize) {
    const manifests::Values values{"", "D:" + sourceFolder(name), name, "\\" + name, "", ""};
    // The name must be one that find() knows, since its result is dereferenced directly.
    for (const manifests::Entry &entry : *manifests::find(name)) {
        const auto *copy = std::get_if<manifests::CopyFile>(&entry);
        if (!copy)
            continue;
        const QString source = manifests::join(copy->source, values);
        // Such as "first D:\demos\zvk\readme.txt": the start tells the edition, the end the file.
        QByteArray contents = (edition + " " + source).toUtf8();
        if (!big.isEmpty() && source.endsWith(big))
            contents = QByteArray(bigSize, 'x');
        TempMachine::writeFile(hostOf(machine, source), contents);
    }
}
