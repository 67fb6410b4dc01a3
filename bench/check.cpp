// The library check over a large generated drive, against a bare walk that
// reads every song file and looks up every link, in the same run (and the
// drive report, which also reads the linked WAV files' headers):
//   check [PLAYLISTS] [SONGS_PER_PLAYLIST]   (default 100 x 100, half broken)
#include "check/drivereport.h"
#include "check/librarycheck.h"
#include "tools/drivemaker.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Reads every song file below PLAYLIST and looks up each of its links.
int bareWalk(const QString &root)
{
    int broken = 0;
    QDirIterator it(root + "PLAYLIST", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.first().startsWith('>'))
            lines.first().remove(0, 1);
        for (const QByteArray &line : lines) {
            if (!line.isEmpty() && !QFileInfo(root + QString::fromLatin1(line)).isFile()) {
                ++broken;
                break;
            }
        }
    }
    return broken;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The walks are timed, not the line of debug output each broken link
    // writes (as bench/startup times the window).
    QLoggingCategory::setFilterRules(QStringLiteral("vorbly.*.debug=false"));
    const int playlists = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int songs = argc > 2 ? std::max(1, atoi(argv[2])) : 100;

    QTemporaryDir dir;
    const QString root = dir.path() + '/';
    for (int w = 0; w < 100; ++w)
        DriveMaker::writeFile(root + QStringLiteral("SONGS/Bench/t%1.wav").arg(w), "RIFF");
    for (int p = 0; p < playlists; ++p) {
        for (int s = 0; s < songs; ++s) {
            const int n = p * songs + s;
            const QByteArray t1 = "/SONGS/Bench/t" + QByteArray::number(n % 100) + ".wav\n";
            const QByteArray t2 = (n % 2) ? QByteArray("/SONGS/Bench/missing.wav\n")
                                          : "/SONGS/Bench/t" + QByteArray::number((n + 1) % 100) + ".wav\n";
            DriveMaker::writeFile(root + QStringLiteral("PLAYLIST/list%1/%2.qel").arg(p).arg(s, 2, 10, QChar('0')),
                                  ">" + t1 + t2);
        }
    }

    bareWalk(root); // warm the caches
    double bare = 1e9;
    double check = 1e9;
    double report = 1e9;
    int reported = 0;
    int bareBroken = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        bareBroken = bareWalk(root);
        bare = std::min(bare, timer.nsecsElapsed() / 1e6);
        timer.restart();
        count = LibraryCheck::run(root).broken.size();
        check = std::min(check, timer.nsecsElapsed() / 1e6);
        timer.restart();
        reported = DriveReport::run(root).count(DriveReport::BrokenLink);
        report = std::min(report, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d song files in %d playlists; broken: %d by the bare walk, %d by the check\n",
                playlists * songs, playlists, bareBroken, count);
    std::printf("  bare walk:     %8.1f ms\n", bare);
    std::printf("  library check: %8.1f ms\n", check);
    std::printf("  ratio:         %8.2f (goal <= 1.2)\n", check / bare);
    // The report also opens every linked WAV file's header, so it is no
    // match for the bare walk; it runs in the background, with progress.
    std::printf("  drive report:  %8.1f ms, ratio %.2f, %d broken links\n", report, report / bare, reported);
    return 0;
}
