/*
 * Tests the operations that change a drive, and the WAV conversion, by comparing a snapshot of the
 * whole drive before and after each one. init() gives each test and each data row a new demo drive
 * and a separate folder with source files. The table-driven tests name an operation as a string,
 * which run() turns into a call with fixed paths, so the same operations can be tried on a
 * healthy, full, read-only, pulled or linked drive. Tests that depend on FAT behaviour build their
 * own FatDrive instead of using m_drive.
 */
#include "library/libraryoperations.h"
#include "check/drivereport.h"
#include "drive/drivefile.h"
#include "library/wavconverter.h"
#include "tests/fatdrive.h"
#include "tests/fifo.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

#include <memory>

using namespace LibraryOperations;
using TestSupport::snapshot;

// Lets a Reason be stored in a QVariant, which the addColumn() and QFETCH calls on the reason
// columns need.
Q_DECLARE_METATYPE(OperationResult::Reason)

namespace {

// One operation of each kind on a demo drive at root; outside holds the
// files to copy in.
OperationResult run(const QString &operation, const ChosenDrive &drive, const QString &outside)
{
    // Paths are built by plain concatenation, which relies on the root ending in a slash.
    const QString root = drive.root();
    if (operation == "playlist folder")
        return createPlaylistFolder(drive, "new");
    if (operation == "audio folder")
        return createAudioFolder(drive, root + "SONGS/Demo", "new");
    if (operation == "song file")
        return createSongFile(drive, root + "PLAYLIST/default/09.qel");
    if (operation == "copy")
        return copyFile(drive, outside + "/Backing.wav", root + "SONGS/Demo/Backing.wav");
    if (operation == "delete file")
        return remove(drive, root + "SONGS/Demo/Click.wav");
    if (operation == "delete folder")
        return remove(drive, root + "PLAYLIST/default");
    if (operation == "save song")
        return saveSong(drive, root + "PLAYLIST/default/00.qel", true, "/SONGS/Demo/Click.wav\n", "/SONGS/Demo/Backing.wav\n");
    // No row expects the reason Failed, so a misspelled operation name makes its row fail instead
    // of passing unnoticed.
    return OperationResult::failed(OperationResult::Failed, "unknown operation " + operation);
}

// These strings must match the ones run() compares with. A new operation needs a branch there and
// an entry here, and then gets its drive-gone, read-only and pulled rows from the loops over this
// list.
const QStringList EveryOperation{"playlist folder", "audio folder", "song file", "copy",
                                 "delete file",     "delete folder", "save song"};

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
    void namesTheDriveRefuses_data();
    void namesTheDriveRefuses();
    void linksLeadingOffTheDrive_data();
    void linksLeadingOffTheDrive();
    void leftoversOfOursAloneAreRemoved();
    void pipeIsNotCopied();
    void otherAudioBecomesWav_data();
    void otherAudioBecomesWav();
    void aWriteTheDriveMisplacesIsCaught();
    void wavFilesAreRightOnADriverThatDropsRewrites();
    void undecodableFileLeavesNothing();
    void cancelledCopyLeavesTheDriveAsItWas_data();
    void cancelledCopyLeavesTheDriveAsItWas();

private:
    std::unique_ptr<TestDrive> m_drive;
    // Stands for the computer's own disk: the files to copy or convert are made here, apart from
    // the drive, so that snapshots of the drive do not include them.
    std::unique_ptr<QTemporaryDir> m_outside;
};

void TestLibraryOperations::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_outside = std::make_unique<QTemporaryDir>();
    DriveMaker::Wav wav;
    // The source has to differ from the demo drive's own Backing.wav. With equal bytes, a copy
    // over that file would leave the snapshot unchanged, and the row that expects a replaced file
    // would fail.
    wav.seconds = 2.0;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Backing.wav"), wav));
}

void TestLibraryOperations::onAWritableDrive_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("arrange"); // what is on the drive first
    QTest::addColumn<OperationResult::Reason>("reason");
    QTest::addColumn<QString>("path");    // of the result, relative to the drive; "~" for the source
    // Both lists hold snapshot lines: a folder is its path alone, a file its path, a space and a
    // digest of its content. A file whose content changes therefore counts once as removed and
    // once as added.
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");

    using R = OperationResult;
    QTest::newRow("new playlist folder") << "playlist folder" << "" << R::Done << "" << QStringList{"PLAYLIST/new"}
                                         << QStringList();
    QTest::newRow("playlist folder that exists") << "playlist folder" << "PLAYLIST/new/" << R::NameExists
                                                 << "PLAYLIST/new" << QStringList() << QStringList();
    // The missing parent PLAYLIST is made along with the new folder, so two entries are added.
    // Creating a song file is stricter: in a missing playlist it reports NotFound and makes
    // nothing.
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
    // The steps run from left to right: the file has to go before a folder can take its name. The
    // copy must then refuse, and not replace the folder or put the file inside it.
    QTest::newRow("copy onto a folder") << "copy" << "-SONGS/Demo/Backing.wav SONGS/Demo/Backing.wav/"
                                        << R::NameExists << "SONGS/Demo/Backing.wav" << QStringList() << QStringList();
    QTest::newRow("copy of a missing source") << "copy" << "-~" << R::NotFound << "~" << QStringList() << QStringList();
    QTest::newRow("delete a file") << "delete file" << "" << R::Done << "" << QStringList()
                                   << QStringList{"SONGS/Demo/Click.wav *"};
    QTest::newRow("delete a missing file") << "delete file" << "-SONGS/Demo/Click.wav" << R::NotFound
                                           << "SONGS/Demo/Click.wav" << QStringList() << QStringList();
    // The folder and its three songs are separate snapshot lines, so all four must be listed for
    // the counts to agree.
    QTest::newRow("delete a folder") << "delete folder" << "" << R::Done << ""
                                     << QStringList()
                                     << QStringList{"PLAYLIST/default", "PLAYLIST/default/00.qel *",
                                                    "PLAYLIST/default/01.qel *", "PLAYLIST/default/02.qel *"};
    // A lone "-" leaves an empty name after the sign, which stands for the root itself, so the
    // whole drive folder is removed before the operation runs.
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
    // Steps are separated by spaces, so no name in the arrange column may contain one. An empty
    // column yields no steps, because empty parts are skipped.
    for (const QString &step : arrange.split(' ', Qt::SkipEmptyParts)) {
        // This has to be tested before the general "-" case, which would look for an entry named
        // "~" on the drive.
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
    // Taken after the arranging steps, so that these do not count as changes made by the
    // operation.
    const QStringList before = snapshot(m_drive->root());

    const OperationResult result = run(operation, ChosenDrive(m_drive->root()), m_outside->path());
    QCOMPARE(result.reason(), reason);
    QCOMPARE(result.isDone(), reason == OperationResult::Done);
    // An empty path column leaves the result's path untested, and "*" asks only that it begins
    // with the drive's root. For a named entry both sides are cleaned, so a doubled or final slash
    // makes no difference.
    if (path == "~")
        QCOMPARE(result.path(), source);
    else if (path == "*")
        QVERIFY(result.path().startsWith(m_drive->root()));
    else if (!path.isEmpty())
        QCOMPARE(QDir::cleanPath(result.path()), QDir::cleanPath(m_drive->path(path)));

    // Exactly what was asked changed ("*" stands for any digest).
    const QStringList after = snapshot(m_drive->root());
    // chopped(1) removes the star but keeps the space before it. "SONGS/Demo/Click.wav *" thus
    // matches lines that begin with "SONGS/Demo/Click.wav ", and not those of a file whose name
    // merely starts the same way.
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
    // The loops below only show that each expected line is present. Equal counts are what rule out
    // a further change that no row mentions.
    QCOMPARE(gained.size(), added.size());
    QCOMPARE(lost.size(), removed.size());
    for (const QString &wanted : added)
        QVERIFY2(matches(gained, wanted), qPrintable(wanted + " in " + gained.join(", ")));
    for (const QString &wanted : removed)
        QVERIFY2(matches(lost, wanted), qPrintable(wanted + " in " + lost.join(", ")));
    // The row accepts any digest for the replaced file, so its content is compared with the source
    // here.
    if (operation == "copy" && result.isDone())
        QCOMPARE(m_drive->read("SONGS/Demo/Backing.wav"), TestSupport::readBytes(source));
}

void TestLibraryOperations::copyOntoItselfKeepsTheFile()
{
    const QString file = m_drive->path("SONGS/Demo/Backing.wav");
    const QStringList before = snapshot(m_drive->root());
    const ChosenDrive drive(m_drive->root());
    // Source and target are one file, so a copy that emptied or replaced its target before reading
    // would lose the sound. The second call spells the source with "..", so comparing the two path
    // strings as given would not reveal that they are the same.
    QVERIFY(copyFile(drive, file, file).isDone());
    QVERIFY(copyFile(drive, m_drive->path("SONGS/../SONGS/Demo/Backing.wav"), file).isDone());
    QCOMPARE(snapshot(m_drive->root()), before);
}

void TestLibraryOperations::driveThatFailed_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<OperationResult::Reason>("reason");
    // On a full drive, what needs room fails; the rest is not a failure.
    QTest::newRow("full: copy") << "full" << "copy" << OperationResult::NoSpace;
    QTest::newRow("full: save song") << "full" << "save song" << OperationResult::NoSpace;
    // Two rows for each of the seven operations, 14 in all besides the two for a full drive. A
    // read-only or missing drive has to stop operations that need no room too, such as deleting.
    for (const QString &operation : EveryOperation) {
        QTest::addRow("read-only: %s", qPrintable(operation)) << "read-only" << operation << OperationResult::ReadOnly;
        QTest::addRow("pulled: %s", qPrintable(operation)) << "pulled" << operation << OperationResult::DriveGone;
    }
}

// On a real FAT32 drive that is full, read-only or pulled (its empty mount
// point left on the computer's disk): each operation says why it failed, and
// the drive keeps every byte it had.
void TestLibraryOperations::driveThatFailed()
{
    QFETCH(QString, state);
    QFETCH(QString, operation);
    QFETCH(OperationResult::Reason, reason);
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.5));
    // Made while the drive is still mounted and used again after the pull. The mount point remains
    // as an ordinary folder then, so the mere existence of the root does not show that the drive
    // is there.
    const ChosenDrive chosen(drive.root());

    if (state == "full")
        QVERIFY(drive.fill());
    else if (state == "read-only")
        QVERIFY(drive.remount(true));
    // The order matters: filling changes the drive, so the snapshot comes after it, and a pulled
    // drive can no longer be read, so the snapshot comes before the pull.
    const QStringList before = snapshot(drive.root());
    if (state == "pulled")
        QVERIFY(drive.pull());

    const OperationResult result = run(operation, chosen, m_outside->path());
    QString said;
    // The debug text of the whole result becomes the failure message, which tells more than the
    // two reason values would.
    QDebug(&said) << result;
    QVERIFY2(result.reason() == reason, qPrintable(said));
    QVERIFY(result.path().startsWith(drive.root()));
    if (state == "pulled") {
        // Nothing landed in the mount point on the computer's own disk.
        QCOMPARE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // The drive has to be back before the next snapshot, which would otherwise list the empty
        // mount point and differ from the one taken before.
        QVERIFY(drive.plugBack());
    }
    // Said in full should it fail: which entries went or changed.
    const QStringList after = snapshot(drive.root());
    QStringList lost = before;
    for (const QString &line : after)
        lost.removeAll(line);
    QVERIFY2(after == before, qPrintable("missing or changed: " + lost.join(", ")));
}

void TestLibraryOperations::namesTheDriveRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<OperationResult::Reason>("reason");
    // fusefat answers each of these with EPERM, which the user reads as
    // the system's "Operation not permitted."
    QTest::newRow("colon") << "a:b" << OperationResult::PermissionDenied;
    QTest::newRow("wildcards") << "q?*" << OperationResult::PermissionDenied;
    // FAT long names end at 255 characters, so this one is refused for its length and not for the
    // characters in it.
    QTest::newRow("300 characters") << QString(300, 'n') << OperationResult::PermissionDenied;
    // FAT keeps the case of a name but ignores it when comparing, so "demo" is the existing folder
    // SONGS/Demo.
    QTest::newRow("Demo in other letter case") << "demo" << OperationResult::NameExists;
}

// Folder names that FAT32 itself refuses: each refusal comes back with the
// system's reason, and nothing is made.
void TestLibraryOperations::namesTheDriveRefuses()
{
    QFETCH(QString, name);
    QFETCH(OperationResult::Reason, reason);
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.1));
    const QStringList before = snapshot(drive.root());
    const OperationResult result = createAudioFolder(ChosenDrive(drive.root()), drive.root() + "SONGS", name);
    // The explanation is the failure message here, and the next check requires that the user is
    // given one at all.
    QVERIFY2(result.reason() == reason, qPrintable(result.explanation()));
    QVERIFY(!result.explanation().isEmpty());
    QCOMPARE(snapshot(drive.root()), before);
}

void TestLibraryOperations::linksLeadingOffTheDrive_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("link");   // relative to the drive; it points into the folder outside
    QTest::addColumn<QString>("target"); // the file or folder outside it points at
    QTest::addColumn<OperationResult::Reason>("reason");
    QTest::addColumn<bool>("linkGone");  // the link itself was replaced or deleted
    using R = OperationResult;
    // These rows follow one rule. Where the link is itself the entry to delete or replace, the
    // operation acts on the link and succeeds. Where the link is a folder on the way to the entry,
    // the real place is off the drive, and the answer is NotOnDrive with the link left alone.
    QTest::newRow("delete a link to a folder") << "delete folder" << "PLAYLIST/default" << "folder" << R::Done << true;
    QTest::newRow("delete a link to a file") << "delete file" << "SONGS/Demo/Click.wav" << "Click.wav" << R::Done << true;
    QTest::newRow("replace a linked WAV file") << "copy" << "SONGS/Demo/Backing.wav" << "Backing.wav" << R::Done << true;
    QTest::newRow("save a linked song") << "save song" << "PLAYLIST/default/00.qel" << "00.qel" << R::Done << true;
    QTest::newRow("copy into a linked folder") << "copy" << "SONGS/Demo" << "folder" << R::NotOnDrive << false;
    QTest::newRow("song in a linked playlist") << "song file" << "PLAYLIST/default" << "folder" << R::NotOnDrive << false;
    QTest::newRow("save in a linked playlist") << "save song" << "PLAYLIST/default" << "folder" << R::NotOnDrive << false;
    QTest::newRow("delete in a linked folder") << "delete file" << "SONGS/Demo" << "folder" << R::NotOnDrive << false;
}

// Entries of the drive that are symbolic links to the computer's own files:
// nothing outside the drive is ever written or deleted.
void TestLibraryOperations::linksLeadingOffTheDrive()
{
    QFETCH(QString, operation);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(OperationResult::Reason, reason);
    QFETCH(bool, linkGone);

    // The folder outside holds what the drive's entry held, under its names.
    QTemporaryDir outside;
    const QString entry = m_drive->path(link);
    const QString pointee = target == "folder" ? outside.filePath("folder") : outside.filePath(target);
    // The folder outside gets copies of the songs or WAV files under the same names, so an
    // operation that followed the link would find what it wants. Without them it could stop for a
    // missing file, and the row would not show that the link was noticed. A single file is simply
    // moved out in the other branch.
    if (target == "folder") {
        QVERIFY(QDir().mkpath(pointee));
        for (const QString &name : QDir(entry).entryList(QDir::Files))
            QVERIFY(QFile::copy(entry + '/' + name, pointee + '/' + name));
        QVERIFY(QDir(entry).removeRecursively());
    } else {
        QVERIFY(QFile::rename(entry, pointee));
    }
    QVERIFY(QFile::link(pointee, entry));
    const QStringList outsideBefore = snapshot(outside.path());

    // Two outside folders are in play: m_outside supplies the file that "copy" reads, while the
    // local one is what the link points into and must stay unchanged.
    const OperationResult result = run(operation, ChosenDrive(m_drive->root()), m_outside->path());
    QCOMPARE(result.reason(), reason);
    QCOMPARE(snapshot(outside.path()), outsideBefore);
    // True in both cases of success: after a deletion there is no entry left to be a link, and
    // after a replacement an ordinary file stands in its place.
    QCOMPARE(!QFileInfo(entry).isSymLink(), linkGone);
}

void TestLibraryOperations::leftoversOfOursAloneAreRemoved()
{
    const QDateTime start = QDateTime::currentDateTime();
    // Both names have eight letters or digits between ".vorbly-" and ".part". The ones below must
    // be kept: "notes" is too short, two lack the prefix, and one goes on after ".part".
    const QStringList ours{"SONGS/Demo/.vorbly-ab12cd34.part", "PLAYLIST/default/.vorbly-zz00zz00.part"};
    const QStringList notOurs{"SONGS/Demo/.vorbly-notes.part", "SONGS/Demo/Backing.wav.AbC123",
                              "PLAYLIST/default/00.qel.Xy12Zw", "SONGS/.vorbly-ab12cd34.part.keep"};
    for (const QString &name : ours + notOurs) {
        m_drive->write(name, "unfinished");
        // Writing the file sets its time to now, so it is set back afterwards to an hour before
        // start, as if left by an earlier run.
        QVERIFY(TestSupport::setModified(m_drive->path(name), start.addSecs(-3600)));
    }
    // The name fits the pattern, but the file is newer than start, so its age alone has to save it
    // from removal.
    m_drive->write("SONGS/.vorbly-99999999.part", "being written now by a write of this run");

    // The return value counts the files removed, two here.
    QCOMPARE(removeLeftovers(ChosenDrive(m_drive->root()), start), ours.size());
    for (const QString &name : ours)
        QVERIFY2(!QFileInfo::exists(m_drive->path(name)), qPrintable(name));
    for (const QString &name : notOurs + QStringList{"SONGS/.vorbly-99999999.part"})
        QVERIFY2(QFileInfo::exists(m_drive->path(name)), qPrintable(name));
    QVERIFY(DriveFile::isTemporaryName(".vorbly-ab12cd34.part"));
}

void TestLibraryOperations::pipeIsNotCopied()
{
    Fifo pipe(m_outside->filePath("pipe.wav"));
    if (!pipe.isValid())
        QSKIP("named pipes need a POSIX system");
    const QStringList before = snapshot(m_drive->root());
    const OperationResult result =
        copyFile(ChosenDrive(m_drive->root()), m_outside->filePath("pipe.wav"), m_drive->path("SONGS/Demo/pipe.wav"));
    // The source has to be refused by its type before it is opened, since opening a named pipe for
    // reading normally waits until something opens it for writing.
    QCOMPARE(result.reason(), OperationResult::NotAFile);
    QVERIFY2(!pipe.wasOpened(), "the copy opened the pipe and waited on it");
    QCOMPARE(snapshot(m_drive->root()), before);
}

void TestLibraryOperations::otherAudioBecomesWav_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    // Sources of 16 and 24 bits keep their depth, float becomes 24-bit, and Vorbis, which has no
    // bit depth of its own, becomes 16-bit. Rate and channel count are expected unchanged.
    QTest::addColumn<int>("written"); // the WAV file's subtype
    QTest::newRow("FLAC, 24-bit") << "Stem.flac" << int(SF_FORMAT_FLAC) << int(SF_FORMAT_PCM_24) << 48000 << 2 << int(SF_FORMAT_PCM_24);
    // The upper-case suffix checks that the name is recognised in either case and still gives a
    // target ending in lower-case "wav".
    QTest::newRow("FLAC, 16-bit mono") << "Click.FLAC" << int(SF_FORMAT_FLAC) << int(SF_FORMAT_PCM_16) << 44100 << 1 << int(SF_FORMAT_PCM_16);
    QTest::newRow("AIFF, 16-bit") << "Bass.aiff" << int(SF_FORMAT_AIFF) << int(SF_FORMAT_PCM_16) << 44100 << 2 << int(SF_FORMAT_PCM_16);
    QTest::newRow("AIFF, float") << "Pad.aif" << int(SF_FORMAT_AIFF) << int(SF_FORMAT_FLOAT) << 96000 << 2 << int(SF_FORMAT_PCM_24);
    QTest::newRow("Ogg Vorbis") << "Keys.ogg" << int(SF_FORMAT_OGG) << int(SF_FORMAT_VORBIS) << 48000 << 2 << int(SF_FORMAT_PCM_16);
}

void TestLibraryOperations::otherAudioBecomesWav()
{
    QFETCH(QString, name);
    QFETCH(int, container);
    QFETCH(int, subtype);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, written);
    DriveMaker::Wav source;
    source.container = container;
    source.format = subtype;
    source.rate = rate;
    source.channels = channels;
    source.seconds = 1.5;
    const QString path = m_outside->filePath(name);
    QVERIFY(DriveMaker::writeWav(path, source));
    QVERIFY(WavConverter::isConvertible(name));
    const QString target = m_drive->path("SONGS/Demo/" + WavConverter::wavName(name));
    QCOMPARE(QFileInfo(target).suffix(), QStringLiteral("wav"));

    QList<qint64> told;
    QVERIFY(WavConverter::convert(ChosenDrive(m_drive->root()), path, target, [&](qint64 done, qint64) -> bool {
                told << done;
                return true;
            }).isDone());
    // libsndfile expects the format field to be zero when a file is opened for reading, hence the
    // cleared structures.
    SF_INFO in = {};
    SNDFILE *original = sf_open(QFile::encodeName(path).constData(), SFM_READ, &in);
    SF_INFO out = {};
    SNDFILE *wav = sf_open(QFile::encodeName(target).constData(), SFM_READ, &out);
    QVERIFY(original && wav);
    QCOMPARE(out.format, SF_FORMAT_WAV | written);
    QCOMPARE(out.samplerate, rate);
    QCOMPARE(out.channels, channels);
    // Equal frame counts, with the equal channel counts above, make the two buffers below the same
    // size, so the loop may index b by the length of a.
    QCOMPARE(out.frames, in.frames);
    // The sound itself came across: same samples, within the bit depth.
    std::vector<float> a(size_t(in.frames * channels)), b(size_t(out.frames * channels));
    // Lengths are in frames, while the buffers hold frames times channels. As floats, PCM samples
    // are scaled to the range -1 to 1, so files of different depths can be compared directly.
    QCOMPARE(sf_readf_float(original, a.data(), in.frames), in.frames);
    QCOMPARE(sf_readf_float(wav, b.data(), out.frames), out.frames);
    float worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    // One 16-bit step is 1/32768, about 0.00003, and the limit is about 0.00006. Rounding to 16
    // bits therefore passes, while shifted or swapped samples in the source sound would exceed it.
    QVERIFY2(worst < 1.0f / 16000, qPrintable(QString::number(double(worst))));
    sf_close(original);
    sf_close(wav);
    // More than one report shows that progress is told along the way and not just once.
    QVERIFY(told.size() > 1);
    QCOMPARE(QDir(m_drive->path("SONGS/Demo")).entryList(QDir::Hidden | QDir::Files).filter(".vorbly-"), QStringList());
}

void TestLibraryOperations::undecodableFileLeavesNothing()
{
    // The suffix and the first four bytes are those of a FLAC file, so the name and the marker
    // alone do not give it away. The failure has to come from reading what follows.
    DriveMaker::writeFile(m_outside->filePath("Broken.flac"), QByteArray("fLaC") + QByteArray(5000, '\x7f'));
    const QStringList before = snapshot(m_drive->root());
    const OperationResult result = WavConverter::convert(ChosenDrive(m_drive->root()), m_outside->filePath("Broken.flac"),
                                                         m_drive->path("SONGS/Demo/Broken.wav"));
    QVERIFY(!result.isDone());
    QCOMPARE(result.explanation(), QStringLiteral("It is not a sound file that can be read."));
    QCOMPARE(snapshot(m_drive->root()), before);
}

void TestLibraryOperations::cancelledCopyLeavesTheDriveAsItWas_data()
{
    QTest::addColumn<QString>("destination");
    // The two cases can go wrong differently: a cancelled new file must not appear at all, and a
    // cancelled replacement must leave the old content in place.
    QTest::newRow("a new file") << "SONGS/Demo/Long.wav";
    QTest::newRow("replacing a file") << "SONGS/Demo/Backing.wav";
}

void TestLibraryOperations::cancelledCopyLeavesTheDriveAsItWas()
{
    QFETCH(QString, destination);
    DriveMaker::Wav wav;
    wav.seconds = 30; // 5 MB: several blocks
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Long.wav"), wav));
    const QStringList before = snapshot(m_drive->root());
    QList<qint64> seen;
    qint64 told = 0;
    const OperationResult result = copyFile(ChosenDrive(m_drive->root()), m_outside->filePath("Long.wav"),
                                            m_drive->path(destination), [&](qint64 done, qint64 total) -> bool {
                                                seen << done;
                                                told = total;
                                                // The size is taken after the append, so the first
                                                // two calls return true and the third false. The
                                                // reports come to 0, 1048576 and 2097152 bytes, one
                                                // block of 1 MiB apart.
                                                return seen.size() < 3; // cancelled with two blocks written
                                            });
    // The total is the size of the source, known from the start, so the caller can work out a
    // proportion.
    QCOMPARE(told, QFileInfo(m_outside->filePath("Long.wav")).size());
    QCOMPARE(result.reason(), OperationResult::Cancelled);
    QCOMPARE(seen, (QList<qint64>{0, 1 << 20, 2 << 20}));
    QCOMPARE(snapshot(m_drive->root()), before);
}

// fusefat puts a rewrite at an earlier offset of a file in the wrong place
// (the WAV header a conversion writes last lands inside the data): the
// read-back of the written file finds it, and nothing is saved.
// fusefat puts a rewrite at an earlier offset in the wrong place: the
// read-back refuses such a file, and says what it knows.
void TestLibraryOperations::aWriteTheDriveMisplacesIsCaught()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.1));
    const QStringList before = snapshot(drive.root());
    // A WAV file as libsndfile writes it, through the safe writer: its
    // header, the sound, then the header again with the sizes.
    DriveFile file(drive.root() + "SONGS/Demo/Rewritten.wav", drive.root());
    QVERIFY(file.open().isDone());
    // Adapts DriveFile to the callbacks of libsndfile. They are static because the library takes
    // plain function pointers, and each gets the DriveFile back through the user pointer passed to
    // sf_open_virtual().
    struct Io {
        static sf_count_t length(void *user) { return static_cast<DriveFile *>(user)->size(); }
        static sf_count_t seek(sf_count_t offset, int whence, void *user)
        {
            auto *out = static_cast<DriveFile *>(user);
            // Turns the three kinds of seek into an absolute offset. With a size of 100, an offset
            // of -4 from the end gives 96; from the start, the offset is used as it is.
            const qint64 to = offset + (whence == SEEK_CUR ? out->position() : whence == SEEK_END ? out->size() : 0);
            return out->seek(to) ? to : -1;
        }
        static sf_count_t read(void *, sf_count_t, void *) { return 0; }
        static sf_count_t write(const void *data, sf_count_t count, void *user)
        {
            // DriveFile reports success or failure and not a byte count, so a failed write is told
            // to libsndfile as 0 bytes written.
            return static_cast<DriveFile *>(user)->write(static_cast<const char *>(data), count).isDone() ? count : 0;
        }
        static sf_count_t tell(void *user) { return static_cast<DriveFile *>(user)->position(); }
    };
    // The order is fixed by the structure: length, seek, read, write, tell.
    SF_VIRTUAL_IO io = {Io::length, Io::seek, Io::read, Io::write, Io::tell};
    SF_INFO info = {};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *encoder = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    QVERIFY(encoder);
    std::vector<short> frames(2 * 44100);
    // The values keep changing and wrap within 16 bits: i = 886 gives 32782, stored as -32754.
    // Silence or a constant would make misplaced bytes harder to tell from the sound.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = short(i * 37);
    QCOMPARE(sf_writef_short(encoder, frames.data(), 44100), sf_count_t(44100));
    // Closing makes libsndfile go back and write the final header, so it has to come before
    // commit(). It also ends the encoder's use of file and io.
    sf_close(encoder);
    const OperationResult result = file.commit();
    QVERIFY2(result.explanation().startsWith("What was read back differs from what was written. The drive or its "
                                             "driver may be at fault"),
             qPrintable(result.explanation()));
    QCOMPARE(snapshot(drive.root()), before);
    // The drive report of this run names it.
    const DriveReport report = DriveReport::run(drive.root());
    // The refused write is remembered beyond the DriveFile that met it, and it has to be the last
    // of the report's findings for the next check to hold.
    QCOMPARE(report.count(DriveReport::RefusedWrite), 1);
    QCOMPARE(report.findings.last().path, drive.root() + "SONGS/Demo/Rewritten.wav");
}

// The WAV files the editor makes itself (conversions, clicks) reach the
// drive in one forward pass: on that same driver they are whole, byte for
// byte what they are on the computer's disk.
void TestLibraryOperations::wavFilesAreRightOnADriverThatDropsRewrites()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QVERIFY(DriveMaker::writeDemoDrive(drive.root(), 0.1));
    DriveMaker::Wav flac;
    flac.container = SF_FORMAT_FLAC;
    flac.seconds = 1;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Stem.flac"), flac));
    const ChosenDrive onFat(drive.root());
    // An ordinary folder is used as the drive to get a reference file. The slash is added because
    // a root is expected to end in one.
    const ChosenDrive onDisk(m_outside->path() + '/');
    QVERIFY2(WavConverter::convert(onFat, m_outside->filePath("Stem.flac"), drive.root() + "SONGS/Demo/Stem.wav").isDone(),
             "conversion refused");
    QVERIFY(WavConverter::convert(onDisk, m_outside->filePath("Stem.flac"), m_outside->filePath("Stem.wav")).isDone());
    // Both files come from the same source and code, so any difference is the drive's doing. Going
    // back to fill in the header would show up here as differing bytes, if the read-back had not
    // refused it already.
    QCOMPARE(TestSupport::readBytes(drive.root() + "SONGS/Demo/Stem.wav"),
             TestSupport::readBytes(m_outside->filePath("Stem.wav")));
    // One second of mono sound, silent but for four single-sample peaks at 0, 11025, 22050 and
    // 33075. It covers writeMono(), which takes samples from memory and not from a source file.
    std::vector<float> click(44100, 0.0f);
    for (size_t i = 0; i < click.size(); i += 11025)
        click[i] = 0.9f;
    QVERIFY2(WavConverter::writeMono(onFat, drive.root() + "SONGS/Demo/Click2.wav", 44100, click).isDone(), "click refused");
    QVERIFY(WavConverter::writeMono(onDisk, m_outside->filePath("Click2.wav"), 44100, click).isDone());
    QCOMPARE(TestSupport::readBytes(drive.root() + "SONGS/Demo/Click2.wav"),
             TestSupport::readBytes(m_outside->filePath("Click2.wav")));
}

VORBLY_FAT_TEST_MAIN(TestLibraryOperations, QCoreApplication)
#include "tst_libraryoperations.moc"
