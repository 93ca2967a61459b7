#pragma once

#include <QString>

class TempMachine;

// The package's folder on the disc: the two demos where the menu hands them over.
QString sourceFolder(const QString &name);
// A DOS path of drive C: or D: as a host path of the machine.
QString hostOf(const TempMachine &machine, const QString &dosPath);
// Writes on D: every file the package's manifest reads, each with contents naming its source
// and carrying `edition`; `big` gives one named file that many bytes.
void writeSources(const TempMachine &machine, const QString &name, const QString &edition,
                  const QString &big = {}, qint64 bigSize = 0);
