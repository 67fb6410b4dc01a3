#include "drive/drivefile.h"
#include "library/driverecovery.h"
#include "library/drivecopy.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"
#include "tests/fatdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Kills a process in the middle of saving, many times over: the file must
// always hold one whole version, never a torn or empty one.
class TestKillSave : public QObject
{
    Q_OBJECT
private slots:
    void killDuringSave_data();
    void killDuringSave();
    void killDuringRenumbering();
    void killAtEachRenumberingRename_data();
    void killAtEachRenumberingRename();
    void killAtEachLinkRename_data();
    void killAtEachLinkRename();
    void killAtEachDriveCopyRename_data();
    void killAtEachDriveCopyRename();
    void aRenameCutShortByAPullSaysSo();
};

namespace {

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// Runs savechild with args, killed right after its killAfter-th rename (or,
// with how set to "fail", with every rename after that failing); true when
// it ended of itself. What it printed goes into said.
bool runKilled(const QStringList &args, int killAfter, const char *how = "KILL", QString *said = nullptr)
{
    QProcess child;
    child.setProcessEnvironment(TestSupport::withRenameShim(KILLSHIM, how, killAfter));
    child.start(SAVECHILD, args);
    if (!child.waitForFinished(20000))
        qFatal("savechild did not end");
    if (said)
        *said = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    return child.exitStatus() == QProcess::NormalExit;
}

// The playlist's song contents in the device's order.
QStringList playlistContents(const QString &folder)
{
    QStringList contents;
    for (const QString &name : PlaylistOrder::songs(folder))
        contents << QString::fromUtf8(TestSupport::readBytes(folder + '/' + name));
    return contents;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Where the kill tables run: in a temporary folder of the computer's disk,
// or on an exFAT drive (FAT's rules for names, a FUSE driver's timing).
class KillDrive
{
public:
    explicit KillDrive(const QString &kind)
    {
        if (kind == "exFAT")
            m_drive = std::make_unique<FatDrive>(40, FatDrive::ExFat);
    }
    QString error() const { return m_drive && !m_drive->isValid() ? m_drive->error() : QString(); }
    // A fresh, empty folder on the drive, for one try.
    std::unique_ptr<QTemporaryDir> freshFolder() const
    {
        return std::make_unique<QTemporaryDir>((m_drive ? m_drive->root() : QDir::tempPath() + '/') + "kill-XXXXXX");
    }

private:
    std::unique_ptr<FatDrive> m_drive;
};

} // namespace

void TestKillSave::killDuringSave_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("kills");
    QTest::newRow("song file") << "song" << 200;
    QTest::newRow("copy replacing a large file") << "copy" << 200;
}

void TestKillSave::killDuringSave()
{
    QFETCH(QString, mode);
    QFETCH(int, kills);
    QTemporaryDir dir;
    const QString target = dir.filePath(mode == "song" ? "PLAYLIST/default/00.qel" : "SONGS/Demo/Backing.wav");
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));

    QList<QByteArray> versions;
    QStringList args{mode};
    if (mode == "song") {
        versions << ">/SONGS/a.wav\n/SONGS/b.wav\n"
                 << "/SONGS/Some/much/longer/path/intro.wav\n/SONGS/Some/much/longer/path/click.wav\n";
        args << target;
    } else {
        versions << pattern(6 << 20, 1) << pattern(9 << 20, 2);
        DriveMaker::writeFile(dir.filePath("a.wav"), versions[0]);
        DriveMaker::writeFile(dir.filePath("b.wav"), versions[1]);
        args << dir.filePath("a.wav") << dir.filePath("b.wav") << target;
    }

    int leftovers = 0;
    for (int i = 0; i < kills; ++i) {
        QProcess child;
        child.start(SAVECHILD, args);
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
        QTest::qWait(int(QRandomGenerator::global()->bounded(mode == "song" ? 5 : 60)));
        child.kill();
        QVERIFY(child.waitForFinished());

        const QByteArray now = TestSupport::readBytes(target);
        QVERIFY2(versions.contains(now), qPrintable(QStringLiteral("kill %1: %2 bytes").arg(i).arg(now.size())));
        // A killed save may leave its unfinished temporary file: hidden,
        // plainly ours, and listed by no tree (the next choice of the drive
        // removes it).
        const QFileInfoList entries = QFileInfo(target).dir().entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &entry : entries) {
            if (entry.filePath() == target)
                continue;
            QVERIFY2(DriveFile::isTemporaryName(entry.fileName()), qPrintable(entry.fileName()));
            QFile::remove(entry.filePath());
            ++leftovers;
        }
    }
    qInfo("%s: %d kills survived, %d unfinished temporary files left behind", qPrintable(mode), kills, leftovers);
}

// Kills a process that renumbers a playlist over and over: at every moment
// each song is under a song name, none is lost or doubled, and recovering
// leaves the numbers 00 to 07 with the same eight songs.
void TestKillSave::killDuringRenumbering()
{
    QTemporaryDir dir;
    const QString root = dir.path() + '/';
    const QString folder = root + "PLAYLIST/default";
    QVERIFY(QDir().mkpath(folder));
    QStringList songs;
    for (int i = 0; i < 8; ++i) {
        const QByteArray song = QStringLiteral("/SONGS/Demo/%1.wav\n/SONGS/Demo/click%1.wav\n").arg(i).toUtf8();
        DriveMaker::writeFile(folder + '/' + PlaylistOrder::nameFor(i), song);
        songs << QString::fromUtf8(song);
    }
    const auto contents = [&] {
        QStringList now;
        for (const QString &name : PlaylistOrder::songs(folder))
            now << QString::fromUtf8(TestSupport::readBytes(folder + '/' + name));
        now.sort();
        return now;
    };
    QStringList expectedNames;
    for (int i = 0; i < 8; ++i)
        expectedNames << PlaylistOrder::nameFor(i);
    QStringList sorted = songs;
    sorted.sort();

    int interrupted = 0;
    for (int i = 0; i < 200; ++i) {
        QProcess child;
        child.start(SAVECHILD, {"order", root, folder});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
        QTest::qWait(int(QRandomGenerator::global()->bounded(10)));
        child.kill();
        QVERIFY(child.waitForFinished());
        // Killed: every song is there once, under a song name.
        QCOMPARE(contents(), sorted);
        interrupted += PlaylistOrder::isInterrupted(folder);
        const OperationResult recovered = PlaylistOrder::recover(ChosenDrive(root), folder);
        QVERIFY2(recovered.isDone(), qPrintable(recovered.path() + ": " + recovered.explanation()));
        QCOMPARE(PlaylistOrder::songs(folder), expectedNames);
        QCOMPARE(contents(), sorted);
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (PlaylistOrder::numberOf(entry.fileName()) >= 0)
                continue;
            QVERIFY2(DriveFile::isTemporaryName(entry.fileName()), qPrintable(entry.fileName()));
            QFile::remove(entry.filePath());
        }
    }
    qInfo("200 kills survived, %d of them in the middle of a renumbering", interrupted);
    QVERIFY(interrupted > 0);
}

void TestKillSave::killAtEachRenumberingRename_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QStringList>("songs"); // the contents of 00.qel, 01.qel…
    QTest::addColumn<QStringList>("order"); // the new order, by old names
    QTest::addColumn<bool>("foreign");      // another program puts a song in the way
    const QString a = "/SONGS/A.wav\n/SONGS/A click.wav\n";
    const QString b = "/SONGS/B.wav\n/SONGS/B click.wav\n";
    for (const char *drive : {"temporary folder", "exFAT"}) {
        QTest::addRow("%s: equal songs", drive)
            << drive << QStringList{a, b, a} << QStringList{"00.qel", "02.qel", "01.qel"} << false;
        QTest::addRow("%s: equal songs, reversed", drive)
            << drive << QStringList{a, b, a, b} << QStringList{"03.qel", "02.qel", "01.qel", "00.qel"} << false;
        QTest::addRow("%s: two new empty songs", drive)
            << drive << QStringList{a, "", b, ""} << QStringList{"00.qel", "01.qel", "03.qel", "02.qel"} << false;
        QTest::addRow("%s: a foreign song in the way", drive)
            << drive << QStringList{a, b, "", a} << QStringList{"03.qel", "02.qel", "01.qel", "00.qel"} << true;
    }
}

// Kills a renumbering right after each of its renames in turn, then
// recovers as choosing the drive again does: every song is there once, in
// the old order or the planned one, and recovery neither loops nor blocks
// the next renumbering. A song put on a planned name meanwhile sets the plan
// aside.
void TestKillSave::killAtEachRenumberingRename()
{
    QFETCH(QString, drive);
    QFETCH(QStringList, songs);
    QFETCH(QStringList, order);
    QFETCH(bool, foreign);
    QStringList planned;
    for (const QString &name : order)
        planned << songs.at(PlaylistOrder::numberOf(name));

    const KillDrive on(drive);
    QVERIFY2(on.error().isEmpty(), qPrintable(on.error()));
    int kills = 0;
    for (int killAfter = 1;; ++killAfter) {
        const auto dir = on.freshFolder();
        const QString root = dir->path() + '/';
        const QString folder = root + "PLAYLIST/default";
        for (int i = 0; i < songs.size(); ++i)
            QVERIFY(DriveMaker::writeFile(folder + '/' + PlaylistOrder::nameFor(i), songs[i].toUtf8()));
        const bool finished = runKilled(QStringList{"reorder", root, folder} + order, killAfter);
        kills += !finished;
        QCOMPARE(sorted(playlistContents(folder)), sorted(songs));

        QStringList expected = songs;
        QString inTheWay;
        if (foreign && PlaylistOrder::isInterrupted(folder)) {
            for (int i = 0; i < songs.size() && inTheWay.isEmpty(); ++i) {
                if (!QFileInfo::exists(folder + '/' + PlaylistOrder::nameFor(i)))
                    inTheWay = folder + '/' + PlaylistOrder::nameFor(i);
            }
            if (!inTheWay.isEmpty()) {
                QVERIFY(DriveMaker::writeFile(inTheWay, "/SONGS/Foreign.wav\n"));
                expected << "/SONGS/Foreign.wav\n";
            }
        }
        const ChosenDrive chosen(root);
        bool setAside = false;
        const OperationResult recovered = PlaylistOrder::recover(chosen, folder, &setAside);
        QVERIFY2(recovered.isDone(), qPrintable(recovered.explanation()));
        QCOMPARE(setAside, !inTheWay.isEmpty());
        QVERIFY(!PlaylistOrder::isInterrupted(folder));
        const QStringList now = playlistContents(folder);
        QCOMPARE(sorted(now), sorted(expected));
        if (inTheWay.isEmpty())
            QVERIFY2(now == songs || now == planned, qPrintable(QStringLiteral("killed after rename %1").arg(killAfter)));
        // Recovered once and for all: a second start changes nothing.
        const QStringList names = PlaylistOrder::songs(folder);
        QVERIFY(PlaylistOrder::recover(chosen, folder).isDone());
        QCOMPARE(PlaylistOrder::songs(folder), names);
        QVERIFY(PlaylistOrder::closeGaps(chosen, folder).isDone());
        QCOMPARE(sorted(playlistContents(folder)), sorted(expected));
        if (finished)
            break;
    }
    qInfo("killed after each of %d renames", kills);
    QVERIFY(kills > 2);
}

// Kills a rename of a WAV file linked by many songs right after each of its
// renames in turn (the file's, its MIDI file's, each song's save), then
// chooses the drive again: the file and its MIDI file are under one name,
// and every link leads to a file that is there.
void TestKillSave::killAtEachLinkRename_data()
{
    QTest::addColumn<QString>("drive");
    QTest::newRow("temporary folder") << "temporary folder";
    QTest::newRow("exFAT") << "exFAT";
}

void TestKillSave::killAtEachLinkRename()
{
    QFETCH(QString, drive);
    const KillDrive on(drive);
    QVERIFY2(on.error().isEmpty(), qPrintable(on.error()));
    int kills = 0;
    for (int killAfter = 1;; ++killAfter) {
        const auto dir = on.freshFolder();
        const QString root = dir->path() + '/';
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.wav", "wav"));
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.mid", "midi"));
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Click.wav", "click"));
        for (int i = 0; i < 8; ++i) {
            const QByteArray song = i % 4 == 3 ? "/SONGS/Demo/Click.wav\n/SONGS/Demo/Click.wav\n"
                                    : i % 2    ? "/SONGS/Demo/Click.wav\n/SONGS/Demo/Backing.wav\n"
                                               : ">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n";
            QVERIFY(DriveMaker::writeFile(root + "PLAYLIST/Set/" + PlaylistOrder::nameFor(i), song));
        }
        const bool finished =
            runKilled({"linkrename", root, root + "SONGS/Demo/Backing.wav", "Intro.wav"}, killAfter);
        kills += !finished;

        const QStringList told = DriveRecovery::recover(ChosenDrive(root));
        QVERIFY(!LinkRename::isInterrupted(root));
        const bool renamed = QFileInfo::exists(root + "SONGS/Demo/Intro.wav");
        QCOMPARE(QFileInfo::exists(root + "SONGS/Demo/Backing.wav"), !renamed);
        QCOMPARE(TestSupport::readBytes(root + (renamed ? "SONGS/Demo/Intro.mid" : "SONGS/Demo/Backing.mid")),
                 QByteArray("midi"));
        QCOMPARE(QFileInfo::exists(root + "SONGS/Demo/Backing.mid"), !renamed);
        const QStringList songs = PlaylistOrder::songs(root + "PLAYLIST/Set");
        QCOMPARE(songs.size(), 8);
        for (const QString &name : songs) {
            const SongFile::Content song = SongFile::read(root + "PLAYLIST/Set/" + name);
            for (const QString &link : {song.track1, song.track2}) {
                QVERIFY2(QFileInfo::exists(SongFile::resolve(root, link)),
                         qPrintable(QStringLiteral("killed after rename %1: %2 links %3").arg(killAfter).arg(name, link)));
            }
        }
        // Told only where the drive was left part-way.
        QCOMPARE(told.isEmpty(), finished || !renamed || killAfter == 1);
        QVERIFY(DriveRecovery::recover(ChosenDrive(root)).isEmpty());
        if (finished)
            break;
    }
    qInfo("killed after each of %d renames", kills);
    QVERIFY(kills > 6);
}

// A spare brought up to date from a drive, killed after each rename: its
// songs always link files that are there, and the next copy finishes it.
void TestKillSave::killAtEachDriveCopyRename_data()
{
    killAtEachLinkRename_data();
}

void TestKillSave::killAtEachDriveCopyRename()
{
    QFETCH(QString, drive);
    const KillDrive on(drive);
    QVERIFY2(on.error().isEmpty(), qPrintable(on.error()));
    QTemporaryDir sourceDir;
    const QString source = sourceDir.path() + '/';
    int kills = 0;
    for (int killAfter = 1;; ++killAfter) {
        // The spare as an earlier copy left it, with a song of its own.
        const auto dir = on.freshFolder();
        const QString target = dir->path() + '/';
        for (const QString &root : {source, target}) {
            QVERIFY(DriveMaker::writeFile(root + "SONGS/A.wav", "a"));
            QVERIFY(DriveMaker::writeFile(root + "SONGS/B.wav", "b"));
            QVERIFY(DriveMaker::writeFile(root + "PLAYLIST/Set/00.qel", "/SONGS/A.wav\n/SONGS/B.wav\n"));
            QVERIFY(DriveMaker::writeFile(root + "PLAYLIST/Set/01.qel", "/SONGS/B.wav\n"));
        }
        QVERIFY(DriveMaker::writeFile(target + "SONGS/Old.wav", "old"));
        QVERIFY(DriveMaker::writeFile(target + "PLAYLIST/Set/02.qel", "/SONGS/Old.wav\n"));
        // Since then on the drive: new files, a song linking them, one relinked.
        QVERIFY(DriveMaker::writeFile(source + "SONGS/New/C.wav", "c"));
        QVERIFY(DriveMaker::writeFile(source + "SONGS/New/D.wav", "d"));
        QVERIFY(DriveMaker::writeFile(source + "PLAYLIST/Set/01.qel", "/SONGS/New/C.wav\n/SONGS/New/D.wav\n"));
        QVERIFY(DriveMaker::writeFile(source + "PLAYLIST/Set/03.qel", "/SONGS/New/D.wav\n"));
        QVERIFY(DriveMaker::writeFile(source + "SONGS/B.wav", "b2"));

        const bool finished = runKilled({"drivecopy", source, target}, killAfter);
        kills += !finished;
        for (const QString &name : PlaylistOrder::songs(target + "PLAYLIST/Set")) {
            const SongFile::Content song = SongFile::read(target + "PLAYLIST/Set/" + name);
            for (const QString &link : {song.track1, song.track2}) {
                if (!link.isEmpty())
                    QVERIFY2(QFileInfo::exists(SongFile::resolve(target, link)),
                             qPrintable(QStringLiteral("killed after rename %1: %2 links %3").arg(killAfter).arg(name, link)));
            }
        }
        // The next copy finishes it.
        QVERIFY(runKilled({"drivecopy", source, target}, 1000));
        QVERIFY(DriveCopy::compare(source, target).same());
        if (finished)
            break;
    }
    qInfo("killed after each of %d renames", kills);
    QVERIFY(kills >= 6);
}

// The drive "pulled" once the WAV file has its new name: every rename after
// that fails, the way back too. The rename says how it left the drive and
// that it is finished when the drive is chosen again, and it is.
void TestKillSave::aRenameCutShortByAPullSaysSo()
{
    QTemporaryDir dir;
    const QString root = dir.path() + '/';
    QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.wav", "wav"));
    QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.mid", "midi"));
    QVERIFY(DriveMaker::writeFile(root + "PLAYLIST/Set/00.qel", ">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Backing.wav\n"));
    QString said;
    // Rename 1 puts the plan in place, rename 2 gives the WAV file its name.
    QVERIFY(runKilled({"linkrename", root, root + "SONGS/Demo/Backing.wav", "Intro.wav"}, 2, "FAIL", &said));
    QVERIFY2(said.contains("The drive was left part-way: \"Backing.wav\" has its new name")
                 && said.endsWith("The rename is finished when the drive is chosen again."),
             qPrintable(said));
    QVERIFY(LinkRename::isInterrupted(root));

    const QStringList told = DriveRecovery::recover(ChosenDrive(root));
    QCOMPARE(told.size(), 1);
    QCOMPARE(TestSupport::readBytes(root + "SONGS/Demo/Intro.mid"), QByteArray("midi"));
    QCOMPARE(TestSupport::readBytes(root + "PLAYLIST/Set/00.qel"),
             QByteArray(">/SONGS/Demo/Intro.wav\n/SONGS/Demo/Intro.wav\n"));
}

VORBLY_FAT_TEST_MAIN(TestKillSave, QCoreApplication)
#include "tst_killsave.moc"
