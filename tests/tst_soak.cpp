#include "audio/myfmod.h"
#include "tests/audiofixture.h"
#include "tests/testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

// Random play, pause, seek, stop and level changes on both engines at once,
// with the output device's thread mixing all the while.
class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void randomOperations();
};

void TestSoak::randomOperations()
{
    AudioFixture audio;
    const QStringList files = {audio.tone("a.wav", 0.4, 44100, 2), audio.tone("b.wav", 1.0, 48000, 1, 0x0003),
                               audio.tone("c.wav", 0.2, 22050, 2, 0x0006), audio.bytes("bad.wav", "RIFF....WAVE")};
    MyFmod wavEngine;
    MyFmod songEngine;
    QRandomGenerator random(20261215);
    auto pick = [&] { return files.at(int(random.bounded(files.size()))); };

    const int operations = 10000;
    long baseline = 0;
    for (int i = 0; i < operations; ++i) {
        MyFmod &engine = random.bounded(2) ? wavEngine : songEngine;
        switch (random.bounded(6)) {
        case 0:
        case 1: // Play: start, or toggle the pause
            engine.play({pick(), pick()});
            break;
        case 2:
            engine.setPosition(random.bounded(1001u));
            break;
        case 3:
            engine.stop1();
            engine.stop2();
            break;
        case 4:
            engine.realVolume1(BalanceRegims::BalanceRegim(random.bounded(5)), quint8(random.bounded(101)));
            break;
        case 5:
            engine.realVolume2(BalanceRegims::BalanceRegim(random.bounded(5)), quint8(random.bounded(101)));
            break;
        }
        if (i % 25 == 0)
            QTest::qWait(1); // let the polls run and the device play on
        if (i == 500)
            baseline = TestSupport::residentBytes();
    }
    for (MyFmod *engine : {&wavEngine, &songEngine}) {
        engine->stop1();
        engine->stop2();
        // Nothing plays: Play with no files reports Stopped rather than a pause.
        QCOMPARE(engine->play({}), Stopped);
    }
    const long growth = TestSupport::residentBytes() - baseline;
    qInfo("%d operations; resident memory grew by %ld KiB after the first 500", operations, growth / 1024);
#ifndef VORBLY_SANITIZED
    QVERIFY2(growth < 8 * 1024 * 1024, qPrintable(QString::number(growth)));
#else
    // AddressSanitizer holds freed memory in quarantine, so resident memory
    // says nothing here; LeakSanitizer checks for leaks at exit instead.
#endif
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
