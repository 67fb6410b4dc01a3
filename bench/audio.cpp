// Preview engine figures on a long backing track and click, each against a
// baseline measured in the same run:
//   audio [MINUTES]   (default 60)
// - start: time from play() to the first non-silent rendered sample, over
//   the time to read both files' bytes; and the bytes read from the files by
//   then, over the files' size;
// - memory: the largest growth of resident memory while both play, over both
//   files' size;
// - render: time to render the whole song (with resampling), over its length;
// - onset: frames between the two tracks' start markers;
// - join: the silent frames between two songs joined by Play Next (the
//   second one at another rate, resampled), rendered offline;
// - peaks and loudness: the time to analyse the backing track (its
//   waveform's peaks; its loudness and true peak too), over the time to
//   read its bytes bare (best of 3, the file in the page cache).
// The mixer is rendered directly, so the figures are our work, not a driver's.
#include "audio/audiomixer.h"
#include "audio/myfmod.h"
#include "audio/soundanalysis.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sndfile.h>

#include <fcntl.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rate = 48000;
constexpr int Block = 1024;

// A WAV file of frames frames, every sample value.
bool writeLevel(const QString &path, int rate, int channels, long frames, double value)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const std::vector<double> data(size_t(frames) * size_t(channels), value);
    const bool written = sf_writef_double(file, data.data(), frames) == frames;
    sf_close(file);
    return written;
}

// Two songs joined as Play Next joins them: the silent frames between the
// last frame of the first song's track 1 and the first of the second's.
long joinGap(const QString &folder)
{
    const long firstFrames = 3L * Rate + 123; // the join falls inside a block
    const QString a1 = folder + "/a1.wav", a2 = folder + "/a2.wav", b1 = folder + "/b1.wav", b2 = folder + "/b2.wav";
    if (!writeLevel(a1, Rate, 2, firstFrames, 0.5) || !writeLevel(a2, Rate, 1, firstFrames, 0.5)
        || !writeLevel(b1, 44100, 2, 44100, 0.25) || !writeLevel(b2, 44100, 1, 44100, 0.25))
        return -1;
    AudioMixer mixer(Rate);
    MyFmod engine(nullptr, &mixer);
    engine.play({a1, a2});
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    if (!engine.cueNext({b1, b2}))
        return -1;
    // The next song is opened on a thread of its own.
    QElapsedTimer waited;
    waited.start();
    while (!engine.hasCue() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::vector<float> out(size_t(2 * (firstFrames + Rate / 2)));
    mixer.render(out.data(), int(out.size() / 2));
    long last = -1;
    long next = -1;
    for (long i = 0; i < long(out.size() / 2); ++i) {
        if (std::fabs(out[size_t(2 * i)] - 0.5f) < 0.01f)
            last = i;
        else if (last >= 0 && next < 0 && std::fabs(out[size_t(2 * i)]) > 0.1f)
            next = i;
    }
    return (last < 0 || next < 0) ? -1 : next - last - 1;
}

double readBoth(const QString &a, const QString &b)
{
    QElapsedTimer timer;
    timer.start();
    QFile fa(a);
    QFile fb(b);
    fa.open(QIODevice::ReadOnly);
    fb.open(QIODevice::ReadOnly);
    const QByteArray x = fa.readAll();
    const QByteArray y = fb.readAll();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (x.isEmpty() || y.isEmpty())
        std::fprintf(stderr, "could not read the tracks\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const double minutes = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 60.0;
    QTemporaryDir dir;
    const QString backing = dir.filePath("backing.wav");
    const QString click = dir.filePath("click.wav");

    DriveMaker::Wav music;
    music.sound = DriveMaker::Sound::Music;
    music.seconds = minutes * 60;
    music.level = 0.8;
    music.lead = 0.01;
    music.marker = true;
    DriveMaker::Wav clicks;
    clicks.sound = DriveMaker::Sound::Click;
    clicks.rate = Rate;
    clicks.channels = 1;
    clicks.seconds = minutes * 60;
    clicks.level = 0.7;
    clicks.lead = 0.01;
    clicks.marker = true;
    if (!DriveMaker::writeWav(backing, music) || !DriveMaker::writeWav(click, clicks)) {
        std::fprintf(stderr, "could not write the tracks\n");
        return 1;
    }
    const double bytes = QFileInfo(backing).size() + QFileInfo(click).size();

    AudioMixer mixer(Rate);
    std::vector<float> out(2 * Block);

    // Memory first, before any other play has touched the heap; then onset
    // and render speed on the same full play-through.
    const long before = TestSupport::residentBytes();
    auto *song = new MyFmod(nullptr, &mixer);
    song->play({backing, click});
    song->realVolume1(BalanceRegims::Left, 100);
    song->realVolume2(BalanceRegims::Right, 100);

    const int leadFrames = int(0.01 * Rate);
    std::vector<float> head(2 * 2 * leadFrames);
    mixer.render(head.data(), 2 * leadFrames);
    int peak[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 2 * leadFrames; ++i) {
            if (std::fabs(head[2 * i + side]) > std::fabs(head[2 * peak[side] + side]))
                peak[side] = i;
        }
    }

    const long totalFrames = long(minutes * 60 * Rate);
    long rendered = 2 * leadFrames;
    long grown = TestSupport::residentBytes() - before;
    QElapsedTimer timer;
    timer.start();
    for (long blocks = 0; rendered < totalFrames; ++blocks) {
        mixer.render(out.data(), Block);
        rendered += Block;
        if (blocks % 1000 == 0)
            grown = std::max(grown, TestSupport::residentBytes() - before);
    }
    const double renderSeconds = timer.nsecsElapsed() / 1e9;
    delete song;

    // Warm the page cache, then take the best of a few baseline reads.
    readBoth(backing, click);
    double readMs = 1e9;
    for (int i = 0; i < 5; ++i)
        readMs = std::min(readMs, readBoth(backing, click));

    // Start latency: best of a few starts; bytes read: the most of them.
    double startMs = 1e9;
    long long startBytes = 0;
    for (int i = 0; i < 5; ++i) {
        MyFmod engine(nullptr, &mixer);
        const long long readBefore = TestSupport::bytesRead();
        QElapsedTimer timer;
        timer.start();
        engine.play({backing, click});
        bool heard = false;
        while (!heard) {
            mixer.render(out.data(), Block);
            for (float v : out)
                heard = heard || std::fabs(v) > 1e-4f;
        }
        startMs = std::min(startMs, timer.nsecsElapsed() / 1e6);
        startBytes = std::max(startBytes, TestSupport::bytesRead() - readBefore);
        engine.stop1();
        engine.stop2();
    }

    std::printf("tracks: %.1f min, %.1f MB in all\n", minutes, bytes / 1e6);
    std::printf("start:  play to first sound %.2f ms, reading the bytes %.2f ms: ratio %.4f\n", startMs, readMs,
                startMs / readMs);
    std::printf("read:   %.2f MB read before the first sound, of %.1f MB: ratio %.4f (goal <= 0.01)\n",
                startBytes / 1e6, bytes / 1e6, startBytes / bytes);
    std::printf("memory: resident growth %.1f MB for %.1f MB of files: ratio %.4f (goal <= 0.05)\n", grown / 1e6,
                bytes / 1e6, grown / bytes);
    std::printf("render: %.3f s for %.1f s of song: ratio %.4f (goal <= 0.02)\n", renderSeconds,
                rendered / double(Rate), renderSeconds / (rendered / double(Rate)));
    std::printf("onset:  T1 marker at frame %d, T2 marker at frame %d: offset %d frames (goal 0)\n", peak[0],
                peak[1], peak[1] - peak[0]);
    std::printf("join:   %ld silent frames between two Play Next songs (goal 0)\n", joinGap(dir.path()));

    // The same read from the disk, the file dropped from the page cache
    // first: what a drive's speed makes of it.
    double cold = 1e9;
    for (int i = 0; i < 3; ++i) {
        QFile file(backing);
        file.open(QIODevice::ReadOnly);
        posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
        QElapsedTimer timer;
        timer.start();
        std::vector<char> chunk(1 << 20);
        while (file.read(chunk.data(), qint64(chunk.size())) > 0) {
        }
        cold = std::min(cold, timer.nsecsElapsed() / 1e6);
    }
    double bare = 1e9;
    double peaks = 1e9;
    double loudness = 1e9;
    SoundAnalysis measured;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        QFile file(backing);
        file.open(QIODevice::ReadOnly);
        std::vector<char> chunk(1 << 20);
        while (file.read(chunk.data(), qint64(chunk.size())) > 0) {
        }
        bare = std::min(bare, timer.nsecsElapsed() / 1e6);
        timer.restart();
        if (!SoundAnalysis::analyse(backing, false).ok)
            return 1;
        peaks = std::min(peaks, timer.nsecsElapsed() / 1e6);
        timer.restart();
        measured = SoundAnalysis::analyse(backing, true);
        if (!measured.measured)
            return 1;
        loudness = std::min(loudness, timer.nsecsElapsed() / 1e6);
    }
    std::printf("peaks:  %.0f ms for the backing track (%.1f MB), reading it bare %.0f ms: ratio %.2f (goal <= 1.5)\n",
                peaks, QFileInfo(backing).size() / 1e6, bare, peaks / bare);
    std::printf("loud:   %.0f ms with loudness and true peak (%.1f LUFS, %.1f dBTP): ratio %.2f (goal <= 2)\n", loudness,
                measured.lufs, measured.truePeakDb, loudness / bare);
    std::printf("        against reading it from the disk, out of the page cache (%.0f ms): peaks %.2f, loudness %.2f\n",
                cold, peaks / cold, loudness / cold);
    return 0;
}
