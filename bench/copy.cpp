// The copy procedure onto the drive (temporary file, flush to disk, read
// back past the cache and compare, rename) against a plain read/write copy
// of the same file, flushed and not, in the same run; then a whole drive
// copied to a spare folder (each file read back) against cp -r and sync,
// and copied again with nothing changed:
//   copy [MEGABYTES] [RUNS] [DRIVE_MEGABYTES]
// (default 500 MB, best of 7: flushes are noisy; a 1000 MB drive of 200 files)
#include "library/drivecopy.h"
#include "library/libraryoperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

// Copies in blocks of up to 1 MiB and gives the two baselines main() times, with and without the
// flush. A file that won't open, a short write, a failed fsync or a read error gives false, and
// main() then stops with status 1.
bool plainCopy(const QString &from, const QString &to, bool flush)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> buffer(1 << 20);
    qint64 got;
    while ((got = in.read(buffer.data(), qint64(buffer.size()))) > 0) {
        if (out.write(buffer.data(), got) != got)
            return false;
    }
    if (flush && fsync(out.handle()) != 0)
        return false;
    // read() gives 0 at the end of the file and -1 on an error, so this tells a whole copy from
    // one that broke off.
    return got == 0;
}

// Makes the parent folder too. The seed shifts every byte, so the 190 files of a drive differ in
// content though they are equal in size.
bool writeFilled(const QString &path, qint64 bytes, int seed)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + 7 + seed);
    // The last block is cut to what is left: 5263157 bytes are five full blocks and one of 20277,
    // after which left is negative and the loop ends.
    for (qint64 left = bytes; left > 0; left -= qint64(block.size()))
        file.write(block.data(), std::min<qint64>(left, qint64(block.size())));
    return true;
}

// Waits with no time limit. A program that can't start, crashes or exits with anything but 0
// counts as failed.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A drive of 190 WAV files and 10 song files, megabytes in all, copied as
// a spare: cp -r then sync, against this program's copy; then its copy
// again, with nothing changed.
int driveCopy(int megabytes)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("drive/");
    // Widened before the multiplication, as 3000 MB in bytes would overflow an int. 1000 MB gives
    // 5263157 bytes a file.
    const qint64 each = qint64(megabytes) * 1000000 / 190;
    for (int i = 0; i < 190; ++i) {
        if (!writeFilled(source + QStringLiteral("SONGS/Set/%1.wav").arg(i, 3, 10, QLatin1Char('0')), each, i))
            return 1;
    }
    for (int i = 0; i < 10; ++i) {
        QFile song(source + QStringLiteral("PLAYLIST/Gig/%1.qel").arg(i, 2, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(song).path());
        if (!song.open(QIODevice::WriteOnly))
            return 1;
        // Song i links to WAV i, so 03.qel holds /SONGS/Set/003.wav.
        song.write(QStringLiteral("/SONGS/Set/%1.wav\n").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
    }
    // Writes out what the setup left in the cache, so that the timed sync below doesn't pay for
    // it.
    run(QStringLiteral("sync"), {});
    QDir().mkpath(dir.filePath("plain"));
    QDir().mkpath(dir.filePath("spare"));
    QElapsedTimer timer;
    timer.start();
    // The sync belongs in the timed span: cp may return while its data is still only in memory.
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), source + "SONGS", source + "PLAYLIST", dir.filePath("plain")})
        || !run(QStringLiteral("sync"), {}))
        return 1;
    const double plain = timer.nsecsElapsed() / 1e6;
    const QString spare = dir.filePath("spare/");
    // Plans afresh on each call, so the planning is timed too and the second call meets the spare
    // folder as the first one left it.
    const auto copyOnce = [&source, &spare](int *copied) {
        const DriveCopy::Plan plan = DriveCopy::plan(source, spare);
        const DriveCopy::Result result = DriveCopy::copy(source, ChosenDrive(spare), plan, QStringLiteral("bench"));
        *copied = int(result.copied.size());
        return plan.ok && result.failed.isEmpty();
    };
    int copied = 0;
    timer.restart();
    if (!copyOnce(&copied))
        return 1;
    const double first = timer.nsecsElapsed() / 1e6;
    int again = 0;
    timer.restart();
    if (!copyOnce(&again))
        return 1;
    const double second = timer.nsecsElapsed() / 1e6;
    // Compared outside the timed spans; if the two drives differ, no figures are printed.
    if (!DriveCopy::compare(source, spare).same())
        return 1;
    std::printf("copying a drive of %d MB in 200 files to a spare folder\n", megabytes);
    std::printf("  cp -r, then sync:      %8.1f ms\n", plain);
    std::printf("  Copy This Drive To:    %8.1f ms (%d files, each read back)\n", first, copied);
    std::printf("  again, nothing changed:%8.1f ms (%d files copied)\n", second, again);
    std::printf("  ratio to cp and sync:  %8.2f (goal <= 1.5)\n", first / plain);
    std::printf("  again to the first:    %8.3f (goal <= 0.1)\n", second / first);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    QTemporaryDir dir;
    const QString source = dir.filePath("source.wav");
    {
        // This scope closes the source file before any copy reads it.
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 + 7);
        for (int i = 0; i < megabytes; ++i)
            file.write(block.data(), qint64(block.size()));
    }
    const QString plainTarget = dir.filePath("plain.wav");
    const QString safeTarget = dir.filePath("safe.wav");

    // Start values above any likely time in milliseconds, so that the first run replaces them.
    double plain = 1e9;
    double flushed = 1e9;
    double safe = 1e9;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(plainTarget);
        QFile::remove(safeTarget);
        QElapsedTimer timer;
        timer.start();
        if (!plainCopy(source, plainTarget, false))
            return 1;
        plain = std::min(plain, timer.nsecsElapsed() / 1e6);
        // Removed between the timed spans, so the flushed copy also starts without an existing
        // target.
        QFile::remove(plainTarget);
        timer.restart();
        if (!plainCopy(source, plainTarget, true))
            return 1;
        flushed = std::min(flushed, timer.nsecsElapsed() / 1e6);
        timer.restart();
        if (!LibraryOperations::copyFile(ChosenDrive(dir.path() + '/'), source, safeTarget).isDone())
            return 1;
        safe = std::min(safe, timer.nsecsElapsed() / 1e6);
    }
    std::printf("copying %d MB, best of %d\n", megabytes, runs);
    std::printf("  plain read/write copy: %8.1f ms\n", plain);
    std::printf("  plain copy, flushed:   %8.1f ms\n", flushed);
    std::printf("  copy procedure:        %8.1f ms (flushes to disk and reads back before it renames)\n", safe);
    std::printf("  ratio to plain:        %8.2f\n", safe / plain);
    std::printf("  ratio to flushed:      %8.2f (goal <= 1.6)\n", safe / flushed);
    // The files above stay until main() returns, so with the defaults the temporary folders hold
    // about 4.6 GB at the peak: three files of 524 MB and three drives of 1000 MB.
    return driveCopy(argc > 3 ? std::max(10, atoi(argv[3])) : 1000);
}
