// How long the window's event loop stalls during long work: the longest gap
// between ticks of a 10 ms timer on the GUI thread, while
//   (a) a large WAV file is copied onto the drive the way ADD WAV does it
//       (in the background behind a WorkDialog),
//   (b) the library check runs over many songs the way CHECK ALL does it,
//   (c) Play starts on a long track,
//   (d) a FAT drive hangs (its FUSE driver stopped): Stop on a track playing
//       from it, a listing of the volumes, and the end of a drive session
//       holding it (which empties the trash at exit);
//   (e) an exFAT drive hangs under the window, for each user action that
//       once read the drive on the window's thread (goal <= 50 ms each), with
//       what told the user that it waits.
// Baselines, in the same run: (a) and (b) done on the GUI thread, as before;
// (c) has none (Play used to read the whole file first: seconds).
//   responsive [COPY_MB] [SONGS] [PLAY_MINUTES]   (default 500 10000 60)
#include "audio/audiomixer.h"
#include "audio/myfmod.h"
#include "check/librarycheck.h"
#include "drive/driveroots.h"
#include "library/drivesession.h"
#include "library/libraryoperations.h"
#include "tests/fatdrive.h"
#include "tests/frozendrivetrial.h"
#include "tools/drivemaker.h"
#include "widgets/workdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// Runs work and returns the longest gap, in ms, between 10 ms ticks that
// the GUI thread managed meanwhile (the whole duration when it managed none).
double longestGap(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    QCoreApplication::processEvents();
    last = clock.elapsed();
    work();
    longest = std::max(longest, clock.elapsed() - last);
    return double(longest);
}

void writeBytes(const QString &path, qint64 megabytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray block(1 << 20, 'w');
    for (qint64 i = 0; i < megabytes; ++i)
        file.write(block);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FatDrive::keepMountsPrivate();
    QApplication app(argc, argv);
    const qint64 copyMegabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int songs = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const double minutes = argc > 3 ? std::max(0.1, atof(argv[3])) : 60.0;
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    DriveMaker::makeFolder(root + QStringLiteral("SONGS/Bench"));
    const ChosenDrive drive(root);

    // (a) the copy
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    writeBytes(source, copyMegabytes);
    const double copyForeground = longestGap([&] {
        (void)LibraryOperations::copyFile(drive, source, root + QStringLiteral("SONGS/Bench/fore.wav"));
    });
    const double copyBackground = longestGap([&] {
        WorkDialog progress(QStringLiteral("Copying"));
        progress.run([&](WorkDialog::Progress &report) {
            (void)LibraryOperations::copyFile(drive, source, root + QStringLiteral("SONGS/Bench/back.wav"),
                                              [&](qint64 done, qint64 total) {
                                                  report.report(done, total, QString());
                                                  return !report.cancelled();
                                              });
        });
    });
    QFile::remove(source);

    // (b) the check
    for (int s = 0; s < songs; ++s)
        DriveMaker::writeFile(root + QStringLiteral("PLAYLIST/list%1/%2.qel").arg(s / 100).arg(s % 100, 2, 10, QChar('0')),
                              (s % 2) ? "/SONGS/Bench/fore.wav\n" : "/SONGS/Bench/missing.wav\n");
    const double checkForeground = longestGap([&] { (void)LibraryCheck::run(root); });
    const double checkBackground = longestGap([&] {
        WorkDialog progress(QStringLiteral("Checking the songs"));
        progress.run([&](WorkDialog::Progress &report) {
            (void)LibraryCheck::run(root, [&](int tested, int total) {
                if (tested % 20 == 0)
                    report.report(tested, total, QString());
                return !report.cancelled();
            });
        });
    });

    // (c) Play on a long track
    DriveMaker::Wav wav;
    wav.seconds = minutes * 60;
    wav.rate = 48000;
    const QString track = root + QStringLiteral("SONGS/Bench/long.wav");
    DriveMaker::writeWav(track, wav);
    AudioMixer mixer(48000);
    MyFmod engine(nullptr, &mixer);
    const double play = longestGap([&] { engine.play({track}); });
    engine.stop1();

    // (d) a drive that hangs
    double stop = -1, listing = -1, listingHere = -1, exitStall = -1;
    FatDrive fat(40);
    if (fat.isValid()) {
        DriveMaker::Wav short_;
        short_.seconds = 30;
        const QString onFat = fat.root() + QStringLiteral("SONGS/hang.wav");
        DriveMaker::makeFolder(fat.root() + QStringLiteral("SONGS"));
        DriveMaker::writeWav(onFat, short_);
        auto session = std::make_unique<DriveSession>();
        session->choose(fat.root());
        while (!session->isIdle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        DriveMaker::makeFolder(fat.root() + QStringLiteral(".vorbly-trash/") + session->runId());
        MyFmod fatEngine(nullptr, &mixer);
        fatEngine.play({onFat});
        fat.freeze(true);
        stop = longestGap([&] { fatEngine.stop1(); });
        // The window lists the volumes on a thread and takes the list when it comes.
        listing = longestGap([&] {
            bool done = false;
            std::thread([&done] {
                (void)DriveRoots::all({});
                QMetaObject::invokeMethod(qApp, [&done] { done = true; }, Qt::QueuedConnection);
            }).detach();
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        });
        listingHere = longestGap([&] { (void)DriveRoots::all({}); });
        exitStall = longestGap([&] { session.reset(); });
        fat.freeze(false);
    } else {
        std::printf("(d) skipped: %s\n", qPrintable(fat.error()));
    }

    // (e) the window on a drive that hangs
    QVector<QPair<QString, FrozenDriveTrial::Result>> trials;
    for (const QString &action : FrozenDriveTrial::actions())
        trials.append({action, FrozenDriveTrial::run(action)});

    std::printf("longest stall of the GUI thread (10 ms timer), goal <= 50 ms\n");
    std::printf("  (a) copy of %lld MB:    %8.1f ms in the background, %8.1f ms on the GUI thread (ratio %.3f)\n",
                copyMegabytes, copyBackground, copyForeground, copyBackground / copyForeground);
    std::printf("  (b) check of %d songs: %8.1f ms in the background, %8.1f ms on the GUI thread (ratio %.3f)\n", songs,
                checkBackground, checkForeground, checkBackground / checkForeground);
    std::printf("  (c) Play on %.0f min:      %8.1f ms\n", minutes, play);
    std::printf("  (d) a hung drive: Stop %.1f ms; volumes listed as the window does %.1f ms (%.1f ms when listed on the GUI "
                "thread); end of the session %.1f ms\n",
                stop, listing, listingHere, exitStall);
    std::printf("  (e) the window on a hung drive, each action:\n");
    for (const auto &trial : trials) {
        const FrozenDriveTrial::Result &result = trial.second;
        if (!result.error.isEmpty()) {
            std::printf("      %-20s skipped: %s\n", qPrintable(trial.first), qPrintable(result.error));
            continue;
        }
        std::printf("      %-20s %6.1f ms; said: %s%s%s\n", qPrintable(trial.first), result.longestStallMs,
                    result.said.isEmpty() ? "nothing (nothing waited)" : qPrintable('"' + result.said + '"'),
                    result.nestedWaits.isEmpty() ? "" : qPrintable("; waited in " + result.nestedWaits.join(", ")),
                    result.wentOn ? "" : "; did not go on");
    }
    return 0;
}
