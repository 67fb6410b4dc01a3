#include "audio/analysiscache.h"
#include "audio/soundanalysis.h"
#include "tests/audiofixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <cmath>
#include <thread>

namespace {

constexpr int Rate = 48000;

// A 1 kHz sine whose peak is at level (dBFS), on every channel.
std::vector<double> sine(double seconds, int channels, double level)
{
    const double amplitude = std::pow(10.0, level / 20.0);
    std::vector<double> data;
    for (int i = 0; i < int(seconds * Rate); ++i) {
        const double value = amplitude * std::sin(2.0 * M_PI * 1000.0 * i / Rate);
        for (int c = 0; c < channels; ++c)
            data.push_back(value);
    }
    return data;
}

} // namespace

// Loudness and true peak against signals of known loudness, the peaks of
// the waveform, and analyses kept until the file changes.
class TestSoundAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loudness_data();
    void loudness();
    void peaksFollowTheSound();
    void aLongFileIsReadInStretches();
    void keptUntilTheFileChanges();

private:
    AudioFixture m_audio;
    QTemporaryDir m_cache;
};

void TestSoundAnalysis::initTestCase()
{
    QVERIFY(m_cache.isValid());
    AnalysisCache::setFolder(m_cache.path());
}

void TestSoundAnalysis::loudness_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("level"); // the sine's peak, dBFS; nan for silence
    QTest::addColumn<double>("lufs");  // -inf for silence
    QTest::addColumn<double>("truePeak");
    // EBU Tech 3341, case 1: a stereo 1 kHz sine at -23 dBFS reads -23.0 LUFS.
    QTest::newRow("stereo sine at -23 dBFS") << 2 << -23.0 << -23.0 << -23.0;
    QTest::newRow("stereo sine at -33 dBFS") << 2 << -33.0 << -33.0 << -33.0;
    // A mono track sounds from both sides: as loud as the stereo one.
    QTest::newRow("mono sine at -23 dBFS") << 1 << -23.0 << -23.0 << -23.0;
    QTest::newRow("full-scale sine clips") << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("silence") << 2 << qQNaN() << -qInf() << -qInf();
}

void TestSoundAnalysis::loudness()
{
    QFETCH(int, channels);
    QFETCH(double, level);
    QFETCH(double, lufs);
    QFETCH(double, truePeak);
    const std::vector<double> data = std::isnan(level) ? std::vector<double>(size_t(20 * Rate * channels), 0.0)
                                                       : sine(20.0, channels, level);
    const SoundAnalysis analysis =
        SoundAnalysis::analyse(m_audio.samples(QStringLiteral("s%1.wav").arg(QTest::currentDataTag()).remove(' '),
                                               Rate, channels, data),
                               true);
    QVERIFY(analysis.ok && analysis.measured);
    if (std::isinf(lufs)) {
        QVERIFY(std::isinf(analysis.lufs) && std::isinf(analysis.truePeakDb));
        QCOMPARE(analysis.loudnessText(), QStringLiteral("silent"));
        return;
    }
    QVERIFY2(std::fabs(analysis.lufs - lufs) <= 0.1, qPrintable(QString::number(analysis.lufs)));
    QVERIFY2(std::fabs(analysis.truePeakDb - truePeak) <= 0.2, qPrintable(QString::number(analysis.truePeakDb)));
}

void TestSoundAnalysis::peaksFollowTheSound()
{
    // Silence, with one loud stretch in the last quarter.
    std::vector<double> data(size_t(4 * Rate), 0.0);
    for (int i = 3 * Rate; i < int(3.1 * Rate); ++i)
        data[size_t(i)] = (i % 2) ? 0.8 : -0.6;
    const SoundAnalysis analysis = SoundAnalysis::analyse(m_audio.samples("quarter.wav", Rate, 1, data), false);
    QVERIFY(analysis.ok && !analysis.measured);
    QCOMPARE(analysis.peaks.size(), 2 * SoundAnalysis::PeakCount);
    QCOMPARE(analysis.frames, qint64(4 * Rate));
    const int loud = SoundAnalysis::PeakCount * 3 / 4 + 1;
    QCOMPARE(analysis.peaks[2 * loud], -0.6f);
    QCOMPARE(analysis.peaks[2 * loud + 1], 0.8f);
    QCOMPARE(analysis.peaks[2 * (loud - 10) + 1], 0.0f);
    QCOMPARE(analysis.peaks[2 * (SoundAnalysis::PeakCount - 1) + 1], 0.0f);
    // Kept in bytes and read back as it was.
    const SoundAnalysis back = SoundAnalysis::fromBytes(analysis.toBytes());
    QVERIFY(back.ok);
    QCOMPARE(back.peaks, analysis.peaks);
    QVERIFY(!SoundAnalysis::fromBytes("not an analysis").ok);
    // A damaged cache is measured again, never shown: figures no file can have
    // read as not ok.
    for (const auto &damage : std::vector<std::function<void(SoundAnalysis &)>>{
             [](SoundAnalysis &a) { a.lufs = 1e308; },
             [](SoundAnalysis &a) { a.truePeakDb = std::nan(""); },
             [](SoundAnalysis &a) { a.frames = -5; },
             [](SoundAnalysis &a) { a.rate = -1; },
             [](SoundAnalysis &a) { a.peaks[7] = 1e30f; }}) {
        SoundAnalysis damaged = analysis;
        damaged.measured = true;
        damaged.lufs = -23.0;
        QVERIFY(SoundAnalysis::fromBytes(damaged.toBytes()).ok);
        damage(damaged);
        QVERIFY(!SoundAnalysis::fromBytes(damaged.toBytes()).ok);
    }
}

// Three minutes are read in stretches on the cores there are: the loudness
// adds up across them as over the whole, and every bucket has its peaks.
void TestSoundAnalysis::aLongFileIsReadInStretches()
{
    const int rate = 8000;
    std::vector<double> data;
    for (int i = 0; i < 180 * rate; ++i)
        data.push_back(std::pow(10.0, -23.0 / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / rate + 0.3));
    const SoundAnalysis analysis = SoundAnalysis::analyse(m_audio.samples("long.wav", rate, 1, data), true);
    QVERIFY(analysis.ok && analysis.measured);
    QVERIFY2(std::fabs(analysis.lufs + 23.0) <= 0.1, qPrintable(QString::number(analysis.lufs)));
    for (int bucket = 0; bucket < SoundAnalysis::PeakCount; ++bucket)
        QVERIFY2(analysis.peaks[2 * bucket + 1] > 0.06f && analysis.peaks[2 * bucket] < -0.06f, qPrintable(QString::number(bucket)));
}

void TestSoundAnalysis::keptUntilTheFileChanges()
{
    const QString path = m_audio.samples("kept.wav", Rate, 2, sine(3.0, 2, -23.0));
    const SoundAnalysis first = AnalysisCache::get(path, true);
    QVERIFY(first.measured);
    QVERIFY(AnalysisCache::kept(path, true).has_value());
    // Kept on disk: a new run finds it without reading the sound.
    AnalysisCache::setFolder(m_cache.path());
    QVERIFY(AnalysisCache::kept(path, true).has_value());
    QCOMPARE(AnalysisCache::kept(path, true)->lufs, first.lufs);

    // Another program writes the file louder: nothing kept fits it any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a new time stamp
    m_audio.samples("kept.wav", Rate, 2, sine(3.0, 2, -13.0));
    QVERIFY(!AnalysisCache::kept(path, true).has_value());
    const SoundAnalysis second = AnalysisCache::get(path, true);
    QVERIFY2(std::fabs(second.lufs - (first.lufs + 10.0)) < 0.2, qPrintable(QString::number(second.lufs)));
}

QTEST_GUILESS_MAIN(TestSoundAnalysis)
#include "tst_soundanalysis.moc"
