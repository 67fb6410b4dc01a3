#include "drive/drivewatcher.h"
#include "app/mainwindow.h"
#include "widgets/mtreeview.h"
#include "tests/fatdrive.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/filebutton.h"
#include "widgets/wavbutton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace TestWindow;

// Volumes mounted and unmounted while the window runs, in the test's own
// mount namespace: tmpfs volumes holding a device drive's folders.
class TestDriveWatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mountAndUnmountAreNoticed();
    void aDrivePluggedInIsShownAndAPulledOneIsNot();
    void aDriveRemovedSafelyIsTakenUpWhenPluggedBack();

private:
    // Mounts a fresh tmpfs at the folder with SONGS and PLAYLIST in it.
    bool plug(const QString &folder);
    bool pull(const QString &folder);

    QTemporaryDir m_dir;
};

void TestDriveWatch::init()
{
#ifdef Q_OS_LINUX
    const QString probe = m_dir.filePath("probe");
    QDir().mkpath(probe);
    if (::mount("tmpfs", QFile::encodeName(probe).constData(), "tmpfs", 0, "size=1m") != 0)
        QSKIP("tmpfs cannot be mounted here (needs root in a mount namespace of our own)");
    ::umount2(QFile::encodeName(probe).constData(), MNT_DETACH);
#else
    QSKIP("mounting volumes in a test needs Linux");
#endif
}

void TestDriveWatch::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
}

bool TestDriveWatch::plug(const QString &folder)
{
#ifdef Q_OS_LINUX
    QDir().mkpath(folder);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m") != 0)
        return false;
    return QDir(folder).mkdir("SONGS") && QDir(folder).mkdir("PLAYLIST");
#else
    Q_UNUSED(folder);
    return false;
#endif
}

bool TestDriveWatch::pull(const QString &folder)
{
#ifdef Q_OS_LINUX
    return ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

void TestDriveWatch::mountAndUnmountAreNoticed()
{
    DriveWatcher watcher;
    QVERIFY(watcher.isWatching());
    QSignalSpy changed(&watcher, &DriveWatcher::volumesChanged);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(plug(m_dir.filePath("stick")));
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 1000);
    qInfo("mount seen after %lld ms", timer.elapsed());
    changed.clear();
    QVERIFY(pull(m_dir.filePath("stick")));
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 1000);
}

// A FAT32 drive plugged in while the window runs: it joins the box within
// a second and, no device drive being chosen, is shown. Pulled: the window
// says so, and nothing can act on it; plugged back, it is shown again.
void TestDriveWatch::aDrivePluggedInIsShownAndAPulledOneIsNot()
{
    MainWindow window;
    window.show();
    // Working on a folder that is no device drive, as on a computer with none.
    QVERIFY(QDir().mkpath(m_dir.filePath("plain")));
    chooseDrive(window, m_dir.filePath("plain") + '/');
    QComboBox *box = driveBox(window);

    // Large enough for fusefat to report its size: the system lists no
    // volume that claims to hold nothing.
    FatDrive drive(300);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    QElapsedTimer timer;
    timer.start();
    QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), drive.root(), 1000);
    qInfo("the drive box showed the drive %lld ms after its files were written", timer.elapsed());
    auto *line = window.findChild<QLabel *>("driveGoneLine");
    QVERIFY(line && !line->isVisible());
    QTRY_VERIFY(playlistTree(window)->currentIndex().isValid());
    QVERIFY(button(window.findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    // A song deleted before the drive goes: its undo waits for the drive.
    const QString song = drive.root() + "PLAYLIST/default/00.qel";
    const QByteArray bytes = TestSupport::readBytes(song);
    QVERIFY(press(playlistTree(window), song));
    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QVERIFY(pressButton(window.findChild<FileButton *>(), "DELETE"));
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(TestWindow::settle(&window));
    QVERIFY(!QFileInfo::exists(song));
    QAction *undo = nullptr;
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)))
            undo = action;
    }
    QVERIFY(undo && undo->isEnabled());

    QVERIFY(drive.pull());
    QTRY_VERIFY_WITH_TIMEOUT(line->isVisible(), 1000);
    QVERIFY(line->text().contains(drive.root()));
    QVERIFY(!button(window.findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    QVERIFY(!button(window.findChild<WavButton *>(), "ADD WAV")->isEnabled());
    QVERIFY(!undo->isEnabled());
    QCOMPARE(playlistTree(window)->model()->rowCount(), 0);
    // Nothing was written where the drive was.
    QCOMPARE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    QVERIFY(drive.plugBack());
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 1000);
    QVERIFY(button(window.findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    QCOMPARE(box->currentText(), drive.root());
    QTRY_VERIFY(playlistTree(window)->currentIndex().isValid());
    QVERIFY(TestWindow::settle(&window));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QTRY_COMPARE(TestSupport::readBytes(song), bytes);
}

// Safely Remove on a FAT32 drive: the window keeps off it while it is still
// mounted and after it is unplugged, and takes it up again once it is back.
void TestDriveWatch::aDriveRemovedSafelyIsTakenUpWhenPluggedBack()
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    FatDrive drive;
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    MainWindow window;
    window.show();
    chooseDrive(window, drive.root());
    QTRY_VERIFY(press(playlistTree(window), drive.root() + "PLAYLIST/default/00.qel"));

    ModalAnswers answers;
    answers.waitingOutProgress().then(ModalAnswers::press("OK"));
    menuAction(window, "Safely Remove")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(answers.allAnswered(), 15000);
    auto *line = window.findChild<QLabel *>("driveGoneLine");
    QVERIFY(line->isVisible());
    QVERIFY(!button(window.findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());

    // Unplugged, then plugged in again: the drive is worked on again.
    QVERIFY(drive.pull());
    QTRY_VERIFY_WITH_TIMEOUT(line->text().contains("not connected"), 1000);
    QVERIFY(line->isVisible());
    QVERIFY(drive.plugBack());
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 1000);
    QVERIFY(button(window.findChild<FileButton *>(), "ADD PLAYLIST")->isEnabled());
    QVERIFY(menuAction(window, "Check Drive...")->isEnabled());
}

VORBLY_FAT_TEST_MAIN(TestDriveWatch, QApplication)
#include "tst_drivewatch.moc"
