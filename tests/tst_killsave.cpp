#include "library/drivefile.h"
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

QTEST_GUILESS_MAIN(TestKillSave)
#include "tst_killsave.moc"
