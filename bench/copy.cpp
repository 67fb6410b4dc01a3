// The copy procedure onto the drive (temporary file, flush to disk, read
// back past the cache and compare, rename) against a plain read/write copy
// of the same file, flushed and not, in the same run:
//   copy [MEGABYTES] [RUNS]   (default 500 MB, best of 7: flushes are noisy)
#include "library/libraryoperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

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
    return got == 0;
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
    return 0;
}
