#pragma once

#include <QStringList>
#include <functional>
#include <vector>

// Each benchmark prints its own results and returns false when it could not run.

// The drive layer's copy of a generated package against cp followed by sync.
bool benchDriveCopy();
// One package manifest run through the copy procedure.
bool benchManifestRun();

// Helpers shared by the benchmarks.
double secondsFor(const std::function<bool()> &work, bool &ok);
double median(std::vector<double> values);
// Runs a program and waits for it; false when it can't be started or fails.
bool runProgram(const QString &program, const QStringList &arguments);
