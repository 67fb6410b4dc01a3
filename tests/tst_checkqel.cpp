#include "check/checkqel.h"
#include "tests/testdrive.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class TestCheckQel : public QObject
{
    Q_OBJECT
private slots:
    void listsSongFilesWithBrokenLinks();
    void noPlaylistFolder();
    void doesNotFollowLinksToFolders();
};

void TestCheckQel::listsSongFilesWithBrokenLinks()
{
    TestDrive drive;
    QVERIFY(drive.isValid());
    const QByteArray t1 = "/SONGS/Demo/Backing.wav\n";
    const QByteArray t2 = "/SONGS/Demo/Click.wav\n";
    drive.write("SONGS/\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f/a.wav", "RIFF"); // Cyrillic folder (UTF-8 on disk)
    // Every song file of the demo playlist: 00 resolves, 01 is empty, 02 has a missing track 1.
    drive.write("PLAYLIST/default/03.qel", ">" + t1 + t2);                         // Play Next, resolving
    drive.write("PLAYLIST/default/04.qel", t1 + t2 + "/SONGS/none.wav\n");         // third line broken
    drive.write("PLAYLIST/default/05.qel", ">");                                   // marker alone
    drive.write("PLAYLIST/default/06.qel", "/SONGS/Demo/Backing.wav\r\n/SONGS/Demo/Click.wav\r\n"); // CRLF
    drive.write("PLAYLIST/default/07.qel", "/SONGS/\xcf\xe5\xf1\xed\xff/a.wav\n"); // Cyrillic, Windows-1251
    drive.write("PLAYLIST/default/08.qel", "/SONGS/Demo\n");                      // a folder
    drive.write("PLAYLIST/default/notes.txt", "/nothing\n");                     // not a song file
    drive.write("PLAYLIST/default/old/09.qel", "/SONGS/gone.wav\n");              // nested, broken
    drive.write("PLAYLIST/top.qel", t1);                                          // directly in PLAYLIST

    CheckQel check(drive.root());
    QCOMPARE(check.windowTitle(), QStringLiteral("Error qel"));
    auto *table = check.findChild<QTableWidget *>();
    QStringList listed;
    for (int row = 0; row < table->rowCount(); ++row)
        listed << table->item(row, 0)->text();
    QStringList failing = {"PLAYLIST/default/02.qel", "PLAYLIST/default/04.qel", "PLAYLIST/default/05.qel",
                           "PLAYLIST/default/08.qel", "PLAYLIST/default/old/09.qel"};
    for (QString &path : failing)
        path = drive.path(path);
    // The walk lists files as the file system gives them; a folder's own
    // files come before those of its sub-folders.
    QStringList sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, failing);
    QCOMPARE(listed.last(), drive.path("PLAYLIST/default/old/09.qel"));
    QCOMPARE(check.findChild<QLabel *>()->text(), QStringLiteral("Error count: 5"));
    QVERIFY(table->horizontalHeader()->isHidden());

    QSignalSpy finished(&check, &QDialog::finished);
    check.show();
    QTest::mouseClick(check.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!check.isVisible());
}

void TestCheckQel::noPlaylistFolder()
{
    TestDrive drive(false);
    CheckQel check(drive.root());
    QCOMPARE(check.findChild<QTableWidget *>()->rowCount(), 0);
    QCOMPARE(check.findChild<QLabel *>()->text(), QStringLiteral("Error count: 0"));
}

void TestCheckQel::doesNotFollowLinksToFolders()
{
    TestDrive drive;
    QVERIFY(QFile::link(drive.path("PLAYLIST"), drive.path("PLAYLIST/default/loop")));
    CheckQel check(drive.root());
    const QStringList files = check.listFiles(drive.path("PLAYLIST"));
    QCOMPARE(files.size(), 3);
    QCOMPARE(check.findChild<QLabel *>()->text(), QStringLiteral("Error count: 1"));
}

QTEST_MAIN(TestCheckQel)
#include "tst_checkqel.moc"
