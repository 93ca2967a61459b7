// Placeholder until the drive layer lands; replaced by drives.cpp.
#include "platform/drives.h"

namespace drives {
DriveTable &table() {
    static DriveTable machine;
    return machine;
}
DriveTable defaultTable(const QString &) {
    return {};
}
QString DriveTable::CurDir() const {
    return "D:\\";
}
} // namespace drives
