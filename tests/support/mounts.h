#pragma once

#include <QByteArray>
#include <QString>

// The suites that mount run through support/private-mounts.sh (their CTest command), which
// gives them a mount namespace of their own where it can.

// True when the suite runs in a mount namespace of its own, where it may mount.
bool privateMounts();
// What a test that needs to mount skips with otherwise.
inline constexpr char NoPrivateMounts[] =
    "needs a mount namespace of its own: run it through ctest (support/private-mounts.sh), as "
    "root or where the kernel allows user namespaces";

// A small tmpfs mounted on a folder (made if missing) for the scope.
class SmallDisk {
public:
    SmallDisk(const QString &folder, const char *options);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    bool makeReadOnly();

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// A folder bound read-only onto itself for the scope.
class ReadOnlyBind {
public:
    explicit ReadOnlyBind(const QString &folder);
    ~ReadOnlyBind();
    ReadOnlyBind(const ReadOnlyBind &) = delete;
    ReadOnlyBind &operator=(const ReadOnlyBind &) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};
