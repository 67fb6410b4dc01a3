/*
 * Works a real MainWindow by mouse and keyboard on a drive that cannot be written as expected, and
 * compares folder snapshots from before and after. One test takes the whole drive folder away
 * beneath the window and presses its buttons, accepting whatever dialogs appear; the other keeps
 * the drive but makes one song read-only and checks the exact refusals. In both, items are
 * selected before the actions so that these have something to work on, and dialog answers are
 * queued before the clicks that need them.
 */
#include "app/mainwindow.h"
#include "widgets/mtreeview.h"
#include "widgets/player.h"
#include "widgets/checkqel.h"
#include "widgets/clicktrack.h"
#include "widgets/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/filebutton.h"
#include "widgets/filedialog.h"
#include "widgets/wavbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace TestWindow;
using TestSupport::snapshot;

namespace {

// Says yes to whatever a dialog asks: creates, deletes, replaces, copies.
ModalAnswers::Answer acceptAnything(const QString &source)
{
    // The kind of dialog is looked at only when it appears, so one answer fits any order of
    // dialogs. The path is captured by value because the answer runs after this function has
    // returned. Each helper builds an answer, which is called on the dialog at once.
    return [source](QWidget *modal) {
        if (qobject_cast<QFileDialog *>(modal))
            ModalAnswers::pick(source)(modal);
        else if (dynamic_cast<FileDialog *>(modal))
            ModalAnswers::press("ADD")(modal);
        else
            ModalAnswers::press("OK")(modal);
    };
}

} // namespace

// The drive goes away (renamed, deleted) while the window shows it, or its
// songs are read-only: everything still runs, and nothing is written.
class TestVanishingDrive : public QObject
{
    Q_OBJECT
private slots:
    void everyActionWritesNothing_data();
    void everyActionWritesNothing();
    void readOnlySongsStayAsTheyAre();
};

void TestVanishingDrive::everyActionWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("renamed away") << "rename";
    QTest::newRow("deleted") << "delete";
}

void TestVanishingDrive::everyActionWritesNothing()
{
    QFETCH(QString, how);
    QTemporaryDir parent;
    // The drive is a subfolder, so it can be renamed inside parent, and a snapshot of parent
    // covers both the old and the new place. The closing slash lets paths be joined to root
    // directly.
    const QString root = parent.filePath("drive") + '/';
    QVERIFY(DriveMaker::writeDemoDrive(root, 0.5));
    QTemporaryDir outside;
    // Kept outside parent so that it never enters the snapshots, yet gives the file dialogs a real
    // file to pick.
    const QString source = outside.filePath("new.wav");
    DriveMaker::writeWav(source, DriveMaker::Wav());

    MainWindow window;
    window.show();
    chooseDrive(window, root);
    MTreeView *audio = audioTree(window);
    MTreeView *playlist = playlistTree(window);
    // Wait for a current item in both trees, so the presses below meet a loaded drive.
    QTRY_VERIFY(playlist->currentIndex().isValid() && audio->currentIndex().isValid());
    // Both selections are made while the drive still exists; afterwards the window holds paths
    // that lead nowhere.
    QVERIFY(press(playlist, root + "PLAYLIST/default/00.qel"));
    QVERIFY(press(audio, root + "SONGS/Demo/Click.wav"));

    if (how == "rename")
        QVERIFY(QDir(parent.path()).rename("drive", "moved"));
    else
        QVERIFY(QDir(root).removeRecursively());
    // Taken after the drive has gone: a write into "moved", or a "drive" folder created anew,
    // would show as a difference.
    const QStringList before = snapshot(parent.path());

    ModalAnswers answers;
    // More answers than needed, as the number of dialogs is not fixed. That is why the end checks
    // that some were seen, not that the queue is empty.
    for (int i = 0; i < 40; ++i)
        answers.then(acceptAnything(source));
    auto pressEverything = [&] {
        // The casts give the list one element type, since the panels are of different classes.
        // Clicking a disabled button has no effect, so no button has to be checked first.
        for (QWidget *panel : {static_cast<QWidget *>(window.findChild<FileButton *>()),
                               static_cast<QWidget *>(window.findChild<WavButton *>())}) {
            for (QPushButton *button : panel->findChildren<QPushButton *>())
                QTest::mouseClick(button, Qt::LeftButton);
        }
        for (QWidget *editor : {static_cast<QWidget *>(window.findChild<PlayBackTrack *>()),
                                static_cast<QWidget *>(window.findChild<ClickTrack *>())})
            QTest::mouseClick(editor->findChild<QPushButton *>(), Qt::LeftButton);
        auto *box = window.findChild<PlayBackTrack *>()->findChild<QCheckBox *>();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        for (Player *player : window.findChildren<Player *>()) {
            QTest::mouseClick(player->findChild<QPushButton *>("playButton"), Qt::LeftButton);
            QTest::mouseClick(player->findChild<QPushButton *>("stopButton"), Qt::LeftButton);
        }
    };
    pressEverything();
    // Trees pressed with the keyboard, then everything again.
    QTest::keyClick(playlist, Qt::Key_Down);
    QTest::keyClick(audio, Qt::Key_Down);
    // Item views take mouse events on their viewport, so the click is sent there and not to the
    // tree itself.
    QTest::mouseClick(playlist->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(audio->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    pressEverything();

    // A dialog still open would mean that an action is waiting, and the comparison below would
    // come too early.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(snapshot(parent.path()), before);
    QVERIFY(!answers.seen.isEmpty()); // the dialogs did come up and were answered "yes"
}

void TestVanishingDrive::readOnlySongsStayAsTheyAre()
{
    TestDrive drive;
    const QString song = drive.path("PLAYLIST/default/01.qel");
    drive.write("PLAYLIST/default/01.qel", "/SONGS/Demo/Backing.wav\n");
    // Made read-only before the snapshot and before the window opens, so the window meets the song
    // in this state from the start.
    QVERIFY(QFile::setPermissions(song, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList before = snapshot(drive.root());

    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY(playlistTree(window)->currentIndex().isValid());
    auto *track1 = window.findChild<PlayBackTrack *>();
    auto *track2 = window.findChild<ClickTrack *>();
    ModalAnswers answers;
    // One round per editor. The song and the audio file are pressed again each time, so the second
    // round does not depend on what the first refusal left selected.
    for (QWidget *editor : {static_cast<QWidget *>(track1), static_cast<QWidget *>(track2)}) {
        QVERIFY(press(playlistTree(window), song));
        QVERIFY(press(audioTree(window), drive.path("SONGS/Demo/Click.wav")));
        answers.then(ModalAnswers::press("OK"));
        QVERIFY(pressButton(editor, "add link"));
    }
    // The rounds above end with a press in the audio tree, so the song is chosen again before its
    // Play Next box is clicked.
    QVERIFY(press(playlistTree(window), song));
    auto *box = track1->findChild<QCheckBox *>();
    answers.then(ModalAnswers::press("OK"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(settle(&window));

    // Each attempt was refused aloud, and the editors kept what is saved.
    const QString refusal = " | The song was not saved.\n" + song + "\nThe song file is read-only.";
    // Three refusals: "add link" on track 1, "add link" on track 2, then Play Next. Comparing the
    // whole list also shows that no other dialog came up.
    QCOMPARE(answers.seen, (QStringList{refusal, refusal, refusal}));
    // Track 1 still shows Backing.wav although Click.wav was offered, and track 2 stays empty
    // because the song was written with a single line.
    QCOMPARE(track1->link(), QStringLiteral("/SONGS/Demo/Backing.wav\n"));
    QVERIFY(track2->link().isEmpty());
    QVERIFY(!track1->isPlayNext());
    QCOMPARE(snapshot(drive.root()), before);
}

QTEST_MAIN(TestVanishingDrive)
#include "tst_vanishingdrive.moc"
