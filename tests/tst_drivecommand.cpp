#include "document/drivecommand.h"
#include "library/libraryoperations.h"
#include "songs/songfile.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QUndoStack>
#include <QtTest>

// An undoable change on real files: Undo and Redo touch nothing that was
// changed meanwhile by something else, nor another drive, and a refused
// step stays on the stack to be tried again.
class TestDriveCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void undoLeavesWhatItDidNotWrite_data();
    void undoLeavesWhatItDidNotWrite();
    void redoLeavesWhatItDidNotWrite();

private:
    // The Play Next change of a song, made and pushed as the song editor
    // does; its steps run at once on m_chosen.
    void pushPlayNext();

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<QUndoStack> m_stack;
    ChosenDrive m_chosen;
    QStringList m_told;
    QString m_song;
    QByteArray m_before;
    QByteArray m_made;
};

void TestDriveCommand::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_stack = std::make_unique<QUndoStack>();
    m_chosen = ChosenDrive(m_drive->root());
    m_told.clear();
    m_song = m_drive->path("PLAYLIST/default/00.qel");
    m_before = m_drive->read("PLAYLIST/default/00.qel");
    pushPlayNext();
    m_made = m_drive->read("PLAYLIST/default/00.qel");
    QVERIFY(m_made != m_before);
}

void TestDriveCommand::pushPlayNext()
{
    const SongFile::Content before = SongFile::read(m_song);
    const QString path = m_song;
    const auto save = [path, before](bool playNext) {
        return [=](const ChosenDrive &drive) {
            return LibraryOperations::saveSong(drive, path, playNext, before.track1, before.track2);
        };
    };
    QVERIFY(save(!before.playNext)(m_chosen).isDone());
    m_stack->push(new DriveCommand(
        m_stack.get(), "Change 00.qel", {{save(before.playNext), save(!before.playNext)}}, {m_song},
        [this](const DriveCommand::Step &work, const std::function<void(const OperationResult &)> &done) {
            done(work(m_chosen));
        },
        [this](const QString &what, const OperationResult &result) {
            if (!result.isDone())
                m_told << what + ' ' + result.explanation();
        }));
}

void TestDriveCommand::undoLeavesWhatItDidNotWrite_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("told");
    QTest::newRow("nothing") << "" << "";
    QTest::newRow("another program's edit") << "edit" << "It was changed since by something else";
    QTest::newRow("same size, other bytes") << "same size" << "It was changed since by something else";
    QTest::newRow("deleted") << "delete" << "It was changed since by something else";
    QTest::newRow("another drive chosen") << "other drive" << "Another drive is there now";
    QTest::newRow("another stick at the same path") << "same path" << "Another drive is there now";
}

void TestDriveCommand::undoLeavesWhatItDidNotWrite()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, told);
    QByteArray expected = m_before;
    TestDrive other;
    if (meanwhile == "edit")
        m_drive->write("PLAYLIST/default/00.qel", expected = "/SONGS/Elsewhere.wav\n");
    if (meanwhile == "same size") {
        expected = m_made;
        expected[expected.size() - 2] = 'X';
        m_drive->write("PLAYLIST/default/00.qel", expected);
    }
    if (meanwhile == "delete") {
        QVERIFY(QFile::remove(m_song));
        expected = QByteArray();
    }
    if (meanwhile == "other drive") {
        // The same song on another stick, as the chosen drive now.
        other.write("PLAYLIST/default/00.qel", m_made);
        m_song = other.path("PLAYLIST/default/00.qel");
        m_chosen = ChosenDrive(other.root());
        expected = m_made;
    }
    const QString root = QDir::cleanPath(m_drive->root());
    if (meanwhile == "same path") {
        // The stick is pulled and another, with a song of the same name, is
        // mounted where it was: told as another drive, not as a change.
        QVERIFY(QDir().rename(root, root + ".pulled"));
        QVERIFY(QDir().mkpath(root + "/PLAYLIST/default"));
        m_drive->write("PLAYLIST/default/00.qel", expected = "/SONGS/Other stick.wav\n");
    }

    m_stack->undo();
    const auto putBack = qScopeGuard([&] {
        if (meanwhile == "same path") {
            QDir(root).removeRecursively();
            QDir().rename(root + ".pulled", root);
        }
    });
    QTRY_COMPARE(m_stack->canUndo(), !told.isEmpty());
    if (told.isEmpty()) {
        QVERIFY(m_told.isEmpty());
        QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), m_before);
        return;
    }
    QCOMPARE(m_told.size(), 1);
    QVERIFY2(m_told[0].startsWith("\"Change 00.qel\" was not undone. " + told), qPrintable(m_told[0]));
    if (expected.isEmpty())
        QVERIFY(!QFileInfo::exists(m_song));
    else
        QCOMPARE(QFile(m_song).open(QIODevice::ReadOnly) ? TestSupport::readBytes(m_song) : QByteArray(), expected);
}

// Redo, too, makes the change again only over what the undo left.
void TestDriveCommand::redoLeavesWhatItDidNotWrite()
{
    m_stack->undo();
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), m_before);
    m_drive->write("PLAYLIST/default/00.qel", "/SONGS/Elsewhere.wav\n");
    m_stack->redo();
    QTRY_VERIFY(m_stack->canRedo());
    QCOMPARE(m_told.size(), 1);
    QVERIFY2(m_told[0].startsWith("\"Change 00.qel\" was not made again."), qPrintable(m_told[0]));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Elsewhere.wav\n"));
}

QTEST_GUILESS_MAIN(TestDriveCommand)
#include "tst_drivecommand.moc"
