/*
 * Runs one copy and one comparison through the window's own menu actions, on a drive and a
 * temporary folder made afresh for the test. The dialogs are answered from a queue filled before
 * each action is triggered, and the text they showed is kept for checking. The copy has to leave
 * both sides the same, because the later comparison counts on a single edited song being the only
 * difference.
 */
#include "app/mainwindow.h"
#include "library/drivecopy.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/comparedialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace TestWindow;
using A = ModalAnswers;

// A spare made from the window: Drive > Copy This Drive To... a folder on the
// computer, asked first with what goes to the spare's trash, then Compare
// With... lists what differs after a change.
class TestDriveSpare : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiedToAFolderThenCompared();

private:
    // Members are destroyed in reverse order, so the window goes before the folders it works on
    // even if cleanup() stops at its check.
    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<QTemporaryDir> m_spare;
    std::unique_ptr<MainWindow> m_window;
};

void TestDriveSpare::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_spare = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    chooseDrive(*m_window, m_drive->root());
}

void TestDriveSpare::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    m_window.reset();
    m_spare.reset();
    m_drive.reset();
}

void TestDriveSpare::copiedToAFolderThenCompared()
{
    const QString spare = m_spare->path() + '/';
    // Gives the copy one file to move to the trash, which the question must name and the summary
    // must count as 1.
    DriveMaker::writeFile(spare + "SONGS/Mine.wav", "only on the spare");
    QAction *copy = menuAction(*m_window, "Copy This Drive To...");
    QVERIFY(copy && copy->isEnabled());
    ModalAnswers answers;
    answers.then(A::press("Folder on This Computer..."))
        .then(A::pick(m_spare->path()))
        .then(A::press("OK")) // the question, naming what goes to the trash
        .waitingOutProgress()
        .then(A::press("OK")); // the summary
    copy->trigger();
    QTRY_VERIFY2_WITH_TIMEOUT(answers.allAnswered(), qPrintable(answers.seen.join(" || ")), 20000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Dialogs count from 0: folder button, picker, question, summary. With value(), a missing one
    // gives an empty string and a failed check, not a crash.
    QVERIFY2(answers.seen.value(2).contains("Only on the target, to be moved to its trash:\n  SONGS/Mine.wav"),
             qPrintable(answers.seen.value(2)));
    QVERIFY2(answers.seen.value(3).contains("already the same, 1 moved to the target's trash."),
             qPrintable(answers.seen.value(3)));
    // Compares the two folders directly, so the result doesn't rest on the summary's wording.
    QVERIFY(DriveCopy::compare(m_drive->root(), spare).same());

    // A change on the drive, then Compare With... the spare.
    const QStringList songs = QDir(m_drive->path("PLAYLIST/default")).entryList({"*.qel"}, QDir::Files, QDir::Name);
    // Only the drive's song is rewritten; the spare keeps the old one.
    m_drive->write("PLAYLIST/default/" + songs.first(), "/SONGS/Other.wav\n");
    ModalAnswers again;
    again.then(A::press("Folder on This Computer...")).then(A::pick(m_spare->path()));
    menuAction(*m_window, "Compare With...")->trigger();
    QTRY_VERIFY(again.allAnswered());
    CompareDialog *shown = nullptr;
    // The lookup is repeated on each try, as the dialog may appear some time after the last
    // answer.
    QTRY_VERIFY((shown = m_window->findChild<CompareDialog *>()) && shown->isVisible());
    const QStringList rows = shown->rows();
    // One edit gives two rows: the song by name without its suffix, 00 for 00.qel, and further
    // down its file.
    QVERIFY2(rows.first().startsWith("Songs / Differs / default/" + QFileInfo(songs.first()).completeBaseName()),
             qPrintable(rows.join('\n')));
    QVERIFY2(rows.first().endsWith("/ its links differ"), qPrintable(rows.first()));
    // Sizes are read from both files, so the expected row holds whatever the song held before.
    QVERIFY(rows.contains("Files / Differs / PLAYLIST/default/" + songs.first() + " / " +
                          QStringLiteral("%1 bytes here, %2 there")
                              .arg(QFileInfo(m_drive->path("PLAYLIST/default/" + songs.first())).size())
                              .arg(QFileInfo(spare + "PLAYLIST/default/" + songs.first()).size())));
    QVERIFY(shown->findChild<QLabel *>("compareSummary")->text().contains("differ: 1 of"));
    shown->close();
}

QTEST_MAIN(TestDriveSpare)
#include "tst_drivespare.moc"
