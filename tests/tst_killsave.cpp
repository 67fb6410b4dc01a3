#include "drive/drivefile.h"
#include "library/playlistorder.h"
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
};

namespace {

QByteArray pattern(int size, char seed)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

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

QTEST_GUILESS_MAIN(TestKillSave)
#include "tst_killsave.moc"
