/*
 * Checks the click maker by numbers alone: no files or drive are touched and no window is opened.
 * Settings go in, typed directly or derived from a MIDI tempo map, and the clicks that come back
 * are compared with frames worked out by hand. The rendering test then uses that same list of
 * clicks to know where in the samples to look for sound, so it relies on the placement the other
 * tests pin down. Tap tempo stands apart and turns tap times into a tempo.
 */
#include "audio/clickmaker.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(QVector<qint64>)

// Click tracks: where each click falls to the frame, which are accented,
// the count-in, the track's length, and tap tempo.
class TestClickMaker : public QObject
{
    Q_OBJECT
private slots:
    void clickFrames_data();
    void clickFrames();
    void renderedToTheSongsLength();
    void clicksOfAMidiTempoMap();
    void tapTempo_data();
    void tapTempo();
};

void TestClickMaker::clickFrames_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("perBar");
    QTest::addColumn<double>("offsetMs");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<QVector<qint64>>("onsets"); // every click, in order
    QTest::addColumn<QVector<qint64>>("accents");
    // A beat lasts rate * 60 / bpm frames, here 48000 * 60 / 120 = 24000. The track is exactly six
    // beats long, so a seventh click would fall on frame 144000, one past the last, and must be
    // left out.
    QTest::newRow("120, 4/4") << 120.0 << 4 << 0.0 << 0 << 48000 << qint64(144000)
                              << QVector<qint64>{0, 24000, 48000, 72000, 96000, 120000} << QVector<qint64>{0, 96000};
    // 250 ms at 44100 Hz is frame 11025 and a beat is 29400 frames. Accents count from the first
    // beat, not from frame 0: 11025 + 3 * 29400 = 99225.
    QTest::newRow("90, 3/4, first beat at 250 ms") << 90.0 << 3 << 250.0 << 0 << 44100 << qint64(132300)
                                                   << QVector<qint64>{11025, 40425, 69825, 99225, 128625}
                                                   << QVector<qint64>{11025, 99225};
    QTest::newRow("6/8 counted in eighths") << 180.0 << 6 << 0.0 << 0 << 48000 << qint64(112000)
                                            << QVector<qint64>{0, 16000, 32000, 48000, 64000, 80000, 96000}
                                            << QVector<qint64>{0, 96000};
    // The first beat is at 2000 ms, frame 96000, and a bar is 4 * 24000 = 96000 frames, so the
    // count-in just fits and starts, accented, on frame 0.
    QTest::newRow("a bar's count-in with room") << 120.0 << 4 << 2000.0 << 1 << 48000 << qint64(130000)
                                                << QVector<qint64>{0, 24000, 48000, 72000, 96000, 120000}
                                                << QVector<qint64>{0, 96000};
    // Only 24000 frames lie before the first beat, room for one beat of the four. That click is
    // the count-in bar's last beat, so it is unaccented and the first accent stays on 24000.
    QTest::newRow("a count-in without room") << 120.0 << 4 << 500.0 << 1 << 48000 << qint64(60000)
                                             << QVector<qint64>{0, 24000, 48000} << QVector<qint64>{24000};
    // 119.99 BPM: each click from its number, the 100th not drifted by adding up.
    QTest::newRow("a tempo in hundredths") << 119.99 << 4 << 0.0 << 0 << 48000 << qint64(2400300)
                                           << [] {
                                                  QVector<qint64> all;
                                                  // Click 100 falls on frame 2400200, inside the
                                                  // 2400300 frames; click 101 would fall beyond them.
                                                  for (int k = 0; k <= 100; ++k)
                                                      all << std::llround(k * 48000.0 * 60.0 / 119.99);
                                                  return all;
                                              }()
                                           << [] {
                                                  QVector<qint64> all;
                                                  for (int k = 0; k <= 100; k += 4)
                                                      all << std::llround(k * 48000.0 * 60.0 / 119.99);
                                                  return all;
                                              }();
}

void TestClickMaker::clickFrames()
{
    QFETCH(double, bpm);
    QFETCH(int, perBar);
    QFETCH(double, offsetMs);
    QFETCH(int, countIn);
    QFETCH(int, rate);
    QFETCH(qint64, frames);
    QFETCH(QVector<qint64>, onsets);
    QFETCH(QVector<qint64>, accents);
    ClickMaker::Settings settings;
    settings.bpm = bpm;
    settings.beatsPerBar = perBar;
    settings.offsetMs = offsetMs;
    settings.countInBars = countIn;
    // Whole lists are compared, so a missing, extra or misplaced click fails as well as a shifted
    // one.
    QVector<qint64> found;
    QVector<qint64> accented;
    for (const ClickMaker::Click &click : ClickMaker::clicks(settings, rate, frames)) {
        found << click.frame;
        if (click.accented)
            accented << click.frame;
    }
    QCOMPARE(found, onsets);
    QCOMPARE(accented, accents);
}

// A MIDI file's map: 4/4 at 120 for a bar, then 3/4 at 90; its start 250 ms
// into the sound. Each click on its beat to the frame, each bar accented,
// and on to the song's end at the last tempo.
void TestClickMaker::clicksOfAMidiTempoMap()
{
    MidiTempoMap map;
    map.ok = true;
    map.ticksPerQuarter = 480;
    // Tempos are microseconds per quarter note: 500000 is 120 BPM, 666666 just over 90. Tick 1920
    // is four quarters of 480, the end of the 4/4 bar.
    map.tempos = {{0, 500000.0}, {1920, 666666.0}};
    map.meters = {{0, 4, 4}, {1920, 3, 4}};
    // The map ends after one 3/4 bar, at frame 204000 in the sound, while the song runs to 288000;
    // the clicks from 204000 on test the continuation.
    map.endTick = 1920 + 3 * 480;
    ClickMaker::Settings base;
    base.countInBars = 1;
    const int rate = 48000;
    const ClickMaker::Settings settings = ClickMaker::fromMidi(map, 250.0, rate, 6 * rate, base);
    // The single tempo and meter are those the map starts with.
    QCOMPARE(settings.bpm, 120.0);
    QCOMPARE(settings.beatsPerBar, 4);
    QVector<qint64> expected;
    QVector<qint64> accents;
    for (int k = 0; k < 4; ++k)
        expected << 12000 + k * 24000;
    // The second tempo starts at 12000 + 4 * 24000 = 108000. Rounding is done on the product, not
    // on the beat, and gives six clicks, the last on 268000.
    for (int k = 0; 12000 + 96000 + std::llround(k * 0.666666 * rate) < 6 * rate; ++k)
        expected << 12000 + 96000 + std::llround(k * 0.666666 * rate);
    accents << 12000;
    // Skips the four clicks of the first bar, then takes every third: frames 108000 and 204000.
    for (int k = 0; 4 + 3 * k < expected.size(); ++k)
        accents << expected[4 + 3 * k];
    QVector<qint64> found;
    QVector<qint64> accented;
    for (const ClickMaker::Click &click : ClickMaker::clicks(settings, rate, 6 * rate)) {
        found << click.frame;
        if (click.accented)
            accented << click.frame;
    }
    // No room for the count-in before 250 ms.
    QCOMPARE(found, expected);
    QCOMPARE(accented, accents);
}

void TestClickMaker::renderedToTheSongsLength()
{
    ClickMaker::Settings settings;
    settings.bpm = 100.0;
    // Puts the first click on frame 4410, so that reading the sample before a click stays inside
    // the track.
    settings.offsetMs = 100.0;
    const qint64 frames = 441000 + 17; // T1's length, to the frame
    const std::vector<float> track = ClickMaker::render(settings, 44100, frames);
    QCOMPARE(qint64(track.size()), frames);
    // -3 dB below full scale, about 0.708, is the ceiling expected with the default settings.
    const float peak = float(std::pow(10.0, -3.0 / 20.0));
    for (const ClickMaker::Click &click : ClickMaker::clicks(settings, 44100, frames)) {
        // Silence up to the click, then the click within its first millisecond.
        QCOMPARE(track[size_t(click.frame) - 1], 0.0f);
        float loudest = 0.0f;
        for (qint64 i = click.frame; i < std::min(frames, click.frame + 44); ++i)
            loudest = std::max(loudest, std::fabs(track[size_t(i)]));
        QVERIFY2(loudest > 0.1f, qPrintable(QString::number(click.frame)));
        float whole = 0.0f;
        // 1300 frames are about 29 ms, far less than the 26460 between clicks, so the peak
        // measured belongs to this click alone.
        for (qint64 i = click.frame; i < std::min(frames, click.frame + 1300); ++i)
            whole = std::max(whole, std::fabs(track[size_t(i)]));
        QVERIFY(whole <= peak * 1.001f);
        // Accented clicks must pass about 0.57 and the others about 0.28.
        QVERIFY(whole > (click.accented ? peak * 0.8f : peak * 0.4f));
    }
}

void TestClickMaker::tapTempo_data()
{
    QTest::addColumn<QVector<double>>("taps");
    QTest::addColumn<double>("bpm");
    // Tap times are in seconds. One tap has no interval to measure, and 0 stands for no tempo.
    QTest::newRow("one tap") << QVector<double>{3.0} << 0.0;
    QTest::newRow("steady at 120") << QVector<double>{0.0, 0.5, 1.0, 1.5} << 120.0;
    // The intervals differ, but 1.5 s over three of them averages 0.5 s.
    QTest::newRow("uneven, averaged") << QVector<double>{0.0, 0.48, 1.02, 1.5} << 120.0;
    // The 4.5 s gap drops the first two taps; the 0.6 s intervals after it give 100.
    QTest::newRow("a pause starts over") << QVector<double>{0.0, 0.5, 5.0, 5.6, 6.2} << 100.0;
    // The last eight taps span 2.5 to 6.0, seven intervals of 0.5 s. All eleven would average 0.6
    // s and give 100.
    QTest::newRow("only the last eight") << QVector<double>{0.0, 1.0, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0}
                                         << 120.0;
}

void TestClickMaker::tapTempo()
{
    QFETCH(QVector<double>, taps);
    QFETCH(double, bpm);
    // QCOMPARE on doubles allows a tiny relative difference, which absorbs the rounding in times
    // such as 5.6 - 5.0.
    QCOMPARE(ClickMaker::tapTempo(std::vector<double>(taps.cbegin(), taps.cend())), bpm);
}

QTEST_GUILESS_MAIN(TestClickMaker)
#include "tst_clickmaker.moc"
