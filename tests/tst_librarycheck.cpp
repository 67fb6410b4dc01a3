/*
 * Tests song checking at two levels: LibraryCheck::checkFile() on a single file, and
 * LibraryCheck::run() over a whole drive. init() puts a fresh demo drive in m_drive before each
 * test and each data row, so a test may write and link there without undoing it. The tests of
 * run() on that drive start from the demo playlist's three songs, one of them broken, and derive
 * their expected counts from that.
 */
#include "check/librarycheck.h"
#include "drive/filewalk.h"
#include "songs/filekind.h"
#include "tests/fatdrive.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

// The check's walk and verdicts, without a dialog.
class TestLibraryCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void checkFile_data();
    void checkFile();
    void brokenSongsInWalkOrder();
    void noPlaylistFolder();
    void doesNotFollowLinksToFolders();
    void ourTemporaryFilesAreSkipped();
    void drivePulledDuringTheWalk();
    void stopsWhenTold();

private:
    std::unique_ptr<TestDrive> m_drive;
};

void TestLibraryCheck::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
}

void TestLibraryCheck::checkFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("passes");
    const QByteArray t1 = "/SONGS/Demo/Backing.wav\n";
    const QByteArray t2 = "/SONGS/Demo/Click.wav\n";
    QTest::newRow("both links resolve") << "a.qel" << t1 + t2 << true;
    QTest::newRow("Play Next, both resolve") << "a.qel" << ">" + t1 + t2 << true;
    QTest::newRow("track 1 missing") << "a.qel" << "/SONGS/gone.wav\n" + t2 << false;
    QTest::newRow("third line names no file") << "a.qel" << t1 + t2 + "/SONGS/none.wav\n" << false;
    QTest::newRow("marker alone") << "a.qel" << QByteArray(">") << false;
    QTest::newRow("new, empty song") << "a.qel" << QByteArray() << true;
    QTest::newRow("CR LF line ends") << "a.qel" << QByteArray("/SONGS/Demo/Backing.wav\r\n/SONGS/Demo/Click.wav\r\n")
                                     << true;
    // The link's folder is five single bytes here, while checkFile() makes that folder under a
    // ten-byte UTF-8 name, so the row passes only if the link is decoded before it is looked up.
    QTest::newRow("Cyrillic link, Windows-1251") << "a.qel" << QByteArray("/SONGS/\xcf\xe5\xf1\xed\xff/a.wav\n") << true;
    QTest::newRow("link to a folder") << "a.qel" << QByteArray("/SONGS/Demo\n") << false;
    // In the rows with this link the target does not exist, so the expected value tells whether
    // the file was read as a song: true means it was skipped.
    QTest::newRow("not a song file") << "notes.txt" << QByteArray("/nothing\n") << true;
    QTest::newRow(".qel inside the name counts") << "a.qel.bak" << QByteArray("/nothing\n") << false;
    QTest::newRow("upper-case .QEL is not read") << "A.QEL" << QByteArray("/nothing\n") << true;
    QTest::newRow("a folder named .qel does not count") << "live.qel.old/notes.txt" << QByteArray("/nothing\n") << true;
    // <outside> stands for a folder beside the drive holding escape.wav.
    QTest::newRow("link leaving the drive") << "a.qel" << QByteArray("/../<outside>/escape.wav\n") << false;
}

void TestLibraryCheck::checkFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, passes);
    m_drive->write("SONGS/\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f/a.wav", "RIFF"); // the Cyrillic folder, UTF-8 on disk
    QTemporaryDir outside;
    QVERIFY(DriveMaker::writeFile(outside.filePath("escape.wav"), "RIFF"));
    // The link has to arrive at a file that exists, or the row would fail for a mere missing file.
    // With folders /tmp/A/ and /tmp/B it gives /tmp/A/../B/escape.wav. cleanPath() drops the
    // root's final slash, since path() would otherwise return the drive folder instead of its
    // parent.
    QVERIFY(QFileInfo(outside.path()).path() == QFileInfo(QDir::cleanPath(m_drive->root())).path());
    bytes.replace("<outside>", QFileInfo(outside.path()).fileName().toUtf8());
    m_drive->write("PLAYLIST/set/" + name, bytes);
    QCOMPARE(LibraryCheck::checkFile(m_drive->root(), m_drive->path("PLAYLIST/set/" + name)), passes);
}

void TestLibraryCheck::brokenSongsInWalkOrder()
{
    // The demo playlist: 00 resolves, 01 is empty, 02 has a missing track 1.
    m_drive->write("PLAYLIST/default/old/09.qel", "/SONGS/gone.wav\n");  // nested below a playlist
    m_drive->write("PLAYLIST/top.qel", "/SONGS/gone.wav\n");             // directly in PLAYLIST
    const LibraryCheck::Result result = LibraryCheck::run(m_drive->root());
    QCOMPARE(result.unreadable, 0);
    // A folder's own files come before those of its sub-folders.
    QCOMPARE(result.broken, (QStringList{m_drive->path("PLAYLIST/top.qel"), m_drive->path("PLAYLIST/default/02.qel"),
                                  m_drive->path("PLAYLIST/default/old/09.qel")}));
}

void TestLibraryCheck::noPlaylistFolder()
{
    TestDrive empty(false);
    QVERIFY(FileWalk::listFiles(empty.path("PLAYLIST")).isEmpty());
    const LibraryCheck::Result result = LibraryCheck::run(empty.root());
    QVERIFY(result.broken.isEmpty());
    QCOMPARE(result.unreadable, 0); // no playlists is no failure
}

void TestLibraryCheck::doesNotFollowLinksToFolders()
{
    // The link points back to its own ancestor, so following it would list the same three songs
    // again under default/loop, level after level.
    QVERIFY(QFile::link(m_drive->path("PLAYLIST"), m_drive->path("PLAYLIST/default/loop")));
    QCOMPARE(FileWalk::listFiles(m_drive->path("PLAYLIST")).size(), 3);
    QCOMPARE(LibraryCheck::run(m_drive->root()).broken.size(), 1);
}

void TestLibraryCheck::ourTemporaryFilesAreSkipped()
{
    // What an interrupted save leaves: hidden, plainly ours; never a song.
    m_drive->write("PLAYLIST/default/.vorbly-ab12cd34.part", "/SONGS/half");
    QCOMPARE(LibraryCheck::run(m_drive->root()).broken, QStringList{m_drive->path("PLAYLIST/default/02.qel")});
    QVERIFY(!FileKind::isCheckedAsSong(m_drive->path("PLAYLIST/default/.vorbly-ab12cd34.part")));
}

// A FAT32 drive pulled while the check walks it: the check says that it is
// incomplete rather than passing what it could not read.
void TestLibraryCheck::drivePulledDuringTheWalk()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.1));
    // Zero-padded names 00.qel to 39.qel, all resolving, add 40 files to the three demo songs: 43
    // in total, still with a single broken one.
    for (int i = 0; i < 40; ++i)
        QVERIFY(DriveMaker::writeFile(drive.root() + QStringLiteral("PLAYLIST/set/%1.qel").arg(i, 2, 10, QChar('0')),
                                      "/SONGS/Demo/Backing.wav\n"));
    const LibraryCheck::Result whole = LibraryCheck::run(drive.root());
    QCOMPARE(whole.unreadable, 0);
    QCOMPARE(whole.broken.size(), 1);

    int tested = 0;
    // The tenth call pulls the drive and still returns true, so the check runs on and has to
    // notice the loss by itself.
    const LibraryCheck::Result result = LibraryCheck::run(drive.root(), [&](int, int) {
        if (++tested == 10)
            drive.pull();
        return true;
    });
    QCOMPARE(tested, 43);
    QVERIFY(!result.stopped);
    QVERIFY2(result.unreadable >= 43 - 10, qPrintable(QString::number(result.unreadable)));
    // 02.qel may or may not be reached before the pull, hence zero or one; a song lost to the pull
    // must not be called broken.
    QVERIFY(result.broken.size() <= 1);
}

void TestLibraryCheck::stopsWhenTold()
{
    QList<int> seen;
    // The callback gets the number of files tested so far, starting at 0, and returning false ends
    // the check. Each call appends two numbers, so seen holds the pairs (0, 3) and (1, 3).
    const LibraryCheck::Result result = LibraryCheck::run(m_drive->root(), [&](int tested, int total) {
        seen << tested << total;
        return tested < 1;
    });
    QVERIFY(result.stopped);
    QCOMPARE(seen, (QList<int>{0, 3, 1, 3})); // one file tested, then stopped
}

VORBLY_FAT_TEST_MAIN(TestLibraryCheck, QCoreApplication)
#include "tst_librarycheck.moc"
