#pragma once

#include <QString>
#include <QtGlobal>

// The shared state of the whole program: every window reads and writes it directly.
struct Global {
    QString CdDrive;
    QString PackageName;
    QString SourceDir;
    QString DestDir;
    // The folder chosen in FormCopy's directory list, as the host spells it: the folder that
    // DestDir, its upper case, names beside a case twin.
    QString DestFolder;
    QString TextureDir;
    QString SceneryDir;
    QString MenuCategory;
    QString CopyStage;
    QString MsgText;
    qint16 MsgAnswer = 0;
};

extern Global GLOBAL;
