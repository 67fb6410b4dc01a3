#include "drive/drivefile.h"
#include "drive/driveidentity.h"
#include "drive/runlock.h"
#include "library/drivesession.h"
#include "library/libraryoperations.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "tests/fatdrive.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/stat.h>
#endif

// The drive session on the core alone: its queue, its state, and the
// drive's identity taken from the folder itself.
class TestDriveSession : public QObject
{
    Q_OBJECT
private slots:
    void jobsRunOneAfterAnotherOnTheDriveOfTheirTime();
    void aPulledDrivesRootIsNeverMadeAgain();
    void aJobForADriveNoLongerChosenIsNotRun();
    void removedSafelyThenUnpluggedAndPluggedBackIsTakenUpAgain();
    void serialsAreReadFromTheFirstSectors_data();
    void serialsAreReadFromTheFirstSectors();
    void anotherVolumeAtTheSamePathIsAnotherDrive();
    void aVolumeMountedOntoTheChosenFolderIsTakenUp();
    void changesCutShortAreFinishedAndToldOnce();
    void twoEditorsKeepEachOthersTrash();
    void anotherEditorsChangeIsWaitedForAndNeverFinishedUnderIt();
    void aSlowDriveThatMovesOnIsAnswering();
    void aFrozenDriveIsToldAndUntoldAsItThaws();
};

namespace {

// A job that waits until it is let go, as a long copy does.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void letGo()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

bool run(const QString &program, const QStringList &arguments)
{
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
    QProcess process;
    process.start(path.isEmpty() ? program : path, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool mountImage(const QString &image, const QString &point, const QString &options = QStringLiteral("loop"))
{
    return run(QStringLiteral("mount"), {QStringLiteral("-o"), options, image, point});
}

bool unmount(const QString &point)
{
#ifdef Q_OS_LINUX
    return ::umount2(QFile::encodeName(point).constData(), MNT_DETACH) == 0;
#else
    Q_UNUSED(point)
    return false;
#endif
}

} // namespace

// A drive switched while a job runs: the job finishes on its drive, the
// jobs after the switch run on the new one, never two at a time.
void TestDriveSession::jobsRunOneAfterAnotherOnTheDriveOfTheirTime()
{
    TestDrive first;
    TestDrive second;
    DriveSession session;
    session.choose(first.root());
    auto gate = std::make_shared<Gate>();
    auto running = std::make_shared<std::atomic<int>>(0);
    auto overlapped = std::make_shared<std::atomic<bool>>(false);
    QStringList ran;
    const auto job = [=](const QString &name, bool waits) {
        return [=](const DriveSession::Context &context) {
            if (running->fetch_add(1) > 0)
                *overlapped = true;
            if (waits)
                gate->wait();
            DriveSession::Outcome outcome;
            outcome.result = LibraryOperations::createPlaylistFolder(context.drive, name);
            outcome.value = context.drive.root();
            --*running;
            return outcome;
        };
    };
    const auto record = [&ran](const DriveSession::Outcome &outcome) {
        ran << outcome.value.toString() + (outcome.result.isDone() ? "" : " failed");
    };
    session.submit(job("Copy", true), record);
    session.choose(second.root());
    session.submit(job("After", false), record);
    QTest::qWait(50);
    QVERIFY(ran.isEmpty());
    gate->letGo();
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(ran, QStringList({first.root(), second.root()}));
    QVERIFY(!*overlapped);
    QVERIFY(QFileInfo(first.path("PLAYLIST/Copy")).isDir());
    QVERIFY(!QFileInfo(first.path("PLAYLIST/After")).exists());
    QVERIFY(QFileInfo(second.path("PLAYLIST/After")).isDir());
    QCOMPARE(session.state(), DriveSession::Ready);
}

// A job queued before the drive was pulled takes the change lock after it:
// the drive's root, gone, is not made again as an empty folder.
void TestDriveSession::aPulledDrivesRootIsNeverMadeAgain()
{
    TestDrive drive;
    const ChosenDrive chosen(drive.root());
    QVERIFY(QDir(drive.root()).removeRecursively());
    QVERIFY(chosen.tryLockChange());
    chosen.unlockChange();
    QVERIFY(!QFileInfo::exists(drive.root()));
}

// The session's own check: a job queued for a drive that another choice
// has replaced meanwhile is refused, not run on the new drive.
void TestDriveSession::aJobForADriveNoLongerChosenIsNotRun()
{
    TestDrive first;
    TestDrive second;
    auto session = std::make_unique<DriveSession>();
    session->choose(first.root());
    QTRY_VERIFY(session->isIdle());
    // The drive goes: the job fails, and the session says it is gone.
    QSignalSpy states(session.get(), &DriveSession::stateChanged);
    const QString root = first.root();
    QVERIFY(QDir().rename(QDir::cleanPath(root), QDir::cleanPath(root) + "-away"));
    OperationResult result;
    session->submit(
        [](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = LibraryOperations::createPlaylistFolder(context.drive, "Late");
            return outcome;
        },
        [&result](const DriveSession::Outcome &outcome) { result = outcome.result; });
    QTRY_VERIFY(session->isIdle());
    QCOMPARE(result.reason(), OperationResult::DriveGone);
    QCOMPARE(session->state(), DriveSession::Gone);
    QVERIFY(!states.isEmpty());
    QVERIFY(QDir().rename(QDir::cleanPath(root) + "-away", QDir::cleanPath(root)));
    session->refresh();
    QTRY_COMPARE(session->state(), DriveSession::Ready);
    Q_UNUSED(second)
}

// Safely Remove, unplug, plug back: kept off until it is back, then taken
// up again.
void TestDriveSession::removedSafelyThenUnpluggedAndPluggedBackIsTakenUpAgain()
{
    TestDrive drive;
    DriveSession session;
    session.choose(drive.root());
    QTRY_VERIFY(session.isIdle());
    session.setSafelyRemoved();
    session.refresh();
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(session.state(), DriveSession::SafelyRemoved);
    const QString folder = QDir::cleanPath(drive.root());
    QVERIFY(QDir().rename(folder, folder + "-unplugged"));
    session.refresh();
    QTRY_COMPARE(session.state(), DriveSession::Gone);
    QVERIFY(QDir().rename(folder + "-unplugged", folder));
    session.refresh();
    QTRY_COMPARE(session.state(), DriveSession::Ready);
}

void TestDriveSession::serialsAreReadFromTheFirstSectors_data()
{
    QTest::addColumn<QStringList>("mkfs");
    QTest::addColumn<QByteArray>("serial");
    QTest::newRow("FAT32") << QStringList{"mkfs.vfat", "-F", "32", "-i", "1234ABCD"} << QByteArray("fat:1234ABCD");
    QTest::newRow("FAT16") << QStringList{"mkfs.vfat", "-F", "16", "-i", "00C0FFEE"} << QByteArray("fat:00C0FFEE");
    QTest::newRow("ext2") << QStringList{"mkfs.ext2", "-q", "-U", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"}
                          << QByteArray("ext:0F1E2D3C4B5A69788796A5B4C3D2E1F0");
    QTest::newRow("no file system") << QStringList() << QByteArray();
}

void TestDriveSession::serialsAreReadFromTheFirstSectors()
{
    QFETCH(QStringList, mkfs);
    QFETCH(QByteArray, serial);
    QTemporaryDir dir;
    QFile image(dir.filePath("volume.img"));
    QVERIFY(image.open(QIODevice::WriteOnly));
    QVERIFY(image.resize(40 * 1024 * 1024));
    image.close();
    if (!mkfs.isEmpty())
        QVERIFY2(run(mkfs.takeFirst(), mkfs << image.fileName()), "the file system could not be made");
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(DriveIdentity::serialIn(image.read(4096)), serial);
}

// Two volumes mounted one after the other from the same device node at the
// same path: the second is another drive, and nothing meant for the first
// is written to it. The first, back, is the chosen drive again.
void TestDriveSession::anotherVolumeAtTheSamePathIsAnotherDrive()
{
    QTemporaryDir dir;
    const QString point = dir.filePath("stick");
    QVERIFY(QDir().mkpath(point));
    QStringList images;
    for (const char *name : {"first.img", "second.img"}) {
        QFile image(dir.filePath(name));
        QVERIFY(image.open(QIODevice::WriteOnly) && image.resize(8 * 1024 * 1024));
        image.close();
        QVERIFY(run("mkfs.ext2", {"-q", image.fileName()}));
        images << image.fileName();
    }
    if (!mountImage(images[0], point))
        QSKIP("loop mounts are not allowed here");
    QVERIFY(QDir(point).mkpath("PLAYLIST"));
    const ChosenDrive chosen(point + '/');
    QVERIFY(chosen.isConnected());
    QVERIFY(unmount(point));
    QVERIFY(mountImage(images[1], point));
    QVERIFY(QDir(point).mkpath("PLAYLIST"));
    QVERIFY(!chosen.isConnected());
    QCOMPARE(LibraryOperations::createPlaylistFolder(chosen, "Meant for the first").reason(),
             OperationResult::OtherDrive);
    QVERIFY(!QFileInfo::exists(point + "/PLAYLIST/Meant for the first"));
    // The session says so, and takes the second up once it is chosen again.
    DriveSession session;
    QVERIFY(unmount(point));
    QVERIFY(mountImage(images[0], point));
    session.choose(point + '/');
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(session.state(), DriveSession::Ready);
    QVERIFY(unmount(point));
    QVERIFY(mountImage(images[1], point));
    session.refresh();
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(session.state(), DriveSession::OtherDrive);
    session.chooseAgain();
    OperationResult made = OperationResult::failed(OperationResult::Failed, QString());
    session.submit(
        [](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = LibraryOperations::createPlaylistFolder(context.drive, "On the second");
            return outcome;
        },
        [&made](const DriveSession::Outcome &outcome) { made = outcome.result; });
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(session.state(), DriveSession::Ready);
    QVERIFY(made.isDone());
    QVERIFY(QFileInfo(point + "/PLAYLIST/On the second").isDir());

    QVERIFY(unmount(point));
    QVERIFY(mountImage(images[0], point));
    QVERIFY(chosen.isConnected());
    QVERIFY(LibraryOperations::createPlaylistFolder(chosen, "Meant for the first").isDone());
    QVERIFY(unmount(point));
}

// A folder chosen before the drive was mounted onto it (a mount point, the
// folder remembered from the last run): the drive mounted there is taken up.
void TestDriveSession::aVolumeMountedOntoTheChosenFolderIsTakenUp()
{
    QTemporaryDir dir;
    DriveSession session;
    QSignalSpy chosen(&session, &DriveSession::driveChosen);
    session.choose(dir.path() + '/');
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(session.state(), DriveSession::Ready);
    if (!run("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", dir.path()}))
        QSKIP("mounts are not allowed here");
    QVERIFY(QDir(dir.path()).mkpath("SONGS"));
    chosen.clear();
    session.refresh();
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(session.state(), DriveSession::Ready);
    OperationResult result = OperationResult::failed(OperationResult::Failed, QString());
    session.submit(
        [](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = LibraryOperations::createPlaylistFolder(context.drive, "On the stick");
            return outcome;
        },
        [&result](const DriveSession::Outcome &outcome) { result = outcome.result; });
    QTRY_VERIFY(session.isIdle());
    QVERIFY(result.isDone());
    QVERIFY(QFileInfo(dir.path() + "/PLAYLIST/On the stick").isDir());
    QVERIFY(unmount(dir.path()));
    QVERIFY(!QFileInfo::exists(dir.path() + "/PLAYLIST"));
}

// A drive left part-way by a crash: a WAV file renamed whose songs still
// link the old name, and a renumbering that a song put on a planned number
// meanwhile stands in the way of. Choosing it finishes the rename, sets the
// renumbering aside, and says so once.
void TestDriveSession::changesCutShortAreFinishedAndToldOnce()
{
    TestDrive drive;
    drive.write("SONGS/Show/Intro.wav", "wav");
    drive.write("PLAYLIST/Set/00.qel", ">/SONGS/Show/Backing.wav\n/SONGS/Show/Backing.wav\n");
    drive.write(LinkRename::PlanName, "entry\tSONGS/Show/Backing.wav\tSONGS/Show/Intro.wav\nsong\tPLAYLIST/Set/00.qel\n");
    drive.write("PLAYLIST/Order/00.qel", "a");
    drive.write("PLAYLIST/Order/01.qel", "foreign");
    drive.write(QStringLiteral("PLAYLIST/Order/") + PlaylistOrder::PlanName,
                "00.qel 1 " + QCryptographicHash::hash("b", QCryptographicHash::Sha1).toHex() + "\n01.qel 1 "
                    + QCryptographicHash::hash("a", QCryptographicHash::Sha1).toHex() + "\n");
    DriveSession session;
    QSignalSpy recovered(&session, &DriveSession::recovered);
    session.choose(drive.root());
    QTRY_COMPARE(recovered.count(), 1);
    const QStringList told = recovered.first().first().toStringList();
    QCOMPARE(told.size(), 2);
    QVERIFY2(told[0].contains("\"Backing.wav\" to \"Intro.wav\"") && told[0].contains("finished"), qPrintable(told[0]));
    QVERIFY2(told[1].contains("\"Order\"") && told[1].contains("not finished"), qPrintable(told[1]));
    QCOMPARE(drive.read("PLAYLIST/Set/00.qel"), QByteArray(">/SONGS/Show/Intro.wav\n/SONGS/Show/Intro.wav\n"));
    QCOMPARE(drive.read("PLAYLIST/Order/01.qel"), QByteArray("foreign"));

    session.choose(QString());
    session.choose(drive.root());
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(recovered.count(), 1);
}

// Two editors on one drive: the second one's start, a copy that needs
// room and its end empty only the trash of runs that are over, never the
// first one's, whose delete can still be undone.
void TestDriveSession::twoEditorsKeepEachOthersTrash()
{
    TestDrive drive;
    const QString song = drive.path("PLAYLIST/default/00.qel");
    const QByteArray bytes = drive.read("PLAYLIST/default/00.qel");
    // What crashed runs left: one of this editor, one of an older one.
    drive.write(".vorbly-trash/1000-1-0/0/01.qel", "old");
    drive.write(".vorbly-trash/1000-1-0.lock", "");
    drive.write(".vorbly-trash/999-7/0/02.qel", "older");
    const auto runOn = [](DriveSession &session, std::function<OperationResult(const DriveSession::Context &)> work) {
        OperationResult result = OperationResult::failed(OperationResult::Failed, QString());
        session.submit(
            [work](const DriveSession::Context &context) {
                DriveSession::Outcome outcome;
                outcome.result = work(context);
                return outcome;
            },
            [&result](const DriveSession::Outcome &outcome) { result = outcome.result; });
        if (!QTest::qWaitFor([&] { return session.isIdle(); }))
            qFatal("the session did not end its work");
        return result;
    };

    auto first = std::make_unique<DriveSession>();
    first->choose(drive.root());
    QString where;
    QVERIFY(runOn(*first, [&](const DriveSession::Context &context) {
                return LibraryOperations::moveToTrash(context.drive, song,
                                                      LibraryOperations::trashFolder(context.drive, context.runId),
                                                      &where);
            }).isDone());
    QVERIFY(!QFileInfo::exists(drive.path(".vorbly-trash/1000-1-0")));
    QVERIFY(!QFileInfo::exists(drive.path(".vorbly-trash/999-7")));
    QVERIFY(!QFileInfo::exists(drive.path(".vorbly-trash/1000-1-0.lock")));

    {
        DriveSession second;
        second.choose(drive.root());
        QTRY_VERIFY(second.isIdle());
        QVERIFY(runOn(second, [](const DriveSession::Context &context) {
                    LibraryOperations::emptyTrash(context.drive, context.runId, false);
                    return OperationResult();
                }).isDone());
        QCOMPARE(TestSupport::readBytes(where), bytes);
    }
    QCOMPARE(TestSupport::readBytes(where), bytes);

    QVERIFY(runOn(*first, [&](const DriveSession::Context &context) {
                return LibraryOperations::rename(context.drive, where, song);
            }).isDone());
    QCOMPARE(drive.read("PLAYLIST/default/00.qel"), bytes);
    first.reset();
    QVERIFY(!QFileInfo::exists(drive.path(".vorbly-trash")));
}

namespace {

// Writes a file of megabytes onto the drive through the crash-safe writer,
// as a copy does.
DriveSession::Job writeLargeFile(const QString &path, int megabytes)
{
    return [path, megabytes](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        DriveFile file(path, context.drive.root());
        outcome.result = file.open();
        const QByteArray block(256 * 1024, 'x');
        for (int i = 0; outcome.result.isDone() && i < megabytes * 4; ++i)
            outcome.result = file.write(block);
        if (outcome.result.isDone())
            outcome.result = file.commit();
        return outcome;
    };
}

} // namespace

// Another editor (another process) in the middle of a change holds the
// drive's change lock: this one neither finishes that change's plan nor
// writes until it is over, and then finishes what is left by itself. A pipe
// where a lock of the trash is looked for blocks nothing.
void TestDriveSession::anotherEditorsChangeIsWaitedForAndNeverFinishedUnderIt()
{
#ifndef Q_OS_UNIX
    QSKIP("flock(1) holds the lock from another process");
#else
    TestDrive drive;
    drive.write("SONGS/Show/Intro.wav", "wav");
    const QByteArray linking = ">/SONGS/Show/Backing.wav\n/SONGS/Show/Backing.wav\n";
    drive.write("PLAYLIST/Set/00.qel", linking);
    drive.write(LinkRename::PlanName, "entry\tSONGS/Show/Backing.wav\tSONGS/Show/Intro.wav\nsong\tPLAYLIST/Set/00.qel\n");
    drive.write(".vorbly-trash/999-1/0/x.qel", "kept");
    QCOMPARE(mkfifo(QFile::encodeName(drive.path(".vorbly-trash/999-1.lock")).constData(), 0600), 0);

    const QString lockFile = ChosenDrive::changeLock(drive.root()) + ".lock";
    QProcess other;
    if (!TestSupport::holdLock(other, lockFile))
        QSKIP("flock(1) is not installed");
    QTRY_VERIFY(RunLock::isHeld(ChosenDrive::changeLock(drive.root())));

    DriveSession session;
    QSignalSpy recovered(&session, &DriveSession::recovered);
    session.choose(drive.root());
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(recovered.count(), 0);
    QVERIFY(QFileInfo::exists(drive.path(LinkRename::PlanName)));
    QCOMPARE(drive.read("PLAYLIST/Set/00.qel"), linking);

    OperationResult saved;
    session.submit(
        [&drive](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = LibraryOperations::saveSong(context.drive, drive.path("PLAYLIST/Set/01.qel"), false,
                                                         "/SONGS/Show/Intro.wav\n", QString());
            return outcome;
        },
        [&saved](const DriveSession::Outcome &outcome) { saved = outcome.result; });
    QTRY_VERIFY_WITH_TIMEOUT(session.isIdle(), 10000);
    QCOMPARE(saved.reason(), OperationResult::AnotherEditor);
    QVERIFY(!QFileInfo::exists(drive.path("PLAYLIST/Set/01.qel")));

    // The other editor's change is over: this one finishes what was left.
    other.kill();
    QVERIFY(other.waitForFinished());
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 10000);
    QCOMPARE(drive.read("PLAYLIST/Set/00.qel"), QByteArray(">/SONGS/Show/Intro.wav\n/SONGS/Show/Intro.wav\n"));
    QVERIFY(!QFileInfo::exists(drive.path(LinkRename::PlanName)));
    QCOMPARE(drive.read(".vorbly-trash/999-1/0/x.qel"), QByteArray("kept"));
#endif
}

// A copy onto a drive that answers only now and then (its file system
// stopped most of the time) goes on slowly: slow is not silent, and the
// drive is never called unanswering.
void TestDriveSession::aSlowDriveThatMovesOnIsAnswering()
{
    FatDrive drive(96, FatDrive::ExFat);
    if (!drive.isValid())
        QSKIP(qPrintable(drive.error()));
    DriveSession session;
    session.choose(drive.root());
    QTRY_VERIFY(session.isIdle());
    QSignalSpy answering(&session, &DriveSession::answeringChanged);
    std::atomic<bool> copying{true};
    std::thread slow([&] {
        while (copying) {
            drive.freeze(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            drive.freeze(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    bool done = false;
    QElapsedTimer took;
    took.start();
    session.submit(writeLargeFile(drive.root() + "large.wav", 64),
                   [&done](const DriveSession::Outcome &outcome) { done = outcome.result.isDone(); });
    const bool finished = QTest::qWaitFor([&] { return session.isIdle(); }, 120000);
    copying = false;
    slow.join();
    QVERIFY(finished);
    QVERIFY(done);
    qDebug() << "slowed copy took" << took.elapsed() << "ms";
    QVERIFY2(took.elapsed() > 3000, "the drive was not slowed enough to show anything");
    QCOMPARE(answering.count(), 0);
    QVERIFY(session.isAnswering());
}

// A drive that hangs under a copy is told within 3 s, and untold within a
// second of answering again, whether or not the copy has ended.
void TestDriveSession::aFrozenDriveIsToldAndUntoldAsItThaws()
{
    FatDrive drive(64, FatDrive::ExFat);
    if (!drive.isValid())
        QSKIP(qPrintable(drive.error()));
    DriveSession session;
    session.choose(drive.root());
    QTRY_VERIFY(session.isIdle());
    QVERIFY(drive.freeze(true));
    QElapsedTimer since;
    since.start();
    session.submit(writeLargeFile(drive.root() + "large.wav", 4));
    QTRY_VERIFY_WITH_TIMEOUT(!session.isAnswering(), 3000);
    QVERIFY(since.elapsed() <= 3000);
    QVERIFY(drive.freeze(false));
    since.restart();
    QTRY_VERIFY_WITH_TIMEOUT(session.isAnswering(), 1000);
    QVERIFY(since.elapsed() <= 1000);
    QTRY_VERIFY(session.isIdle());
    QVERIFY(session.isAnswering());
    QCOMPARE(QFileInfo(drive.root() + "large.wav").size(), qint64(4) << 20);
}

VORBLY_FAT_TEST_MAIN(TestDriveSession, QCoreApplication)
#include "tst_drivesession.moc"
