#include "library/setlist.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QtTest>

// A playlist as a setlist: titles, lengths, Play Next, the total, and the
// text and CSV it is shared as.
class TestSetlist : public QObject
{
    Q_OBJECT
private slots:
    void duration_data();
    void duration();
    void textAndCsv();
};

void TestSetlist::duration_data()
{
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0u << "?";
    QTest::newRow("seconds") << 9400u << "0:09";
    QTest::newRow("whole seconds, as the window and the player show them") << 65900u << "1:05";
    QTest::newRow("an hour on") << 3723000u << "1:02:03";
}

void TestSetlist::duration()
{
    QFETCH(quint32, ms);
    QFETCH(QString, text);
    QCOMPARE(Setlist::duration(ms), text);
}

void TestSetlist::textAndCsv()
{
    TestDrive drive(false);
    DriveMaker::Wav wav;
    wav.seconds = 65.4;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Opener.wav"), wav));
    wav.seconds = 2;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Song, \"live\".wav"), wav));
    drive.write("PLAYLIST/Friday/00.qel", "/SONGS/Set/Opener.wav\n");
    drive.write("PLAYLIST/Friday/01.qel", ">/SONGS/Set/Song, \"live\".wav\n");
    drive.write("PLAYLIST/Friday/03.qel", "");
    const Setlist setlist = Setlist::read(drive.root(), drive.path("PLAYLIST/Friday"), QDate(2026, 12, 18));
    QCOMPARE(setlist.totalMs(), 67400u);
    QCOMPARE(setlist.summary(), QStringLiteral("3 songs, 1:07"));
    QCOMPARE(setlist.toText(), QByteArray("Friday\n"
                                          "2026-12-18\n"
                                          "\n"
                                          "No.  Title         Length  Play Next\n"
                                          " 00  Opener          1:05\n"
                                          " 01  Song, \"live\"    0:02  yes\n"
                                          " 03  (no T1)            ?\n"
                                          "\n"
                                          "3 songs, 1:07\n"));
    QCOMPARE(setlist.toCsv(), QByteArray("Number,Title,Length,Play Next\r\n"
                                         "00,Opener,1:05,\r\n"
                                         "01,\"Song, \"\"live\"\"\",0:02,yes\r\n"
                                         "03,,?,\r\n"
                                         "Total,3 songs,1:07,\r\n"));
}

QTEST_GUILESS_MAIN(TestSetlist)
#include "tst_setlist.moc"
