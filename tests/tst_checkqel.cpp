/*
 * Runs LibraryCheck on a test drive, opens CheckQel on the same root and compares what the dialog
 * shows with that result. The data rows choose how the drive is filled and whether the root
 * exists. The widgets are read before the dialog is shown; then its button is clicked to close it.
 */
#include "widgets/checkqel.h"
#include "check/librarycheck.h"
#include "tests/testdrive.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

// The dialog shows what the check found: one row per failing song file, in
// the check's order, and their count.
class TestCheckQel : public QObject
{
    Q_OBJECT
private slots:
    void showsTheBrokenSongs_data();
    void showsTheBrokenSongs();
};

void TestCheckQel::showsTheBrokenSongs_data()
{
    QTest::addColumn<bool>("populated");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<int>("failing");
    // The 3 counts the broken songs after the test has written two of its own to the populated
    // drive.
    QTest::newRow("demo drive and two more") << true << false << 3;
    QTest::newRow("no PLAYLIST folder") << false << false << 0;
    QTest::newRow("the drive has gone") << true << true << 0;
}

void TestCheckQel::showsTheBrokenSongs()
{
    QFETCH(bool, populated);
    QFETCH(bool, gone);
    QFETCH(int, failing);
    TestDrive drive(populated);
    QVERIFY(drive.isValid());
    if (populated) {
        drive.write("PLAYLIST/default/05.qel", ">");
        drive.write("PLAYLIST/default/old/09.qel", "/SONGS/gone.wav\n");
    }
    // The songs exist, but the root points to a folder beside them that does not, so nothing is
    // listed.
    const QString root = gone ? drive.path("gone/") : drive.root();
    const LibraryCheck::Result result = LibraryCheck::run(root);
    const QStringList broken = result.broken;
    // A fixed number first: two equal but wrong lists would pass the comparison below.
    QCOMPARE(broken.size(), failing);

    CheckQel check(root);
    QCOMPARE(check.windowTitle(), QStringLiteral("Error qel"));
    auto *table = check.findChild<QTableWidget *>();
    QStringList listed;
    for (int row = 0; row < table->rowCount(); ++row)
        listed << table->item(row, 0)->text();
    QCOMPARE(listed, broken);
    QCOMPARE(check.findChild<QLabel *>()->text(), QStringLiteral("Error count: %1").arg(failing));
    // Only a check that could not read everything says so.
    auto *incomplete = check.findChild<QLabel *>("incompleteLabel");
    // The dialog is still hidden here, so isVisible() would be false in each row; isVisibleTo()
    // tells whether the label would show with it.
    QCOMPARE(incomplete->isVisibleTo(&check), gone);
    if (gone)
        QCOMPARE(incomplete->text(), QStringLiteral("The check is incomplete: 1 file or folder could not be read."));
    QVERIFY(table->horizontalHeader()->isHidden());

    QSignalSpy finished(&check, &QDialog::finished);
    check.show();
    QTest::mouseClick(check.findChild<QPushButton *>(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!check.isVisible());
}

QTEST_MAIN(TestCheckQel)
#include "tst_checkqel.moc"
