#include "library/libraryoperations.h"
#include "tests/scratchmount.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace LibraryOperations;
using TestSupport::snapshot;

Q_DECLARE_METATYPE(OperationResult::Reason)

namespace {

// One operation of each kind on a demo drive at root; outside holds the
// files to copy in.
OperationResult run(const QString &operation, const QString &root, const QString &outside)
{
    if (operation == "playlist folder")
        return createPlaylistFolder(root, "new");
    if (operation == "audio folder")
        return createAudioFolder(root, root + "SONGS/Demo", "new");
    if (operation == "song file")
        return createSongFile(root, root + "PLAYLIST/default/09.qel");
    if (operation == "copy")
        return copyFile(root, outside + "/Backing.wav", root + "SONGS/Demo/Backing.wav");
    if (operation == "delete file")
        return remove(root, root + "SONGS/Demo/Click.wav");
    if (operation == "delete folder")
        return remove(root, root + "PLAYLIST/default");
    return OperationResult::failed(OperationResult::Failed, "unknown operation " + operation);
}

const QStringList EveryOperation{"playlist folder", "audio folder", "song file", "copy", "delete file", "delete folder"};

} // namespace

// The library operations on a real file system: what each does, and the
// reason it gives when it cannot.
class TestLibraryOperations : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void onAWritableDrive_data();
    void onAWritableDrive();
    void copyOntoItselfKeepsTheFile();
    void driveThatFailed_data();
    void driveThatFailed();

private:
    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<QTemporaryDir> m_outside;
};

void TestLibraryOperations::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_outside = std::make_unique<QTemporaryDir>();
    DriveMaker::Wav wav;
    wav.seconds = 2.0;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Backing.wav"), wav));
}

void TestLibraryOperations::onAWritableDrive_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("arrange"); // what is on the drive first
    QTest::addColumn<OperationResult::Reason>("reason");
    QTest::addColumn<QString>("path");    // of the result, relative to the drive; "~" for the source
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");

    using R = OperationResult;
    QTest::newRow("new playlist folder") << "playlist folder" << "" << R::Done << "" << QStringList{"PLAYLIST/new"}
                                         << QStringList();
    QTest::newRow("playlist folder that exists") << "playlist folder" << "PLAYLIST/new/" << R::NameExists
                                                 << "PLAYLIST/new" << QStringList() << QStringList();
    QTest::newRow("playlist folder, no PLAYLIST") << "playlist folder" << "-PLAYLIST" << R::Done << ""
                                                  << QStringList{"PLAYLIST", "PLAYLIST/new"} << QStringList();
    QTest::newRow("audio folder") << "audio folder" << "" << R::Done << "" << QStringList{"SONGS/Demo/new"}
                                  << QStringList();
    QTest::newRow("new song file") << "song file" << "" << R::Done << ""
                                   << QStringList{"PLAYLIST/default/09.qel d41d8cd98f00b204e9800998ecf8427e"}
                                   << QStringList();
    QTest::newRow("song file that exists") << "song file" << "PLAYLIST/default/09.qel" << R::NameExists
                                           << "PLAYLIST/default/09.qel" << QStringList() << QStringList();
    QTest::newRow("song file in a missing playlist") << "song file" << "-PLAYLIST/default" << R::NotFound
                                                     << "PLAYLIST/default/09.qel" << QStringList() << QStringList();
    QTest::newRow("copy replacing a file") << "copy" << "" << R::Done << "" << QStringList{"SONGS/Demo/Backing.wav *"}
                                           << QStringList{"SONGS/Demo/Backing.wav *"};
    QTest::newRow("copy onto a folder") << "copy" << "-SONGS/Demo/Backing.wav SONGS/Demo/Backing.wav/"
                                        << R::NameExists << "SONGS/Demo/Backing.wav" << QStringList() << QStringList();
    QTest::newRow("copy of a missing source") << "copy" << "-~" << R::NotFound << "~" << QStringList() << QStringList();
    QTest::newRow("delete a file") << "delete file" << "" << R::Done << "" << QStringList()
                                   << QStringList{"SONGS/Demo/Click.wav *"};
    QTest::newRow("delete a missing file") << "delete file" << "-SONGS/Demo/Click.wav" << R::NotFound
                                           << "SONGS/Demo/Click.wav" << QStringList() << QStringList();
    QTest::newRow("delete a folder") << "delete folder" << "" << R::Done << ""
                                     << QStringList()
                                     << QStringList{"PLAYLIST/default", "PLAYLIST/default/00.qel *",
                                                    "PLAYLIST/default/01.qel *", "PLAYLIST/default/02.qel *"};
    for (const QString &operation : EveryOperation)
        QTest::addRow("drive gone: %s", qPrintable(operation)) << operation << "-" << R::DriveGone << "*"
                                                               << QStringList() << QStringList();
}

void TestLibraryOperations::onAWritableDrive()
{
    QFETCH(QString, operation);
    QFETCH(QString, arrange);
    QFETCH(OperationResult::Reason, reason);
    QFETCH(QString, path);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);

    // "-X" removes X ("-" the whole drive, "-~" the source), "X/" makes a
    // folder, anything else writes a file.
    const QString source = m_outside->filePath("Backing.wav");
    for (const QString &step : arrange.split(' ', Qt::SkipEmptyParts)) {
        if (step == "-~")
            QVERIFY(QFile::remove(source));
        else if (step.startsWith('-'))
            QVERIFY(QFileInfo(m_drive->path(step.mid(1))).isDir() ? QDir(m_drive->path(step.mid(1))).removeRecursively()
                                                                   : QFile::remove(m_drive->path(step.mid(1))));
        else if (step.endsWith('/'))
            QVERIFY(QDir().mkpath(m_drive->path(step)));
        else
            m_drive->write(step, "old bytes");
    }
    const QStringList before = snapshot(m_drive->root());

    const OperationResult result = run(operation, m_drive->root(), m_outside->path());
    QCOMPARE(result.reason(), reason);
    QCOMPARE(result.isDone(), reason == OperationResult::Done);
    if (path == "~")
        QCOMPARE(result.path(), source);
    else if (path == "*")
        QVERIFY(result.path().startsWith(m_drive->root()));
    else if (!path.isEmpty())
        QCOMPARE(QDir::cleanPath(result.path()), QDir::cleanPath(m_drive->path(path)));

    // Exactly what was asked changed ("*" stands for any digest).
    const QStringList after = snapshot(m_drive->root());
    auto matches = [](const QStringList &lines, const QString &wanted) {
        for (const QString &line : lines) {
            if (line == wanted || (wanted.endsWith(" *") && line.startsWith(wanted.chopped(1))))
                return true;
        }
        return false;
    };
    QStringList gained;
    QStringList lost;
    for (const QString &line : after) {
        if (!before.contains(line))
            gained << line;
    }
    for (const QString &line : before) {
        if (!after.contains(line))
            lost << line;
    }
    QCOMPARE(gained.size(), added.size());
    QCOMPARE(lost.size(), removed.size());
    for (const QString &wanted : added)
        QVERIFY2(matches(gained, wanted), qPrintable(wanted + " in " + gained.join(", ")));
    for (const QString &wanted : removed)
        QVERIFY2(matches(lost, wanted), qPrintable(wanted + " in " + lost.join(", ")));
    if (operation == "copy" && result.isDone())
        QCOMPARE(m_drive->read("SONGS/Demo/Backing.wav"), TestSupport::readBytes(source));
}

void TestLibraryOperations::copyOntoItselfKeepsTheFile()
{
    const QString file = m_drive->path("SONGS/Demo/Backing.wav");
    const QStringList before = snapshot(m_drive->root());
    QVERIFY(copyFile(m_drive->root(), file, file).isDone());
    QVERIFY(copyFile(m_drive->root(), m_drive->path("SONGS/../SONGS/Demo/Backing.wav"), file).isDone());
    QCOMPARE(snapshot(m_drive->root()), before);
}

void TestLibraryOperations::driveThatFailed_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<OperationResult::Reason>("reason");
    QTest::newRow("full: copy") << "full" << "copy" << OperationResult::NoSpace;
    for (const QString &operation : EveryOperation) {
        QTest::addRow("read-only: %s", qPrintable(operation)) << "read-only" << operation << OperationResult::ReadOnly;
        QTest::addRow("pulled: %s", qPrintable(operation)) << "pulled" << operation << OperationResult::DriveGone;
    }
}

void TestLibraryOperations::driveThatFailed()
{
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(OperationResult::Reason, reason);
    ScratchMount drive(1 << 20);
    if (!drive.isValid())
        QSKIP(qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));

    if (state == "full") {
        QFile filler(drive.root() + "filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    } else if (state == "read-only") {
        QVERIFY(drive.setReadOnly(true));
    } else {
        QVERIFY(drive.pull());
    }
    const QStringList before = snapshot(drive.root());

    const OperationResult result = run(operation, drive.root(), m_outside->path());
    QCOMPARE(result.reason(), reason);
    QVERIFY(result.path().startsWith(drive.root()));
    QCOMPARE(snapshot(drive.root()), before);
    QCOMPARE(QFileInfo::exists(drive.root()), state != "pulled");
}

QTEST_GUILESS_MAIN(TestLibraryOperations)
#include "tst_libraryoperations.moc"
