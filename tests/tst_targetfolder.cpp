/*
 * Checks which folder new audio files or songs go to, given the entry selected on one side of the
 * window. Each row names a side, an entry and the expected target as paths below the drive root,
 * and the test turns them into full paths on a fresh TestDrive. An empty path stands for "none"
 * both as input and as result.
 */
#include "library/targetfolder.h"
#include "tests/testdrive.h"

#include <QtTest>

// Where each side's actions put what they make, from the entry current.
class TestTargetFolder : public QObject
{
    Q_OBJECT
private slots:
    void eachSideHasOneRule_data();
    void eachSideHasOneRule();
};

void TestTargetFolder::eachSideHasOneRule_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("entry"); // below the drive root; "-" for none
    QTest::addColumn<QString>("target"); // below the drive root; "-" for none
    QTest::newRow("audio: nothing current") << "audio" << "-" << "SONGS";
    QTest::newRow("audio: SONGS") << "audio" << "SONGS" << "SONGS";
    QTest::newRow("audio: a folder") << "audio" << "SONGS/Demo" << "SONGS/Demo";
    QTest::newRow("audio: a file, beside it") << "audio" << "SONGS/Demo/Backing.wav" << "SONGS/Demo";
    QTest::newRow("audio: outside SONGS") << "audio" << "PLAYLIST/default" << "-";
    // A plain comparison of how the paths begin would take this folder for part of SONGS.
    QTest::newRow("audio: a folder named like SONGS") << "audio" << "SONGS2" << "-";
    QTest::newRow("playlist: a playlist") << "playlist" << "PLAYLIST/default" << "PLAYLIST/default";
    QTest::newRow("playlist: a song, its playlist") << "playlist" << "PLAYLIST/default/00.qel" << "PLAYLIST/default";
    // It holds the playlists but is not one, so there is no target.
    QTest::newRow("playlist: PLAYLIST itself") << "playlist" << "PLAYLIST" << "-";
    QTest::newRow("playlist: nothing") << "playlist" << "-" << "-";
}

void TestTargetFolder::eachSideHasOneRule()
{
    QFETCH(QString, side);
    QFETCH(QString, entry);
    QFETCH(QString, target);
    TestDrive drive;
    QVERIFY(drive.isValid());
    // Made here so that the row for SONGS2 meets a real folder and is refused for its place, not
    // for being absent.
    QDir(drive.root()).mkpath("SONGS2");
    const QString path = entry == "-" ? QString() : drive.path(entry);
    // False for an empty path, so "nothing current" is passed on as no folder.
    const bool isFolder = QFileInfo(path).isDir();
    const QString found = side == "audio" ? TargetFolder::audioFolder(drive.root(), path, isFolder)
                                          : TargetFolder::playlist(drive.root(), path, isFolder);
    QCOMPARE(found, target == "-" ? QString() : drive.path(target));
}

QTEST_GUILESS_MAIN(TestTargetFolder)
#include "tst_targetfolder.moc"
