/*
 * Checks the drive report by writing small sets of files to a drive and comparing what
 * DriveReport::run returns with what was planted. Before each test, init builds a new drive
 * holding one sound song, and plant adds files to it from short text descriptions. The
 * table-driven test pairs one set of files per row with the kinds of finding expected, in order,
 * and a phrase from the first one. The remaining tests cover the text form, the progress callback
 * that can stop a run, a root that does not exist, and a FAT drive that vanishes while it is being
 * read.
 */
#include "check/drivereport.h"
#include "tests/fatdrive.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QtTest>

#include <sndfile.h>

#include <memory>

// The drive report: each kind of problem planted on a drive that has none.
class TestDriveReport : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void findsEachKindOfProblem_data();
    void findsEachKindOfProblem();
    void textGroupsAndCounts();
    void stopsWhenTold();
    void missingFoldersAreNoProblem();
    void drivePulledDuringTheWalk();

private:
    // Writes files given as "path|content"; a content "wav:RATE:SECONDS" or
    // "aiff:RATE:SECONDS" writes a sound of that kind, ":LEVEL" (peak, 0..1)
    // after it a tone at that level.
    void plant(const QStringList &files);

    // Replaced by init before each test and each data row, so files planted for one row are never
    // seen by the next.
    std::unique_ptr<TestDrive> m_drive;
};

void TestDriveReport::init()
{
    // A drive with one song whose two tracks match: nothing to report.
    m_drive = std::make_unique<TestDrive>(false);
    // Song.mid is linked by no song and yet gives no finding, because only WAV files are reported
    // as unlinked. It is there for the row that links a file of another type.
    plant({"SONGS/A/Song.wav|wav:44100:2", "SONGS/A/Click.wav|wav:44100:2", "SONGS/A/Song.mid|MThd",
           "PLAYLIST/Set/00.qel|/SONGS/A/Song.wav\n/SONGS/A/Click.wav\n"});
}

void TestDriveReport::plant(const QStringList &files)
{
    for (const QString &file : files) {
        // Only the first bar separates path from content, so content may hold bars itself. With
        // nothing after the bar the file is written empty, which is how the rows plant an empty
        // song.
        const QString path = file.section(QLatin1Char('|'), 0, 0);
        const QString content = file.section(QLatin1Char('|'), 1);
        const QStringList sound = content.split(QLatin1Char(':'));
        // Needs at least three parts, so "wav:44100:2" makes a sound, while a song's links or "not
        // a sound" are written as they stand, whatever the file's extension.
        if (sound.size() >= 3 && (sound[0] == "wav" || sound[0] == "aiff")) {
            DriveMaker::Wav wav;
            wav.rate = sound[1].toInt();
            wav.seconds = sound[2].toDouble();
            // A fourth part sets the peak: "wav:44100:3:0.8" is three seconds at 0.8. With three
            // parts the level stays at the default of DriveMaker::Wav.
            if (sound.size() == 4)
                wav.level = sound[3].toDouble();
            // The container follows the content and not the file name, so a row can put AIFF data
            // in a file named .WAV.
            wav.container = sound[0] == "aiff" ? SF_FORMAT_AIFF : 0;
            QVERIFY(DriveMaker::writeWav(m_drive->path(path), wav));
        } else {
            // Song files hold Windows-1251; every content here is ASCII.
            QVERIFY(DriveMaker::writeFile(m_drive->path(path), content.toLatin1()));
        }
    }
}

void TestDriveReport::findsEachKindOfProblem_data()
{
    // These files are added to the song and tracks from init, so most rows number their song 01 to
    // follow its 00.qel and avoid an unwanted numbering finding.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QVector<int>>("kinds"); // what is found, in the order shown
    QTest::addColumn<QString>("detail");     // the first finding says this, among more

    using R = DriveReport;
    QTest::newRow("nothing wrong") << QStringList() << QVector<int>() << QString();
    // One finding only: with T1 missing there is nothing to compare T2 with, so the tracks are not
    // also said to differ.
    QTest::newRow("missing file")
        << QStringList{"PLAYLIST/Set/01.qel|/SONGS/A/Gone.wav\n/SONGS/A/Click.wav\n"} << QVector<int>{R::BrokenLink}
        << "T1 \"/SONGS/A/Gone.wav\": the file is missing.";
    QTest::newRow("link to a folder") << QStringList{"PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n/SONGS/A\n"}
                                      << QVector<int>{R::BrokenLink} << "T2 \"/SONGS/A\": the link names a folder.";
    QTest::newRow("not a WAV file") << QStringList{"PLAYLIST/Set/01.qel|/SONGS/A/Song.mid\n"}
                                    << QVector<int>{R::BrokenLink} << "the file is not a WAV file.";
    // Two findings for one file: the song's link is broken and the file itself is bad. It is not
    // listed as unlinked, since a song does name it.
    QTest::newRow("cannot be decoded")
        << QStringList{"SONGS/A/Bad.wav|RIFF and then nothing", "PLAYLIST/Set/01.qel|/SONGS/A/Bad.wav\n"}
        << QVector<int>{R::BrokenLink, R::BadWav} << "the file cannot be decoded.";
    // The song file has a question mark where the star stands in the file's name. The report finds
    // the likely file and names it, but the link still does not reach it, so the file counts as
    // unlinked too.
    QTest::newRow("name a song file cannot hold")
        << QStringList{QString::fromUtf8("SONGS/A/Star\u2605.wav|wav:44100:1"), "PLAYLIST/Set/01.qel|/SONGS/A/Star?.wav\n"}
        << QVector<int>{R::BrokenLink, R::UnlinkedWav}
        << QString::fromUtf8("the file's name \"Star\u2605.wav\" has characters a song file cannot hold.");
    QTest::newRow("leads off the drive") << QStringList{"PLAYLIST/Set/01.qel|/../../outside.wav\n"}
                                         << QVector<int>{R::BrokenLink} << "the link leads off the drive.";
    QTest::newRow("sample rates differ")
        << QStringList{"SONGS/A/Click48.wav|wav:48000:2", "PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n/SONGS/A/Click48.wav\n"}
        << QVector<int>{R::TracksDiffer} << "T1 is 44100 Hz, T2 is 48000 Hz: the click drifts.";
    // The lengths are 2 s and 0.5 s, a difference of 1.5 s, which is reported. The next row
    // differs by 0.9 s and is not. Times are shown in whole seconds rounded down, so 0.5 s reads
    // 0:00.
    QTest::newRow("click much shorter")
        << QStringList{"SONGS/A/Short.wav|wav:44100:0.5", "PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n/SONGS/A/Short.wav\n"}
        << QVector<int>{R::TracksDiffer} << "T1 lasts 0:02, T2 lasts 0:00: the click stops early.";
    QTest::newRow("lengths within a second")
        << QStringList{"SONGS/A/Long.wav|wav:44100:2.9", "PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n/SONGS/A/Long.wav\n"}
        << QVector<int>() << QString();
    QTest::newRow("WAV file libsndfile cannot open") << QStringList{"SONGS/B/Broken.wav|not a sound"}
                                                     << QVector<int>{R::BadWav, R::UnlinkedWav}
                                                     << "libsndfile cannot open it";
    QTest::newRow("AIFF named .wav") << QStringList{"SONGS/B/Other.WAV|aiff:44100:1"}
                                     << QVector<int>{R::BadWav, R::UnlinkedWav} << "It holds another format than WAV.";
    QTest::newRow("not a song in a playlist") << QStringList{"PLAYLIST/Set/notes.txt|hello", "PLAYLIST/Set/.DS_Store|x"}
                                              << QVector<int>{R::NotASong, R::NotASong} << "Not a song file";
    QTest::newRow("empty song file") << QStringList{"PLAYLIST/Set/01.qel|"} << QVector<int>{R::EmptySong}
                                     << "The song file is empty: it links no track.";
    // The numbers are 0, 1, 4 and 6, which leaves two gaps, 02 to 03 and 05, with one finding for
    // each. 6.qel counts as number 6 without its leading zero.
    QTest::newRow("a gap in the numbers")
        << QStringList{"PLAYLIST/Set/00.qel|/SONGS/A/Song.wav\n/SONGS/A/Click.wav\n", "PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n",
                       "PLAYLIST/Set/04.qel|/SONGS/A/Song.wav\n", "PLAYLIST/Set/6.qel|/SONGS/A/Song.wav\n"}
        << QVector<int>{R::Numbering, R::Numbering} << "No song is numbered 02 to 03: Close Gaps";
    QTest::newRow("two songs of one number")
        << QStringList{"PLAYLIST/Set/1.qel|/SONGS/A/Song.wav\n/SONGS/A/Click.wav\n", "PLAYLIST/Set/01.qel|/SONGS/A/Song.wav\n"}
        << QVector<int>{R::Numbering} << "\"01.qel\" and \"1.qel\" have the same number";
    QTest::newRow("leftovers on both sides")
        << QStringList{"PLAYLIST/Set/.vorbly-abcd1234.part|x", "SONGS/A/.vorbly-0000zzzz.part|xy"}
        << QVector<int>{R::Leftover, R::Leftover} << "Left by a write that did not finish";
    // The plan file shares the .vorbly- prefix with leftovers and is no song either, yet it must
    // give neither finding.
    QTest::newRow("renumbering plan is no leftover") << QStringList{"PLAYLIST/Set/.vorbly-order|plan"} << QVector<int>()
                                                     << QString();
    // Three songs at one level and a fourth 18 dB louder; a fifth at full scale.
    const QStringList set{"SONGS/L/Quiet.wav|wav:44100:3:0.1", "SONGS/L/Loud.wav|wav:44100:3:0.8",
                          "PLAYLIST/L/00.qel|/SONGS/L/Quiet.wav\n", "PLAYLIST/L/01.qel|/SONGS/L/Quiet.wav\n",
                          "PLAYLIST/L/02.qel|/SONGS/L/Quiet.wav\n"};
    // Three of the four songs are quiet, so the median stays at their level and only the loud one
    // stands out. Its peak of 0.8 is about -1.9 dB, below the -1.0 dBTP limit, so it is not
    // reported as clipping as well.
    QTest::newRow("a song far louder than its playlist")
        << (set + QStringList{"PLAYLIST/L/03.qel|/SONGS/L/Loud.wav\n"}) << QVector<int>{R::LoudnessOff}
        << "LU louder than the playlist's median";
    QTest::newRow("a song that clips")
        << QStringList{"SONGS/A/Hot.wav|wav:44100:3:1.0", "PLAYLIST/Set/01.qel|/SONGS/A/Hot.wav\n"}
        << QVector<int>{R::Clipping} << "it clips (no more than \u22121.0 dBTP plays clean)";
    QTest::newRow("two songs are no playlist to stand out in")
        << QStringList{"SONGS/A/Loud.wav|wav:44100:3:0.8", "PLAYLIST/Set/01.qel|/SONGS/A/Loud.wav\n"}
        << QVector<int>() << QString();
    QTest::newRow("WAV file no song links") << QStringList{"SONGS/B/Spare.wav|wav:44100:1"}
                                            << QVector<int>{R::UnlinkedWav} << "No song links it";
}

void TestDriveReport::findsEachKindOfProblem()
{
    QFETCH(QStringList, files);
    QFETCH(QVector<int>, kinds);
    QFETCH(QString, detail);
    plant(files);

    const DriveReport report = DriveReport::run(m_drive->root());
    QVector<int> found;
    for (const DriveReport::Finding &finding : report.findings)
        found << finding.kind;
    // Compares the whole sequence, so an extra finding, a missing one or a changed order fails the
    // row, and the report's text is printed to show why.
    QVERIFY2(found == kinds, qPrintable(report.toText(m_drive->root())));
    QCOMPARE(report.unreadable, 0);
    QVERIFY(!report.stopped);
    // Rows that expect no findings have no first one to look at.
    if (!kinds.isEmpty())
        QVERIFY2(report.findings.first().detail.contains(detail), qPrintable(report.findings.first().detail));
    // A finding's path must exist even when it is about a missing track: it then names the song
    // file, not the track.
    for (const DriveReport::Finding &finding : report.findings)
        QVERIFY2(QFileInfo::exists(finding.path), qPrintable(finding.path));
}

void TestDriveReport::textGroupsAndCounts()
{
    plant({"PLAYLIST/Set/01.qel|/SONGS/A/Gone.wav\n/SONGS/A/Gone2.wav\n", "PLAYLIST/Set/02.qel|",
           "SONGS/B/Spare.wav|wav:44100:1"});
    const DriveReport report = DriveReport::run(m_drive->root());
    QVERIFY(report.freeBytes > 0);
    // Both missing tracks belong to 01.qel, so findings are counted per link and not per song.
    QCOMPARE(report.count(DriveReport::BrokenLink), 2); // one per track
    // A song's rows name it as the user knows it; other files by their path.
    QCOMPARE(report.findings.first().song, QString::fromUtf8("Set/01 — Gone"));
    QCOMPARE(report.findings.last().song, QString());
    const QString text = report.toText(m_drive->root());
    QVERIFY2(text.contains("\nFree space: "), qPrintable(text));
    QVERIFY(text.contains("\nSongs with a broken link (2)\n"
                          "  PLAYLIST/Set/01.qel: T1 \"/SONGS/A/Gone.wav\": the file is missing.\n"
                          "  PLAYLIST/Set/01.qel: T2 \"/SONGS/A/Gone2.wav\": the file is missing.\n"));
    QVERIFY(text.contains("\nEmpty song files (1)\n  PLAYLIST/Set/02.qel: "));
    QVERIFY(text.contains("\nWAV files no song links (1)\n  SONGS/B/Spare.wav: "));
    // A kind with no findings gets no heading at all, not one with a count of zero.
    QVERIFY(!text.contains("Leftovers"));
}

void TestDriveReport::stopsWhenTold()
{
    plant({"PLAYLIST/Set/01.qel|", "PLAYLIST/Set/02.qel|"});
    int asked = 0;
    const DriveReport report = DriveReport::run(m_drive->root(), [&](int done, int total) {
        ++asked;
        // The total of 6 is 3 songs, 1 measured T1 and 2 WAV files. A wrong total would end the
        // run at the first call, and the count of calls below would then be 1.
        return done < 1 && total == 6;
    });
    // The first call comes with nothing done and lets the run go on; the second, with one item
    // done, ends it, and the callback is not asked again.
    QCOMPARE(asked, 2);
    QVERIFY(report.stopped);
    QVERIFY(report.toText(m_drive->root()).contains("stopped"));
}

void TestDriveReport::missingFoldersAreNoProblem()
{
    TestDrive empty(false);
    const DriveReport report = DriveReport::run(empty.root());
    QVERIFY(report.findings.isEmpty());
    QCOMPARE(report.unreadable, 0);
    QVERIFY(report.toText(empty.root()).contains("Nothing to report."));

    // A root that is not there counts as one unreadable place, whereas the bare drive above counts
    // none. This keeps a vanished drive from passing for a clean one.
    const DriveReport gone = DriveReport::run(empty.path("not there/"));
    QCOMPARE(gone.unreadable, 1);
}

// A FAT32 drive pulled halfway: what could not be read is counted, never
// reported as a bad or unlinked file.
void TestDriveReport::drivePulledDuringTheWalk()
{
    FatDrive drive;
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    for (int i = 0; i < 10; ++i) {
        QVERIFY(DriveMaker::writeFile(drive.root() + QStringLiteral("PLAYLIST/Set/%1.qel").arg(i, 2, 10, QChar('0')),
                                      "/SONGS/A/Song.wav\n"));
        DriveMaker::Wav wav;
        wav.seconds = 0.1;
        QVERIFY(DriveMaker::writeWav(drive.root() + QStringLiteral("SONGS/A/%1.wav").arg(i), wav));
    }
    DriveMaker::Wav wav;
    wav.seconds = 0.1;
    QVERIFY(DriveMaker::writeWav(drive.root() + "SONGS/A/Song.wav", wav));
    // The same drive read whole gives ten unlinked files, 0.wav to 9.wav, so the zero expected
    // after the pull comes from the pull and not from the files.
    const DriveReport whole = DriveReport::run(drive.root());
    QCOMPARE(whole.unreadable, 0);
    QCOMPARE(whole.count(DriveReport::UnlinkedWav), 10);

    int looked = 0;
    const DriveReport report = DriveReport::run(drive.root(), [&](int, int) {
        // Pulled from inside the callback, so the drive goes at a known point, among the songs and
        // before any WAV file has its turn. Returning true keeps the run going to its end.
        if (++looked == 5)
            drive.pull();
        return true;
    });
    // 10 songs, their one T1 measured, 11 WAV files.
    QCOMPARE(looked, 22);
    // There are 21 files, 10 songs and 11 WAV files, and at most 5 can have been read before the
    // pull, so at least 16 must be counted as unreadable.
    QVERIFY2(report.unreadable >= 21 - 5, qPrintable(QString::number(report.unreadable)));
    QCOMPARE(report.count(DriveReport::BadWav), 0);
    // With songs unread, their links are unknown, so no WAV file can be said to be unlinked.
    QCOMPARE(report.count(DriveReport::UnlinkedWav), 0);
}

VORBLY_FAT_TEST_MAIN(TestDriveReport, QCoreApplication)
#include "tst_drivereport.moc"
