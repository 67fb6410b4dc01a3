#include "audio/tempodetector.h"
#include "songs/miditempomap.h"
#include "tools/drivemaker.h"

#include <QTemporaryDir>

#include <QtTest>

#include <cmath>
#include <random>

namespace {

constexpr int Rate = 44100;

} // namespace

// Lets QtTest carry a Groove in a data column. It has to stand outside any namespace and before
// the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(DriveMaker::Groove)

// The tempo and beats of generated songs of known tempo.
class TestTempoDetector : public QObject
{
    Q_OBJECT
private slots:
    void knownTempo_data();
    void knownTempo();
    void grooves_data();
    void grooves();
    void silenceAround_data();
    void silenceAround();
    void firstBeat_data();
    void firstBeat();
    void tooShortOrSilent();
    void noSteadyBeat_data();
    void noSteadyBeat();
    void midiStartFoundInTheSound_data();
    void midiStartFoundInTheSound();
};

void TestTempoDetector::knownTempo_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<bool>("tonal");
    QTest::addColumn<double>("swing");
    QTest::newRow("60") << 60.0 << false << 0.0;
    QTest::newRow("90 over a chord") << 90.0 << true << 0.0;
    QTest::newRow("100") << 100.0 << false << 0.0;
    QTest::newRow("117.5 over a chord") << 117.5 << true << 0.0;
    QTest::newRow("120") << 120.0 << false << 0.0;
    QTest::newRow("128 over a chord") << 128.0 << true << 0.0;
    QTest::newRow("140") << 140.0 << false << 0.0;
    QTest::newRow("150 over a chord") << 150.0 << true << 0.0;
    QTest::newRow("180") << 180.0 << false << 0.0;
    // The one row with a swing other than zero: the beats must still be found at 96 BPM.
    QTest::newRow("96, swung") << 96.0 << false << 0.33;
}

void TestTempoDetector::knownTempo()
{
    QFETCH(double, bpm);
    QFETCH(bool, tonal);
    QFETCH(double, swing);
    std::vector<qint64> truth;
    // The song is rendered before detect() runs and fills truth with the sample positions of its
    // beats.
    const TempoDetector::Result found = TempoDetector::detect(DriveMaker::drumSong(Rate, bpm, 40.0, tonal, swing, &truth), Rate);
    QVERIFY(found.ok);
    // Half a BPM either way also rules out half and double tempo: for 60, neither 30 nor 120 would
    // pass.
    QVERIFY2(std::fabs(found.bpm - bpm) <= 0.5, qPrintable(QStringLiteral("%1 BPM").arg(found.bpm)));
    // Each beat found within 5 ms of a true beat.
    int near = 0;
    for (qint64 beat : found.beats) {
        // Finds the true beat nearest to this one, before or after it. truth must not be empty, as
        // the result is dereferenced below.
        const auto closest = std::min_element(truth.cbegin(), truth.cend(), [beat](qint64 a, qint64 b) {
            return std::llabs(a - beat) < std::llabs(b - beat);
        });
        // 44100 * 5 / 1000 is 220 in whole numbers, so a beat may be 220 samples off.
        if (std::llabs(*closest - beat) <= Rate * 5 / 1000)
            ++near;
    }
    // One beat may miss: of 80 found, 79 near a true one are enough.
    QVERIFY2(near >= int(found.beats.size()) - 1,
             qPrintable(QStringLiteral("%1 of %2 beats within 5 ms").arg(near).arg(found.beats.size())));
    QVERIFY(found.confidence > 0.0 && found.confidence <= 1.0);
}

// Grooves whose off-beat hats rise nearly as much as the kick and snare on
// the beats: at 100 BPM they are not taken for beats of their own.
void TestTempoDetector::grooves_data()
{
    QTest::addColumn<DriveMaker::Groove>("groove");
    QTest::addColumn<double>("bpm");
    QTest::newRow("rock 100") << DriveMaker::Groove::Rock << 100.0;
    QTest::newRow("five-four 100") << DriveMaker::Groove::FiveFour << 100.0;
    QTest::newRow("rock 160") << DriveMaker::Groove::Rock << 160.0;
    QTest::newRow("shuffle 80") << DriveMaker::Groove::Shuffle << 80.0;
    QTest::newRow("waltz 140") << DriveMaker::Groove::Waltz << 140.0;
}

void TestTempoDetector::grooves()
{
    QFETCH(DriveMaker::Groove, groove);
    QFETCH(double, bpm);
    std::vector<qint64> truth;
    const TempoDetector::Result found = TempoDetector::detect(DriveMaker::grooveSong(Rate, bpm, 30.0, groove, &truth), Rate);
    QVERIFY(found.ok);
    // The tolerance is a share of the tempo: 98 to 102 at 100 BPM. Counting the off-beat hats as
    // beats would give about 200 and fail.
    QVERIFY2(std::fabs(found.bpm / bpm - 1.0) <= 0.02, qPrintable(QStringLiteral("%1 BPM").arg(found.bpm)));
}

void TestTempoDetector::silenceAround_data()
{
    QTest::addColumn<DriveMaker::Groove>("groove");
    QTest::addColumn<double>("bpm");
    QTest::addColumn<double>("before"); // seconds of silence
    QTest::addColumn<double>("after");
    for (const auto &[groove, name] : {std::pair(DriveMaker::Groove::HalfTime, "half-time"),
                                       std::pair(DriveMaker::Groove::Tresillo, "tresillo"),
                                       std::pair(DriveMaker::Groove::Waltz, "waltz"),
                                       std::pair(DriveMaker::Groove::FourFloor, "four-floor")}) {
        for (const double bpm : {100.0, 140.0, 200.0}) {
            QTest::addRow("%s %g, 10 s after", name, bpm) << groove << bpm << 0.0 << 10.0;
            QTest::addRow("%s %g, 3 s before, 20 s after", name, bpm) << groove << bpm << 3.0 << 20.0;
        }
    }
}

// A song exported with more silence before or after it gets the same tempo,
// certainty and beats: silence holds no beat.
void TestTempoDetector::silenceAround()
{
    QFETCH(DriveMaker::Groove, groove);
    QFETCH(double, bpm);
    QFETCH(double, before);
    QFETCH(double, after);
    std::vector<qint64> truth;
    std::vector<float> song = DriveMaker::grooveSong(Rate, bpm, 20.0, groove, &truth);
    // Faded out over its last second, as songs end (a sound cut off
    // clicks), after a moment's silence, as songs start.
    for (size_t i = 0; i < size_t(Rate); ++i)
        song[song.size() - 1 - i] *= float(i) / Rate;
    song.insert(song.begin(), size_t(Rate / 2), 0.0f);
    std::vector<float> padded(size_t(before * Rate), 0.0f);
    padded.insert(padded.end(), song.begin(), song.end());
    padded.resize(padded.size() + size_t(after * Rate), 0.0f);
    const TempoDetector::Result alone = TempoDetector::detect(song, Rate);
    const TempoDetector::Result around = TempoDetector::detect(padded, Rate);
    QCOMPARE(around.ok, alone.ok);
    QVERIFY2(std::fabs(around.bpm / alone.bpm - 1.0) < 0.001,
             qPrintable(QStringLiteral("%1 BPM alone, %2 with silence").arg(alone.bpm).arg(around.bpm)));
    QVERIFY2(std::fabs(around.confidence - alone.confidence) < 0.05,
             qPrintable(QStringLiteral("%1 sure alone, %2 with silence").arg(alone.confidence).arg(around.confidence)));
    QCOMPARE(around.beats.size(), alone.beats.size());
    const qint64 shift = qint64(before * Rate);
    for (size_t i = 0; i < alone.beats.size(); ++i)
        QVERIFY(std::llabs(around.beats[i] - shift - alone.beats[i]) <= Rate / 1000);
}

void TestTempoDetector::firstBeat_data()
{
    QTest::addColumn<bool>("groove"); // a rock groove, else a drum song over a chord
    QTest::addColumn<double>("bpm");
    QTest::addColumn<double>("cut"); // seconds cut from the song's start (its lead-in is half a second)
    QTest::newRow("drums on the first sample, 90") << false << 90.0 << 0.5;
    QTest::newRow("drums on the first sample, 120") << false << 120.0 << 0.5;
    QTest::newRow("groove on the first sample, 90") << true << 90.0 << 0.5;
    QTest::newRow("groove on the first sample, 150") << true << 150.0 << 0.5;
    // A chord from the first sample, the drums half a second later: the
    // chord's start is not a beat of 100 BPM.
    QTest::newRow("a chord before the drums, 100") << false << 100.0 << 0.0;
}

// A song exported from its first beat (a backing track most often is) has
// that beat found on its first sample, so that its click starts with it.
void TestTempoDetector::firstBeat()
{
    QFETCH(bool, groove);
    QFETCH(double, bpm);
    QFETCH(double, cut);
    std::vector<qint64> truth;
    std::vector<float> song = groove ? DriveMaker::grooveSong(Rate, bpm, 30.0, DriveMaker::Groove::Rock, &truth)
                                     : DriveMaker::drumSong(Rate, bpm, 30.0, true, 0.0, &truth);
    const qint64 cutFrames = qint64(cut * Rate);
    song.erase(song.begin(), song.begin() + cutFrames);
    const TempoDetector::Result found = TempoDetector::detect(song, Rate);
    QVERIFY(found.ok);
    QVERIFY(!found.beats.empty());
    const qint64 first = truth.front() - cutFrames;
    QVERIFY2(std::llabs(found.beats.front() - first) <= Rate * 5 / 1000,
             qPrintable(QStringLiteral("first beat found at %1 s, not %2 s")
                            .arg(double(found.beats.front()) / Rate)
                            .arg(double(first) / Rate)));
    QVERIFY(found.beats.size() >= 2);
    QVERIFY2(std::llabs(found.beats[1] - found.beats[0] - (truth[1] - truth[0])) <= Rate * 5 / 1000,
             "the second beat a beat after the first");
}

void TestTempoDetector::tooShortOrSilent()
{
    // One second of sound, too little to judge a tempo by. The underscore is there because short
    // is a keyword.
    const TempoDetector::Result short_ = TempoDetector::detect(std::vector<float>(size_t(Rate), 0.1f), Rate);
    QVERIFY(!short_.ok);
    QCOMPARE(short_.failure, TempoDetector::Failure::TooShort);
    // Digital silence, and a hiss far below any music: no beat is made up.
    for (const float level : {0.0f, 0.0005f}) {
        // Thirty seconds, so that the refusal cannot be put down to length. The reason checked
        // below must be the missing beat.
        std::vector<float> quiet(size_t(30 * Rate));
        // A repeatable hiss: the remainder runs from 0 to 199, so the values lie between -level
        // and 0.99 * level. At level 0 they are all zero.
        for (size_t i = 0; i < quiet.size(); ++i)
            quiet[i] = level * float((i * 7919) % 200) / 100.0f - level;
        const TempoDetector::Result silent = TempoDetector::detect(quiet, Rate);
        QVERIFY(!silent.ok);
        QCOMPARE(silent.failure, TempoDetector::Failure::NoSteadyBeat);
    }
}

void TestTempoDetector::noSteadyBeat_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("draws"); // each drawn at random this many ways
    QTest::newRow("white noise") << QStringLiteral("noise") << 1;
    QTest::newRow("a held tone") << QStringLiteral("tone") << 1;
    QTest::newRow("a held chord over noise") << QStringLiteral("chord") << 1;
    QTest::newRow("notes at random times") << QStringLiteral("random") << 10;
}

// Sounds without a beat get no tempo, however loud. Notes at random are
// drawn ten ways: by chance they repeat at some distance more than at
// others, and that distance is no beat.
void TestTempoDetector::noSteadyBeat()
{
    QFETCH(QString, sound);
    QFETCH(int, draws);
    for (int draw = 0; draw < draws; ++draw) {
        std::mt19937 random(1 + draw);
        std::uniform_real_distribution<float> white(-0.25f, 0.25f);
        std::vector<float> samples(size_t(30 * Rate));
        if (sound == QLatin1String("random")) {
            // Plucks at times drawn at random, each its own pitch.
            std::uniform_real_distribution<double> when(0.0, 29.0);
            std::uniform_real_distribution<double> pitch(200.0, 800.0);
            for (int note = 0; note < 60; ++note) {
                const size_t start = size_t(when(random) * Rate);
                const double hz = pitch(random);
                for (size_t i = 0; i < size_t(Rate / 2) && start + i < samples.size(); ++i)
                    samples[start + i] +=
                        0.3f * float(std::exp(-6.0 * i / Rate) * std::sin(2.0 * M_PI * hz * i / Rate));
            }
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            const double t = double(i) / Rate;
            if (sound == QLatin1String("noise"))
                samples[i] = white(random);
            else if (sound == QLatin1String("tone"))
                samples[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * t));
            else if (sound == QLatin1String("chord"))
                samples[i] = 0.2f * white(random)
                             + 0.2f * float(std::sin(2.0 * M_PI * 220.0 * t) + std::sin(2.0 * M_PI * 277.2 * t));
        }
        const TempoDetector::Result found = TempoDetector::detect(samples, Rate);
        QVERIFY2(!found.ok, qPrintable(QStringLiteral("draw %1: %2 BPM").arg(draw).arg(found.bpm)));
        QCOMPARE(found.failure, TempoDetector::Failure::NoSteadyBeat);
    }
}

void TestTempoDetector::midiStartFoundInTheSound_data()
{
    QTest::addColumn<double>("start"); // where the MIDI file's notes begin in the sound; < 0: no sound at all
    QTest::newRow("at once") << 0.0;
    QTest::newRow("three quarters of a second in") << 0.75;
    QTest::newRow("after a long lead") << 6.2;
    QTest::newRow("silence") << -1.0;
}

// A sound whose hits fall where a MIDI file's notes start, shifted: the
// shift is found to a hop (4 ms); silence matches nothing.
void TestTempoDetector::midiStartFoundInTheSound()
{
    QFETCH(double, start);
    // Notes at uneven times (60 BPM, a tick a millisecond), so that only one
    // shift puts them all on the hits.
    MidiTempoMap midi;
    midi.ok = true;
    // A quarter lasts 1e6 microseconds and has 1000 ticks, so tick 1100 is at 1.1 seconds. With a
    // start of 0.75 its hit falls at 1.85.
    midi.ticksPerQuarter = 1000;
    midi.tempos = {{0, 1e6}};
    midi.meters = {MidiTempoMap::Meter()};
    // The gaps are 300, 800, 150, 750, 1400, 700 and 1800 ticks, no two alike, so a wrong shift
    // cannot line up the whole row.
    midi.noteTicks = {0, 300, 1100, 1250, 2000, 3400, 4100, 5900};
    std::vector<double> hits;
    // A negative start leaves hits empty, which makes the file the silent one.
    for (const double note : midi.noteSeconds()) {
        if (start >= 0)
            hits.push_back(start + note);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("song.wav");
    // The latest hit is at 6.2 + 5.9 = 12.1 seconds, so even the longest lead keeps all notes
    // within the 14.
    QVERIFY(DriveMaker::writeHits(path, Rate, 14.0, hits));
    const TempoDetector::Alignment found = TempoDetector::alignFile(path, midi.noteSeconds());
    QCOMPARE(found.ok, start >= 0);
    // The shift has a meaning only when one was found. The tolerance of 0.008 seconds is two hops.
    if (start >= 0)
        QVERIFY2(std::fabs(found.seconds - start) <= 0.008, qPrintable(QString::number(found.seconds)));
    // A file that is not there has a reason of its own, so it is not mistaken for a sound that
    // matches nothing.
    QCOMPARE(TempoDetector::alignFile(dir.filePath("gone.wav"), midi.noteSeconds()).failure,
             TempoDetector::Failure::Missing);
}

QTEST_GUILESS_MAIN(TestTempoDetector)
#include "tst_tempodetector.moc"
