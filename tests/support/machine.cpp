/*
 * Builds a throwaway machine for a test and fills it with files. Constructor and destructor both
 * reset the program and replace the global drive table, so no state passes from one test to the
 * next. The file helpers take host paths of the folders that the program sees as C: and D:.
 */
#include "support/machine.h"

#include "app/global.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

TempMachine::TempMachine() {
    resetProgram();
    drives::DriveTable machine;
    machine.addDrive('C', c_.path());
    machine.addDrive('D', d_.path(), "VELTRANE98");
    machine.setCurrentDrive('D');
    drives::table() = machine;
}

TempMachine::~TempMachine() {
    // The temporary folders still exist here; they are deleted after this body, with the members.
    resetProgram();
    drives::table() = drives::DriveTable{};
}

void TempMachine::makeFolder(const QString &hostPath) {
    QDir().mkpath(hostPath);
}

void TempMachine::writeFile(const QString &hostPath, const QByteArray &contents) {
    makeFolder(QFileInfo(hostPath).path());
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(hostPath));
    file.write(contents);
}

void TempMachine::writeInstaller(const QString &hostPath) {
    const QString name = QFileInfo(hostPath).fileName();
    writeFile(hostPath,
              QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n").arg(name, markLog()).toUtf8());
    QFile::setPermissions(hostPath, QFile::permissions(hostPath) | QFile::ExeOwner |
                                        QFile::ExeGroup | QFile::ExeOther);
}

QStringList TempMachine::waitForMarks(int count) const {
    QDeadlineTimer deadline(5000);
    QStringList lines;
    // The log is reopened at each poll because other processes append to it. After the deadline
    // the lines found so far are returned, so the caller's comparison fails instead of hanging.
    do {
        QFile log(markLog());
        if (log.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() >= count)
            break;
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return lines;
}

QString TempMachine::makeFs98(const QString &name) {
    const QString root = c_.path() + "/" + name;
    for (const char *folder : {"aircraft", "pilots", "scenery", "texture"})
        makeFolder(root + "/" + folder);
    return root;
}

void resetProgram() {
    forms::unloadAll();
    forms::flushUnloaded();
    // Last, so that anything written to GLOBAL while windows unload is wiped too.
    GLOBAL = Global{};
}

QWidgetList visibleTopLevels() {
    QWidgetList shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}
