/*
 * Runs PlaylistOrder's reordering, gap closing, transfer and recovery, and
 * LibraryOperations::rename, against real files in a temporary folder. Qt Test calls init() before
 * each test function and each data row, so a row starts with empty playlists A and B and an
 * m_drive pointing at them. fill() turns "name=content" strings into files and layout() reads them
 * back in the same form, so one comparison covers names, contents and order. The recovery tests
 * write a plan file by hand instead of interrupting a running operation.
 */
#include "library/libraryoperations.h"
#include "library/playlistorder.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Renumbering, moving and copying the songs of playlists on a drive in a
// temporary folder. Each song holds its own letter, so where each went shows.
class TestPlaylistOrder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void reorder_data();
    void reorder();
    void closeGapsKeepsTheOrder();
    void aChangedPlaylistIsNotReordered();
    void transfer_data();
    void transfer();
    void recoverFinishesAnInterruptedPlan();
    void recoverLeavesSongsThatNoLongerMatch();
    void renameNeverReplaces();

private:
    QString playlist(const QString &name) const { return m_dir->path() + "/PLAYLIST/" + name; }
    // Writes songs "name=content" into the playlist.
    void fill(const QString &name, const QStringList &songs) const;
    // The playlist as "name=content", in the device's order.
    QStringList layout(const QString &name) const;

    // Owns the folder on disk: QTemporaryDir deletes it with its contents when init() assigns the
    // next one or the test object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    ChosenDrive m_drive;
};

void TestPlaylistOrder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(playlist("A")));
    QVERIFY(QDir().mkpath(playlist("B")));
    // Has to follow the new m_dir, as a ChosenDrive kept from the row before would name a deleted
    // folder.
    m_drive = ChosenDrive(m_dir->path() + '/');
}

void TestPlaylistOrder::fill(const QString &name, const QStringList &songs) const
{
    // The split is at the first '=': "00.qel=a" becomes file 00.qel holding "a", and "00.qel="
    // becomes an empty file.
    for (const QString &song : songs)
        DriveMaker::writeFile(playlist(name) + '/' + song.section('=', 0, 0), song.section('=', 1).toUtf8());
}

QStringList TestPlaylistOrder::layout(const QString &name) const
{
    QStringList songs;
    // The order comes from PlaylistOrder::songs(), not from a sort here, so comparing layouts
    // tests that order too. Files it does not count as songs, such as notes.txt in reorder(), stay
    // out of the result.
    for (const QString &song : PlaylistOrder::songs(playlist(name)))
        songs << song + '=' + QString::fromUtf8(TestSupport::readBytes(playlist(name) + '/' + song));
    return songs;
}

void TestPlaylistOrder::reorder_data()
{
    QTest::addColumn<QStringList>("songs");
    // The present file names in the wanted sequence; "expected" then shows which content ended up
    // under which number.
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("expected");
    const QStringList five{"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d", "04.qel=e"};
    // 03.qel holds d and comes first in the order, so d becomes 00.qel; a, b and c each move up
    // one number, and e keeps 04.qel.
    QTest::newRow("03 to the top") << five << QStringList{"03.qel", "00.qel", "01.qel", "02.qel", "04.qel"}
                                   << QStringList{"00.qel=d", "01.qel=a", "02.qel=b", "03.qel=c", "04.qel=e"};
    QTest::newRow("00 to the end") << five << QStringList{"01.qel", "02.qel", "03.qel", "04.qel", "00.qel"}
                                   << QStringList{"00.qel=b", "01.qel=c", "02.qel=d", "03.qel=e", "04.qel=a"};
    QTest::newRow("two swapped") << five << QStringList{"00.qel", "02.qel", "01.qel", "03.qel", "04.qel"}
                                 << QStringList{"00.qel=a", "01.qel=c", "02.qel=b", "03.qel=d", "04.qel=e"};
    QTest::newRow("reversed") << five << QStringList{"04.qel", "03.qel", "02.qel", "01.qel", "00.qel"}
                              << QStringList{"00.qel=e", "01.qel=d", "02.qel=c", "03.qel=b", "04.qel=a"};
    // Numbers start where the playlist starts; one digit becomes two.
    QTest::newRow("gaps and one digit") << QStringList{"1.qel=a", "5.qel=b", "07.qel=c"}
                                        << QStringList{"07.qel", "1.qel", "5.qel"}
                                        << QStringList{"01.qel=c", "02.qel=a", "03.qel=b"};
    // The two empty songs have identical bytes, so content cannot tell them apart. Only x visibly
    // moves, from 01.qel to 00.qel.
    QTest::newRow("equal songs") << QStringList{"00.qel=", "01.qel=x", "02.qel="}
                                 << QStringList{"01.qel", "00.qel", "02.qel"}
                                 << QStringList{"00.qel=x", "01.qel=", "02.qel="};
}

void TestPlaylistOrder::reorder()
{
    QFETCH(QStringList, songs);
    QFETCH(QStringList, order);
    QFETCH(QStringList, expected);
    fill("A", songs);
    DriveMaker::writeFile(playlist("A") + "/notes.txt", "kept");
    // Taken after notes.txt is written, so the comparison after the undo covers that file as well.
    const QStringList before = TestSupport::snapshot(m_dir->path());
    // Filled by reorder() with the renames it made. Its inverse serves as undo, and the same
    // changes applied again serve as redo.
    PlaylistOrder::NameChanges changes;
    QVERIFY(PlaylistOrder::reorder(m_drive, playlist("A"), order, &changes).isDone());
    QCOMPARE(layout("A"), expected);
    // Taken back, the playlist is as it was, names and bytes.
    QVERIFY(PlaylistOrder::renameSongs(m_drive, playlist("A"), PlaylistOrder::inverse(changes)).isDone());
    QCOMPARE(TestSupport::snapshot(m_dir->path()), before);
    // Redo starts from the restored names, so it must come after the undo. In the file count
    // below, the one extra file is notes.txt, and hidden files are included so that a leftover
    // plan would show.
    QVERIFY(PlaylistOrder::renameSongs(m_drive, playlist("A"), changes).isDone());
    QCOMPARE(layout("A"), expected);
    // Only the songs were renamed, and no plan is left behind.
    QCOMPARE(QDir(playlist("A")).entryList(QDir::Files | QDir::Hidden).size(), expected.size() + 1);
    QCOMPARE(TestSupport::readBytes(playlist("A") + "/notes.txt"), QByteArray("kept"));
}

void TestPlaylistOrder::closeGapsKeepsTheOrder()
{
    // Numbers count by value, not as text: 5 comes before 17, though "17" sorts before "5". The
    // four songs become 00 to 03, and 5.qel gains a second digit.
    fill("A", {"00.qel=a", "02.qel=b", "5.qel=c", "17.qel=d"});
    QVERIFY(PlaylistOrder::closeGaps(m_drive, playlist("A")).isDone());
    QCOMPARE(layout("A"), (QStringList{"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d"}));
    // No playlist is no songs, not the songs of the working folder.
    const QString working = QDir::currentPath();
    // Playlist A has four songs, so if an empty path were taken as the working folder, the list
    // would not be empty.
    QVERIFY(QDir::setCurrent(playlist("A")));
    const QStringList none = PlaylistOrder::songs(QString());
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the process in the temporary folder.
    QDir::setCurrent(working);
    QCOMPARE(none, QStringList());
}

void TestPlaylistOrder::aChangedPlaylistIsNotReordered()
{
    fill("A", {"00.qel=a", "01.qel=b"});
    // The order names 02.qel, which the playlist does not hold. The whole request is refused, and
    // the swap of the other two is not made either.
    const OperationResult result = PlaylistOrder::reorder(m_drive, playlist("A"), {"01.qel", "00.qel", "02.qel"});
    QVERIFY(!result.isDone());
    QCOMPARE(layout("A"), (QStringList{"00.qel=a", "01.qel=b"}));
}

void TestPlaylistOrder::transfer_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("left");
    // A move leaves gaps in the source: 00.qel and 02.qel keep their names.
    QTest::newRow("move") << false << QStringList{"00.qel=a", "02.qel=c"};
    QTest::newRow("copy") << true << QStringList{"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d"};
}

void TestPlaylistOrder::transfer()
{
    QFETCH(bool, copy);
    QFETCH(QStringList, left);
    fill("A", {"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d"});
    fill("B", {"00.qel=x", "4.qel=y"});
    QStringList placed;
    // Taken in the order given: d before b.
    QVERIFY(PlaylistOrder::transfer(m_drive, {playlist("A/03.qel"), playlist("A/01.qel")}, playlist("B"), copy,
                                    &placed)
                .isDone());
    // New songs go after the highest number in B, which is 4: d from 03.qel becomes 05.qel and b
    // from 01.qel becomes 06.qel. 4.qel keeps its single digit, since a transfer does not renumber
    // what is there.
    QCOMPARE(placed, (QStringList{playlist("B/05.qel"), playlist("B/06.qel")}));
    QCOMPARE(layout("B"), (QStringList{"00.qel=x", "4.qel=y", "05.qel=d", "06.qel=b"}));
    QCOMPARE(layout("A"), left);
}

// The state a kill can leave: the plan (a, b, c from 00) written, c parked
// under a spare number and a renamed home, b not moved yet.
void TestPlaylistOrder::recoverFinishesAnInterruptedPlan()
{
    fill("A", {"00.qel=a", "02.qel=b", "03.qel=c"});
    QByteArray plan;
    int number = 0;
    // A plan line holds the target name, a 1 and the hex SHA-1 of the song's content. Songs are
    // thus found by what they hold, whatever name they have when recovery starts.
    for (const char *song : {"a", "b", "c"}) {
        plan += PlaylistOrder::nameFor(number++).toUtf8() + " 1 "
                + QCryptographicHash::hash(song, QCryptographicHash::Sha1).toHex() + '\n';
    }
    // The file under PlanName is what marks the playlist as interrupted. Recovery has to bring b
    // from 02.qel to 01.qel and c from 03.qel to 02.qel, a name b still holds at the start.
    DriveMaker::writeFile(playlist("A") + '/' + PlaylistOrder::PlanName, plan);
    QVERIFY(PlaylistOrder::isInterrupted(playlist("A")));
    QVERIFY(PlaylistOrder::recover(m_drive, playlist("A")).isDone());
    QCOMPARE(layout("A"), (QStringList{"00.qel=a", "01.qel=b", "02.qel=c"}));
    QVERIFY(!PlaylistOrder::isInterrupted(playlist("A")));
}

void TestPlaylistOrder::recoverLeavesSongsThatNoLongerMatch()
{
    fill("A", {"00.qel=a", "03.qel=changed"});
    QByteArray text;
    // The plan wants b and a, but the playlist holds a and "changed", so no song matches the hash
    // of b. Nothing is renamed then, not even a, which does match its line.
    text += "00.qel 1 " + QCryptographicHash::hash("b", QCryptographicHash::Sha1).toHex() + '\n';
    text += "01.qel 1 " + QCryptographicHash::hash("a", QCryptographicHash::Sha1).toHex() + '\n';
    DriveMaker::writeFile(playlist("A") + '/' + PlaylistOrder::PlanName, text);
    // Tells the two outcomes apart, as recover() reports success both when it finishes a plan and
    // when it gives one up.
    bool setAside = false;
    QVERIFY(PlaylistOrder::recover(m_drive, playlist("A"), &setAside).isDone());
    QVERIFY(setAside);
    QCOMPARE(layout("A"), (QStringList{"00.qel=a", "03.qel=changed"}));
    QVERIFY(!PlaylistOrder::isInterrupted(playlist("A")));
    // The plan is kept byte for byte under another name, so the playlist no longer counts as
    // interrupted.
    QCOMPARE(TestSupport::readBytes(playlist("A") + '/' + PlaylistOrder::SetAsideName), text);
}

void TestPlaylistOrder::renameNeverReplaces()
{
    fill("A", {"00.qel=a", "01.qel=b"});
    // The target name is taken. A plain POSIX rename() would replace 01.qel and lose b; here the
    // call must fail with NameExists and leave both songs.
    const OperationResult result = LibraryOperations::rename(m_drive, playlist("A/00.qel"), playlist("A/01.qel"));
    QCOMPARE(result.reason(), OperationResult::NameExists);
    QCOMPARE(layout("A"), (QStringList{"00.qel=a", "01.qel=b"}));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below.
QTEST_GUILESS_MAIN(TestPlaylistOrder)
#include "tst_playlistorder.moc"
