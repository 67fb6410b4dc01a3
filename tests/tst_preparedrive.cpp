/*
 * Drives a real MainWindow from an empty drive to a first playlist, through the button in the
 * empty playlist tree. The window may update after the call that caused it, so most results are
 * polled with the QTRY macros.
 */
#include "app/mainwindow.h"
#include "tests/fatdrive.h"
#include "tests/modalanswers.h"
#include "tests/testwindow.h"
#include "widgets/mtreeview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

// An empty stick, as bought: both trees say what is missing and offer
// Prepare This Drive, which makes the device's folders and a first playlist
// named by the user; then each tree says what to do next.
class TestPrepareDrive : public QObject
{
    Q_OBJECT
private slots:
    void anEmptyStickIsPreparedInOneStep();
};

void TestPrepareDrive::anEmptyStickIsPreparedInOneStep()
{
    // Where such a drive cannot be made, the test is skipped with the reason instead of failing.
    FatDrive stick(40);
    if (!stick.isValid())
        QSKIP(qPrintable(stick.error()));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    chooseDrive(window, stick.root());
    MTreeView *playlists = playlistTree(window);
    MTreeView *audio = audioTree(window);
    QTRY_VERIFY2(playlists->emptyText().startsWith("This drive has no PLAYLIST folder."), qPrintable(playlists->emptyText()));
    QTRY_VERIFY2(audio->emptyText().startsWith("This drive has no SONGS folder."), qPrintable(audio->emptyText()));
    auto *prepare = playlists->findChild<QToolButton *>("emptyStateButton");
    QVERIFY(prepare && prepare->isVisible());
    QCOMPARE(prepare->text(), QStringLiteral("Prepare This Drive"));

    ModalAnswers answers;
    QString prompt;
    // Registered before the click, because a modal dialog can hold mouseClick() in its own event
    // loop until it is answered. The prompt is copied out while the dialog exists and compared
    // later, as a failing QCOMPARE in here would leave only the lambda.
    answers.then([&prompt](QWidget *modal) {
        prompt = modal->findChild<QLabel *>("namePrompt")->text();
        A::type("Friday")(modal);
    });
    QTest::mouseClick(prepare, Qt::LeftButton);
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(prompt, QStringLiteral("First playlist in PLAYLIST:"));
    QTRY_VERIFY(QFileInfo(stick.root() + "PLAYLIST/Friday").isDir());
    QVERIFY(QFileInfo(stick.root() + "SONGS").isDir());
    QTRY_COMPARE(playlists->emptyText(), QString());
    // Nothing has clicked on Friday, so preparing the drive must itself have made it the playlist
    // shown.
    QTRY_COMPARE(window.findChild<QLabel *>("playlistTotals")->text(), QStringLiteral("Friday: no songs yet"));
    QTRY_COMPARE(audio->emptyText(), QStringLiteral("No audio files yet: drop WAV files here, or use ADD WAV."));
    // The button may be either gone or merely hidden, so it is tested for null before isVisible()
    // is called.
    QVERIFY(!audio->findChild<QToolButton *>("emptyStateButton") || !audio->findChild<QToolButton *>("emptyStateButton")->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

VORBLY_FAT_TEST_MAIN(TestPrepareDrive, QApplication)
#include "tst_preparedrive.moc"
