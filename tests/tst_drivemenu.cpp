#include "app/mainwindow.h"
#include "drive/chosendrive.h"
#include "drive/runlock.h"
#include "widgets/mtreeview.h"
#include "widgets/drivereportdialog.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "widgets/filebutton.h"
#include "widgets/workdialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace TestWindow;

// The Drive menu: the drive report and its rows, and Safely Remove.
class TestDriveMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reportOpensWhatItNamesAndFixes();
    void aLeftoverReplacedSinceIsKept_data();
    void aLeftoverReplacedSinceIsKept();
    void safelyRemovedDriveIsNotTouched();
    void anotherEditorsChangeIsShownOnTheDriveLine();

private:
    // The groups the report dialog shows, as shown.
    static QStringList groups(QWidget *report);
    // Makes the row whose first column ends in name current.
    static QTreeWidgetItem *row(QWidget *report, const QString &name);
    QString currentPath(MTreeView *tree) const;

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
};

void TestDriveMenu::initTestCase()
{
    // No disk service answers: the unmount is left to the system.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    WorkDialog::setShowDelay(0);
}

void TestDriveMenu::init()
{
    // The demo drive: 00 with a 44.1 kHz T1 and a 48 kHz T2, 01 empty, 02
    // with a missing T1, and Tone.wav linked by no song.
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_drive->write("SONGS/Demo/.vorbly-abcd1234.part", "half a copy");
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    chooseDrive(*m_window, m_drive->root());
}

void TestDriveMenu::cleanup()
{
    m_window.reset();
    QVERIFY(!QApplication::activeModalWidget());
}

// While another editor's change holds a drive, the drive line says it is
// shown, not changed; once that change is over the line goes, within the
// few seconds the editor takes to look again.
void TestDriveMenu::anotherEditorsChangeIsShownOnTheDriveLine()
{
#ifndef Q_OS_UNIX
    QSKIP("flock(1) holds the lock from another process");
#else
    TestDrive other;
    QProcess holder;
    if (!TestSupport::holdLock(holder, ChosenDrive::changeLock(other.root()) + ".lock"))
        QSKIP("flock(1) is not installed");
    QTRY_VERIFY(RunLock::isHeld(ChosenDrive::changeLock(other.root())));
    chooseDrive(*m_window, other.root());
    auto *line = m_window->findChild<QLabel *>("driveGoneLine");
    QTRY_COMPARE(line->text(), QStringLiteral("Another editor is changing this drive: it is shown, not changed, until "
                                              "that change is done."));
    QVERIFY(line->isVisible());
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 5000);
#endif
}

QStringList TestDriveMenu::groups(QWidget *report)
{
    QStringList shown;
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        shown << tree->topLevelItem(i)->text(0);
    return shown;
}

QTreeWidgetItem *TestDriveMenu::row(QWidget *report, const QString &name)
{
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Found by its file, which the row's tooltip holds (a song's row
        // reads as its playlist, number and title).
        if ((*it)->parent() && (*it)->toolTip(0).endsWith(name)) {
            tree->setCurrentItem(*it);
            return *it;
        }
    }
    return nullptr;
}

QString TestDriveMenu::currentPath(MTreeView *tree) const
{
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    return model ? model->filePath(tree->currentIndex()) : QString();
}

void TestDriveMenu::reportOpensWhatItNamesAndFixes()
{
    QAction *check = menuAction(*m_window, "Check Drive...");
    QVERIFY(check && check->isEnabled());
    const QString root = m_drive->root();
    check->trigger();
    // The drive is walked on its worker; the report comes when it is done.
    DriveReportDialog *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<DriveReportDialog *>()) && report->isVisible());
    QCOMPARE(groups(report), QStringList({"Songs with a broken link (1)", "Songs whose tracks do not match (1)",
                                          "Empty song files (1)", "Leftovers of interrupted writes (1)",
                                          "WAV files no song links (1)"}));

    // A song's row opens it in the playlist tree, a WAV file's in the SONGS
    // tree; a leftover, which no tree lists, opens its folder.
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    QCOMPARE(row(report, "02.qel")->text(0).left(11), QString::fromUtf8("default/02 "));
    emit tree->itemActivated(row(report, "02.qel"), 0);
    QTRY_COMPARE(currentPath(playlistTree(*m_window)), root + "PLAYLIST/default/02.qel");
    emit tree->itemActivated(row(report, "Tone.wav"), 0);
    QTRY_COMPARE(currentPath(audioTree(*m_window)), root + "SONGS/Other/Tone.wav");
    emit tree->itemActivated(row(report, ".part"), 0);
    QCOMPARE(currentPath(audioTree(*m_window)), root + "SONGS/Demo");

    // Only leftovers and empty songs can be removed from their row.
    auto *remove = report->findChild<QPushButton *>("removeButton");
    row(report, "02.qel");
    QVERIFY(!remove->isEnabled());
    row(report, ".part");
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    // Removed on the drive's worker.
    QTRY_VERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/.vorbly-abcd1234.part")));
    // The drive is read again after the fix: that reading done and shown.
    QVERIFY(TestWindow::settle(m_window.get()));

    // A song filled since the report is kept; an empty one goes once asked.
    const QString empty = m_drive->path("PLAYLIST/default/01.qel");
    m_drive->write("PLAYLIST/default/01.qel", "/SONGS/Demo/Click.wav\n");
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK")).then(ModalAnswers::press("OK"));
    row(report, "01.qel");
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(answers.seen.size(), 1);
    QVERIFY(QFileInfo(empty).size() > 0);
    m_drive->write("PLAYLIST/default/01.qel", QByteArray());
    row(report, "01.qel");
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(TestWindow::settle(m_window.get()));
    QVERIFY2(answers.seen.first().contains("no longer empty"), qPrintable(answers.seen.join('\n')));
    QVERIFY2(answers.seen.last().contains("empty song file 01.qel"), qPrintable(answers.seen.join('\n')));
    QVERIFY(!QFileInfo::exists(empty));
    // The drive is read again after a fix: the playlist's numbers now skip 01.
    QTRY_VERIFY(!report->findChild<QTreeWidget *>("reportTree")
                     ->findItems("Playlists whose numbers skip or repeat (1)", Qt::MatchExactly)
                     .isEmpty());

    // What is copied is the report as it stands after the fixes.
    QTest::mouseClick(report->findChild<QPushButton *>("copyButton"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith("Drive report for " + QDir::toNativeSeparators(root)), qPrintable(copied));
    QVERIFY(copied.contains("\nSongs with a broken link (1)\n  PLAYLIST/default/02.qel: T1 \"/SONGS/Demo/Missing.wav\""));
    QVERIFY(!copied.contains("Leftovers"));
    QVERIFY(!copied.contains("Empty song files"));

    // The empty song was deleted as DELETE deletes: undo brings it back.
    QVERIFY(TestWindow::settle(m_window.get()));
    QAction *undo = menuAction(*m_window, "Undo Delete 01.qel");
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QTRY_VERIFY(QFileInfo(empty).isFile());

    // Another drive chosen: the report, about the last one, goes.
    TestDrive other;
    chooseDrive(*m_window, other.root());
    QTRY_VERIFY(!m_window->findChild<DriveReportDialog *>());
}

void TestDriveMenu::safelyRemovedDriveIsNotTouched()
{
    // A song deleted first sits in the trash, for undo.
    const QString song = m_drive->path("PLAYLIST/default/00.qel");
    QVERIFY(press(playlistTree(*m_window), song));
    ModalAnswers deleting;
    deleting.then(ModalAnswers::press("OK"));
    QVERIFY(pressButton(m_window->findChild<FileButton *>(), "DELETE"));
    QTRY_VERIFY(deleting.allAnswered());
    QTRY_VERIFY(!QFileInfo::exists(song));

    ModalAnswers answers;
    answers.waitingOutProgress().then(ModalAnswers::press("OK"));
    menuAction(*m_window, "Safely Remove")->trigger();
    // Written out and unmounted on the drive's worker; the window goes on.
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(answers.seen.first().contains("Everything is written to the drive"), qPrintable(answers.seen.join('\n')));
    // The trash went before the flush; after it, nothing can act on the drive.
    QVERIFY(!QFileInfo::exists(m_drive->path(".vorbly-trash")));
    const QStringList files = TestSupport::snapshot(m_drive->root());
    auto *line = m_window->findChild<QLabel *>("driveGoneLine");
    QVERIFY(line->isVisible());
    QVERIFY(line->text().contains("can be unplugged now"));
    QVERIFY(!button(m_window->findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    QVERIFY(!menuAction(*m_window, "Check Drive...")->isEnabled());
    QVERIFY(!menuAction(*m_window, "Safely Remove")->isEnabled());
    QCOMPARE(playlistTree(*m_window)->model()->rowCount(), 0);

    // Chosen again, it is taken up again; until then it was not written.
    QComboBox *box = driveBox(*m_window);
    QCOMPARE(TestSupport::snapshot(m_drive->root()), files);
    emit box->activated(box->currentIndex());
    QVERIFY(!line->isVisible());
    QVERIFY(button(m_window->findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    QVERIFY(menuAction(*m_window, "Check Drive...")->isEnabled());
    QVERIFY(press(playlistTree(*m_window), m_drive->path("PLAYLIST/default/02.qel")));
}

void TestDriveMenu::aLeftoverReplacedSinceIsKept_data()
{
    QTest::addColumn<QString>("since");
    QTest::newRow("a folder holding songs") << "folder";
    QTest::newRow("a file of another size") << "file";
}

// Remove takes only what the report found: whatever has the leftover's name
// since is kept, and the user told.
void TestDriveMenu::aLeftoverReplacedSinceIsKept()
{
    QFETCH(QString, since);
    menuAction(*m_window, "Check Drive...")->trigger();
    DriveReportDialog *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<DriveReportDialog *>()) && report->isVisible());
    const QString leftover = m_drive->path("SONGS/Demo/.vorbly-abcd1234.part");
    QVERIFY(QFile::remove(leftover));
    if (since == "folder")
        m_drive->write("SONGS/Demo/.vorbly-abcd1234.part/00.qel", "/SONGS/Demo/Click.wav\n");
    else
        m_drive->write("SONGS/Demo/.vorbly-abcd1234.part", "much longer than what the report found there");
    const QStringList before = TestSupport::snapshot(m_drive->root());
    ModalAnswers answers;
    answers.waitingOutProgress().then(ModalAnswers::press("OK"));
    row(report, ".part");
    QTest::mouseClick(report->findChild<QPushButton *>("removeButton"), Qt::LeftButton);
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(answers.seen.first().contains("The file was not removed.")
                 && answers.seen.first().contains("changed since by something else"),
             qPrintable(answers.seen.first()));
    QCOMPARE(TestSupport::snapshot(m_drive->root()), before);
}

QTEST_MAIN(TestDriveMenu)
#include "tst_drivemenu.moc"
