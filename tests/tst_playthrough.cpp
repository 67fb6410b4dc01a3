/*
 * Walks PlayThrough through short playlists without any sound, then checks its status line and how
 * it reads songs from a drive. songsOf() builds the songs from a compact string. throughTheSet()
 * finds a start with playableFrom(), then repeats afterCurrent() and setCurrent() until the
 * current index is negative, noting each step in a transcript. The last test writes .qel files and
 * compares what read() makes of them.
 */
#include "library/playthrough.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QtTest>

namespace {

// "A>" a song marked Play Next, "x" one that cannot play.
QVector<PlayThrough::Song> songsOf(const QString &list)
{
    // "A>,xB,C" gives 00 titled A with Play Next, 01 titled B with a problem, and 02 titled C.
    QVector<PlayThrough::Song> songs;
    int number = 0;
    for (const QString &item : list.split(QLatin1Char(','))) {
        PlayThrough::Song song;
        song.number = QStringLiteral("%1").arg(number++, 2, 10, QLatin1Char('0'));
        // Titles are one letter long. A lower-case x is taken as the mark of a broken song, so it
        // cannot serve as a title.
        song.title = item.left(1) == QLatin1String("x") ? item.mid(1, 1) : item.left(1);
        song.playNext = item.endsWith(QLatin1Char('>'));
        if (item.startsWith(QLatin1Char('x')))
            song.problem = QStringLiteral("T1: the file is missing.");
        song.path = song.number + QStringLiteral(".qel");
        songs.append(song);
    }
    return songs;
}

} // namespace

// Playing a playlist through: which songs play, which are joined without a
// stop, where the player waits, and what is passed over.
class TestPlayThrough : public QObject
{
    Q_OBJECT
private slots:
    void throughTheSet_data();
    void throughTheSet();
    void nowLine();
    void songsReadFromTheDrive();
};

void TestPlayThrough::throughTheSet_data()
{
    QTest::addColumn<QString>("songs");
    QTest::addColumn<int>("from");
    // Each song played, then how it went on: "+" joined, "|" waited, "." the end.
    QTest::addColumn<QString>("played");
    // The songs passed over, joined with ";", whether at the start or between two songs.
    QTest::addColumn<QString>("passed");
    QTest::newRow("no Play Next: waits after each") << "A,B,C" << 0 << "A|B|C." << "";
    QTest::newRow("Play Next goes straight on") << "A>,B>,C" << 0 << "A+B+C." << "";
    // A joins B, B waits, C joins D and D ends the set, which gives "A+B|C+D.".
    QTest::newRow("mixed") << "A>,B,C>,D" << 0 << "A+B|C+D." << "";
    QTest::newRow("from the middle") << "A,B>,C" << 1 << "B+C." << "";
    QTest::newRow("Play Next on the last song ends") << "A,B>" << 1 << "B." << "";
    // Play Next on A reaches past the broken B, so A joins C instead of waiting.
    QTest::newRow("a broken song is passed over") << "A>,xB,C" << 0 << "A+C." << "01 — B: T1: the file is missing.";
    QTest::newRow("starting on a broken song") << "xA,B" << 0 << "B." << "00 — A: T1: the file is missing.";
    // Nothing playable follows, so A ends the set despite its Play Next, and both broken songs are
    // still reported.
    QTest::newRow("only broken songs after") << "A>,xB,xC" << 0 << "A."
                                             << "01 — B: T1: the file is missing.;"
                                                "02 — C: T1: the file is missing.";
}

void TestPlayThrough::throughTheSet()
{
    QFETCH(QString, songs);
    QFETCH(int, from);
    QFETCH(QString, played);
    QFETCH(QString, passed);
    PlayThrough through(songsOf(songs));
    QStringList passedOver;
    // The song at "from" is itself tried first; broken ones met before a playable song go into
    // passedOver.
    through.setCurrent(through.playableFrom(from, &passedOver));
    QString transcript;
    // The guard turns a walk that never ends into a wrong transcript instead of a hanging test.
    for (int guard = 0; through.current() >= 0 && guard < 20; ++guard) {
        transcript += through.songs().at(through.current()).title;
        const PlayThrough::Step step = through.afterCurrent();
        passedOver += step.passed;
        transcript += step.after == PlayThrough::After::Join   ? QStringLiteral("+")
                      : step.after == PlayThrough::After::Wait ? QStringLiteral("|")
                                                               : QStringLiteral(".");
        // A wait is only noted, and the walk goes on at once as if the user had continued. After
        // the last song, step.song must be negative for the loop to stop.
        through.setCurrent(step.song);
    }
    QCOMPARE(transcript, played);
    QCOMPARE(passedOver.join(QLatin1Char(';')), passed);
}

void TestPlayThrough::nowLine()
{
    PlayThrough through(songsOf(QStringLiteral("A,xB,C")));
    through.setCurrent(0);
    // Times are in milliseconds: 161000 is 2 min 41 s and 245000 is 4 min 5 s. The song named as
    // next is C, since the broken B is skipped.
    QCOMPARE(through.nowLine(161000, 245000), QStringLiteral("Now: 00 — A, 2:41 of 4:05 — next: 02 — C"));
    through.setCurrent(2);
    // 3723 s is 1 h, 2 min and 3 s; the hours appear only when there are some.
    QCOMPARE(through.nowLine(0, 3723000), QStringLiteral("Now: 02 — C, 0:00 of 1:02:03 — last song"));
}

void TestPlayThrough::songsReadFromTheDrive()
{
    TestDrive drive(false);
    DriveMaker::Wav wav;
    wav.seconds = 2.5;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Opener.wav"), wav));
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Opener click.wav"), wav));
    // The leading ">" marks Play Next and is not part of the path. Each line names one file, and
    // the order of lines is kept in Song::files.
    drive.write("PLAYLIST/Gig/00.qel", ">/SONGS/Set/Opener.wav\n/SONGS/Set/Opener click.wav\n");
    // Gone.wav is not written to the drive, so this song must be read with a problem instead of
    // being dropped.
    drive.write("PLAYLIST/Gig/01.qel", "/SONGS/Set/Gone.wav\n");
    drive.write("PLAYLIST/Gig/02.qel", "");
    const QVector<PlayThrough::Song> songs = PlayThrough::read(drive.root(), drive.path("PLAYLIST/Gig"));
    // Checked first, as a failure returns here before the indexing below could run past the end.
    QCOMPARE(songs.size(), 3);
    QCOMPARE(songs[0].title, QStringLiteral("Opener"));
    QCOMPARE(songs[0].files, (QStringList{drive.path("SONGS/Set/Opener.wav"), drive.path("SONGS/Set/Opener click.wav")}));
    QVERIFY(songs[0].playNext);
    QCOMPARE(songs[0].ms, 2500u);
    QVERIFY(songs[0].problem.isEmpty());
    QCOMPARE(songs[1].problem, QStringLiteral("T1: the file is missing."));
    QCOMPARE(songs[2].problem, QStringLiteral("it has no T1"));
}

QTEST_GUILESS_MAIN(TestPlayThrough)
#include "tst_playthrough.moc"
