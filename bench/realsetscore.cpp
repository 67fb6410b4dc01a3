#include "bench/realsetscore.h"

#include "audio/tempodetector.h"
#include "songs/miditempomap.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr double MostlyOneTempo = 0.8;

struct Tally {
    int songs = 0;
    int counts[5] = {};
    int sure = 0;      // answers said 80 % sure or more
    int sureExact = 0; // ... that were exact
    void add(TempoAnswer answer, double confidence)
    {
        ++songs;
        ++counts[int(answer)];
        if (confidence >= 0.8) {
            ++sure;
            sureExact += answer == TempoAnswer::Exact;
        }
    }
    void print(const char *what) const
    {
        const auto share = [this](int n) { return songs ? 100.0 * n / songs : 0.0; };
        std::printf("%-26s %4d  exact %5.1f %%  +octave %5.1f %%  x3 or /3 %4.1f %%  wrong %5.1f %%  none %4.1f %%"
                    "  sure %d, exact %d\n",
                    what, songs, share(counts[0]), share(counts[0] + counts[1]), share(counts[2]), share(counts[3]),
                    share(counts[4]), sure, sureExact);
    }
};

template<typename Value>
void readValues(QDataStream &in, std::vector<Value> &values)
{
    quint32 count = 0;
    in >> count;
    // A count beyond what the file holds (each value kept as a double) is a
    // damaged file, not a song.
    const qint64 left = in.device()->bytesAvailable();
    values.resize(in.status() == QDataStream::Ok && qint64(count) * qint64(sizeof(double)) <= left ? count : 0);
    if (values.size() != count)
        in.setStatus(QDataStream::ReadCorruptData);
    for (Value &value : values)
        in >> value;
}

template<typename Value>
void writeValues(QDataStream &out, const std::vector<Value> &values)
{
    out << quint32(values.size());
    for (const Value value : values)
        out << value;
}

// What the finder heard in a song, kept in folder/heard beside the set so
// that a change to the decision can be measured in seconds: heard again
// when the sound is newer than what was kept, or what was kept is of an
// older kind (KeptKind).
constexpr qint32 KeptKind = 3; // with the envelope by band group and the opening

// A song heard, and what was heard kept at kept.
TempoDetector::Heard hearAndKeep(const QFileInfo &wav, const QString &kept)
{
    const TempoDetector::Heard heard = TempoDetector::hearFile(wav.filePath());
    // Kept whole or not at all: a run stopped part-way leaves nothing to misread.
    QSaveFile save(kept);
    if (!heard.cancelled && QDir(wav.path()).mkpath(QStringLiteral("heard")) && save.open(QIODevice::WriteOnly)) {
        QDataStream out(&save);
        out << KeptKind << qint32(heard.failure) << qint32(heard.rate) << heard.frames << heard.loudest
            << qint32(heard.openingHop);
        writeValues(out, heard.envelope);
        writeValues(out, heard.changes);
        for (size_t g = 0; g < heard.bands.rises.size(); ++g) {
            writeValues(out, heard.bands.rises[g]);
            writeValues(out, heard.bands.louder[g]);
        }
        if (out.status() != QDataStream::Ok || !save.commit())
            std::fprintf(stderr, "could not keep %s\n", qPrintable(kept));
    }
    return heard;
}

TempoDetector::Heard hearKept(const QFileInfo &wav)
{
    const QString kept = wav.path() + QStringLiteral("/heard/") + wav.completeBaseName() + QStringLiteral(".heard");
    TempoDetector::Heard heard;
    QFile file(kept);
    if (QFileInfo(kept).lastModified() > wav.lastModified() && file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        qint32 kind = 0;
        qint32 failure = 0;
        qint32 rate = 0;
        in >> kind;
        if (kind != KeptKind)
            return hearAndKeep(wav, kept);
        qint32 openingHop = -1;
        in >> failure >> rate >> heard.frames >> heard.loudest >> openingHop;
        heard.openingHop = openingHop;
        heard.failure = TempoDetector::Failure(failure);
        heard.rate = rate;
        readValues(in, heard.envelope);
        readValues(in, heard.changes);
        for (size_t g = 0; g < heard.bands.rises.size(); ++g) {
            readValues(in, heard.bands.rises[g]);
            readValues(in, heard.bands.louder[g]);
        }
        if (in.status() == QDataStream::Ok)
            return heard;
    }
    return hearAndKeep(wav, kept);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int scoreRealSet(const QString &folder, bool eachSong, bool keepHeard)
{
    const QDir dir(folder);
    Tally all;
    QMap<QString, Tally> groups;
    QMap<QString, Tally> sources;
    std::vector<double> sureExact;
    std::vector<double> sureOther;
    int sureHigh = 0;
    int sureHighExact = 0;
    std::vector<double> startErrors;
    int bands[5][2] = {}; // by how sure, in fifths: songs, exact
    int offered = 0;      // songs given another octave beside the tempo
    int offeredRight = 0;
    int eitherRight = 0;
    int changing = 0;     // songs left out: no tempo holds most of them
    int slower = 0;       // octave errors below the truth
    int dotted = 0;       // wrong answers at one and a half or two thirds of the truth
    int dottedFaster = 0; // ... at one and a half
    // Our own songs are the same notes at each tempo: the tempo found in
    // each, by song and by the tempo it was rendered at.
    QMap<QString, QMap<int, double>> ownFound;
    // Each song on a thread of its own, two at a time or as many as there
    // are cores; the lines printed in name order.
    struct Song {
        QFileInfo wav;
        // A recording's MIDI file holds its tempo map and its chart, not its
        // drums, and neither a recording nor another synthesizer's rendering
        // need start where its MIDI file does.
        bool recorded;
        MidiTempoMap midi;
        TempoDetector::Result found;
        TempoDetector::Alignment start;
    };
    std::vector<Song> songs;
    // Songs rendered here are WAV files; recorded ones, and those rendered
    // elsewhere, keep their own Ogg Vorbis.
    for (const QFileInfo &wav :
         dir.entryInfoList({QStringLiteral("*.wav"), QStringLiteral("*.ogg")}, QDir::Files, QDir::Name))
        songs.push_back({wav, wav.suffix() == QStringLiteral("ogg"),
                         MidiTempoMap::read(wav.path() + '/' + wav.completeBaseName() + ".mid"), {}, {}});
    std::atomic<size_t> next(0);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (size_t at; (at = next++) < songs.size();) {
                Song &song = songs[at];
                if (!song.midi.ok || song.midi.beats().isEmpty())
                    continue;
                if (keepHeard) {
                    song.found = TempoDetector::decide(hearKept(song.wav));
                    continue;
                }
                song.found = TempoDetector::detectFile(song.wav.filePath());
                if (!song.recorded)
                    song.start = TempoDetector::alignFile(song.wav.filePath(), song.midi.noteSeconds());
            }
        });
    for (std::thread &worker : workers)
        worker.join();
    for (const Song &song : songs) {
        const MidiTempoMap &midi = song.midi;
        if (!midi.ok || midi.beats().isEmpty())
            continue;
        const MidiTempoMap::Beat first = midi.beats().first();
        double share = 0.0;
        const double truth = trueTempo(midi, &share);
        // A song whose tempo keeps changing has no one tempo to find.
        if (share < MostlyOneTempo) {
            ++changing;
            continue;
        }
        const TempoDetector::Result &found = song.found;
        const TempoAnswer answer = judgeTempo(found.ok ? found.bpm : 0.0, truth);
        const double confidence = found.ok ? found.confidence : 0.0;
        all.add(answer, confidence);
        slower += answer == TempoAnswer::Octave && found.bpm < truth;
        if (answer == TempoAnswer::Wrong) {
            const bool faster = judgeTempo(found.bpm, truth * 1.5) == TempoAnswer::Exact;
            dotted += faster || judgeTempo(found.bpm, truth / 1.5) == TempoAnswer::Exact;
            dottedFaster += faster;
        }
        const bool recorded = song.recorded;
        groups[recorded     ? QStringLiteral("recorded or other synth")
               : midi.drums ? QStringLiteral("with drums")
                            : QStringLiteral("without drums")]
            .add(answer, confidence);
        // The source: a name's first word, or its first two for mma's songs,
        // groove variants, grooves over a song's chords, grooves ending
        // slower and grooves without their drums, and planetblupi's own
        // renderings (mma-song-..., mma-var-..., mma-chd-..., mma-rit-...,
        // mma-nod-..., blupi-ogg-...).
        const QStringList words = song.wav.completeBaseName().split(QLatin1Char('-'));
        const bool twoWords = words.size() > 2
                              && QStringList{QStringLiteral("song"), QStringLiteral("var"), QStringLiteral("chd"),
                                             QStringLiteral("rit"), QStringLiteral("nod"), QStringLiteral("ogg")}
                                     .contains(words[1]);
        sources[twoWords ? words[0] + '-' + words[1] : words[0]].add(answer, confidence);
        bool rendered = false; // at a tempo its name ends with
        const int renderedBpm = words.last().toInt(&rendered);
        if (words.size() > 2 && words[0] == QStringLiteral("own") && rendered && renderedBpm > 0)
            ownFound[words.mid(0, words.size() - 1).join(QLatin1Char('-'))][renderedBpm] = found.ok ? found.bpm : 0.0;
        groups[truth < 80 ? QStringLiteral("below 80 BPM") : truth <= 140 ? QStringLiteral("80 to 140 BPM")
                                                                          : QStringLiteral("above 140 BPM")]
            .add(answer, confidence);
        if (found.ok) {
            const int band = std::min(4, int(found.confidence * 5.0));
            ++bands[band][0];
            bands[band][1] += answer == TempoAnswer::Exact;
            if (found.otherBpm > 0) {
                ++offered;
                offeredRight += judgeTempo(found.otherBpm, truth) == TempoAnswer::Exact;
                eitherRight += answer == TempoAnswer::Exact || judgeTempo(found.otherBpm, truth) == TempoAnswer::Exact;
            }
            (answer == TempoAnswer::Exact ? sureExact : sureOther).push_back(found.confidence);
            if (found.confidence >= 0.8) {
                ++sureHigh;
                sureHighExact += answer == TempoAnswer::Exact;
            }
        }
        const TempoDetector::Alignment &start = song.start;
        if (start.ok)
            startErrors.push_back(start.seconds * 1000.0);
        if (eachSong)
            std::printf("%-40s %s %4d/%d  truth %7.2f  found %7.2f  sure %.2f  start %6.1f ms  %s\n",
                        qPrintable(song.wav.completeBaseName()),
                        recorded     ? "rec. "
                        : midi.drums ? "drums"
                                     : "     ",
                        first.numerator,
                        first.denominator, truth, found.bpm, found.confidence, start.ok ? start.seconds * 1000 : -1.0,
                        answer == TempoAnswer::Exact    ? "exact"
                        : answer == TempoAnswer::Octave ? "octave"
                        : answer == TempoAnswer::Third  ? "x3 or /3"
                        : answer == TempoAnswer::None   ? "none"
                                                   : "wrong");
    }
    std::printf("\n");
    if (changing)
        std::printf("left out: %d songs whose tempo holds less than %.0f %% of them\n", changing, MostlyOneTempo * 100);
    all.print("all songs");
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        all.songs ? it.value().print(qPrintable(it.key())) : void();
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        it.value().print(qPrintable(QStringLiteral("from ") + it.key()));
    std::printf("octave off: %d slower than the truth, %d faster\n", slower,
                all.counts[int(TempoAnswer::Octave)] - slower);
    std::printf("wrong: %d at 3/2 or 2/3 of the truth (%d at 3/2), %d elsewhere\n", dotted, dottedFaster,
                all.counts[int(TempoAnswer::Wrong)] - dotted);
    std::printf("sure (median): %.2f on exact answers, %.2f on the others; said 80 %% or more on %d, exact on %d\n",
                median(sureExact), median(sureOther), sureHigh, sureHighExact);
    std::printf("exact by how sure:");
    for (int band = 0; band < 5; ++band)
        std::printf("  %d-%d %%: %d of %d", band * 20, band * 20 + 20, bands[band][1], bands[band][0]);
    std::printf("\nanother octave offered on %d songs: it was the exact one on %d; one of the two exact on %d\n", offered,
                offeredRight, eitherRight);
    // A song played twice as fast with the same notes repeats the same
    // pattern twice as often: what tells the two apart is not in the
    // pattern, and where both are found at one tempo, one is an octave off.
    int pairs = 0;
    int foundAlike = 0;
    for (const QMap<int, double> &tempos : std::as_const(ownFound)) {
        for (auto it = tempos.cbegin(); it != tempos.cend(); ++it) {
            const double doubled = tempos.value(it.key() * 2);
            if (doubled <= 0 || it.value() <= 0)
                continue;
            ++pairs;
            foundAlike += std::fabs(it.value() - doubled) <= 0.02 * doubled;
        }
    }
    if (pairs)
        std::printf("songs of our own at two tempos an octave apart: %d pairs, found at one tempo in %d (one of the "
                    "two an octave off)\n",
                    pairs, foundAlike);
    int within10 = 0;
    int within20 = 0;
    for (const double ms : startErrors) {
        within10 += std::fabs(ms) <= 10.0;
        within20 += std::fabs(ms) <= 20.0;
    }
    if (!keepHeard)
        std::printf("MIDI start found (true: 0 ms) within 10 ms on %d, within 20 ms on %d of %zu songs; median %.1f ms\n",
                    within10, within20, startErrors.size(), median(startErrors));
    return all.songs;
}
