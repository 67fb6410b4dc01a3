#include "document/drivedocument.h"
#include "library/playlistorder.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// The drive document on the core alone, on a real drive in a folder: each
// kind of change is queued and done, then undone and made again through
// the undo stack, byte for byte; and an undo over what another program
// changed meanwhile is refused and changes nothing.
class TestDriveDocument : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachKindOfChangeIsUndoneAndRedone_data();
    void eachKindOfChangeIsUndoneAndRedone();
    void nothingWaitsAndQueuedChangesSeeWhatTheOnesBeforeLeft();

private:
    // Waits until the document's changes and what they queued are done.
    bool settle();
    QStringList drive() const;

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<DriveSession> m_session;
    std::unique_ptr<DriveDocument> m_document;
    QStringList m_failures;
};

void TestDriveDocument::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    // Songs 00, 01, 02 in "default", with a gap after them; one in "other".
    m_drive->write("PLAYLIST/default/05.qel", "/SONGS/Other/Tone.wav\n");
    m_drive->write("PLAYLIST/other/00.qel", "x");
    DriveMaker::writeWav(m_drive->path("SONGS/Set/Opener.wav"), DriveMaker::Wav());
    DriveMaker::writeWav(m_drive->path("SONGS/Set/Opener click.wav"), DriveMaker::Wav());
    m_session = std::make_unique<DriveSession>();
    m_document = std::make_unique<DriveDocument>(m_session.get());
    m_failures.clear();
    connect(m_document.get(), &DriveDocument::failed, this,
            [this](const QString &what, const OperationResult &result) { m_failures << what + ' ' + result.explanation(); });
    m_session->choose(m_drive->root());
    QVERIFY(settle());
}

void TestDriveDocument::cleanup()
{
    m_document.reset();
    m_session.reset();
    m_drive.reset();
}

bool TestDriveDocument::settle()
{
    return QTest::qWaitFor([this] { return !m_document->isBusy() && m_session->isIdle(); }, 20000);
}

QStringList TestDriveDocument::drive() const
{
    return TestSupport::snapshot(m_drive->path("SONGS")) + TestSupport::snapshot(m_drive->path("PLAYLIST"));
}

void TestDriveDocument::eachKindOfChangeIsUndoneAndRedone_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("selected"); // below the root; empty: none
    QTest::addColumn<QString>("meanwhile"); // what another program then overwrites
    QTest::newRow("rename a playlist") << "rename" << "Rename Playlist default" << "PLAYLIST/Friday"
                                       << "PLAYLIST/Friday";
    QTest::newRow("duplicate a playlist") << "duplicate" << "Duplicate Playlist default" << "PLAYLIST/default copy"
                                          << "PLAYLIST/default copy/01.qel";
    QTest::newRow("move a song up") << "move up" << "Move Up" << "PLAYLIST/default/01.qel"
                                    << "PLAYLIST/default/02.qel";
    QTest::newRow("close the gaps") << "close gaps" << "Close Gaps" << "PLAYLIST/default/03.qel"
                                    << "PLAYLIST/default/03.qel";
    QTest::newRow("move songs to another playlist")
        << "place" << "Move Songs" << "PLAYLIST/other/01.qel" << "PLAYLIST/default/01.qel";
    QTest::newRow("add songs from WAV files") << "add songs" << "Add Song" << "PLAYLIST/other/01.qel"
                                              << "PLAYLIST/other/01.qel";
    QTest::newRow("delete a song") << "delete" << "Delete 01.qel" << "" << "PLAYLIST/default/01.qel";
    QTest::newRow("rename a linked WAV file") << "rename linked" << "Rename Tone.wav" << "SONGS/Other/Low.wav"
                                              << "PLAYLIST/default/05.qel";
}

void TestDriveDocument::eachKindOfChangeIsUndoneAndRedone()
{
    QFETCH(QString, change);
    QFETCH(QString, undoText);
    QFETCH(QString, selected);
    QFETCH(QString, meanwhile);
    const QString playlist = m_drive->path("PLAYLIST/default");
    QSignalSpy selections(m_document.get(), &DriveDocument::selectWanted);
    const QStringList before = drive();

    if (change == "rename")
        m_document->renamePlaylist(playlist, "Friday");
    else if (change == "duplicate")
        m_document->duplicatePlaylist(playlist);
    else if (change == "move up")
        m_document->moveSong(m_drive->path("PLAYLIST/default/02.qel"), -1);
    else if (change == "close gaps")
        m_document->closeGaps(playlist, m_drive->path("PLAYLIST/default/05.qel"));
    else if (change == "place")
        m_document->placeSongs({m_drive->path("PLAYLIST/default/01.qel")}, m_drive->path("PLAYLIST/other"), QString(),
                               false, false);
    else if (change == "add songs")
        m_document->addSongs(m_drive->path("PLAYLIST/other"), {m_drive->path("SONGS/Set/Opener.wav")});
    else if (change == "rename linked")
        m_document->renameLinked(m_drive->path("SONGS/Other/Tone.wav"), "Low.wav", {m_drive->path("PLAYLIST/default/05.qel")});
    else if (change == "delete")
        m_document->deleteEntry(m_drive->path("PLAYLIST/default/01.qel"), "The song was not deleted.");
    QVERIFY(settle());
    QCOMPARE(m_failures, QStringList());
    const QStringList after = drive();
    QVERIFY(after != before);
    QCOMPARE(m_document->undoStack()->undoText(), undoText);
    if (!selected.isEmpty())
        QCOMPARE(selections.last().first().toString(), m_drive->path(selected));
    if (change == "add songs")
        QCOMPARE(m_drive->read("PLAYLIST/other/01.qel"), QByteArray("/SONGS/Set/Opener.wav\n/SONGS/Set/Opener click.wav\n"));
    if (change == "rename linked")
        QCOMPARE(m_drive->read("PLAYLIST/default/05.qel"), QByteArray("/SONGS/Other/Low.wav\n"));
    if (change == "place") {
        QCOMPARE(PlaylistOrder::songs(playlist), (QStringList{"00.qel", "01.qel", "02.qel"})); // the gap it left closed
        QCOMPARE(m_drive->read("PLAYLIST/other/01.qel"), QByteArray()); // 01.qel was empty
    }

    m_document->undo();
    QVERIFY(settle());
    QCOMPARE(drive(), before);
    m_document->redo();
    QVERIFY(settle());
    QCOMPARE(drive(), after);
    QCOMPARE(m_failures, QStringList());

    // Another program changes what the change left: Undo refuses, says so,
    // and stays where it was on the stack to be tried again.
    const QString tampered = m_drive->path(meanwhile);
    if (QFileInfo(tampered).isDir())
        QVERIFY(QDir(tampered).removeRecursively());
    m_drive->write(meanwhile, "another program's");
    const QStringList changed = drive();
    m_document->undo();
    QVERIFY(settle());
    QCOMPARE(drive(), changed);
    QCOMPARE(m_failures.size(), 1);
    QVERIFY2(m_failures.first().startsWith("\"" + undoText + "\" was not undone."), qPrintable(m_failures.first()));
    QTRY_VERIFY(m_document->undoStack()->canUndo());
    QCOMPARE(m_document->undoStack()->undoText(), undoText);
}

// The document's methods return before anything is written; changes queued
// one after another each act on what the one before left: three moves of
// one song asked at once move it three places.
void TestDriveDocument::nothingWaitsAndQueuedChangesSeeWhatTheOnesBeforeLeft()
{
    const QString playlist = m_drive->path("PLAYLIST/default");
    m_document->closeGaps(playlist, QString());
    QVERIFY(m_document->isBusy());
    const QByteArray last = m_drive->read("PLAYLIST/default/05.qel");
    QCOMPARE(last, QByteArray("/SONGS/Other/Tone.wav\n")); // not written yet: queued
    const QString moved = playlist + "/03.qel"; // where Close Gaps puts it
    m_document->moveSong(moved, -1);
    m_document->moveSong(moved, -1); // pressed again before the first is done
    m_document->moveSong(moved, -1);
    QVERIFY(settle());
    QCOMPARE(m_failures, QStringList());
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), last);
    QCOMPARE(PlaylistOrder::songs(playlist), (QStringList{"00.qel", "01.qel", "02.qel", "03.qel"}));
    QCOMPARE(m_document->undoStack()->count(), 4);
}

QTEST_GUILESS_MAIN(TestDriveDocument)
#include "tst_drivedocument.moc"
