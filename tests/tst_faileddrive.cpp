#include "app/mainwindow.h"
#include "widgets/mtreeview.h"
#include "widgets/clicktrack.h"
#include "widgets/playbacktrack.h"
#include "tests/fatdrive.h"
#include "tests/frozendrivetrial.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/filebutton.h"
#include "widgets/wavbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

// Every action that writes, on a real FAT32 drive that is full, read-only or
// pulled while the editor shows it: each tells the user what was not done
// and why, the editors never show what was not saved, and the drive keeps
// every byte it had (a pulled drive's mount point gets nothing either).
class TestFailedDrive : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void everyWriteIsRefusedAloud_data();
    void everyWriteIsRefusedAloud();
    void leftoversAreRemovedWhenTheDriveIsChosen();
    void deletedFilesMakeRoomForACopy();
    void aFailedUndoIsTriedAgain();
    void deleteOnAFullDriveAsksToDeleteForGood_data();
    void deleteOnAFullDriveAsksToDeleteForGood();
    void aFrozenDriveIsToldOnlyWhileItIsFrozen();
    void aWindowOnAFrozenDriveNeverWaits_data();
    void aWindowOnAFrozenDriveNeverWaits();
};

namespace {

const QStringList Actions{"add link",         "Play Next",   "ADD SONG",    "ADD PLAYLIST",      "ADD FOLDER",
                          "ADD WAV",          "DELETE song", "DELETE playlist", "DELETE audio file", "DELETE audio folder"};

QString whatFailed(const QString &action)
{
    if (action == "add link" || action == "Play Next")
        return "The song was not saved.";
    if (action == "ADD SONG")
        return "The song was not created.";
    if (action == "ADD PLAYLIST")
        return "The playlist was not created.";
    if (action == "ADD FOLDER")
        return "The folder was not created.";
    if (action == "ADD WAV")
        return "The file was not copied.";
    if (action == "DELETE song")
        return "The song was not deleted.";
    if (action == "DELETE playlist")
        return "The playlist was not deleted.";
    if (action == "DELETE audio file")
        return "The file was not deleted.";
    return "The folder was not deleted.";
}

} // namespace

void TestFailedDrive::everyWriteIsRefusedAloud_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reason");
    // A full drive refuses what needs room.
    for (const char *action : {"add link", "Play Next", "ADD WAV"})
        QTest::addRow("full: %s", action) << "full" << QString(action) << "The drive is full.";
    for (const QString &action : Actions) {
        QTest::addRow("read-only: %s", qPrintable(action)) << "read-only" << action << "The drive is read-only.";
        // A copy says, besides, what the drive still holds.
        QTest::addRow("pulled: %s", qPrintable(action))
            << "pulled" << action
            << (action == "ADD WAV" ? "The drive was disconnected. It still has its old files: this one was not "
                                      "written to it. Copy it again once the drive is back."
                                    : "The drive is no longer connected.");
    }
}

void TestFailedDrive::everyWriteIsRefusedAloud()
{
    QFETCH(QString, state);
    QFETCH(QString, action);
    QFETCH(QString, reason);
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    QTemporaryDir outside;
    DriveMaker::Wav longer;
    longer.seconds = 2.0;
    QVERIFY(DriveMaker::writeWav(outside.filePath("Backing.wav"), longer));
    if (state == "full")
        QVERIFY(drive.fill());
    if (state == "read-only")
        QVERIFY(drive.remount(true));
    const QStringList before = TestSupport::snapshot(drive.root());

    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    MTreeView *playlist = playlistTree(window);
    MTreeView *audio = audioTree(window);
    // fusefat serves one request at a time: on a busy machine the trees'
    // first listing waits behind the sweep of the drive just chosen.
    QTRY_VERIFY_WITH_TIMEOUT(playlist->currentIndex().isValid() && audio->currentIndex().isValid(), 15000);
    auto *track1 = window.findChild<PlayBackTrack *>();
    const QString song = drive.root() + "PLAYLIST/default/00.qel";

    // What the user pressed before the action.
    if (action == "add link" || action == "Play Next" || action == "DELETE song")
        QVERIFY(press(playlist, song));
    if (action == "add link")
        QVERIFY(press(audio, drive.root() + "SONGS/Demo/Click.wav"));
    if (action == "ADD SONG" || action == "DELETE playlist")
        QVERIFY(press(playlist, drive.root() + "PLAYLIST/default"));
    if (action == "ADD WAV" || action == "ADD FOLDER")
        QVERIFY(press(audio, drive.root() + "SONGS/Demo"));
    if (action == "DELETE audio file")
        QVERIFY(press(audio, drive.root() + "SONGS/Demo/Backing.wav"));
    if (action == "DELETE audio folder")
        QVERIFY(press(audio, drive.root() + "SONGS/Other"));
    const QString shownLink = track1->link();
    if (state == "pulled")
        QVERIFY(drive.pull());

    // The action, each dialog answered as a user who wants it done.
    ModalAnswers answers;
    const bool gone = state == "pulled";
    if (action.startsWith("ADD") && action != "ADD WAV")
        answers.then(A::press("ADD"));
    if (action == "ADD WAV") {
        answers.then(A::pick(outside.filePath("Backing.wav")));
        if (!gone)
            answers.then(A::press("OK")); // Replace?
    }
    if (action.startsWith("DELETE") && !gone)
        answers.then(A::press("OK"));
    answers.then(A::press("OK")); // the failure
    if (action == "add link") {
        QVERIFY(pressButton(track1, "add link"));
    } else if (action == "Play Next") {
        auto *box = track1->findChild<QCheckBox *>();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    } else {
        QWidget *panel = action == "ADD SONG" || action == "ADD PLAYLIST" || action == "DELETE song"
                                 || action == "DELETE playlist"
                             ? static_cast<QWidget *>(window.findChild<FileButton *>())
                             : static_cast<QWidget *>(window.findChild<WavButton *>());
        QVERIFY(pressButton(panel, action.section(' ', 0, action.startsWith("DELETE") ? 0 : 1)));
    }
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));

    const QString message = answers.seen.last();
    QVERIFY2(message.startsWith(" | " + whatFailed(action) + "\n" + drive.root()), qPrintable(message));
    QVERIFY2(message.endsWith("\n" + reason), qPrintable(message));
    // The editors never show what was not saved.
    if (action == "add link")
        QVERIFY(track1->link() == shownLink || track1->link().isEmpty());
    if (action == "Play Next")
        QVERIFY(!track1->isPlayNext());

    if (gone) {
        QCOMPARE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(drive.plugBack());
    }
    QCOMPARE(TestSupport::snapshot(drive.root()), before);
}

void TestFailedDrive::leftoversAreRemovedWhenTheDriveIsChosen()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.1));
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-600);
    for (const char *name : {"PLAYLIST/default/.vorbly-ab12cd34.part", "SONGS/Demo/.vorbly-0a1b2c3d.part",
                             "SONGS/Demo/Backing.wav.AbC123"}) {
        QVERIFY(DriveMaker::writeFile(drive.root() + name, "unfinished"));
        QVERIFY(TestSupport::setModified(drive.root() + name, earlier));
    }
    MainWindow window;
    chooseDrive(window, drive.root());
    QTRY_VERIFY(!QFileInfo::exists(drive.root() + "PLAYLIST/default/.vorbly-ab12cd34.part"));
    QTRY_VERIFY(!QFileInfo::exists(drive.root() + "SONGS/Demo/.vorbly-0a1b2c3d.part"));
    QVERIFY(QFileInfo::exists(drive.root() + "SONGS/Demo/Backing.wav.AbC123")); // not plainly ours
}

// A deleted file waits in the trash for undo, still taking its room; a copy
// that needs the room gets it, and the file, then copied, is whole.
void TestFailedDrive::deletedFilesMakeRoomForACopy()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    QTemporaryDir outside;
    DriveMaker::Wav big;
    big.seconds = 120; // about 21 MB
    QVERIFY(DriveMaker::writeWav(drive.root() + "SONGS/Other/Old.wav", big));
    QVERIFY(DriveMaker::writeWav(outside.filePath("New.wav"), big));

    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY(audioTree(window)->currentIndex().isValid());
    QVERIFY(press(audioTree(window), drive.root() + "SONGS/Other/Old.wav"));
    ModalAnswers deleting;
    deleting.then(A::press("OK"));
    QVERIFY(pressButton(window.findChild<WavButton *>(), "DELETE"));
    QTRY_VERIFY(deleting.allAnswered());
    QVERIFY(!QFileInfo::exists(drive.root() + "SONGS/Other/Old.wav"));

    QVERIFY(press(audioTree(window), drive.root() + "SONGS/Other"));
    ModalAnswers copying;
    copying.then(A::pick(outside.filePath("New.wav")));
    QVERIFY(pressButton(window.findChild<WavButton *>(), "ADD WAV"));
    QTRY_VERIFY2(copying.allAnswered(), qPrintable(copying.seen.join(" / ")));
    QTRY_COMPARE(TestSupport::readBytes(drive.root() + "SONGS/Other/New.wav"),
                 TestSupport::readBytes(outside.filePath("New.wav")));
    QCOMPARE(copying.seen.size(), 1); // no failure shown
}

// Undo on a full drive fails and says so; the change stays undoable, and
// once there is room it is undone.
void TestFailedDrive::aFailedUndoIsTriedAgain()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    const QString song = drive.root() + "PLAYLIST/default/00.qel";
    const QByteArray before = TestSupport::readBytes(song);
    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY_WITH_TIMEOUT(playlistTree(window)->currentIndex().isValid(), 15000);
    QVERIFY(press(playlistTree(window), song));
    auto *box = window.findChild<PlayBackTrack *>()->findChild<QCheckBox *>();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QTRY_VERIFY(TestSupport::readBytes(song) != before);
    QVERIFY(settle(&window)); // the save's step is pushed once it is told
    auto *stack = window.findChild<QUndoStack *>();
    QVERIFY(stack && stack->canUndo());

    QVERIFY(drive.fill());
    ModalAnswers refused;
    refused.then(A::press("OK"));
    stack->undo();
    QTRY_VERIFY(refused.allAnswered());
    QVERIFY2(refused.seen[0].contains("was not undone.") && refused.seen[0].endsWith("The drive is full."),
             qPrintable(refused.seen[0]));
    QTRY_VERIFY(stack->canUndo());
    QVERIFY(!stack->canRedo());

    QVERIFY(QFile::remove(drive.root() + "FILLER.BIN"));
    stack->undo();
    QTRY_COMPARE(TestSupport::readBytes(song), before);
    QVERIFY(stack->canRedo());
}

void TestFailedDrive::deleteOnAFullDriveAsksToDeleteForGood_data()
{
    QTest::addColumn<bool>("forGood");
    QTest::newRow("delete for good") << true;
    QTest::newRow("keep it") << false;
}

// A full FAT drive has no free cluster for the trash's folder: the delete
// asks whether to go without Undo, and does as answered.
void TestFailedDrive::deleteOnAFullDriveAsksToDeleteForGood()
{
    QFETCH(bool, forGood);
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    QVERIFY(drive.fill());
    const QString song = drive.root() + "PLAYLIST/default/00.qel";
    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY_WITH_TIMEOUT(playlistTree(window)->currentIndex().isValid(), 15000);
    QVERIFY(press(playlistTree(window), song));
    ModalAnswers answers;
    answers.then(A::press("OK")).then(A::press(forGood ? "OK" : "Cancel"));
    QVERIFY(pressButton(window.findChild<FileButton *>(), "DELETE"));
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].contains("Delete it for good?"), qPrintable(answers.seen[1]));
    QTRY_COMPARE(QFileInfo::exists(song), !forGood);
    QVERIFY(!window.findChild<QUndoStack *>()->canUndo());
}

// A stick that hangs while the window asks it something: the drive line
// says so within 3 s, the window goes on meanwhile, and the line goes within
// a second of the drive answering again; then the question asked comes.
void TestFailedDrive::aFrozenDriveIsToldOnlyWhileItIsFrozen()
{
    FatDrive drive(34, FatDrive::ExFat);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY_WITH_TIMEOUT(playlistTree(window)->currentIndex().isValid(), 15000);
    QVERIFY(settle(&window));
    auto *line = window.findChild<QLabel *>("driveGoneLine");
    QVERIFY(line && !line->isVisible());

    QVERIFY(drive.freeze(true));
    QElapsedTimer since;
    since.start();
    // ADD PLAYLIST lists PLAYLIST on the drive's worker before its prompt.
    QPushButton *add = button(window.findChild<FileButton *>(), "ADD PLAYLIST");
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(line->isVisible() && line->text() == "The drive does not answer.", 3000);
    QVERIFY(since.elapsed() <= 3000);
    QVERIFY(!QApplication::activeModalWidget()); // nothing waits for the drive

    ModalAnswers answers;
    answers.then(A::press("CANCEL"));
    QVERIFY(drive.freeze(false));
    since.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 1000);
    QVERIFY(since.elapsed() <= 1000);
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.seen.first(), QStringLiteral("Add folder | default0"));
}

void TestFailedDrive::aWindowOnAFrozenDriveNeverWaits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("said"); // when anything waited for the drive
    const QString noAnswer = "The drive does not answer.";
    for (const QString &action : FrozenDriveTrial::actions())
        QTest::addRow("%s", qPrintable(action)) << action << (action == "Play" ? "Waiting for the drive…" : noAnswer);
}

// Each action that once read the drive on the window's thread, on a stick
// that hangs: the window goes on (its thread never stalls long; the bench
// gives the figures), no progress dialog waits in a loop of its own, what
// waits says so (a drive may answer some questions from the system's cache
// and so not wait at all), and the action goes on once the drive answers.
void TestFailedDrive::aWindowOnAFrozenDriveNeverWaits()
{
    QFETCH(QString, action);
    QFETCH(QString, said);
    const FrozenDriveTrial::Result result = FrozenDriveTrial::run(action);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY2(result.longestStallMs < 1000, qPrintable(QString::number(result.longestStallMs)));
    QCOMPARE(result.nestedWaits, QStringList());
    QVERIFY2(result.said.isEmpty() || result.said == said, qPrintable(result.said));
    QVERIFY(result.wentOn);
}

VORBLY_FAT_TEST_MAIN(TestFailedDrive, QApplication)
#include "tst_faileddrive.moc"
