#include "document/drivedocument.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Entries at the editor's own names on the drive (its change lock, its
// plans, its trash and the trash's parts) that the editor did not make: a
// pipe, a link leading off the drive, a folder of the user's, a device, a
// 10 MB file. The drive is chosen, and a rename with links, a renumbering
// and a delete are made and undone on it: nothing outside the drive
// changes, nothing of the user's is lost, nothing waits, and what was set
// aside is said.
class TestForgedEntries : public QObject
{
    Q_OBJECT
private slots:
    void forgedEntriesChangeNothingAndBlockNothing_data();
    void forgedEntriesChangeNothingAndBlockNothing();
};

namespace {

// What the user keeps on the drive: everything but the editor's own
// entries and what was set aside.
QStringList usersOwn(const QString &root)
{
    QStringList entries = TestSupport::snapshot(root + "SONGS") + TestSupport::snapshot(root + "PLAYLIST");
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const QString &entry) { return entry.contains(".vorbly-"); }),
                  entries.end());
    return entries;
}

} // namespace

void TestForgedEntries::forgedEntriesChangeNothingAndBlockNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Whether the user is told: of anything not what the editor keeps under
    // that name (moved aside), and of a plan that cannot be read; not of
    // what is in the trash, which nothing of the user's is.
    QTest::addColumn<bool>("told");
    const QStringList names{".vorbly-editor.lock", ".vorbly-rename", "PLAYLIST/Set/.vorbly-order", ".vorbly-trash",
                            ".vorbly-trash/1-1-0", ".vorbly-trash/1-1-0.lock"};
    for (const QString &name : names) {
        for (const QString kind : {"pipe", "link to a folder off the drive", "link to a file off the drive",
                                   "folder of the user's", "device", "10 MB file"}) {
            const bool told = name.startsWith(".vorbly-trash/")    ? false
                              : name == ".vorbly-trash"           ? kind != "folder of the user's"
                              : name == ".vorbly-editor.lock"      ? kind != "10 MB file"
                                                                   : true;
            QTest::addRow("%s: %s", qPrintable(name), qPrintable(kind)) << name << kind << told;
        }
    }
}

void TestForgedEntries::forgedEntriesChangeNothingAndBlockNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, told);
    QTemporaryDir base;
    const QString root = base.filePath("drive") + '/';
    const QString outside = base.filePath("outside");
    QVERIFY(DriveMaker::writeFile(outside + "/keep.txt", "not the editor's"));
    QVERIFY(DriveMaker::writeFile(outside + "/folder/keep.txt", "not the editor's either"));
    QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.wav", "wav"));
    QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.mid", "midi"));
    QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Click.wav", "click"));
    const QString set = root + "PLAYLIST/Set";
    for (int i = 0; i < 4; ++i)
        QVERIFY(DriveMaker::writeFile(set + '/' + PlaylistOrder::nameFor(2 * i),
                                      i % 2 ? "/SONGS/Demo/Click.wav\n/SONGS/Demo/Backing.wav\n"
                                            : ">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));

    const QByteArray forged = QFile::encodeName(root + name);
    QVERIFY(QDir().mkpath(QFileInfo(root + name).path()));
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(forged.constData(), 0644), 0);
    } else if (kind == "link to a folder off the drive") {
        QCOMPARE(::symlink(QFile::encodeName(outside).constData(), forged.constData()), 0);
    } else if (kind == "link to a file off the drive") {
        QCOMPARE(::symlink(QFile::encodeName(outside + "/keep.txt").constData(), forged.constData()), 0);
    } else if (kind == "folder of the user's") {
        QVERIFY(DriveMaker::writeFile(root + name + "/mine.txt", "the user's"));
    } else if (kind == "device") {
        if (::mknod(forged.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("no device can be made here (not root)");
    } else {
        QFile big(root + name);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(QByteArray(10 * 1024 * 1024, 'x')) > 0);
    }
    const QStringList outsideBefore = TestSupport::snapshot(outside);
    const QStringList before = usersOwn(root);

    DriveSession session;
    DriveDocument document(&session);
    QSignalSpy recovered(&session, &DriveSession::recovered);
    QStringList failures;
    connect(&document, &DriveDocument::failed, this, [&failures](const QString &what, const OperationResult &result) {
        failures << what + ' ' + result.explanation();
    });
    // Each step is done in well under the seconds a change waits for
    // another editor's: nothing is taken for a lock that is held.
    QElapsedTimer clock;
    const auto settled = [&] {
        clock.start();
        while ((!session.isIdle() || document.isBusy()) && clock.elapsed() < 4000)
            QTest::qWait(5);
        return session.isIdle() && !document.isBusy();
    };
    session.choose(root);
    QVERIFY(settled());
    document.renameLinked(root + "SONGS/Demo/Backing.wav", "Intro.wav",
                          LinkRename::linkingSongs(root, root + "SONGS/Demo/Backing.wav"));
    QVERIFY(settled());
    QVERIFY(QFileInfo::exists(root + "SONGS/Demo/Intro.mid"));
    document.closeGaps(set, QString());
    QVERIFY(settled());
    QCOMPARE(PlaylistOrder::songs(set).last(), QStringLiteral("03.qel"));
    document.deleteEntry(set + "/00.qel", "The song was not deleted.");
    QVERIFY(settled());
    QVERIFY(!QFileInfo::exists(set + "/00.qel"));
    for (int undo = 0; undo < 3; ++undo) {
        document.undo();
        QVERIFY(settled());
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    QVERIFY(!document.undoStack()->canUndo());
    QCOMPARE(usersOwn(root), before);
    QCOMPARE(TestSupport::snapshot(outside), outsideBefore);

    // What was not the editor's own is said, and kept, never removed.
    const QString said = recovered.isEmpty() ? QString() : recovered.first().first().toStringList().join('\n');
    QVERIFY2(said.isEmpty() != told, qPrintable(said));
    if (kind == "folder of the user's" && !name.startsWith(".vorbly-trash/")) {
        QStringList kept;
        QDirIterator it(root, {"mine.txt"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            kept << it.next();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(TestSupport::readBytes(kept.first()), QByteArray("the user's"));
    }
}

QTEST_GUILESS_MAIN(TestForgedEntries)
#include "tst_forgedentries.moc"
