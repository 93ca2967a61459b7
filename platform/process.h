#pragma once

#include <QString>

// Starts a program on the current drive without waiting for it, as the platform's Shell
// does: the command line's first blank-separated word is the program, the rest its
// arguments; no shell sees it. A file with its run bit runs directly, another through wine
// when that is on PATH. When it can't be started, a message box says so and why, and 0 is
// returned; otherwise the task's process id.
qint64 Shell(const QString &commandLine);
