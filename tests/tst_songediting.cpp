/*
 * Drives the real main window as a user would, pressing tree rows, buttons and keys, and then
 * compares the song files on the drive byte by byte with what the editors and the player show.
 * Each test gets its own drive and window from init. Most follow one path: open a song in the
 * playlist tree, pick audio in the other tree, press an editor's add link, read the file back.
 * Saves and moves run in the background, so results are read after settle or with a retrying
 * check. Expected message boxes get their answer queued before the press that raises them.
 */
#include "app/mainwindow.h"
#include "widgets/playlistmodel.h"
#include "widgets/mtreeview.h"
#include "widgets/player.h"
#include "widgets/clicktrack.h"
#include "widgets/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "widgets/filebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

using namespace TestWindow;

namespace {

// The editors show their state by the text colour of the line edit: red on track 1 when it has no
// link or a broken one, black otherwise.
QColor colour(QWidget *editor)
{
    return editor->findChild<QLineEdit *>()->palette().color(QPalette::Text);
}

} // namespace

class TestSongEditing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and each row of its data, so nothing
    // written to the drive carries over.
    void init();
    void cleanup();

    void linkBothTracksAndPlayNext();
    void folderPressesSetTheButtonsAndEditors();
    void namesThatArmAddLink_data();
    void namesThatArmAddLink();
    void playNextNeverWritesANonSongFile();
    void editsAfterLinkingTrack1AreSaved();
    void changeByAnotherProgramIsNotUndone();
    void linkThatCannotBeStoredIsRefused();
    void linkedSongPlaysAndBrokenOneIsRefused();
    void movedSongIsFollowedByTheEditors();
    void quickMovesActOnTheSongShownAndRowsShowTheirFiles();

private:
    // Also used for folders and stray files: it presses whatever row has this path.
    bool openSong(const QString &relative) { return press(m_playlist, m_drive->path(relative)); }
    bool pickAudio(const QString &relative) { return press(m_audio, m_drive->path(relative)); }
    // True means the button was pressed, not that the link was saved; tests of refused links get
    // true as well.
    bool addLink(QWidget *editor) { return pressButton(editor, "add link"); }
    void clickPlayNext();
    Player *songPlayer() { return m_window->findChild<Player *>("qel"); }

    // Declared before the window so that it is destroyed after it: the window works on this
    // drive's folder.
    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
    // These plain pointers belong to the window and are valid only from init until cleanup resets
    // it.
    MTreeView *m_audio = nullptr;
    MTreeView *m_playlist = nullptr;
    PlayBackTrack *m_track1 = nullptr;
    ClickTrack *m_track2 = nullptr;
    FileButton *m_fileButton = nullptr;
};

void TestSongEditing::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // The widgets below are looked up after the drive is chosen, and each test relies on them
    // showing this drive.
    chooseDrive(*m_window, m_drive->root());
    m_audio = audioTree(*m_window);
    m_playlist = playlistTree(*m_window);
    m_track1 = m_window->findChild<PlayBackTrack *>();
    m_track2 = m_window->findChild<ClickTrack *>();
    m_fileButton = m_window->findChild<FileButton *>();
    // The trees fill in their own time; a press before both have a current row could come too
    // early.
    QTRY_VERIFY(m_playlist->currentIndex().isValid() && m_audio->currentIndex().isValid());
}

void TestSongEditing::cleanup()
{
    // A message box still open here means a test raised one it did not expect.
    QVERIFY(!QApplication::activeModalWidget());
    // The window goes first, while the folder it shows still exists.
    m_window.reset();
    m_drive.reset();
}

void TestSongEditing::clickPlayNext()
{
    auto *box = m_track1->findChild<QCheckBox *>();
    // The position is given as the centre of the box. A failure in the check below ends only this
    // helper, and the calling test runs on.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    // Saved on the drive's worker.
    QVERIFY(settle(m_window.get()));
}

void TestSongEditing::linkBothTracksAndPlayNext()
{
    const QString song = "PLAYLIST/default/01.qel";
    QVERIFY(openSong(song));
    QVERIFY(m_track1->isEnabled());
    // Track 2 opens up only once track 1 has a link, as the second line of a song file needs a
    // first.
    QVERIFY(!m_track2->isEnabled());
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    QVERIFY(!songPlayer()->isPlayable());

    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    QCOMPARE(m_drive->read(song), QByteArray("/SONGS/Demo/Backing.wav\n"));
    QVERIFY(m_track2->isEnabled());
    QCOMPARE(colour(m_track1), QColor(Qt::black));
    // The trees are re-rooted; the song just linked stays current.
    QVERIFY(!m_audio->currentIndex().isValid());
    QCOMPARE(m_playlist->currentIndex().data().toString(), QStringLiteral("01.qel"));
    // A track without a link leaves just the drive's root in the player's list, since the path is
    // the root followed by the link.
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root() + "/SONGS/Demo/Backing.wav", m_drive->root()}));
    QVERIFY(!songPlayer()->isPlayable()); // only a fresh press of the song decides

    // Pressed again for two reasons: the player becomes playable, and the song is current for the
    // next link.
    QVERIFY(openSong(song));
    QVERIFY(songPlayer()->isPlayable());
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    // Linking track 2 adds the second line and must leave the first one as it was.
    QVERIFY(addLink(m_track2));
    QCOMPARE(m_drive->read(song), QByteArray("/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root() + "/SONGS/Demo/Backing.wav",
                                                 m_drive->root() + "/SONGS/Demo/Click.wav"}));
    // On, then off: the file gains the > before the first path and loses it again, with both links
    // untouched.
    clickPlayNext();
    QCOMPARE(m_drive->read(song), QByteArray(">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
    clickPlayNext();
    QCOMPARE(m_drive->read(song), QByteArray("/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
}

void TestSongEditing::folderPressesSetTheButtonsAndEditors()
{
    QPushButton *addSong = button(m_fileButton, "ADD SONG");
    QPushButton *remove = button(m_fileButton, "DELETE");
    QVERIFY(openSong("PLAYLIST/default/00.qel"));
    QVERIFY(addSong->isEnabled() && remove->isEnabled());
    QVERIFY(m_track1->isEnabled() && m_track2->isEnabled());

    // The top folder holds playlists, not songs, so there is nothing here to add to or delete.
    QVERIFY(openSong("PLAYLIST"));
    QVERIFY(!addSong->isEnabled() && !remove->isEnabled());

    QVERIFY(openSong("PLAYLIST/default"));
    QVERIFY(addSong->isEnabled() && remove->isEnabled());
    QVERIFY(!m_track1->isEnabled() && !m_track2->isEnabled());
    QVERIFY(m_track1->link().isEmpty() && m_track2->link().isEmpty());
    // Track 1 is red when empty because a song needs it; track 2 may be empty and stays black.
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    QCOMPARE(colour(m_track2), QColor(Qt::black));
    QVERIFY(!songPlayer()->isPlayable());
    // The previous song's files must be gone from the player, leaving the bare root for both
    // tracks.
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root(), m_drive->root()}));

    // A folder of the same name deeper down is a playlist like any other.
    QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/PLAYLIST"));
    // ADD SONG being enabled shows that the top folder is told by its place and not by its name.
    QVERIFY(openSong("PLAYLIST/PLAYLIST"));
    QVERIFY(addSong->isEnabled());
}

void TestSongEditing::namesThatArmAddLink_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("armed");
    QTest::newRow("intro.WAV") << "intro.WAV" << true;
    // The expected values fit one rule: the first "wav" in the name, in either case, must not be
    // at its very start. It is at 4 in drumwave.mid, which arms the buttons, and at 0 in wave.wav,
    // which does not.
    QTest::newRow("drumwave.mid") << "drumwave.mid" << true;
    QTest::newRow("x.wav") << "x.wav" << true;
    QTest::newRow("wave.wav") << "wave.wav" << false;
    QTest::newRow("wav.mid") << "wav.mid" << false;
    QTest::newRow("song.mid") << "song.mid" << false;
}

void TestSongEditing::namesThatArmAddLink()
{
    QFETCH(QString, name);
    QFETCH(bool, armed);
    // One byte is enough, since only the name is judged here.
    m_drive->write("SONGS/Demo/" + name, "x");
    QVERIFY(pickAudio("SONGS/Demo/" + name));
    // The editors stay disabled (no song is open); their buttons are armed.
    for (QWidget *editor : {static_cast<QWidget *>(m_track1), static_cast<QWidget *>(m_track2)})
        QCOMPARE(editor->findChild<QPushButton *>()->isEnabledTo(editor), armed);
    Player *wavPlayer = nullptr;
    for (Player *p : m_window->findChildren<Player *>()) {
        // The song player is named "qel"; the player for single audio files is told by having no
        // name.
        if (p->objectName().isEmpty())
            wavPlayer = p;
    }
    QCOMPARE(wavPlayer->files(), QStringList{m_drive->path("SONGS/Demo/" + name)});
    // The player takes the file whether or not its name arms the buttons, so this holds for every
    // row.
    QVERIFY(wavPlayer->isPlayable());

    QVERIFY(pickAudio("SONGS/Demo"));
    QVERIFY(!wavPlayer->isPlayable());
}

void TestSongEditing::playNextNeverWritesANonSongFile()
{
    const QByteArray wav = m_drive->read("SONGS/Demo/Click.wav");
    // A real WAV file, so that the comparison at the end shows even a single byte written to it.
    m_drive->write("PLAYLIST/default/stray.wav", wav);
    QVERIFY(openSong("PLAYLIST/default/stray.wav"));
    QVERIFY(m_track1->isEnabled()); // it opened like a song
    ModalAnswers answers;
    // Queued before the click, because the message box appears during it and would wait for an
    // answer.
    answers.then(ModalAnswers::press("OK"));
    clickPlayNext();
    QCOMPARE(answers.seen, QStringList{" | Only song files (.qel) are saved; this file was left as it is."});
    QCOMPARE(m_drive->read("PLAYLIST/default/stray.wav"), wav);
    // The tick is taken back along with the refused save, so the box agrees with the file.
    QVERIFY(!m_track1->isPlayNext());
}

void TestSongEditing::editsAfterLinkingTrack1AreSaved()
{
    // Linking track 1 re-roots the trees; what the editors show next must
    // still reach the song file (it used to be shown and never saved).
    QVERIFY(openSong("PLAYLIST/default/01.qel"));
    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    // The song is deliberately not pressed again after linking: the editors must still know which
    // file they belong to.
    clickPlayNext();
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray(">/SONGS/Demo/Backing.wav\n"));
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track2));
    // The second link is added to the song as last saved, with its > intact.
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray(">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
    QCOMPARE(m_track2->link(), QStringLiteral("/SONGS/Demo/Click.wav\n"));

    // A song that has gone meanwhile cannot be saved: the editors are
    // emptied rather than left showing an edit that goes nowhere.
    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    // Deleted behind the window's back, after the audio is picked, so the next link is the first
    // to meet the missing file.
    QVERIFY(QFile::remove(m_drive->path("PLAYLIST/default/01.qel")));
    QVERIFY(addLink(m_track1));
    // The failed save is reported back later, so this is waited for.
    QTRY_VERIFY(!m_track1->isEnabled());
    QVERIFY(m_track1->link().isEmpty() && !m_track2->isEnabled());
    // Saving must not bring a deleted song back as a new file.
    QVERIFY(!QFileInfo::exists(m_drive->path("PLAYLIST/default/01.qel")));
}

void TestSongEditing::changeByAnotherProgramIsNotUndone()
{
    const QString song = "PLAYLIST/default/00.qel";
    QVERIFY(openSong(song));
    // Another program sets Play Next and a new track 2 while the song is shown.
    const QByteArray theirs = ">/SONGS/Demo/Backing.wav\n/SONGS/Other/Tone.wav\n";
    // The editors still hold the old contents, so saving from them now would wipe out both of
    // these changes.
    m_drive->write(song, theirs);
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QVERIFY(addLink(m_track1));
    QCOMPARE(answers.seen, QStringList{" | The song file was changed on the drive after it was shown, so nothing was "
                                       "saved. It is shown as it is now; make your change again."});
    // The refused link left no trace in the file.
    QCOMPARE(m_drive->read(song), theirs);
    // The editors show the file as it is now; the edit made again is saved.
    QVERIFY(m_track1->isPlayNext());
    QCOMPARE(m_track2->link(), QStringLiteral("/SONGS/Other/Tone.wav\n"));
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track1));
    // Only the first path is new; the > and the second track set by the other program are kept.
    QCOMPARE(m_drive->read(song), QByteArray(">/SONGS/Demo/Click.wav\n/SONGS/Other/Tone.wav\n"));
}

void TestSongEditing::linkThatCannotBeStoredIsRefused()
{
    const QString song = "PLAYLIST/default/00.qel";
    // Kept to compare with at the end, as a refused link must not rewrite even the unchanged
    // parts.
    const QByteArray before = m_drive->read(song);
    m_drive->write(QString::fromUtf8("SONGS/Demo/Café.wav"), m_drive->read("SONGS/Demo/Click.wav"));
    QVERIFY(openSong(song));
    QVERIFY(pickAudio(QString::fromUtf8("SONGS/Demo/Café.wav")));
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QVERIFY(addLink(m_track2));
    QCOMPARE(answers.seen, QStringList{QString::fromUtf8(" | The link was not saved: a song file cannot hold é in a path. "
                                                         "Rename the file or its folder and link it again.")});
    QCOMPARE(m_drive->read(song), before);
    // The editor goes back to the stored link instead of showing the refused one.
    QCOMPARE(m_track2->link(), QStringLiteral("/SONGS/Demo/Click.wav\n"));
}

void TestSongEditing::linkedSongPlaysAndBrokenOneIsRefused()
{
    const QString song = "PLAYLIST/default/01.qel";
    QVERIFY(openSong(song));
    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    // Linking re-roots the trees, so the song is pressed anew before each further step, and once
    // more before Play.
    QVERIFY(openSong(song));
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track2));
    QVERIFY(openSong(song));

    Player *player = songPlayer();
    auto *play = player->findChild<QPushButton *>("playButton");
    QTest::mouseClick(play, Qt::LeftButton);
    QTRY_COMPARE(play->text(), QStringLiteral("Pause"));
    // The button's text alone would not prove that sound is running; the slider has to move on by
    // itself.
    QTRY_VERIFY(player->findChild<QSlider *>("positionSlider")->value() > 1);
    QTest::mouseClick(player->findChild<QPushButton *>("stopButton"), Qt::LeftButton);
    QCOMPARE(play->text(), QStringLiteral("Play"));

    // This song's link is broken: it can be opened, shown in red, but Play answers with a message.
    QVERIFY(openSong("PLAYLIST/default/02.qel"));
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(answers.seen, QStringList{" | Wrong qel-file"});
}

// Alt+Up and Alt+Down move the current song; the editors go with it, so an
// edit right after lands in the moved song, under its new number.
void TestSongEditing::movedSongIsFollowedByTheEditors()
{
    // The three songs differ (a link, empty, another link), so the contents tell which song ended
    // up under which number.
    m_drive->write("PLAYLIST/default/00.qel", "/SONGS/Demo/Backing.wav\n");
    m_drive->write("PLAYLIST/default/01.qel", "");
    m_drive->write("PLAYLIST/default/02.qel", "/SONGS/Demo/Click.wav\n");
    QVERIFY(openSong("PLAYLIST/default/02.qel"));
    QTest::keyClick(m_playlist, Qt::Key_Up, Qt::AltModifier);
    // Two steps up swap neighbours: Backing, empty, Click becomes Backing, Click, empty and then
    // Click, Backing, empty.
    QTest::keyClick(m_playlist, Qt::Key_Up, Qt::AltModifier);
    QVERIFY(TestWindow::settle(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Demo/Click.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray("/SONGS/Demo/Backing.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/default/02.qel"), QByteArray());
    auto *model = qobject_cast<QFileSystemModel *>(m_playlist->model());
    // The current row follows the song to its new path and does not stay on 02.
    QCOMPARE(model->filePath(m_playlist->currentIndex()), m_drive->path("PLAYLIST/default/00.qel"));
    QCOMPARE(m_track1->link(), QStringLiteral("/SONGS/Demo/Click.wav\n"));
    // At the top already: nothing moves.
    QTest::keyClick(m_playlist, Qt::Key_Up, Qt::AltModifier);
    QVERIFY(TestWindow::settle(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Demo/Click.wav\n"));
    // Saved through the editors without opening the song again, so the > shows which path they
    // hold after the moves.
    clickPlayNext();
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray(">/SONGS/Demo/Click.wav\n"));
    QVERIFY(openSong("PLAYLIST/default/00.qel")); // back to the tree
    QTest::keyClick(m_playlist, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(TestWindow::settle(m_window.get()));
    // The > travels with its song, as whole files change places.
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray(">/SONGS/Demo/Click.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Demo/Backing.wav\n"));
}

// Alt+Up pressed 12 times without waiting, on a playlist of songs of one
// size (a rename keeps a file's size and time): the song the user pressed
// goes to the top, each press moving the song shown, and every row shows
// what its file holds.
void TestSongEditing::quickMovesActOnTheSongShownAndRowsShowTheirFiles()
{
    // Two-digit numbers make each file exactly as long as the others, so a change of size cannot
    // reveal a move.
    for (int i = 0; i < 13; ++i)
        m_drive->write(QStringLiteral("PLAYLIST/default/%1.qel").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("/SONGS/Demo/song%1.wav\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
    QVERIFY(openSong("PLAYLIST/default/12.qel"));
    auto *model = qobject_cast<PlaylistModel *>(m_playlist->model());
    QVERIFY(model);
    // Pairs the track 1 cell of each row with the name read straight from that row's file; the two
    // halves differ if the model still shows what was there before a move.
    const auto rows = [&] {
        QStringList shown;
        for (int i = 0; i < 13; ++i) {
            const QString path = m_drive->path(QStringLiteral("PLAYLIST/default/%1.qel").arg(i, 2, 10, QLatin1Char('0')));
            shown << model->index(path).siblingAtColumn(PlaylistModel::Track1Column).data().toString() + " in "
                         + QString::fromLatin1(TestSupport::readBytes(path)).section('/', -1).trimmed();
        }
        return shown;
    };
    // The cells are filled in later, so the presses wait until the first row shows its song.
    QTRY_COMPARE(rows().first(), QStringLiteral("song00.wav in song00.wav"));
    // One press after another, nothing waited for between them.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(m_playlist, Qt::Key_Up, Qt::AltModifier);
    // Song 12 lands on top and the others each slip one down, so 01.qel holds song00 and 12.qel
    // holds song11.
    QStringList wanted{"song12.wav in song12.wav"};
    for (int i = 0; i < 12; ++i)
        wanted << QStringLiteral("song%1.wav in song%1.wav").arg(i, 2, 10, QLatin1Char('0'));
    // Twelve moves are queued at once, so files and rows get up to ten seconds to catch up.
    QTRY_COMPARE_WITH_TIMEOUT(rows(), wanted, 10000);
    QVERIFY(TestWindow::settle(m_window.get()));
    // The editors end on song 12 too, not on a song that passed through its place on the way.
    QCOMPARE(m_track1->link(), QStringLiteral("/SONGS/Demo/song12.wav\n"));
    QCOMPARE(model->filePath(m_playlist->currentIndex()), m_drive->path("PLAYLIST/default/00.qel"));
}

// Widgets need a full QApplication, which this macro creates in a build with Qt Widgets.
QTEST_MAIN(TestSongEditing)
#include "tst_songediting.moc"
