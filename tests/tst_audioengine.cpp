/*
 * Plays short generated files through MyFmod and checks what it returns and which events it sends.
 * The fixture makes the files and, once record() is connected, keeps the events as text in the
 * order they came, such as "status 1" or "state1 500"; values() picks the numbers of one kind.
 * What play() sends before it returns is compared at once, while progress and endings come as time
 * passes and are waited for with QTRY macros, which keep the event loop running.
 */
#include "audio/myfmod.h"
#include "tests/audiofixture.h"
#include "tests/fifo.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QtTest>

#include <random>

// The engine on the real output device; under test that is SDL's silent
// "dummy" driver, which plays in real time.
class TestAudioEngine : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no recorded event carries over from
    // one to the next.
    void init() { m_audio = std::make_unique<AudioFixture>(); }

    void startReportsProgressLengthStatus();
    void playTogglesPauseOfBothTracks();
    void endOfTrack1EndsTheSong();
    void track2EndingFirstStopsAlone();
    void wavInAnyCaseIsStarted_data();
    void wavInAnyCaseIsStarted();
    void pipeIsNotOpened();
    void stopOnIdleSendsNothing();
    void badInputEndsStopped_data();
    void badInputEndsStopped();

private:
    std::unique_ptr<AudioFixture> m_audio;
};

void TestAudioEngine::startReportsProgressLengthStatus()
{
    MyFmod engine;
    // Connected before play(), which sends its first events before it returns.
    m_audio->record(&engine);
    const QString t1 = m_audio->tone("t1.wav", 0.5, 44100);
    const QString t2 = m_audio->tone("t2.wav", 0.25, 48000, 1);
    QCOMPARE(engine.play({t1, t2}), Playing);
    // No waiting here: play() itself sends these three, in this order. The duration is track 1's,
    // 0.5 s as 500 ms.
    QCOMPARE(m_audio->events, (QStringList{"state1 1", "duration 500", "status 1"}));
    // Progress counts in thousandths of the track. The 1 sent at the start proves nothing; above
    // 100, a tenth has really played.
    QTRY_VERIFY(!m_audio->values("state1").isEmpty() && m_audio->values("state1").last() > 100);
    QVERIFY(!m_audio->values("state2").isEmpty());
    engine.stop1();
    engine.stop2();
}

void TestAudioEngine::playTogglesPauseOfBothTracks()
{
    MyFmod engine;
    m_audio->record(&engine);
    const QString t1 = m_audio->tone("t1.wav", 2.0);
    const QString t2 = m_audio->tone("t2.wav", 2.0);
    QCOMPARE(engine.play({t1, t2}), Playing);
    // Above the 1 that play() sends by itself, so the tracks are running before the pause.
    QTRY_VERIFY(!m_audio->values("state1").isEmpty() && m_audio->values("state1").last() > 1);
    // The paths given with later presses are ignored.
    QCOMPARE(engine.play({m_audio->tone("other.wav", 0.1)}), Paused);
    QCOMPARE(engine.play({"whatever.wav"}), Playing);
    QCOMPARE(m_audio->values("status"), (QList<int>{Playing, Paused, Playing}));
    // Sent once for three presses: going on after a pause does not announce the song again.
    QCOMPARE(m_audio->values("duration"), QList<int>{2000});
    engine.stop1();
    engine.stop2();
    QCOMPARE(m_audio->values("status").last(), int(Stopped));
    QCOMPARE(m_audio->values("state1").last(), 0);
}

void TestAudioEngine::endOfTrack1EndsTheSong()
{
    MyFmod engine;
    m_audio->record(&engine);
    QCOMPARE(engine.play({m_audio->tone("t1.wav", 0.3), m_audio->tone("t2.wav", 3.0)}), Playing);
    // The whole list is compared, so the end of the song has to send Stopped exactly once, though
    // two tracks stop.
    QTRY_COMPARE(m_audio->values("status"), (QList<int>{Playing, Stopped}));

    // The end: progress of 1000 or more, Stopped, then progress 0.
    QStringList tail;
    // Track 2's progress can fall anywhere between the others, so it is left out before the order
    // is checked.
    for (const QString &e : m_audio->events) {
        if (!e.startsWith("state2"))
            tail << e;
    }
    tail = tail.mid(tail.size() - 3);
    // The number after the space is the progress: "state1 1000" gives 1000, the full length.
    QVERIFY2(tail[0].startsWith("state1 ") && tail[0].section(' ', 1).toInt() >= 1000, qPrintable(tail.join(',')));
    QCOMPARE(tail.mid(1), (QStringList{"status 0", "state1 0"}));
    // Track 2 stopped with it: a new Play starts afresh instead of toggling.
    m_audio->events.clear();
    // Were the engine still in the old song, this press would return Paused.
    QCOMPARE(engine.play({m_audio->tone("t3.wav", 0.3)}), Playing);
    QCOMPARE(m_audio->events.first(), QStringLiteral("state1 1"));
    engine.stop1();
}

void TestAudioEngine::track2EndingFirstStopsAlone()
{
    MyFmod engine;
    m_audio->record(&engine);
    QCOMPARE(engine.play({m_audio->tone("t1.wav", 1.5), m_audio->tone("t2.wav", 0.2)}), Playing);
    QTRY_VERIFY(!m_audio->values("state2").isEmpty() && m_audio->values("state2").last() >= 1000);
    const int state2Count = m_audio->values("state2").size();
    // Half of track 1 is 0.75 s, well after track 2's end at 0.2 s, so a late event from track 2
    // would have come by now.
    QTRY_VERIFY(m_audio->values("state1").last() > 500);
    QCOMPARE(m_audio->values("status"), QList<int>{Playing});
    QCOMPARE(m_audio->values("state2").size(), state2Count); // nothing more from track 2
    engine.stop1();
    engine.stop2();
}

void TestAudioEngine::wavInAnyCaseIsStarted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("started");
    QTest::newRow("lower case") << "t1.wav" << true;
    QTest::newRow("upper case, as on FAT") << "T1.WAV" << true;
    QTest::newRow("mixed case") << "t1.Wav" << true;
    QTest::newRow("MIDI") << "t1.mid" << false;
}

void TestAudioEngine::wavInAnyCaseIsStarted()
{
    QFETCH(QString, name);
    QFETCH(bool, started);
    MyFmod engine;
    m_audio->record(&engine);
    // The rows make the same tone and differ only in its name, so the suffix alone decides.
    QCOMPARE(engine.play({m_audio->tone(name, 0.2)}), started ? Playing : Stopped);
    // A refused file gives the Stopped status alone, with no progress or duration before it.
    if (!started)
        QCOMPARE(m_audio->events, QStringList{"status 0"});
    engine.stop1();
}

void TestAudioEngine::pipeIsNotOpened()
{
    // The name ends in .wav, so the suffix rule does not turn it away. Opening a pipe for reading
    // blocks until someone writes to it, which would hang the player.
    Fifo pipe(m_audio->dir.filePath("pipe.wav"));
    if (!pipe.isValid())
        QSKIP("named pipes need a POSIX system");
    MyFmod engine;
    m_audio->record(&engine);
    QCOMPARE(engine.play({m_audio->dir.filePath("pipe.wav")}), Stopped);
    QVERIFY2(!pipe.wasOpened(), "the engine opened the pipe and waited on it");
}

void TestAudioEngine::stopOnIdleSendsNothing()
{
    MyFmod engine;
    m_audio->record(&engine);
    engine.stop1();
    engine.stop2();
    engine.setPosition(500);
    engine.realVolume1(BalanceRegims::Both, 50);
    QCOMPARE(engine.play({}), Stopped);
    // The one event comes from play() with an empty list; had any call before it sent something,
    // the list would be longer.
    QCOMPARE(m_audio->events, QStringList{"status 0"});
}

void TestAudioEngine::badInputEndsStopped_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "<missing>" for no file at all
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::minstd_rand random(1);
    QByteArray noise(4096, 0);
    for (char &c : noise)
        c = char(random());
    QByteArray midi;
    {
        QTemporaryDir dir;
        DriveMaker::writeMidi(dir.filePath("m.mid"));
        // Read inside the block, since the folder is deleted with dir at its end.
        midi = TestSupport::readBytes(dir.filePath("m.mid"));
    }
    const QByteArray header = TestSupport::wavHeader(2, 44100, 16, 4000);
    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("random bytes") << noise;
    // Of the header's 44 bytes, 22 are the RIFF part (12), the fmt chunk's own header (8) and the
    // format tag (2): the file ends just before the channel count.
    QTest::newRow("truncated header") << header.left(22);
    // Declares almost 2 GB, but 4000 bytes follow: 1000 frames of 4 bytes, about 23 ms of sound.
    QTest::newRow("huge data chunk") << TestSupport::wavHeader(2, 44100, 16, 0x7FFFFFF0) + QByteArray(4000, '\x10');
    QTest::newRow("MIDI named .wav") << midi;
    QTest::newRow("0 frames") << TestSupport::wavHeader(2, 44100, 16, 0);
    QTest::newRow("zero channels") << TestSupport::wavHeader(0, 44100, 16, 4000) + QByteArray(4000, '\x10');
    QTest::newRow("zero rate") << TestSupport::wavHeader(2, 0, 16, 4000) + QByteArray(4000, '\x10');
    QTest::newRow("missing file") << QByteArray("<missing>");
}

void TestAudioEngine::badInputEndsStopped()
{
    QFETCH(QByteArray, bytes);
    MyFmod engine;
    m_audio->record(&engine);
    // The marker stands for no file, as empty bytes already mean a file of 0 bytes.
    const QString path = bytes == "<missing>" ? m_audio->dir.filePath("none.wav") : m_audio->bytes("bad.wav", bytes);
    // The result is not compared: whether a row is refused at once or plays briefly first, it has
    // to end Stopped.
    engine.play({path, path});
    QTRY_COMPARE(m_audio->values("status").last(), int(Stopped));
    // Nothing plays on: a new Play starts afresh rather than pausing.
    m_audio->events.clear();
    engine.play({path});
    QCOMPARE(m_audio->events.first(), QStringLiteral("state1 1"));
    QTRY_COMPARE(m_audio->values("status").last(), int(Stopped));
}

// No widgets are used, so a QCoreApplication will do; its event loop is what the waits run on.
QTEST_GUILESS_MAIN(TestAudioEngine)
#include "tst_audioengine.moc"
