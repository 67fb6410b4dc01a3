#include "app/mainwindow.h"
#include "app/mtreeview.h"
#include "audio/player.h"
#include "songs/clicktrack.h"
#include "songs/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "widgets/filebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace TestWindow;

namespace {

QColor colour(QWidget *editor)
{
    return editor->findChild<QLineEdit *>()->palette().color(QPalette::Text);
}

} // namespace

class TestSongEditing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linkBothTracksAndPlayNext();
    void folderPressesSetTheButtonsAndEditors();
    void namesThatArmAddLink_data();
    void namesThatArmAddLink();
    void playNextNeverWritesANonSongFile();
    void playNextAfterLinkingWritesNothing();
    void linkedSongPlaysAndBrokenOneIsRefused();

private:
    bool openSong(const QString &relative) { return press(m_playlist, m_drive->path(relative)); }
    bool pickAudio(const QString &relative) { return press(m_audio, m_drive->path(relative)); }
    bool addLink(QWidget *editor) { return pressButton(editor, "add link"); }
    void clickPlayNext();
    Player *songPlayer() { return m_window->findChild<Player *>("qel"); }

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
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
    chooseDrive(*m_window, m_drive->root());
    m_audio = audioTree(*m_window);
    m_playlist = playlistTree(*m_window);
    m_track1 = m_window->findChild<PlayBackTrack *>();
    m_track2 = m_window->findChild<ClickTrack *>();
    m_fileButton = m_window->findChild<FileButton *>();
    QTRY_VERIFY(m_playlist->currentIndex().isValid() && m_audio->currentIndex().isValid());
}

void TestSongEditing::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    m_window.reset();
    m_drive.reset();
}

void TestSongEditing::clickPlayNext()
{
    auto *box = m_track1->findChild<QCheckBox *>();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
}

void TestSongEditing::linkBothTracksAndPlayNext()
{
    const QString song = "PLAYLIST/default/01.qel";
    QVERIFY(openSong(song));
    QVERIFY(m_track1->isEnabled());
    QVERIFY(!m_track2->isEnabled());
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    QVERIFY(!songPlayer()->isPlayable());

    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    QCOMPARE(m_drive->read(song), QByteArray("/SONGS/Demo/Backing.wav\n"));
    QVERIFY(m_track2->isEnabled());
    QCOMPARE(colour(m_track1), QColor(Qt::black));
    QVERIFY(!m_audio->currentIndex().isValid());
    QVERIFY(!m_playlist->currentIndex().isValid());
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root() + "/SONGS/Demo/Backing.wav", m_drive->root()}));
    QVERIFY(!songPlayer()->isPlayable()); // only a fresh press of the song decides

    QVERIFY(openSong(song));
    QVERIFY(songPlayer()->isPlayable());
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track2));
    QCOMPARE(m_drive->read(song), QByteArray("/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root() + "/SONGS/Demo/Backing.wav",
                                                 m_drive->root() + "/SONGS/Demo/Click.wav"}));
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

    QVERIFY(openSong("PLAYLIST"));
    QVERIFY(!addSong->isEnabled() && !remove->isEnabled());

    QVERIFY(openSong("PLAYLIST/default"));
    QVERIFY(addSong->isEnabled() && remove->isEnabled());
    QVERIFY(!m_track1->isEnabled() && !m_track2->isEnabled());
    QVERIFY(m_track1->link().isEmpty() && m_track2->link().isEmpty());
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    QCOMPARE(colour(m_track2), QColor(Qt::black));
    QVERIFY(!songPlayer()->isPlayable());
    QCOMPARE(songPlayer()->files(), (QStringList{m_drive->root(), m_drive->root()}));

    // A folder of the same name deeper down is a playlist like any other.
    QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/PLAYLIST"));
    QVERIFY(openSong("PLAYLIST/PLAYLIST"));
    QVERIFY(addSong->isEnabled());
}

void TestSongEditing::namesThatArmAddLink_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("armed");
    QTest::newRow("intro.WAV") << "intro.WAV" << true;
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
    m_drive->write("SONGS/Demo/" + name, "x");
    QVERIFY(pickAudio("SONGS/Demo/" + name));
    // The editors stay disabled (no song is open); their buttons are armed.
    for (QWidget *editor : {static_cast<QWidget *>(m_track1), static_cast<QWidget *>(m_track2)})
        QCOMPARE(editor->findChild<QPushButton *>()->isEnabledTo(editor), armed);
    Player *wavPlayer = nullptr;
    for (Player *p : m_window->findChildren<Player *>()) {
        if (p->objectName().isEmpty())
            wavPlayer = p;
    }
    QCOMPARE(wavPlayer->files(), QStringList{m_drive->path("SONGS/Demo/" + name)});
    QVERIFY(wavPlayer->isPlayable());

    QVERIFY(pickAudio("SONGS/Demo"));
    QVERIFY(!wavPlayer->isPlayable());
}

void TestSongEditing::playNextNeverWritesANonSongFile()
{
    const QByteArray wav = m_drive->read("SONGS/Demo/Click.wav");
    m_drive->write("PLAYLIST/default/stray.wav", wav);
    QVERIFY(openSong("PLAYLIST/default/stray.wav"));
    QVERIFY(m_track1->isEnabled()); // it opened like a song
    clickPlayNext();
    QCOMPARE(m_drive->read("PLAYLIST/default/stray.wav"), wav);
}

void TestSongEditing::playNextAfterLinkingWritesNothing()
{
    QVERIFY(openSong("PLAYLIST/default/01.qel"));
    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    clickPlayNext();
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray("/SONGS/Demo/Backing.wav\n"));
    // add link on track 2 finds no current song either.
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track2));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray("/SONGS/Demo/Backing.wav\n"));
}

void TestSongEditing::linkedSongPlaysAndBrokenOneIsRefused()
{
    const QString song = "PLAYLIST/default/01.qel";
    QVERIFY(openSong(song));
    QVERIFY(pickAudio("SONGS/Demo/Backing.wav"));
    QVERIFY(addLink(m_track1));
    QVERIFY(openSong(song));
    QVERIFY(pickAudio("SONGS/Demo/Click.wav"));
    QVERIFY(addLink(m_track2));
    QVERIFY(openSong(song));

    Player *player = songPlayer();
    auto *play = player->findChild<QPushButton *>("playButton");
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    QTRY_VERIFY(player->findChild<QLabel *>("timeLabel")->text() != "0.0");
    QTest::mouseClick(player->findChild<QPushButton *>("stopButton"), Qt::LeftButton);
    QCOMPARE(play->text(), QStringLiteral("Play"));

    QVERIFY(openSong("PLAYLIST/default/02.qel"));
    QCOMPARE(colour(m_track1), QColor(Qt::red));
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(answers.seen, QStringList{" | Wrong qel-file"});
}

QTEST_MAIN(TestSongEditing)
#include "tst_songediting.moc"
