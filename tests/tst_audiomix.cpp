#include "audio/audiobackend.h"
#include "audio/audiomixer.h"
#include "audio/audioreader.h"
#include "audio/myfmod.h"
#include "tests/audiofixture.h"
#include "tests/fatdrive.h"
#include "tests/testsupport.h"

#include <QtTest>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int Rate = 48000;

// Renders the mixer directly; the test decides when time passes.
struct Render {
    AudioMixer mixer{Rate};
    std::vector<float> out;

    // Renders seconds of output and returns it (interleaved stereo).
    const std::vector<float> &run(double seconds)
    {
        out.assign(size_t(std::lround(seconds * Rate)) * 2, 0.0f);
        mixer.render(out.data(), int(out.size() / 2));
        return out;
    }
    // First frame whose sample on the side reaches the threshold, or -1.
    int onset(int side, float threshold, int from = 0) const
    {
        for (size_t i = size_t(from); i < out.size() / 2; ++i) {
            if (std::fabs(out[2 * i + side]) >= threshold)
                return int(i);
        }
        return -1;
    }
    float at(double seconds, int side) const { return out[size_t(std::lround(seconds * Rate)) * 2 + side]; }
};

// Silence, then clicks (one frame of full scale after each `every` seconds).
std::vector<double> clicks(int rate, int channels, double seconds, double every)
{
    std::vector<double> data(size_t(seconds * rate) * channels, 0.0);
    for (double t = every; t < seconds; t += every) {
        const size_t frame = size_t(std::lround(t * rate));
        for (int c = 0; c < channels; ++c)
            data[frame * channels + c] = 1.0;
    }
    return data;
}

// A value that rises from 0 to 1 over the file: the sample tells the time.
std::vector<double> ramp(int rate, int channels, double seconds)
{
    const size_t frames = size_t(seconds * rate);
    std::vector<double> data(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = double(i) / frames;
    }
    return data;
}

std::vector<double> constant(int rate, double seconds, double left, double right)
{
    std::vector<double> data;
    for (size_t i = 0; i < size_t(seconds * rate); ++i) {
        data.push_back(left);
        data.push_back(right);
    }
    return data;
}

} // namespace

class TestAudioMix : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_audio = std::make_unique<AudioFixture>(); }

    void bothTracksStartOnTheSameFrame();
    void tracksOfDifferentRatesStayAligned();
    void seekPlacesBothTracksByTrack1Length();
    void regimesSetLevelAndSide_data();
    void regimesSetLevelAndSide();
    void regimeOffKeepsThePan();
    void pauseHoldsBothTracks();
    void endOfTrack1SilencesTrack2();
    void aCuedSongFollowsOnTheNextFrame();
    void formats_data();
    void formats();
    void playsFromTheFileUntilTheDriveGoes();
    void playingNeverWaitsForTheDisk();
    void playsAFileOfFourGigabytes();

private:
    // The last value the engine sent of a kind; -1 before any.
    int lastValue(const QString &kind) const
    {
        const QList<int> values = m_audio->values(kind);
        return values.isEmpty() ? -1 : values.last();
    }

    std::unique_ptr<AudioFixture> m_audio;
};

void TestAudioMix::bothTracksStartOnTheSameFrame()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    const QString t1 = m_audio->samples("t1.wav", Rate, 2, clicks(Rate, 2, 1.0, 0.25));
    const QString t2 = m_audio->samples("t2.wav", Rate, 1, clicks(Rate, 1, 1.0, 0.25));
    r.run(0.1); // the mixer was already running before Play
    QCOMPARE(engine.play({t1, t2}), Playing);
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    r.run(1.0);
    const int left = r.onset(0, 0.2f);
    QCOMPARE(left, int(0.25 * Rate));
    QCOMPARE(r.onset(1, 0.2f), left);
}

// Two songs joined: the second song's tracks begin on the output frame after
// the first song's track 1 ends, and the first song's longer track 2 ends
// there too; the engine then reports the new song.
void TestAudioMix::aCuedSongFollowsOnTheNextFrame()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    QSignalSpy joined(&engine, &MyFmod::joined);
    QSignalSpy ended(&engine, &MyFmod::ended);
    const int firstFrames = 14413; // not a whole block: the join falls inside one
    const QString a1 = m_audio->samples("a1.wav", Rate, 2, constant(Rate, firstFrames / double(Rate), 0.25, 0.25));
    const QString a2 = m_audio->samples("a2.wav", Rate, 1, std::vector<double>(size_t(Rate), 0.75));
    // The second song at another rate: resampled, it still starts on the frame.
    const QString b1 = m_audio->samples("b1.wav", 44100, 2, constant(44100, 0.2, 0.5, 0.5));
    const QString b2 = m_audio->samples("b2.wav", 44100, 1, std::vector<double>(size_t(0.2 * 44100), 0.125));
    QCOMPARE(engine.play({a1, a2}), Playing);
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    QVERIFY(engine.cueNext({b1, b2}));
    QTRY_VERIFY(engine.hasCue()); // opened on a thread of its own
    r.run(0.35); // past the join, before the second song's end
    const auto value = [&r](int frame, int side) { return r.out[size_t(frame) * 2 + side]; };
    for (int side : {0, 1}) {
        const float first = side == 0 ? 0.25f : 0.75f;
        const float second = side == 0 ? 0.5f : 0.125f;
        QVERIFY(std::fabs(value(firstFrames - 1, side) - first) < 1e-3);
        // The very next frame is the second song's (its resampler rings a
        // little around the step: within a tenth).
        QVERIFY2(std::fabs(value(firstFrames, side) - second) < 0.1f * second,
                 qPrintable(QString::number(value(firstFrames, side))));
        QVERIFY(std::fabs(value(firstFrames + 64, side) - second) < 0.01f);
    }
    QTRY_COMPARE(joined.count(), 1);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(engine.lengthMs1(), 200u);
    // The second song ends the play: no more joins.
    QVERIFY(!engine.hasCue());
    r.run(0.5);
    QTRY_COMPARE(ended.count(), 1);
}

void TestAudioMix::tracksOfDifferentRatesStayAligned()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    const double seconds = 30.0;
    const QString t1 = m_audio->samples("t1.wav", 44100, 2, clicks(44100, 2, seconds, 2.5));
    const QString t2 = m_audio->samples("t2.wav", Rate, 1, clicks(Rate, 1, seconds, 2.5));
    engine.play({t1, t2});
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    r.run(seconds);
    // Every click of the resampled track lands within a frame of its twin.
    int checked = 0;
    for (int from = 0; (from = r.onset(1, 0.2f, from)) >= 0; from += Rate) {
        const int left = r.onset(0, 0.2f, from - 10);
        QVERIFY2(std::abs(left - from) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(from)));
        ++checked;
    }
    QCOMPARE(checked, 11);
}

void TestAudioMix::seekPlacesBothTracksByTrack1Length()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    m_audio->record(&engine);
    const QString t1 = m_audio->samples("t1.wav", 44100, 2, ramp(44100, 2, 2.0));
    const QString t2 = m_audio->samples("t2.wav", Rate, 2, ramp(Rate, 2, 4.0));
    engine.play({t1, t2});
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    r.run(0.1);
    engine.setPosition(500);
    r.run(0.01);
    // Both at one second: half of track 1, a quarter of track 2.
    QVERIFY2(std::fabs(r.out[2 * 100] - 0.5f) < 0.01f, qPrintable(QString::number(r.out[200])));
    QVERIFY2(std::fabs(r.out[2 * 100 + 1] - 0.25f) < 0.01f, qPrintable(QString::number(r.out[201])));
    // The next poll tells where both are.
    QTRY_COMPARE(lastValue("state1"), 505);
    QTRY_COMPARE(lastValue("state2"), 252);
}

void TestAudioMix::regimesSetLevelAndSide_data()
{
    QTest::addColumn<int>("regime");
    QTest::addColumn<int>("volume");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("right");
    // The track holds 0.4 on the left and 0.2 on the right; a full side
    // takes both, folded.
    QTest::newRow("both, full") << int(BalanceRegims::Both) << 100 << 0.4f << 0.2f;
    QTest::newRow("both, half") << int(BalanceRegims::Both) << 50 << 0.2f << 0.1f;
    QTest::newRow("left, full") << int(BalanceRegims::Left) << 100 << 0.3f << 0.0f;
    QTest::newRow("right, level 10") << int(BalanceRegims::Right) << 10 << 0.0f << 0.03f;
    QTest::newRow("off") << int(BalanceRegims::Off) << 100 << 0.0f << 0.0f;
    QTest::newRow("level 0") << int(BalanceRegims::Both) << 0 << 0.0f << 0.0f;
}

void TestAudioMix::regimesSetLevelAndSide()
{
    QFETCH(int, regime);
    QFETCH(int, volume);
    QFETCH(float, left);
    QFETCH(float, right);
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    engine.play({m_audio->samples("t1.wav", Rate, 2, constant(Rate, 1.0, 0.4, 0.2))});
    engine.realVolume1(BalanceRegims::BalanceRegim(regime), quint8(volume));
    r.run(0.5);
    QCOMPARE(qRound(r.at(0.25, 0) * 1000), qRound(left * 1000));
    QCOMPARE(qRound(r.at(0.25, 1) * 1000), qRound(right * 1000));
}

void TestAudioMix::regimeOffKeepsThePan()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    engine.play({m_audio->samples("t1.wav", Rate, 2, constant(Rate, 2.0, 0.4, 0.4))});
    engine.realVolume1(BalanceRegims::Right, 100);
    engine.realVolume1(BalanceRegims::Off, 100);
    r.run(0.2);
    QCOMPARE(r.at(0.1, 0), 0.0f);
    QCOMPARE(r.at(0.1, 1), 0.0f);
    // A regime outside the four sets the level only: the pan is still right.
    engine.realVolume1(BalanceRegims::BalanceRegim(7), 50);
    r.run(0.2);
    QCOMPARE(r.at(0.1, 0), 0.0f);
    QCOMPARE(qRound(r.at(0.1, 1) * 1000), 200);
}

void TestAudioMix::pauseHoldsBothTracks()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    const QString t1 = m_audio->samples("t1.wav", Rate, 2, ramp(Rate, 2, 2.0));
    const QString t2 = m_audio->samples("t2.wav", 44100, 2, ramp(44100, 2, 2.0));
    engine.play({t1, t2});
    engine.realVolume1(BalanceRegims::Left, 100);
    engine.realVolume2(BalanceRegims::Right, 100);
    r.run(0.5);
    QCOMPARE(engine.play({t1, t2}), Paused);
    r.run(0.5);
    QCOMPARE(r.onset(0, 1e-6f), -1);
    QCOMPARE(r.onset(1, 1e-6f), -1);
    QCOMPARE(engine.play({t1, t2}), Playing);
    r.run(0.01);
    // Both carry on from a quarter of their length, together.
    QVERIFY(std::fabs(r.out[0] - 0.25f) < 0.002f);
    QVERIFY(std::fabs(r.out[1] - 0.25f) < 0.002f);
}

void TestAudioMix::endOfTrack1SilencesTrack2()
{
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    m_audio->record(&engine);
    engine.play({m_audio->tone("t1.wav", 0.2), m_audio->tone("t2.wav", 2.0)});
    r.run(0.3);
    QTRY_COMPARE(m_audio->values("status"), (QList<int>{Playing, Stopped}));
    QCOMPARE(m_audio->values("state1").mid(m_audio->values("state1").size() - 2), (QList<int>{1000, 0}));
    r.run(0.5);
    QCOMPARE(r.onset(0, 1e-6f), -1);
    QCOMPARE(r.onset(1, 1e-6f), -1);
}

// The track is read from the drive as it plays: what was played is exact,
// and when the drive is yanked the track ends with what was read ahead, as
// at its end.
void TestAudioMix::playsFromTheFileUntilTheDriveGoes()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    const QString track = drive.root() + "ramp.wav";
    QVERIFY(QFile::copy(m_audio->samples("ramp.wav", Rate, 2, ramp(Rate, 2, 4.0)), track));
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    m_audio->record(&engine);
    QCOMPARE(engine.play({track}), Playing);
    QCOMPARE(m_audio->values("duration"), QList<int>{4000});
    r.run(1.0);
    QVERIFY(std::fabs(r.at(0.5, 0) - 0.5f / 4) < 0.001f);
    QVERIFY(drive.yank());
    r.run(4.0);
    QTRY_COMPARE(lastValue("status"), int(Stopped));
    // Silence once what was read ahead before the drive went has played
    // (the reader keeps up to a ring of frames ahead; a slow machine fills
    // it); nothing hung.
    QCOMPARE(r.onset(0, 1e-6f, int(1.0 * Rate) + AudioReader::RingFrames), -1);
}

// The sound card's render takes only what is read already. A drive that
// hangs mid-play leaves the track silent and holding its place, and when it
// answers again the track goes on from exactly there: no frame lost or twice.
void TestAudioMix::playingNeverWaitsForTheDisk()
{
    FatDrive drive(40);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    const int frames = 20 * Rate;
    std::vector<double> data;
    const auto expected = [frames](qint64 i) { return float(0.1 + 0.8 * double(i) / frames); };
    for (int i = 0; i < frames; ++i) {
        data.push_back(expected(i));
        data.push_back(expected(i));
    }
    const QString track = drive.root() + "long.wav";
    QVERIFY(QFile::copy(m_audio->samples("long.wav", Rate, 2, data), track));
    QVERIFY(drive.remount(false)); // nothing of the file left in memory

    AudioMixer mixer(Rate, AudioMixer::RealTime);
    AudioBackend backend(&mixer);
    AudioSound *sound = backend.createSoundFromFile(track);
    QVERIFY(sound);
    AudioChannel *channel = backend.play(sound, true);
    backend.setPaused({channel}, false);

    // Every non-silent frame must be the next frame of the file.
    qint64 heard = 0;
    bool inOrder = true;
    std::vector<float> out(2 * 1024);
    const auto render = [&] {
        mixer.render(out.data(), 1024);
        bool sound = false;
        for (int i = 0; i < 1024; ++i) {
            if (std::fabs(out[2 * i]) < 1e-6f)
                continue;
            sound = true;
            inOrder = inOrder && std::fabs(out[2 * i] - expected(heard)) < 1e-6f;
            ++heard;
        }
        return sound;
    };

    QVERIFY(drive.freeze(true));
    // Should a render wait for the frozen drive, this thaws it after a while
    // and the test fails instead of hanging.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool rescued = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; })) {
            rescued = true;
            drive.freeze(false);
        }
    });
    for (int block = 0; block < 10 * Rate / 1024; ++block)
        render();
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    QVERIFY(drive.freeze(false));
    QVERIFY(!rescued);

    // It played what was read ahead, then held its place.
    QVERIFY(heard > 0);
    QVERIFY2(heard < 5 * Rate, qPrintable(QString::number(heard)));
    QVERIFY(backend.isPlaying(channel));
    QCOMPARE(backend.positionMs(channel), quint32(heard * 1000 / Rate));

    // Thawed: on to the end, in order.
    for (int idle = 0; backend.isPlaying(channel) && idle < 2000;) {
        if (render()) {
            idle = 0;
            continue;
        }
        ++idle;
        QTest::qWait(5);
    }
    QVERIFY(inOrder);
    QCOMPARE(heard, qint64(frames));
    QVERIFY(!backend.isPlaying(channel));
    QCOMPARE(backend.positionMs(channel), backend.lengthMs(sound));
}

// As large a file as a FAT32 drive holds (4 GB less a few bytes), mostly a hole,
// with a tone in its last second: its length is right, and it plays to its
// end from a seek there.
void TestAudioMix::playsAFileOfFourGigabytes()
{
    const quint32 dataBytes = 0xFFFFFFFFu - 44 - (0xFFFFFFFFu - 44) % 4;
    const qint64 frames = dataBytes / 4;
    QFile file(m_audio->dir.filePath("huge.wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(TestSupport::wavHeader(2, Rate, 16, dataBytes)) == 44);
    QVERIFY(file.seek(44 + dataBytes - qint64(Rate) * 4));
    QByteArray tone;
    for (int i = 0; i < Rate; ++i)
        tone.append("\x00\x40\x00\x40", 4); // 0.5 on both sides
    QVERIFY(file.write(tone) == tone.size());
    file.close();
    QCOMPARE(file.size(), 44 + qint64(dataBytes));

    Render r;
    AudioBackend backend(&r.mixer);
    AudioSound *sound = backend.createSoundFromFile(file.fileName());
    QVERIFY(sound);
    QCOMPARE(backend.lengthMs(sound), quint32(frames * 1000 / Rate));
    AudioChannel *channel = backend.play(sound, true);
    backend.setPositionMs({channel}, backend.lengthMs(sound) - 500);
    backend.setPaused({channel}, false);
    r.run(1.0);
    QVERIFY(std::fabs(r.at(0.25, 0) - 0.5f) < 0.001f);
    QCOMPARE(r.onset(0, 1e-6f, int(0.51 * Rate)), -1);
    QVERIFY(!backend.isPlaying(channel));
    QCOMPARE(backend.positionMs(channel), backend.lengthMs(sound));
}

void TestAudioMix::formats_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("format");
    QTest::newRow("8-bit") << 22050 << 1 << 0x0005;  // unsigned 8-bit PCM
    QTest::newRow("16-bit") << 44100 << 2 << 0x0002;
    QTest::newRow("24-bit") << 48000 << 1 << 0x0003;
    QTest::newRow("32-bit") << 96000 << 2 << 0x0004;
    QTest::newRow("float") << 32000 << 2 << 0x0006;
    QTest::newRow("double") << 8000 << 1 << 0x0007;
}

void TestAudioMix::formats()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, format);
    Render r;
    MyFmod engine(nullptr, &r.mixer);
    m_audio->record(&engine);
    QCOMPARE(engine.play({m_audio->tone("t.wav", 0.5, rate, channels, format)}), Playing);
    QCOMPARE(m_audio->values("duration"), QList<int>{500});
    r.run(0.25);
    // A 440 Hz tone at half scale on both sides.
    float peak[2] = {0, 0};
    for (size_t i = 0; i < r.out.size(); ++i)
        peak[i % 2] = std::max(peak[i % 2], std::fabs(r.out[i]));
    QVERIFY2(std::fabs(peak[0] - 0.5f) < 0.02f && std::fabs(peak[1] - 0.5f) < 0.02f,
             qPrintable(QStringLiteral("%1 %2").arg(peak[0]).arg(peak[1])));
    // Half way, to the millisecond the file's own rate allows.
    QTRY_VERIFY(std::abs(lastValue("state1") - 500) <= 2);
}

VORBLY_FAT_TEST_MAIN(TestAudioMix, QCoreApplication)
#include "tst_audiomix.moc"
