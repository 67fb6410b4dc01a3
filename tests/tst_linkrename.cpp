/*
 * Checks that renaming a WAV file or its folder keeps the songs that link it in step, and that a
 * refused, failed or forged rename leaves the drive as it was. Every data row starts on a fresh
 * drive from init(), so rows cannot affect one another. Most tests hand rename() a list of songs
 * and then read files back or compare a snapshot of the drive taken beforehand. The recovery test
 * instead plants a plan file and calls recover(), as if a rename had been interrupted.
 */
#include "library/linkrename.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// Renaming a WAV file or an audio folder with the songs that link it.
class TestLinkRename : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void renameUpdatesEveryLinkingSong_data();
    void renameUpdatesEveryLinkingSong();
    void refusedNamesChangeNothing_data();
    void refusedNamesChangeNothing();
    void failurePartWayRestoresEverything();
    void midiFileFoundByName_data();
    void midiFileFoundByName();
    void forgedPlansChangeNothing_data();
    void forgedPlansChangeNothing();

private:
    std::unique_ptr<TestDrive> m_drive;
};

// Qt Test calls this before each data row, and assigning the pointer destroys the drive of the row
// before. If a check fails here, the test function itself is not run. The WAV files named below
// are not written here, so TestDrive has to supply them.
void TestLinkRename::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    // Backing.wav linked as T1, as T2 in other letter case with doubled
    // slashes, and not at all; one song without a last line feed.
    m_drive->write("PLAYLIST/default/00.qel", ">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n");
    m_drive->write("PLAYLIST/default/01.qel", "/SONGS/Demo/Click.wav\n//songs/demo/BACKING.wav");
    m_drive->write("PLAYLIST/default/02.qel", "/SONGS/Demo/Click.wav\n/SONGS/Demo/Click.wav\n");
    // Shares the folder with Backing.wav but is a different file, so only the folder rename may
    // touch this song.
    m_drive->write("PLAYLIST/other/00.qel", "/SONGS/Demo/Backing.wav.old\n");
    m_drive->write("SONGS/Demo/Backing.mid", "midi");
}

void TestLinkRename::renameUpdatesEveryLinkingSong_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("newName");
    // List these in sorted order: the test sorts the songs it finds, but not this column.
    QTest::addColumn<QStringList>("linking");
    QTest::addColumn<QByteArray>("song0");
    QTest::addColumn<QByteArray>("song1");
    QTest::addColumn<QByteArray>("song2");
    // A matching link is replaced as a whole, so //songs/demo/BACKING.wav becomes
    // /SONGS/Demo/Intro.wav. The leading > in the first song and the missing last line feed in the
    // second must survive.
    QTest::newRow("file") << "SONGS/Demo/Backing.wav" << "Intro.wav"
                          << QStringList{"PLAYLIST/default/00.qel", "PLAYLIST/default/01.qel"}
                          << QByteArray(">/SONGS/Demo/Intro.wav\n/SONGS/Demo/Click.wav\n")
                          << QByteArray("/SONGS/Demo/Click.wav\n/SONGS/Demo/Intro.wav")
                          << QByteArray("/SONGS/Demo/Click.wav\n/SONGS/Demo/Click.wav\n");
    // Only the folder part of a link changes here. What follows it keeps its letter case, so
    // //songs/demo/BACKING.wav becomes /SONGS/Show/BACKING.wav. Songs that link just Click.wav now
    // count as linking too.
    QTest::newRow("folder") << "SONGS/Demo" << "Show"
                            << QStringList{"PLAYLIST/default/00.qel", "PLAYLIST/default/01.qel",
                                           "PLAYLIST/default/02.qel", "PLAYLIST/other/00.qel"}
                            << QByteArray(">/SONGS/Show/Backing.wav\n/SONGS/Show/Click.wav\n")
                            << QByteArray("/SONGS/Show/Click.wav\n/SONGS/Show/BACKING.wav")
                            << QByteArray("/SONGS/Show/Click.wav\n/SONGS/Show/Click.wav\n");
}

void TestLinkRename::renameUpdatesEveryLinkingSong()
{
    QFETCH(QString, entry);
    QFETCH(QString, newName);
    QFETCH(QStringList, linking);
    QFETCH(QByteArray, song0);
    QFETCH(QByteArray, song1);
    QFETCH(QByteArray, song2);
    const QString path = m_drive->path(entry);
    const QString renamed = QFileInfo(path).dir().filePath(newName);
    // Read before the rename, because afterwards nothing is left under the old path to compare
    // with.
    const QByteArray wav = m_drive->read("SONGS/Demo/Backing.wav");
    const QByteArray other = m_drive->read("PLAYLIST/other/00.qel");

    QStringList songs = LinkRename::linkingSongs(m_drive->root(), path);
    // Sorting keeps the comparison independent of the order in which linkingSongs() returns the
    // songs.
    songs.sort();
    QStringList expected;
    for (const QString &song : linking)
        expected << m_drive->path(song);
    QCOMPARE(songs, expected);

    QVERIFY(LinkRename::rename(ChosenDrive(m_drive->root()), path, newName, songs).isDone());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QFileInfo::exists(renamed));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), song0);
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), song1);
    QCOMPARE(m_drive->read("PLAYLIST/default/02.qel"), song2);
    // Tells the file row from the folder row by what now stands under the new name.
    if (QFileInfo(renamed).isFile()) {
        QCOMPARE(TestSupport::readBytes(renamed), wav);
        // Its MIDI file goes with it.
        QCOMPARE(TestSupport::readBytes(m_drive->path("SONGS/Demo/Intro.mid")), QByteArray("midi"));
        QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/Backing.mid")));
        QCOMPARE(m_drive->read("PLAYLIST/other/00.qel"), other); // a name that only begins alike
    } else {
        QCOMPARE(m_drive->read("PLAYLIST/other/00.qel"), QByteArray("/SONGS/Show/Backing.wav.old\n"));
    }
}

void TestLinkRename::refusedNamesChangeNothing_data()
{
    QTest::addColumn<QString>("newName");
    // Windows reserves con as a device name even when an ending follows it.
    QTest::newRow("reserved") << "con.wav";
    QTest::newRow("forbidden character") << "a|b.wav";
    QTest::newRow("no longer a WAV file") << "Backing.mp3";
    QTest::newRow("no ending") << "Backing";
    QTest::newRow("empty") << "";
    // Joined to the folder of the WAV file, this would lead to SONGS/Backing.wav, which is a move
    // and not a rename.
    QTest::newRow("a folder part") << "../Backing.wav";
    QTest::newRow("taken") << "Click.wav";
}

void TestLinkRename::refusedNamesChangeNothing()
{
    QFETCH(QString, newName);
    // The snapshot covers the whole drive, so a stray temporary file or a half-changed song would
    // show up as well as a renamed WAV file.
    const QStringList before = TestSupport::snapshot(m_drive->root());
    const QString path = m_drive->path("SONGS/Demo/Backing.wav");
    const OperationResult result = LinkRename::rename(ChosenDrive(m_drive->root()), path, newName,
                                                      LinkRename::linkingSongs(m_drive->root(), path));
    QVERIFY(!result.isDone());
    QCOMPARE(TestSupport::snapshot(m_drive->root()), before);
}

// The second song lies in a folder that leads off the drive, so it cannot
// be written: the first song, already changed, and the file's name come back.
void TestLinkRename::failurePartWayRestoresEverything()
{
    QTemporaryDir outside;
    QVERIFY(QFile::link(outside.path(), m_drive->path("PLAYLIST/elsewhere")));
    const QByteArray offDrive("/SONGS/Demo/Backing.wav\n");
    QFile song(outside.filePath("00.qel"));
    QVERIFY(song.open(QIODevice::WriteOnly) && song.write(offDrive) == offDrive.size());
    song.close();
    // Taken once the link is in place, so that any difference later comes from rename() alone.
    const QStringList before = TestSupport::snapshot(m_drive->root());

    const QString path = m_drive->path("SONGS/Demo/Backing.wav");
    // The songs are listed by hand to fix their order: the one that can be written comes first, so
    // there is a change to undo when the second one fails.
    const OperationResult result =
        LinkRename::rename(ChosenDrive(m_drive->root()), path, "Intro.wav",
                           {m_drive->path("PLAYLIST/default/00.qel"), m_drive->path("PLAYLIST/elsewhere/00.qel")});
    QCOMPARE(result.reason(), OperationResult::NotOnDrive);
    QCOMPARE(TestSupport::snapshot(m_drive->root()), before);
    // Checked separately, since this song really lives outside the drive and must not have been
    // written through the link.
    QCOMPARE(TestSupport::readBytes(outside.filePath("00.qel")), offDrive);
}

void TestLinkRename::midiFileFoundByName_data()
{
    QTest::addColumn<QString>("wav");
    QTest::addColumn<QString>("midi");
    // An empty value means that no MIDI file belongs to the WAV file, so none may be renamed.
    QTest::addColumn<QString>("renamedMidi");
    // Used as a wildcard pattern, [live] would match one of four letters and miss this very file.
    QTest::newRow("brackets") << "Song [live].wav" << "Song [live].mid" << "Encore.mid";
    QTest::newRow("wildcards") << "Take*?.wav" << "Take*?.mid" << "Encore.mid";
    // The MIDI file keeps the letter case of its own ending: intro.MID becomes Encore.MID although
    // the WAV file becomes Encore.wav.
    QTest::newRow("letter case") << "Intro.WAV" << "intro.MID" << "Encore.MID";
    QTest::newRow("only alike") << "Song.wav" << "Song [live].mid" << "";
}

// The MIDI file is found by its name, whatever characters it holds, and
// in any letter case, as FAT pairs them; a name merely alike is left.
void TestLinkRename::midiFileFoundByName()
{
    QFETCH(QString, wav);
    QFETCH(QString, midi);
    QFETCH(QString, renamedMidi);
    m_drive->write("SONGS/Live/" + wav, "wav");
    m_drive->write("SONGS/Live/" + midi, "midi");
    const QString path = m_drive->path("SONGS/Live/" + wav);
    // The result must carry the name as stored on the drive, so Intro.WAV yields intro.MID and not
    // a name built from the WAV file's.
    QCOMPARE(LinkRename::companionMidi(QFileInfo(path)),
             renamedMidi.isEmpty() ? QString() : m_drive->path("SONGS/Live/" + midi));
    QVERIFY(LinkRename::rename(ChosenDrive(m_drive->root()), path, "Encore.wav", {}).isDone());
    if (renamedMidi.isEmpty()) {
        QCOMPARE(m_drive->read("SONGS/Live/" + midi), QByteArray("midi"));
    } else {
        QCOMPARE(m_drive->read("SONGS/Live/" + renamedMidi), QByteArray("midi"));
        QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Live/" + midi)));
    }
}

void TestLinkRename::forgedPlansChangeNothing_data()
{
    QTest::addColumn<QByteArray>("plan");
    // Plan lines are split by tabs: a kind, the old path and the new path, while a song line holds
    // one path. This entry line matches the rename done by hand in the test, so in the rows that
    // start with it the second line is what must get the plan rejected.
    const QByteArray renamed = "entry\tSONGS/Demo/Backing.wav\tSONGS/Demo/Intro.wav\n";
    QTest::newRow("a MIDI line naming a song") << renamed + "midi\tPLAYLIST/default/00.qel\tSONGS/Demo/00.mid\n";
    QTest::newRow("a MIDI line naming another file")
        << renamed + "midi\tSONGS/Demo/Click.wav\tSONGS/Demo/Intro.mid\n";
    // The explicit QByteArray is needed because Qt Test stores a bare string literal as QString,
    // which does not fit the column type.
    QTest::newRow("an entry leading out") << QByteArray("entry\tSONGS/../PLAYLIST/default\tSONGS/Demo/Intro.wav\n");
    QTest::newRow("an entry from the root") << QByteArray("entry\t/etc/hostname\tSONGS/Demo/Intro.wav\n");
    QTest::newRow("a song outside PLAYLIST") << renamed + "song\tSONGS/Demo/Click.wav\n";
}

// A plan on the drive that names anything its rename could not have
// written is set aside unread: nothing else on the drive changes, and a
// folder of the user's under the set-aside name is kept.
void TestLinkRename::forgedPlansChangeNothing()
{
    QFETCH(QByteArray, plan);
    // As if Backing.wav had been renamed and the songs not yet relinked.
    QVERIFY(QDir().rename(m_drive->path("SONGS/Demo/Backing.wav"), m_drive->path("SONGS/Demo/Intro.wav")));
    m_drive->write(LinkRename::PlanName, plan);
    // Writing this file makes a folder under the set-aside name, so the plan has to move to the
    // next free name, the one ending in -2.
    m_drive->write(QString(LinkRename::SetAsideName) + "/mine.txt", "the user's");
    // Leaves the plan files out of the comparison, since setting a plan aside moves it. What
    // becomes of them is checked one by one at the end.
    const auto withoutPlans = [this] {
        QStringList entries = TestSupport::snapshot(m_drive->root());
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QString &entry) { return entry.startsWith(".vorbly-rename"); }),
                      entries.end());
        return entries;
    };
    // Intro.wav already has its new name here, so recover() may neither undo that rename nor
    // relink the songs.
    const QStringList before = withoutPlans();
    QString told;
    // A rejected plan still counts as done; the user learns of it only through the message.
    QVERIFY(LinkRename::recover(ChosenDrive(m_drive->root()), &told).isDone());
    QVERIFY2(told.contains("cannot be read"), qPrintable(told));
    QCOMPARE(withoutPlans(), before);
    QCOMPARE(m_drive->read(QString(LinkRename::SetAsideName) + "/mine.txt"), QByteArray("the user's"));
    QCOMPARE(m_drive->read(QString(LinkRename::SetAsideName) + "-2"), plan);
    QVERIFY(!QFileInfo::exists(m_drive->path(LinkRename::PlanName)));
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestLinkRename)
#include "tst_linkrename.moc"
