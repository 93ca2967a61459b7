/*
 * Times copying one generated folder of random files through a DriveTable against cp and sync on
 * the same files. benchDriveCopy writes the files once, maps their folder as drive S and the
 * parent of the copies as drive T, then makes both copies in each round and compares the medians.
 * A step that fails ends the benchmark with false.
 */
#include "bench/bench.h"
#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int fileCount = 80;
constexpr int rounds = 7;

// Pads the number to two digits, so 7 gives PART07.DAT. The drive paths and the host paths must
// both use this name.
QString fileName(int index) {
    return QStringLiteral("PART%1.DAT").arg(index, 2, 10, QChar('0'));
}

// 80 files from 200 KiB to about 1.4 MiB, about 64 MB in all; returns the total bytes.
qint64 makePackage(const QString &folder) {
    QDir().mkpath(folder);
    // The fixed seed gives the same bytes on every run, which keeps runs comparable.
    QRandomGenerator generator(98);
    qint64 total = 0;
    for (int i = 0; i < fileCount; ++i) {
        // As 37 and 80 share no factor, the remainder takes each value from 0 to 79 once. File 3
        // gives 111 % 80 = 31, so 200 + 31 * 15 = 665 KiB.
        QByteArray bytes((200 + (i * 37 % fileCount) * 15) * 1024, Qt::Uninitialized);
        // Sizes are multiples of 1024, so filling by 4-byte words leaves no tail unset.
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        QFile file(folder + "/" + fileName(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
        total += bytes.size();
    }
    return total;
}

bool copyThroughDrives(drives::DriveTable &machine, const QString &target) {
    if (const auto failed = machine.MkDir("T:\\" + target)) {
        std::fprintf(stderr, "MkDir failed: %d %s\n", failed->number,
                     qPrintable(failed->description));
        return false;
    }
    for (int i = 0; i < fileCount; ++i) {
        const auto failed =
            machine.FileCopy("S:\\" + fileName(i), "T:\\" + target + "\\" + fileName(i));
        if (failed) {
            std::fprintf(stderr, "FileCopy failed: %d %s\n", failed->number,
                         qPrintable(failed->description));
            return false;
        }
    }
    return true;
}

bool copyWithCp(const QString &source, const QString &target) {
    if (!QDir().mkdir(target))
        return false;
    QStringList sources;
    QStringList copies;
    for (int i = 0; i < fileCount; ++i) {
        sources.append(source + "/" + fileName(i));
        copies.append(target + "/" + fileName(i));
    }
    // cp takes the receiving folder last. sync gets the copies by name, so the timing covers
    // writing them out.
    return runProgram("cp", sources + QStringList{target}) && runProgram("sync", copies);
}

} // namespace

bool benchDriveCopy() {
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString source = work.path() + "/package";
    const QString targets = work.path() + "/targets";
    const qint64 total = makePackage(source);
    if (total == 0 || !QDir().mkdir(targets))
        return false;
    drives::DriveTable machine;
    machine.addDrive('S', source);
    machine.addDrive('T', targets);
    machine.setCurrentDrive('S');

    std::printf("drive copy: %d files, %.1f MB, %d rounds, in %s\n", fileCount, total / 1e6, rounds,
                qPrintable(work.path()));
    std::vector<double> driveTimes;
    std::vector<double> cpTimes;
    for (int round = 0; round < rounds; ++round) {
        const QString name = QStringLiteral("round%1").arg(round);
        bool ok = true;
        // Flushing before the clock starts keeps earlier writes from being charged to this copy.
        auto measureDrives = [&] {
            ::sync();
            driveTimes.push_back(
                secondsFor([&] { return copyThroughDrives(machine, name + "-drives"); }, ok));
        };
        auto measureCp = [&] {
            ::sync();
            cpTimes.push_back(
                secondsFor([&] { return copyWithCp(source, targets + "/" + name + "-cp"); }, ok));
        };
        // Swapping which copy goes first evens out any gain from running second, such as a warmer
        // file cache.
        if (round % 2 == 0) {
            measureDrives();
            if (ok)
                measureCp();
        } else {
            measureCp();
            if (ok)
                measureDrives();
        }
        if (!ok)
            return false;
        std::printf("  round %d: drive layer %.3f s, cp + sync %.3f s\n", round + 1,
                    driveTimes.back(), cpTimes.back());
        QDir(targets + "/" + name + "-drives").removeRecursively();
        QDir(targets + "/" + name + "-cp").removeRecursively();
    }

    const double drive = median(driveTimes);
    const double cp = median(cpTimes);
    std::printf("drive copy: median drive layer %.3f s, median cp + sync %.3f s, ratio %.3f\n",
                drive, cp, drive / cp);
    // A missed goal is only printed: the result stays true, since false means the benchmark could
    // not run.
    std::printf("drive copy: goal within 1.1 of cp + sync: %s\n",
                drive / cp <= 1.1 ? "met" : "not met");
    return true;
}
