#include "support/mounts.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

bool privateMounts() {
    return qEnvironmentVariable("VELTRANE_PRIVATE_MOUNTS") == "1";
}

SmallDisk::SmallDisk(const QString &folder, const char *options)
    : folder_(QFile::encodeName(folder)) {
    QDir().mkpath(folder);
    mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(folder_.constData(), MNT_DETACH);
}

// Remounts without options: mount(8) passes again those that mountinfo shows, whose uid= and
// gid= (the owner outside) do not map inside a user namespace.
bool SmallDisk::makeReadOnly() {
    return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
