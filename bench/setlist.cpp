// The playlist tree's song columns on a large drive, against listing the
// playlist and reading its song files and WAV headers bare, in the same run:
//   setlist [SONGS_PER_PLAYLIST] [PLAYLISTS]   (default 500 x 20: 10,000 songs)
// - fill: from listing one playlist to every one of its rows showing its
//   columns (in a shown tree, offscreen), over the bare reads (best of 5
//   each);
// - stall: the longest gap between ticks of a 10 ms timer on the GUI thread
//   while it fills (goal <= 50 ms);
// - batch: 100 songs made from 100 WAV files with their clicks paired by
//   name (the safe writes: flushed, read back, renamed), over writing the
//   same 100 song files of 200 links bare (best of 5 each);
// - batch stall: the longest gap between ticks of a 10 ms timer on the GUI
//   thread from submitting that batch to the drive's worker (as the window
//   does) until a shown tree of the playlist shows all 100 songs (goal
//   <= 50 ms);
// - loudness stall: the longest gap between ticks of a 10 ms timer on the
//   GUI thread while the loudness of a shown 500-song playlist (each song
//   its own 20-second WAV file, none measured before) fills (goal <= 50 ms);
// - name plan: the names of 1,000 files, a third of them beyond ASCII
//   (goal <= 50 ms).
#include "audio/analysiscache.h"
#include "library/drivesession.h"
#include "library/libraryoperations.h"
#include "library/nameplan.h"
#include "library/songbatch.h"
#include "widgets/playlistmodel.h"
#include "songs/songfile.h"
#include "tools/drivemaker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace {

// Lists the playlist, reads each of its song files and opens the header of
// each WAV file it links, as plainly as can be.
int bareReads(const QString &root, const QString &playlist)
{
    int opened = 0;
    for (const QFileInfo &file : QDir(playlist).entryInfoList({QStringLiteral("*.qel")}, QDir::Files, QDir::Name)) {
        const SongFile::Content song = SongFile::read(file.filePath());
        for (const QString &link : {song.track1, song.track2}) {
            QFile file(SongFile::resolve(root, link));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            SF_INFO info = {};
            if (SNDFILE *sound = sf_open_fd(file.handle(), SFM_READ, &info, 0)) {
                ++opened;
                sf_close(sound);
            }
        }
    }
    return opened;
}

struct Fill {
    double ms = 0;
    double longestStall = 0;
    int rows = 0;
};

// Lists the playlist in a fresh model and tree, and waits until every row
// has its T1 column.
Fill fill(const QString &root, const QString &playlist, int songs)
{
    PlaylistModel model;
    model.setDriveRoot(root);
    QTreeView tree;
    tree.setUniformRowHeights(true); // as the window's trees
    tree.resize(600, 800);
    tree.show();

    QElapsedTimer timer;
    QElapsedTimer tick;
    Fill result;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        result.longestStall = std::max(result.longestStall, double(tick.elapsed()));
        tick.restart();
    });
    timer.start();
    tick.start();
    ticker.start();
    model.setRootPath(root);
    tree.setModel(&model);
    const QModelIndex folder = model.index(playlist);
    tree.setRootIndex(folder);
    const auto done = [&] {
        if (model.rowCount(folder) < songs)
            return false;
        for (int row = 0; row < songs; ++row) {
            if (model.data(model.index(row, PlaylistModel::Track1Column, folder)).toString().isEmpty())
                return false;
        }
        return true;
    };
    // Looked at whenever the model has read all it was asked for.
    bool filled = false;
    QObject::connect(&model, &PlaylistModel::summariesRead, [&] { filled = done(); });
    while (!filled)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    result.ms = timer.nsecsElapsed() / 1e6;
    result.rows = model.rowCount(folder);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int songs = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int playlists = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QTemporaryDir dir;
    const QString root = dir.path() + '/';
    DriveMaker::Wav wav;
    wav.seconds = 0.2;
    for (int w = 0; w < 200; ++w)
        DriveMaker::writeWav(root + QStringLiteral("SONGS/Bench/t%1.wav").arg(w), wav);
    for (int p = 0; p < playlists; ++p) {
        for (int s = 0; s < songs; ++s) {
            const int n = p * songs + s;
            DriveMaker::writeFile(root + QStringLiteral("PLAYLIST/list%1/%2.qel").arg(p).arg(s, 2, 10, QChar('0')),
                                  "/SONGS/Bench/t" + QByteArray::number(n % 200) + ".wav\n/SONGS/Bench/t"
                                      + QByteArray::number((n + 1) % 200) + ".wav\n");
        }
    }
    const QString playlist = root + "PLAYLIST/list7";

    bareReads(root, playlist); // warm the caches
    double bare = 1e9;
    Fill best;
    best.ms = 1e9;
    int opened = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        opened = bareReads(root, playlist);
        bare = std::min(bare, timer.nsecsElapsed() / 1e6);

        const Fill run = fill(root, playlist, songs);
        if (run.ms < best.ms)
            best = run;
    }
    std::printf("%d songs in %d playlists; one playlist of %d songs (%d WAV headers read bare)\n", playlists * songs,
                playlists, songs, opened);
    std::printf("  bare reads:        %8.1f ms\n", bare);
    std::printf("  columns filled:    %8.1f ms for %d rows: ratio %.2f (goal <= 1.5)\n", best.ms, best.rows,
                best.ms / bare);
    std::printf("  longest GUI stall: %8.1f ms while filling (goal <= 50)\n", best.longestStall);

    // Songs in one step: 100 WAV files, each with "<name> click.wav".
    QStringList wavs;
    for (int w = 0; w < 100; ++w) {
        const QString name = root + QStringLiteral("SONGS/Batch/song%1").arg(w);
        DriveMaker::writeFile(name + ".wav", "RIFF");
        DriveMaker::writeFile(name + " click.wav", "RIFF");
        wavs << name + ".wav";
    }
    double batch = 1e9;
    double plain = 1e9;
    double saves = 1e9;
    for (int i = 0; i < 5; ++i) {
        const QString target = root + QStringLiteral("PLAYLIST/batch%1").arg(i);
        QDir().mkpath(target);
        QElapsedTimer timer;
        timer.start();
        const QVector<SongBatch::Song> made = SongBatch::plan(root, target, wavs);
        if (made.size() != 100 || !SongBatch::make(ChosenDrive(root), made).isDone())
            return 1;
        batch = std::min(batch, timer.nsecsElapsed() / 1e6);
        const QString bare = root + QStringLiteral("PLAYLIST/bare%1").arg(i);
        QDir().mkpath(bare);
        timer.restart();
        for (int w = 0; w < 100; ++w) {
            QFile file(bare + QStringLiteral("/%1.qel").arg(w, 2, 10, QChar('0')));
            const QByteArray links = SongFile::linkTo(root, wavs[w]).toUtf8()
                                     + SongFile::linkTo(root, QString(wavs[w]).replace(".wav", " click.wav")).toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(links) != links.size())
                return 1;
        }
        plain = std::min(plain, timer.nsecsElapsed() / 1e6);
        // The same links as a user would make them, one "add link" at a
        // time: each a safe save of the song.
        timer.restart();
        for (int w = 0; w < 100; ++w) {
            const QString song = bare + QStringLiteral("/%1.qel").arg(w, 2, 10, QChar('0'));
            const QString t1 = SongFile::linkTo(root, wavs[w]);
            const QString t2 = SongFile::linkTo(root, QString(wavs[w]).replace(".wav", " click.wav"));
            if (!LibraryOperations::saveSong(ChosenDrive(root), song, false, t1, QString()).isDone()
                || !LibraryOperations::saveSong(ChosenDrive(root), song, false, t1, t2).isDone())
                return 1;
        }
        saves = std::min(saves, timer.nsecsElapsed() / 1e6);
    }
    std::printf("  100 songs made:    %8.1f ms\n", batch);
    std::printf("    against 200 links saved one at a time: %8.1f ms, ratio %.2f (goal <= 1.5)\n", saves, batch / saves);
    std::printf("    against 200 links written bare (no flush, no read-back): %.1f ms, ratio %.2f\n", plain,
                batch / plain);

    // The same batch as the window makes it: on the drive's worker, the
    // playlist shown in a tree that reads its songs as they change.
    {
        DriveSession session;
        session.choose(root);
        while (!session.isReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const QString target = root + QStringLiteral("PLAYLIST/stall");
        QDir().mkpath(target);
        PlaylistModel model;
        model.setDriveRoot(root);
        model.setRootPath(root);
        QTreeView tree;
        tree.setUniformRowHeights(true);
        tree.resize(600, 800);
        tree.setModel(&model);
        const QModelIndex folder = model.index(target);
        tree.setRootIndex(folder);
        tree.show();
        model.fetchMore(folder);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QObject::connect(&session, &DriveSession::changed, &model,
                         [&model](const QStringList &paths) { model.forgetSummaries(paths); });

        double longest = 0;
        QElapsedTimer tick;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, double(tick.elapsed()));
            tick.restart();
        });
        QElapsedTimer timer;
        timer.start();
        tick.start();
        ticker.start();
        bool made = false;
        session.submit(
            [target, wavs](const DriveSession::Context &context) {
                DriveSession::Outcome outcome;
                outcome.result = SongBatch::make(context.drive, SongBatch::plan(context.drive.root(), target, wavs));
                outcome.changed = QStringList(target);
                return outcome;
            },
            [&made](const DriveSession::Outcome &outcome) { made = outcome.result.isDone(); });
        const auto shown = [&] {
            if (!made || model.rowCount(folder) < 100)
                return false;
            for (int row = 0; row < 100; ++row) {
                if (model.data(model.index(row, PlaylistModel::Track1Column, folder)).toString().isEmpty())
                    return false;
            }
            return true;
        };
        while (!shown()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (timer.elapsed() > 60000)
                return 1;
        }
        std::printf("  100 songs made and shown through the drive's worker: %.1f ms, longest GUI stall %.1f ms "
                    "(goal <= 50)\n",
                    timer.nsecsElapsed() / 1e6, longest);
    }

    // Loudness of 500 songs, each file read whole and measured on every
    // core, while the tree stays shown.
    {
        QTemporaryDir cache;
        AnalysisCache::setFolder(cache.path());
        const QString loud = root + QStringLiteral("PLAYLIST/loud");
        DriveMaker::Wav tone;
        tone.seconds = 20;
        for (int n = 0; n < 500; ++n) {
            tone.level = 0.1 + 0.8 * (n % 10) / 10.0;
            DriveMaker::writeWav(root + QStringLiteral("SONGS/Loud/l%1.wav").arg(n), tone);
            DriveMaker::writeFile(loud + QStringLiteral("/%1.qel").arg(n, 3, 10, QChar('0')),
                                  "/SONGS/Loud/l" + QByteArray::number(n) + ".wav\n");
        }
        PlaylistModel model;
        model.setDriveRoot(root);
        QTreeView tree;
        tree.setUniformRowHeights(true);
        tree.resize(600, 800);
        tree.show();
        double longest = 0;
        QElapsedTimer tick;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, double(tick.elapsed()));
            tick.restart();
        });
        QElapsedTimer timer;
        timer.start();
        tick.start();
        ticker.start();
        model.setRootPath(root);
        tree.setModel(&model);
        const QModelIndex folder = model.index(loud);
        tree.setRootIndex(folder);
        const auto filled = [&] {
            if (model.rowCount(folder) < 500)
                return false;
            for (int row = 0; row < 500; ++row) {
                if (model.data(model.index(row, PlaylistModel::LoudnessColumn, folder)).toString().isEmpty())
                    return false;
            }
            return true;
        };
        // The listing's own stall (measured above) apart: from the moment
        // every row shows its song's columns.
        const auto listed = [&] {
            if (model.rowCount(folder) < 500)
                return false;
            for (int row = 0; row < 500; ++row) {
                if (model.data(model.index(row, PlaylistModel::Track1Column, folder)).toString().isEmpty())
                    return false;
            }
            return true;
        };
        double listingStall = -1;
        bool done = false;
        QObject::connect(&model, &PlaylistModel::loudnessMeasured, [&] { done = filled(); });
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (listingStall < 0 && listed()) {
                listingStall = longest;
                longest = 0;
            }
            if (timer.elapsed() > 600000)
                return 1;
        }
        std::printf("  loudness of 500 songs (20 s each) measured and shown: %.1f s, longest GUI stall %.1f ms "
                    "(goal <= 50; %.1f ms while the rows were listed)\n",
                    timer.nsecsElapsed() / 1e9, longest, listingStall);
    }

    QVector<QPair<QString, QString>> placements;
    for (int f = 0; f < 1000; ++f)
        placements.append({f % 3 ? QStringLiteral("/in/Song %1.wav").arg(f)
                                 : QString::fromUtf8("/in/Жизнь é ★ %1.flac").arg(f),
                           root + "SONGS/Batch"});
    double plan = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (NamePlan::make(placements, true).size() != 1000)
            return 1;
        plan = std::min(plan, timer.nsecsElapsed() / 1e6);
    }
    std::printf("  name plan:         %8.1f ms for 1,000 files (goal <= 50)\n", plan);
    return 0;
}
