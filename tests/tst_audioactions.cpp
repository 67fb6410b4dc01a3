#include "app/mainwindow.h"
#include "widgets/clicktrack.h"
#include "panels/playlistpanel.h"
#include "widgets/mtreeview.h"
#include "widgets/wavbutton.h"
#include "widgets/checkqel.h"
#include "widgets/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tests/libraryactionsfixture.h"
#include "tools/drivemaker.h"

#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestWindow;
using TestSupport::snapshot;
using A = ModalAnswers;

// The audio side through the window: folders made and named, the MIDI rule,
// renames that keep the songs linked, and what cannot be deleted.
class TestAudioActions : public LibraryActionsFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void folderNamesTheDeviceCannotRead_data();
    void folderNamesTheDeviceCannotRead();
    void addFolder_data();
    void addFolder();
    void midiRuleUntilOptedOut();
    void songsFolderItselfCannotBeDeleted();
    void renameKeepsTheSongsLinked();
};

void TestAudioActions::folderNamesTheDeviceCannotRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer"); // to the name offered instead
    QTest::addColumn<QString>("created");
    QTest::newRow("offered name taken") << QString::fromUtf8("Tournée ★") << "OK" << "Tournee";
    QTest::newRow("offered name turned down") << QString::fromUtf8("Tournée ★") << "Cancel" << "";
    QTest::newRow("nothing left to offer") << QString::fromUtf8("★★") << "" << "";
}

// A folder the device could not read the name of is never made: a name it
// reads is offered instead.
void TestAudioActions::folderNamesTheDeviceCannotRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, created);
    select(audioTree(*m_window), "SONGS/Other");
    const QStringList before = snapshot(m_drive->root());
    ModalAnswers answers;
    // Typed as a keyboard of another language would: set, not keyed in.
    answers
        .then([typed](QWidget *modal) {
            modal->findChild<QLineEdit *>()->setText(typed);
            A::press("ADD")(modal);
        })
        .then(A::press(answer.isEmpty() ? "OK" : answer));
    press(m_audioPanel, "ADD FOLDER", answers);
    if (answer.isEmpty())
        QCOMPARE(answers.seen.at(1), QStringLiteral(" | Wrong folder name. Action canceled"));
    else
        QCOMPARE(answers.seen.at(1), QString::fromUtf8("Folder name | The device cannot read \"Tournée ★\" as a "
                                                       "folder's name. Make the folder \"Tournee\" instead?"));
    QStringList expected = before;
    if (!created.isEmpty()) {
        expected << "SONGS/Other/" + created;
        expected.sort();
    }
    QCOMPARE(snapshot(m_drive->root()), expected);
}

void TestAudioActions::addFolder_data()
{
    QTest::addColumn<QString>("selected"); // empty: no current item
    QTest::addColumn<bool>("songsMissing");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");
    QTest::newRow("nothing current") << "" << false << "default0" << "SONGS/default0";
    QTest::newRow("folder current") << "SONGS/Demo" << false << "default0" << "SONGS/Demo/default0";
    QTest::newRow("file current: beside it") << "SONGS/Demo/Click.wav" << false << "default0"
                                             << "SONGS/Demo/default0";
    QTest::newRow("empty folder current") << "SONGS/Empty" << false << "default" << "SONGS/Empty/default";
    QTest::newRow("no SONGS folder") << "" << true << "default" << "SONGS/default";
}

void TestAudioActions::addFolder()
{
    QFETCH(QString, selected);
    QFETCH(bool, songsMissing);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QVERIFY(QDir(m_drive->root()).mkpath("SONGS/Empty"));
    if (songsMissing)
        QVERIFY(QDir(m_drive->path("SONGS")).removeRecursively());
    select(audioTree(*m_window), selected);
    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_audioPanel, "ADD FOLDER", answers);
    QCOMPARE(answers.seen, QStringList{"Add folder | " + proposal});
    QVERIFY(QFileInfo(m_drive->path(created)).isDir());
}

void TestAudioActions::midiRuleUntilOptedOut()
{
    const QString midi = m_outside->filePath("Backing2.mid");
    DriveMaker::writeFile(midi, QByteArray(10 * 1024, 'M')); // 10 KB: copied all the same
    select(audioTree(*m_window), "SONGS/Demo");

    ModalAnswers answers;
    answers.then(A::press("OK")).then(A::escape());               // rule shown, file dialog cancelled
    press(m_audioPanel, "ADD MIDI", answers);
    answers.then(A::checkBoxThenOk(2)).then(A::pick(midi));       // checked then unchecked: still opted out
    press(m_audioPanel, "ADD MIDI", answers);
    answers.then(A::escape());                                     // straight to the file dialog
    press(m_audioPanel, "ADD MIDI", answers);

    QCOMPARE(answers.seen.size(), 5);
    QVERIFY(answers.seen.at(0).contains(QString::fromUtf8("has to be less than 4 \u041Ab.")));
    QVERIFY(answers.seen.at(0).startsWith(" | To use a midi track just place it in the same folder"));
    QCOMPARE(answers.seen.at(2), answers.seen.at(0));
    QVERIFY(!answers.seen.at(4).contains("midi track"));
    QCOMPARE(m_drive->read("SONGS/Demo/Backing2.mid").size(), 10 * 1024);
}

void TestAudioActions::songsFolderItselfCannotBeDeleted()
{
    // Right after the drive opens, SONGS itself is current: DELETE is off.
    QPushButton *remove = button(m_audioPanel, "DELETE");
    QCOMPARE(audioTree(*m_window)->currentIndex().data().toString(), QStringLiteral("SONGS"));
    QVERIFY(!remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(QFileInfo(m_drive->path("SONGS/Demo/Backing.wav")).isFile());

    // Any folder below it can be deleted; back on SONGS, DELETE is off again.
    select(audioTree(*m_window), "SONGS/Other");
    QVERIFY(remove->isEnabled());
    select(audioTree(*m_window), "SONGS");
    QVERIFY(!remove->isEnabled());
}

// F2 on a WAV file: the user is told how many songs change, then the file
// and the song that links it change together, and the editors show it.
void TestAudioActions::renameKeepsTheSongsLinked()
{
    MTreeView *playlist = playlistTree(*m_window);
    QVERIFY(TestWindow::press(playlist, m_drive->path("PLAYLIST/default/00.qel")));
    select(audioTree(*m_window), "SONGS/Demo/Backing.wav");
    const QByteArray unlinked = m_drive->read("PLAYLIST/default/01.qel");
    ModalAnswers answers;
    answers.then(A::type("Intro.wav", "RENAME")).then(A::press("OK"));
    QTest::keyClick(audioTree(*m_window), Qt::Key_F2);
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].contains("1 song links it and will be changed to the new name."),
             qPrintable(answers.seen[1]));
    // The rename is queued on the drive's worker.
    QVERIFY(settle(m_window.get()));
    QVERIFY(QFileInfo::exists(m_drive->path("SONGS/Demo/Intro.wav")));
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/Backing.wav")));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Demo/Intro.wav\n/SONGS/Demo/Click.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), unlinked);
    QTRY_COMPARE(m_window->findChild<PlayBackTrack *>()->link(), QStringLiteral("/SONGS/Demo/Intro.wav\n"));

    // A name the rule refuses: the message, and nothing changes.
    const QStringList before = TestSupport::snapshot(m_drive->root());
    // Back to the window after the dialogs, as a click would bring the user.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    select(audioTree(*m_window), "SONGS/Demo/Intro.wav");
    ModalAnswers refused;
    refused.then(A::type("Intro?.wav", "RENAME")).then(A::press("OK"));
    QTest::keyClick(audioTree(*m_window), Qt::Key_F2);
    QTRY_VERIFY2(refused.allAnswered(), qPrintable(refused.seen.join(" / ")));
    QVERIFY(refused.seen[1].contains("Wrong name."));
    QCOMPARE(refused.details[1], QStringLiteral("The name refused: \"Intro?.wav\""));
    QCOMPARE(TestSupport::snapshot(m_drive->root()), before);
}

QTEST_MAIN(TestAudioActions)
#include "tst_audioactions.moc"
