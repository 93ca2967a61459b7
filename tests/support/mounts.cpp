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

// A bind mount takes read-only only on a remount of its own.
ReadOnlyBind::ReadOnlyBind(const QString &folder) : folder_(QFile::encodeName(folder)) {
    const char *path = folder_.constData();
    if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0)
        return;
    mounted_ = true;
    if (::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(path, MNT_DETACH);
        mounted_ = false;
    }
}

ReadOnlyBind::~ReadOnlyBind() {
    if (mounted_)
        ::umount2(folder_.constData(), MNT_DETACH);
}
