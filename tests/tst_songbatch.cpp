/*
 * Checks how a click track is matched to its song by file name and folder, and how a batch of
 * songs is planned, written and removed again. The batch test runs in the order the calls depend
 * on: plan gives the songs, make writes them as song files, and unmake gets the same list to
 * delete them.
 */
#include "library/songbatch.h"
#include "songs/songfile.h"
#include "tests/testdrive.h"

#include <QFileInfo>
#include <QtTest>

// Songs made in one step from WAV files, each with its click track found
// by name.
class TestSongBatch : public QObject
{
    Q_OBJECT
private slots:
    void clickFoundByName_data();
    void clickFoundByName();
    void batchMadeAfterTheLastSongAndTakenBack();
};

void TestSongBatch::clickFoundByName_data()
{
    QTest::addColumn<QStringList>("files"); // in SONGS/Set; the first is the song's
    QTest::addColumn<QString>("click");
    // The word click has to be set off from the song's name by a space, hyphen or underscore, in
    // any mix of capitals.
    QTest::newRow("space") << QStringList{"Song.wav", "Song click.wav"} << "Song click.wav";
    QTest::newRow("dash") << QStringList{"Song.wav", "Song - Click.wav"} << "Song - Click.wav";
    QTest::newRow("underscore, capitals") << QStringList{"Song.wav", "SONG_CLICK.WAV"} << "SONG_CLICK.WAV";
    QTest::newRow("hyphen") << QStringList{"Song.wav", "Song-click.wav"} << "Song-click.wav";
    // In a folder named for clicks, the song's own name is enough.
    QTest::newRow("folder Click, same name") << QStringList{"Song.wav", "Click/Song.wav"} << "Click/Song.wav";
    QTest::newRow("folder clicks, with click") << QStringList{"Song.wav", "clicks/Song click.wav"}
                                               << "clicks/Song click.wav";
    QTest::newRow("another song's click") << QStringList{"Song.wav", "Other click.wav"} << "";
    // Neither a plural nor a missing separator counts: a wrong match would put the wrong file on
    // T2.
    QTest::newRow("only alike") << QStringList{"Song.wav", "Song clicks.wav", "Songclick.wav"} << "";
    // Other subfolders are not searched, even for a name that would match beside the song.
    QTest::newRow("another folder") << QStringList{"Song.wav", "Backing/Song click.wav"} << "";
}

void TestSongBatch::clickFoundByName()
{
    QFETCH(QStringList, files);
    QFETCH(QString, click);
    TestDrive drive(false);
    for (const QString &file : files)
        drive.write("SONGS/Set/" + file, "RIFF");
    // An empty click in the table means that nothing is found, so the path is not built from it.
    QCOMPARE(SongBatch::clickFor(drive.path("SONGS/Set/" + files.first())),
             click.isEmpty() ? QString() : drive.path("SONGS/Set/" + click));
    // isClick must agree with clickFor, also for Click/Song.wav, where only the folder tells it
    // from the song.
    if (!click.isEmpty())
        QVERIFY(SongBatch::isClick(drive.path("SONGS/Set/" + click)));
    QVERIFY(!SongBatch::isClick(drive.path("SONGS/Set/" + files.first())));
}

// Picked with its click, each song is one song: numbered on after the last,
// T1 the song, T2 its click; taken back, nothing is left of the batch.
void TestSongBatch::batchMadeAfterTheLastSongAndTakenBack()
{
    TestDrive drive(false);
    drive.write("PLAYLIST/Gig/00.qel", "/SONGS/Old.wav\n");
    // Written without the leading zero on purpose: the next number comes from the value 3, giving
    // 04, and not from the count of two files, which would give 02.
    drive.write("PLAYLIST/Gig/3.qel", "/SONGS/Old.wav\n");
    for (const char *file : {"A.wav", "A click.wav", "B.wav"})
        drive.write(QStringLiteral("SONGS/Set/") + file, "RIFF");
    const QString playlist = drive.path("PLAYLIST/Gig");
    const QVector<SongBatch::Song> songs = SongBatch::plan(
        drive.root(), playlist,
        {drive.path("SONGS/Set/A.wav"), drive.path("SONGS/Set/A click.wav"), drive.path("SONGS/Set/B.wav")});
    // Three files were picked, but A click.wav goes in as T2 of A and makes no song of its own.
    QCOMPARE(songs.size(), 2);
    QVERIFY(SongBatch::make(ChosenDrive(drive.root()), songs).isDone());
    QCOMPARE(drive.read("PLAYLIST/Gig/04.qel"), QByteArray("/SONGS/Set/A.wav\n/SONGS/Set/A click.wav\n"));
    // B.wav has no click beside it, so its song file has a single line.
    QCOMPARE(drive.read("PLAYLIST/Gig/05.qel"), QByteArray("/SONGS/Set/B.wav\n"));
    QVERIFY(SongBatch::unmake(ChosenDrive(drive.root()), songs).isDone());
    QVERIFY(!QFileInfo::exists(drive.path("PLAYLIST/Gig/04.qel")));
    QVERIFY(!QFileInfo::exists(drive.path("PLAYLIST/Gig/05.qel")));
    // The songs that were there before the batch stay as they were, under their old names.
    QCOMPARE(drive.read("PLAYLIST/Gig/3.qel"), QByteArray("/SONGS/Old.wav\n"));
}

QTEST_GUILESS_MAIN(TestSongBatch)
#include "tst_songbatch.moc"
