#include "app/mainwindow.h"
#include "widgets/mtreeview.h"
#include "widgets/player.h"
#include "widgets/playlistmodel.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace TestWindow;

// A playlist played through from a song, in the window, on the sound
// card's headless driver: Play Next songs go straight on, others wait for
// Space, broken songs are passed over and said, and the row playing is
// marked.
class TestRehearsal : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void playsThroughTheSet();
    void nextPreviousAndStop();
    void aLongChainPlaysToItsEnd();
    void aSongGoneAtItsTurnIsPassedOver_data();
    void aSongGoneAtItsTurnIsPassedOver();

private:
    void writeSong(const QString &name, const QString &title, double seconds, bool playNext);
    QString line() const { return m_window->findChild<QLabel *>("nowPlaying")->text(); }
    QString marked() const
    {
        return static_cast<PlaylistModel *>(m_playlist->model())->playingSong();
    }
    Player *songPlayer() const { return m_window->findChild<Player *>("qel"); }

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
    MTreeView *m_playlist = nullptr;
};

void TestRehearsal::init()
{
    m_drive = std::make_unique<TestDrive>(false);
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_playlist = playlistTree(*m_window);
}

void TestRehearsal::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    m_window.reset();
    m_drive.reset();
}

void TestRehearsal::writeSong(const QString &name, const QString &title, double seconds, bool playNext)
{
    if (seconds > 0) {
        DriveMaker::Wav wav;
        wav.seconds = seconds;
        QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/" + title + ".wav"), wav));
    }
    m_drive->write("PLAYLIST/Gig/" + name, (playNext ? ">" : "") + QByteArray("/SONGS/Set/") + title.toUtf8() + ".wav\n");
}

void TestRehearsal::playsThroughTheSet()
{
    writeSong("00.qel", "Opener", 0.4, true);
    writeSong("01.qel", "Gone", 0, true); // its file is missing
    writeSong("02.qel", "Middle", 0.4, false);
    writeSong("03.qel", "Closer", 0.4, false);
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(m_playlist, m_drive->path("PLAYLIST/Gig/00.qel")));
    QTest::keyClick(m_playlist, Qt::Key_Return);
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 00 — Opener, 0:00 of 0:00 — next: 02 — Middle")),
                 qPrintable(line()));
    QCOMPARE(marked(), m_drive->path("PLAYLIST/Gig/00.qel"));

    // Play Next: straight on to the next song that can play, saying what was passed over.
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 02 — Middle")), qPrintable(line()));
    QVERIFY2(line().endsWith(QString::fromUtf8("Passed over, as it cannot play: 01 — Gone: T1: the file is missing.")),
             qPrintable(line()));
    QCOMPARE(marked(), m_drive->path("PLAYLIST/Gig/02.qel"));

    // No Play Next: the player stops and waits at the next song.
    QTRY_COMPARE(line(), QString::fromUtf8("Next: 03 — Closer. Space or Play goes on."));
    QCOMPARE(songPlayer()->status(), Stopped);
    QCOMPARE(marked(), m_drive->path("PLAYLIST/Gig/03.qel"));
    QTest::keyClick(m_playlist, Qt::Key_Space);
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 03 — Closer")), qPrintable(line()));
    QTRY_COMPARE(songPlayer()->status(), Playing); // once its files are open
    QVERIFY(line().contains("last song"));

    QTRY_COMPARE(line(), QStringLiteral("End of the playlist."));
    QCOMPARE(marked(), QString());
}

void TestRehearsal::nextPreviousAndStop()
{
    writeSong("00.qel", "Opener", 20, false);
    writeSong("01.qel", "Second", 20, false);
    writeSong("02.qel", "Third", 20, false);
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(m_playlist, m_drive->path("PLAYLIST/Gig/01.qel")));
    QVERIFY(pressButton(m_window.get(), "Play from Here"));
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 01 — Second")), qPrintable(line()));
    QVERIFY(pressButton(m_window.get(), "Next"));
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 02 — Third")), qPrintable(line()));
    QCOMPARE(marked(), m_drive->path("PLAYLIST/Gig/02.qel"));
    // Within its first seconds, Previous goes to the song before.
    QVERIFY(pressButton(m_window.get(), "Previous"));
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 01 — Second")), qPrintable(line()));
    QTRY_COMPARE(songPlayer()->status(), Playing); // once its files are open
    // Space pauses and goes on.
    QTest::keyClick(m_playlist, Qt::Key_Space);
    QTRY_COMPARE(songPlayer()->status(), Paused);
    QTest::keyClick(m_playlist, Qt::Key_Space);
    QTRY_COMPARE(songPlayer()->status(), Playing);
    // Stop leaves the set: no line, no mark.
    QVERIFY(pressButton(songPlayer(), "Stop"));
    QTRY_COMPARE(line(), QString());
    QCOMPARE(marked(), QString());
    QCOMPARE(songPlayer()->status(), Stopped);
}

// A hundred Play Next songs in a row: every one joins the next, however
// many went before and however late the machine answers, and the set ends
// at the last.
void TestRehearsal::aLongChainPlaysToItsEnd()
{
    const int count = 100;
    for (int i = 0; i < count; ++i)
        writeSong(QStringLiteral("%1.qel").arg(i, 2, 10, QChar('0')), QStringLiteral("c%1").arg(i, 3, 10, QChar('0')),
                  0.3, true);
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(m_playlist, m_drive->path("PLAYLIST/Gig/00.qel")));
    QSignalSpy joined(songPlayer(), &Player::joined);
    QSignalSpy ended(songPlayer(), &Player::ended);
    QTest::keyClick(m_playlist, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(line() == QStringLiteral("End of the playlist.") || line().startsWith("Next:"), 120000);
    QCOMPARE(line(), QStringLiteral("End of the playlist."));
    QCOMPARE(joined.count(), count - 1);
    QCOMPARE(ended.count(), 1);
}

// A song's WAV file removed while the set plays: at its turn it is passed
// over and said, and the set goes on, whether it was to join the one
// before or was waited at.
void TestRehearsal::aSongGoneAtItsTurnIsPassedOver_data()
{
    QTest::addColumn<bool>("playNext");
    QTest::newRow("in a Play Next chain") << true;
    QTest::newRow("waited at, then Space") << false;
}

void TestRehearsal::aSongGoneAtItsTurnIsPassedOver()
{
    QFETCH(bool, playNext);
    writeSong("00.qel", "c000", 1.5, true);
    writeSong("01.qel", "c001", 0.5, playNext);
    writeSong("02.qel", "c002", 0.5, true);
    writeSong("03.qel", "c003", 20, false);
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(m_playlist, m_drive->path("PLAYLIST/Gig/00.qel")));
    QTest::keyClick(m_playlist, Qt::Key_Return);
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 00 — c000")), qPrintable(line()));
    QVERIFY(QFile::remove(m_drive->path("SONGS/Set/c002.wav")));
    if (!playNext) {
        QTRY_COMPARE(line(), QString::fromUtf8("Next: 02 — c002. Space or Play goes on."));
        QTest::keyClick(m_playlist, Qt::Key_Space);
    }
    QTRY_VERIFY2(line().startsWith(QString::fromUtf8("Now: 03 — c003")), qPrintable(line()));
    QVERIFY2(line().endsWith(QString::fromUtf8("02 — c002 was passed over: its WAV file is gone")), qPrintable(line()));
    QTRY_COMPARE(songPlayer()->status(), Playing);
    QCOMPARE(marked(), m_drive->path("PLAYLIST/Gig/03.qel"));
}

QTEST_MAIN(TestRehearsal)
#include "tst_rehearsal.moc"
