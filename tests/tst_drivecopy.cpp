#include "drive/chosendrive.h"
#include "library/drivecopy.h"
#include "library/libraryoperations.h"
#include "songs/songsummary.h"
#include "tests/fatdrive.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every file below SONGS and PLAYLIST with its bytes, for a byte-for-byte
// comparison of two drives that does not trust the code under test.
QMap<QString, QByteArray> contents(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &top : {QStringLiteral("SONGS"), QStringLiteral("PLAYLIST")}) {
        QDirIterator it(QDir(root).filePath(top), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files.insert(QDir(root).relativeFilePath(path), file.readAll());
        }
    }
    return files;
}

QStringList pathsIn(const QVector<DriveCopy::File> &files, DriveCopy::State state)
{
    QStringList paths;
    for (const DriveCopy::File &file : files) {
        if (file.state == state)
            paths << file.path;
    }
    return paths;
}

} // namespace

// A spare of a drive: copied to an empty folder it compares the same; each
// kind of difference is listed by compare and put right by the next copy,
// what only the target had going to its trash; a target too small is
// refused before anything is written.
class TestDriveCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void copiedToAnEmptyFolderIsTheSame();
    void differencesAreListedAndPutRight();
    void aTargetTooSmallIsRefusedBeforeAnyWrite();
    void namesThatDifferOnlyInCaseAreRefused();

private:
    std::unique_ptr<TestDrive> m_source;
    std::unique_ptr<QTemporaryDir> m_target;
    QString target() const { return m_target->path() + '/'; }
};

void TestDriveCopy::init()
{
    m_source = std::make_unique<TestDrive>();
    QVERIFY(m_source->isValid());
    m_target = std::make_unique<QTemporaryDir>();
}

void TestDriveCopy::copiedToAnEmptyFolderIsTheSame()
{
    QVERIFY(!DriveCopy::compare(m_source->root(), target()).same());
    const DriveCopy::Plan plan = DriveCopy::plan(m_source->root(), target());
    QVERIFY2(plan.ok, qPrintable(plan.error));
    QCOMPARE(plan.same, 0);
    const DriveCopy::Result result = DriveCopy::copy(m_source->root(), ChosenDrive(target()), plan, "run");
    QVERIFY2(result.refused.isDone() && result.failed.isEmpty(), qPrintable(DriveCopy::summaryOf(result)));
    QCOMPARE(contents(target()), contents(m_source->root()));
    QVERIFY(contents(target()).size() >= 4);
    const DriveCopy::Comparison comparison = DriveCopy::compare(m_source->root(), target());
    QVERIFY(comparison.same());
    QCOMPARE(DriveCopy::countsOf(comparison), QStringLiteral("The same: %1 files.").arg(contents(target()).size()));
    // Copied again with nothing changed: nothing is written.
    const DriveCopy::Plan again = DriveCopy::plan(m_source->root(), target());
    QVERIFY(again.audio.isEmpty() && again.songs.isEmpty() && again.extras.isEmpty());
    QCOMPARE(again.same, contents(target()).size());
}

void TestDriveCopy::differencesAreListedAndPutRight()
{
    const DriveCopy::Plan first = DriveCopy::plan(m_source->root(), target());
    QVERIFY(DriveCopy::copy(m_source->root(), ChosenDrive(target()), first, "run").failed.isEmpty());
    // On the source: a WAV file's bytes changed at the same size, and a song
    // linked to another file; on the target, a song and a file of its own.
    const QStringList songs = QDir(m_source->path("PLAYLIST/default")).entryList({"*.qel"}, QDir::Files, QDir::Name);
    QVERIFY(songs.size() >= 2);
    const QString changedSong = "PLAYLIST/default/" + songs.at(0);
    const QString relinkedSong = "PLAYLIST/default/" + songs.at(1);
    const SongSummary changed = SongSummary::read(m_source->root(), m_source->path(changedSong));
    const QString wav = QDir(m_source->root()).relativeFilePath(changed.track1Path);
    QByteArray bytes = m_source->read(wav);
    bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x55);
    m_source->write(wav, bytes);
    m_source->write(relinkedSong, "/" + wav.toUtf8() + "\n");
    DriveMaker::writeFile(target() + "SONGS/Mine.wav", "only here");
    DriveMaker::writeFile(target() + "PLAYLIST/default/99.qel", "/SONGS/Mine.wav\n");

    const DriveCopy::Comparison comparison = DriveCopy::compare(m_source->root(), target());
    QVERIFY(comparison.ok && !comparison.same());
    QCOMPARE(pathsIn(comparison.files, DriveCopy::State::Differs), (QStringList{relinkedSong, wav}));
    QCOMPARE(pathsIn(comparison.files, DriveCopy::State::OnlyInB),
             (QStringList{"PLAYLIST/default/99.qel", "SONGS/Mine.wav"}));
    QStringList songLines;
    for (const DriveCopy::Song &song : comparison.songs) {
        if (song.state != DriveCopy::State::Same)
            songLines << song.path + ": " + song.why;
    }
    // The song whose file is the same but whose T1 differs is shown too.
    QCOMPARE(songLines, (QStringList{changedSong + ": T1 differs", relinkedSong + ": its links differ",
                                     "PLAYLIST/default/99.qel: "}));

    const DriveCopy::Plan plan = DriveCopy::plan(m_source->root(), target());
    QCOMPARE(plan.audio, QStringList{wav});
    QCOMPARE(plan.songs, QStringList{relinkedSong});
    // Songs go to the trash before the files they link.
    QCOMPARE(plan.extras, (QStringList{"PLAYLIST/default/99.qel", "SONGS/Mine.wav"}));
    const DriveCopy::Result result = DriveCopy::copy(m_source->root(), ChosenDrive(target()), plan, "run2");
    QVERIFY2(result.failed.isEmpty(), qPrintable(DriveCopy::summaryOf(result)));
    QCOMPARE(DriveCopy::summaryOf(result),
             QStringLiteral("Copied 2 files, %1 already the same, 2 moved to the target's trash.").arg(plan.same));
    QCOMPARE(contents(target()), contents(m_source->root()));
    QVERIFY(DriveCopy::compare(m_source->root(), target()).same());
    // The extras are kept in the target's trash, not deleted.
    QStringList trashed;
    QDirIterator it(LibraryOperations::trashFolder(ChosenDrive(target()), "run2"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        trashed << file.readAll();
    }
    trashed.sort();
    QCOMPARE(trashed, (QStringList{"/SONGS/Mine.wav\n", "only here"}));
}

void TestDriveCopy::aTargetTooSmallIsRefusedBeforeAnyWrite()
{
    FatDrive small(8, FatDrive::ExFat);
    if (!small.isValid())
        QSKIP(qPrintable(small.error()));
    DriveMaker::writeFile(m_source->path("SONGS/Big.wav"), QByteArray(12 * 1024 * 1024, 'x'));
    const DriveCopy::Plan plan = DriveCopy::plan(m_source->root(), small.root());
    QVERIFY(plan.ok);
    const DriveCopy::Result result = DriveCopy::copy(m_source->root(), ChosenDrive(small.root()), plan, "run");
    QCOMPARE(result.refused.reason(), OperationResult::NoSpace);
    QVERIFY2(DriveCopy::summaryOf(result).startsWith("Nothing was copied: The drive is full."),
             qPrintable(DriveCopy::summaryOf(result)));
    QVERIFY(result.copied.isEmpty());
    QCOMPARE(QDir(small.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A folder may hold names a FAT drive takes for one: copying one would lose
// the other, so nothing is copied and the names are told.
void TestDriveCopy::namesThatDifferOnlyInCaseAreRefused()
{
    m_source->write("SONGS/Demo/click.wav", "other bytes");
    const DriveCopy::Plan plan = DriveCopy::plan(m_source->root(), target());
    QVERIFY(!plan.ok);
    QCOMPARE(plan.error, QStringLiteral("SONGS/Demo/Click.wav and SONGS/Demo/click.wav differ only in case, which a FAT "
                                        "drive cannot tell apart: rename one."));
    QVERIFY(!DriveCopy::compare(m_source->root(), target()).ok);
}

VORBLY_FAT_TEST_MAIN(TestDriveCopy, QCoreApplication)
#include "tst_drivecopy.moc"
