// Click tracks, against the song's own length:
//   click [MINUTES] [REALSET]   (default 60; REALSET: a folder bench/realset made)
// - render: the time to render a click for a song of MINUTES, over its
//   length (and filling the same samples with silence, for scale);
// - detection: the time to find the tempo and beats of a song of MINUTES
//   read from its file, over its length (goal <= 0.01), and the memory it
//   takes at its peak (goal <= 200 MB); then of a 5-minute song held in
//   memory (goal <= 0.02);
// - accuracy: ten generated drum songs of known tempo (60 to 180 BPM, with
//   and without a tonal bed, one swung): the tempo found, and how many
//   beats found lie within 5 ms of the true ones; then 44 more songs of
//   other tempos, to see whether the octave check holds beyond the ten;
// - grooves: ten generated drum patterns (rock, half-time, shuffle,
//   tresillo, triplets, waltz, five-four, four on the floor with and
//   without a snare, a riff of kicks three eighths apart) at 60 to 200
//   BPM, each judged as real music is;
// - with REALSET: the same on real music beside them (exact, an octave off,
//   wrong; by drums and by tempo band; how sure).
#include "audio/clickmaker.h"
#include "audio/tempodetector.h"
#include "bench/realsetscore.h"
#include "tools/drivemaker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The process's peak memory so far, in MB (Linux; -1 elsewhere).
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    const double minutes = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 60.0;
    {
        // A song of that length read from its file, first, while the
        // process's peak is still its own: time and the memory it takes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.wav"));
        std::vector<qint64> chunkBeats;
        const std::vector<float> chunk = DriveMaker::drumSong(44100, 120.0, 30.0, true, 0.0, &chunkBeats);
        SF_INFO info = {};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        if (!file)
            return 1;
        for (double written = 0; written < minutes * 60; written += 30.0)
            sf_writef_float(file, chunk.data(), sf_count_t(chunk.size()));
        sf_close(file);
        const double before = peakMb();
        QElapsedTimer timer;
        timer.start();
        const TempoDetector::Result found = TempoDetector::detectFile(path);
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("detection of a %.0f-minute song from its file: %.1f s, ratio to its length %.4f (goal <= 0.01); "
                    "%.0f MB more at the peak (goal <= 200)%s\n",
                    minutes, seconds, seconds / (minutes * 60), peakMb() - before, found.ok ? "" : "; no tempo found");
    }
    const int rate = 48000;
    const qint64 frames = qint64(minutes * 60 * rate);
    ClickMaker::Settings settings;
    settings.bpm = 123.45;
    settings.countInBars = 1;
    settings.offsetMs = 2000;
    double render = 1e9;
    double fill = 1e9;
    size_t clicks = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<float> track = ClickMaker::render(settings, rate, frames);
        render = std::min(render, timer.nsecsElapsed() / 1e9);
        clicks = size_t(ClickMaker::clicks(settings, rate, frames).size());
        timer.restart();
        std::vector<float> silence(size_t(frames), 0.0f);
        fill = std::min(fill, timer.nsecsElapsed() / 1e9);
        if (track.size() != silence.size())
            return 1;
    }
    std::printf("click for %.0f min at %d Hz (%zu clicks): %.3f s, ratio to real time %.5f (goal <= 0.01); "
                "a silent buffer of that length %.3f s\n",
                minutes, rate, clicks, render, render / (minutes * 60), fill);

    std::vector<qint64> truth;
    const std::vector<float> five = DriveMaker::drumSong(44100, 123.0, 300.0, true, 0.0, &truth);
    double detect = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!TempoDetector::detect(five, 44100).ok)
            return 1;
        detect = std::min(detect, timer.nsecsElapsed() / 1e9);
    }
    std::printf("detection of a 5-minute song: %.3f s, ratio to real time %.4f (goal <= 0.02)\n", detect, detect / 300.0);

    struct Case {
        double bpm;
        bool tonal;
        double swing;
    };
    int right = 0;
    for (const Case &song : {Case{60, false, 0}, Case{90, true, 0}, Case{100, false, 0}, Case{117.5, true, 0},
                             Case{120, false, 0}, Case{128, true, 0}, Case{140, false, 0}, Case{150, true, 0},
                             Case{180, false, 0}, Case{96, false, 0.33}}) {
        truth.clear();
        const TempoDetector::Result found =
            TempoDetector::detect(DriveMaker::drumSong(44100, song.bpm, 40.0, song.tonal, song.swing, &truth), 44100);
        int near = 0;
        for (qint64 beat : found.beats) {
            qint64 closest = truth.front();
            for (qint64 t : truth)
                closest = std::llabs(t - beat) < std::llabs(closest - beat) ? t : closest;
            near += std::llabs(closest - beat) <= 44100 * 5 / 1000;
        }
        const bool ok = found.ok && std::fabs(found.bpm - song.bpm) <= 0.5;
        right += ok;
        std::printf("  %6.1f BPM%s%s: found %7.2f BPM (sure %.2f), %d of %zu beats within 5 ms%s\n", song.bpm,
                    song.tonal ? " over a chord" : "", song.swing > 0 ? ", swung" : "", found.bpm, found.confidence,
                    near, found.beats.size(), ok ? "" : "  <- missed");
    }
    std::printf("accuracy: %d of 10 within 0.5 BPM (goal >= 9)\n", right);

    // The octave check was set on the ten above: songs of other tempos, as
    // the same generator makes them, show whether it holds beyond them.
    int held = 0;
    int tried = 0;
    for (double bpm : {64.0, 72.0, 80.0, 86.0, 105.0, 110.0, 124.0, 135.0, 160.0, 170.0, 176.0}) {
        for (bool tonal : {false, true}) {
            for (double swing : {0.0, 0.2}) {
                const TempoDetector::Result found =
                    TempoDetector::detect(DriveMaker::drumSong(44100, bpm, 30.0, tonal, swing, &truth), 44100);
                const bool ok = found.ok && std::fabs(found.bpm - bpm) <= 0.5;
                held += ok;
                ++tried;
                if (!ok)
                    std::printf("  %6.1f BPM%s%s: found %7.2f BPM  <- missed\n", bpm, tonal ? " over a chord" : "",
                                swing > 0 ? ", swung" : "", found.bpm);
            }
        }
    }
    std::printf("beyond those ten: %d of %d within 0.5 BPM\n", held, tried);

    // Grooves a band plays, each with a level besides its beat to mistake
    // for it (a beat and a half, two thirds, a bar). Exact within 2 %, as
    // for real music.
    struct Named {
        DriveMaker::Groove groove;
        const char *name;
    };
    int grooveExact = 0;
    int grooveOctave = 0;
    int grooveSongs = 0;
    for (const Named &named : {Named{DriveMaker::Groove::Rock, "rock"}, Named{DriveMaker::Groove::HalfTime, "half-time"},
                               Named{DriveMaker::Groove::Shuffle, "shuffle"},
                               Named{DriveMaker::Groove::Tresillo, "tresillo"},
                               Named{DriveMaker::Groove::Triplets, "triplets"}, Named{DriveMaker::Groove::Waltz, "waltz"},
                               Named{DriveMaker::Groove::FiveFour, "five-four"},
                               Named{DriveMaker::Groove::FourFloor, "four-floor"},
                               Named{DriveMaker::Groove::Disco, "disco"},
                               Named{DriveMaker::Groove::DottedRiff, "dotted"}}) {
        std::printf("  %-10s", named.name);
        for (double bpm = 60.0; bpm <= 200.0; bpm += 20.0) {
            truth.clear();
            const TempoDetector::Result found =
                TempoDetector::detect(DriveMaker::grooveSong(44100, bpm, 30.0, named.groove, &truth), 44100);
            const TempoAnswer answer = judgeTempo(found.ok ? found.bpm : 0.0, bpm);
            grooveExact += answer == TempoAnswer::Exact;
            grooveOctave += answer == TempoAnswer::Exact || answer == TempoAnswer::Octave;
            ++grooveSongs;
            const char *const faster[] = {"ok ", "x2 ", "x3 ", "?? ", "-- "};
            const char *const slower[] = {"ok ", "/2 ", "/3 ", "?? ", "-- "};
            std::printf(" %3.0f:%s", bpm, (found.bpm > bpm ? faster : slower)[int(answer)]);
        }
        std::printf("\n");
    }
    std::printf("grooves: %d of %d exact, %d within an octave (ok exact, x2 or /2 an octave off, "
                "x3 or /3 three times or a third, ?? wrong, -- none)\n",
                grooveExact, grooveSongs, grooveOctave);
    if (argc > 2) {
        std::printf("\nreal music (%s):\n", argv[2]);
        if (scoreRealSet(QString::fromLocal8Bit(argv[2]), false) == 0) {
            std::fprintf(stderr, "no songs in %s: make them with bench/realset\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
