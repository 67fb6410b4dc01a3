/*
 * Checks how a copy batch levels loudness and reports it. One test writes a WAV file for each
 * table row into a temporary folder, measures it, hands the measurement to CopySummary::levelFor
 * and reads the wording back from the summary text. The other fills a summary by hand with six
 * different outcomes and compares the whole text, so a changed word, heading or order there fails
 * it. Both use a target of -16 LUFS, which the expected texts repeat.
 */
#include "audio/soundanalysis.h"
#include "document/copysummary.h"
#include "tools/drivemaker.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Ten seconds of a 1 kHz sine at peakDb, with one frame in 4800 at spikeDb
// (0: none).
std::vector<double> sine(double peakDb, double spikeDb = 0.0)
{
    std::vector<double> data;
    for (int i = 0; i < 10 * 48000; ++i) {
        // Decibels become amplitude as 10^(dB/20), so -20 gives 0.1. With the same 1 kHz sine in
        // both channels, the loudness in LUFS comes out close to the peak in dB, which lets the
        // rows foresee the gain: a peak of -23 against the target of -16 needs +7.0 dB.
        double value = std::pow(10.0, peakDb / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000);
        if (spikeDb != 0.0 && i % 4800 == 100)
            value = std::pow(10.0, spikeDb / 20.0);
        // The two channels are interleaved, the same value in each: 480000 frames make 960000
        // values.
        data.push_back(value);
        data.push_back(value);
    }
    return data;
}

} // namespace

// What a batch of copies says of each file when a loudness is asked: the
// gain it took and the loudness reached, or why it was left as it was; and
// the counts of the summary add up to the files of the batch.
class TestCopySummary : public QObject
{
    Q_OBJECT
private slots:
    void eachFileAsItWasLeft_data();
    void eachFileAsItWasLeft();
    void theCountsAddUp();
};

void TestCopySummary::eachFileAsItWasLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("line"); // the file's line, "x.wav" standing for its name
    using O = CopySummary::Outcome;
    QTest::newRow("reached") << "quiet" << int(O::Levelled) << QString::fromUtf8("x.wav (+7.0 dB)");
    QTest::newRow("at the target already") << "at target" << int(O::Copied) << "x.wav";
    // The spikes at -0.2 dB must come down to the -1 dB ceiling, so the gain is negative although
    // the file is far quieter than the target: about -27.4 LUFS less 0.8 dB is -28.2.
    QTest::newRow("peaks hold it back")
        << "spiky" << int(O::Limited)
        << QString::fromUtf8("x.wav (\u22120.8 dB): reached \u221228.2 LUFS, not \u221216: its peaks allow no more");
    QTest::newRow("cannot be read") << "garbage" << int(O::AsItWas) << "x.wav: it cannot be read as sound";
    QTest::newRow("silent") << "silent" << int(O::AsItWas) << "x.wav: it is silent, or too quiet to measure";
    QTest::newRow("below the gate") << "-75 dB" << int(O::AsItWas) << "x.wav: it is silent, or too quiet to measure";
    QTest::newRow("no frames") << "empty" << int(O::AsItWas) << "x.wav: it holds no sound";
    QTest::newRow("too short") << "0.3 s" << int(O::AsItWas) << "x.wav: it is too short to measure (under 0.4 s)";
}

void TestCopySummary::eachFileAsItWasLeft()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.wav");
    // The last branch takes any kind not named before it, "empty" included, so a misspelt kind in
    // a new row would test a file without frames. The garbage passes its length, 24, because
    // QByteArray would otherwise end at the first zero byte.
    if (kind == "quiet")
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, sine(-23.0)));
    else if (kind == "at target")
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, sine(-16.0)));
    else if (kind == "spiky")
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, sine(-30.0, -0.2), 0x0006));
    else if (kind == "garbage")
        DriveMaker::writeFile(path, QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
    else if (kind == "silent")
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, std::vector<double>(96000, 0.0)));
    else if (kind == "-75 dB")
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, sine(-75.0), 0x0006));
    else if (kind == "0.3 s") {
        std::vector<double> shortSine = sine(-20.0);
        // The size counts values, not frames: 14400 frames at 48000 a second are 0.3 s.
        shortSine.resize(2 * 14400);
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, shortSine));
    }
    else
        QVERIFY(DriveMaker::writeWavSamples(path, 48000, 2, {}));

    const CopySummary::Level level = CopySummary::levelFor(SoundAnalysis::analyse(path, true), -16.0);
    QCOMPARE(int(level.outcome), outcome);
    CopySummary summary(-16.0);
    summary.add("x.wav", QString(), level);
    const QStringList lines = summary.text().split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("Copied 1 of 1 files."));
    // The count, a heading and the file's own line; the heading's words are not compared here.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.value(2), QStringLiteral("  ") + line);
    if (level.outcome == CopySummary::Outcome::Levelled || level.outcome == CopySummary::Outcome::Limited) {
        // What it says is reached is what the file measures with that gain.
        const SoundAnalysis source = SoundAnalysis::analyse(path, true);
        QVERIFY(std::fabs(source.lufs + level.gainDb - level.reachedLufs) < 0.05);
        QVERIFY(source.truePeakDb + level.gainDb <= -1.0 + 0.01);
    }
}

void TestCopySummary::theCountsAddUp()
{
    using O = CopySummary::Outcome;
    CopySummary summary(-16.0);
    CopySummary::Level brought;
    brought.outcome = O::Levelled;
    brought.gainDb = 2.5;
    summary.add("a.wav", QString(), brought);
    summary.add(QString::fromUtf8("Tóne.wav"), "Tone.wav", O::LeftOut);
    summary.add("b.flac", QString(), O::Converted, true);
    summary.add("c.wav", QString(), O::Failed);
    summary.add("d.wav", QString(), O::Cancelled);
    summary.add(QString::fromUtf8("\u202Ertl.wav"), "rtl.wav", O::Copied);
    QCOMPARE(summary.files(), 6);
    // Copied are a, b and rtl; with one left out, one cancelled and one failed that makes six.
    // Tóne.wav has a new name too but was left out, so only rtl.wav counts as renamed. Its
    // right-to-left override stands between isolate marks, which keep it from reordering the rest
    // of the line.
    QCOMPARE(summary.text(),
             QString::fromUtf8("Copied 3 of 6 files, 1 of them converted to WAV. 1 renamed so that the device can read "
                               "them (shown with →).\n"
                               "Copied as they were:\n  \u2068\u202Ertl.wav\u2069 → rtl.wav\n"
                               "Converted to WAV:\n  b.flac\n"
                               "Brought to −16 LUFS:\n  a.wav (+2.5 dB)\n"
                               "Left out, as you chose:\n  Tóne.wav\n"
                               "Not copied, as the copy was cancelled:\n  d.wav\n"
                               "Not copied: 1 (told above)."));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCopySummary)
#include "tst_copysummary.moc"
