/*
 * Checks how song files are read and written by putting exact bytes on disk, running SongFile over
 * them and comparing both the parsed fields and the resulting bytes. QtTest calls each _data slot
 * first and then runs the slot of the same name once per row. Most tests share the folder m_dir
 * but write their own file before reading it, so they do not depend on each other's order. Saves
 * that must fail run in a folder or drive of their own, where the whole listing can be compared.
 * The closing tests check the Windows-1251 table by which the links become bytes.
 */
#include "songs/songfile.h"
#include "songs/windows1251.h"
#include "tests/fatdrive.h"
#include "tests/fifo.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#endif

namespace {

using TestSupport::readBytes;

// Replaces the file's contents. The file is closed when the function returns, so the bytes are on
// disk before a caller reads them. A check that fails here returns from this helper alone, and the
// calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The marker is 1 byte and each link is 22 with its line feed: 1 + 22 + 22 = 45.
const QByteArray Example45 = ">/SONGS/Rock/intro.wav\n/SONGS/Rock/click.wav\n";

} // namespace

class TestSongFile : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each data row, so no test body starts without a usable folder.
    void init() { QVERIFY(m_dir.isValid()); }

    void readAndWriteBack_data();
    void readAndWriteBack();
    void write_data();
    void write();
    void unreadableFile();
    void readEveryLine_data();
    void readEveryLine();
    void resolveAndLinkTo();
    void failedSaveKeepsOldBytes_data();
    void failedSaveKeepsOldBytes();
    void saveLeavesNoTemporaryFile();
    void pipeIsNotOpened();
    void unstorableCharacters_data();
    void unstorableCharacters();
    void fullDriveKeepsOldBytes();
    void everyByteOfTheCodePage_data();
    void everyByteOfTheCodePage();
    void sameAsTheSystemsCodec();

private:
    // Lives as long as the test object, so files stay between tests. Nothing may create
    // missing.qel in it: two tests need that name to be absent.
    QTemporaryDir m_dir;
};

// The column "rewritten" is what a read followed by a write leaves. It differs from "bytes" only
// where reading drops something.
void TestSongFile::readAndWriteBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playNext");
    QTest::addColumn<QString>("track1");
    QTest::addColumn<QString>("track2");
    QTest::addColumn<QByteArray>("rewritten");

    QTest::newRow("empty file") << QByteArray() << false << "" << "" << QByteArray();
    // The marker needs no link and no line feed after it. It sets playNext, leaves both tracks
    // empty, and comes back as the same single byte.
    QTest::newRow("marker alone") << QByteArray(">") << true << "" << "" << QByteArray(">");
    QTest::newRow("one link, no line feed")
        << QByteArray("/SONGS/a.wav") << false << "/SONGS/a.wav" << "" << QByteArray("/SONGS/a.wav");
    // read() keeps the line ending as part of the link, so a file with CR LF is written back
    // unchanged. readEveryLine() differs here: it turns CR LF into LF.
    QTest::newRow("CRLF stays in the links")
        << QByteArray("/SONGS/a.wav\r\n/SONGS/b.wav\r\n") << false << "/SONGS/a.wav\r\n"
        << "/SONGS/b.wav\r\n" << QByteArray("/SONGS/a.wav\r\n/SONGS/b.wav\r\n");
    // Only a ">" at the very start of the file is a marker. Here playNext stays false and the
    // character remains in track 2.
    QTest::newRow("marker on line 2 is part of the link")
        << QByteArray("/a.wav\n>/b.wav\n") << false << "/a.wav\n" << ">/b.wav\n"
        << QByteArray("/a.wav\n>/b.wav\n");
    // One byte per letter on disk: the five letters of "Песня" are five bytes, not the ten that
    // UTF-8 would take.
    QTest::newRow("Cyrillic round trip")
        << QByteArray("/SONGS/\xcf\xe5\xf1\xed\xff/\xea\xeb\xe8\xea.wav\n")
        << false << QString::fromUtf8("/SONGS/Песня/клик.wav\n") << ""
        << QByteArray("/SONGS/\xcf\xe5\xf1\xed\xff/\xea\xeb\xe8\xea.wav\n");
    QTest::newRow("45-byte example") << Example45 << true << "/SONGS/Rock/intro.wav\n"
                                     << "/SONGS/Rock/click.wav\n" << Example45;
    QTest::newRow("third line ignored") << QByteArray("/a\n/b\n/c\n") << false << "/a\n" << "/b\n"
                                        << QByteArray("/a\n/b\n");
    QTest::newRow("empty track 1 line") << QByteArray("\n/b.wav\n") << false << "\n" << "/b.wav\n"
                                        << QByteArray("\n/b.wav\n");
    // No line feed in 200 KiB, so the limit of 64 KiB per track cuts it: track 1 gets the first
    // 65536 characters, track 2 the next 65536, and the rest is dropped. Writing puts a line feed
    // between them, giving 65536 + 1 + 65536 = 131073 bytes.
    const QByteArray huge(200 * 1024, 'x');
    QTest::newRow("long line read only in part")
        << huge << false << QString(64 * 1024, 'x') << QString(64 * 1024, 'x')
        << QByteArray(64 * 1024, 'x') + '\n' + QByteArray(64 * 1024, 'x');
}

void TestSongFile::readAndWriteBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playNext);
    QFETCH(QString, track1);
    QFETCH(QString, track2);
    QFETCH(QByteArray, rewritten);

    const QString path = m_dir.filePath("00.qel");
    writeBytes(path, bytes);
    const SongFile::Content song = SongFile::read(path);
    QVERIFY(song.opened);
    QCOMPARE(song.playNext, playNext);
    QCOMPARE(song.track1, track1);
    QCOMPARE(song.track2, track2);

    // Writes back exactly the values that were read, over the same file, so any loss between the
    // two calls shows in the bytes.
    QVERIFY(SongFile::write(path, song.playNext, song.track1, song.track2).isDone());
    QCOMPARE(readBytes(path), rewritten);
}

void TestSongFile::write_data()
{
    QTest::addColumn<bool>("playNext");
    QTest::addColumn<QString>("track1");
    QTest::addColumn<QString>("track2");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("nothing set") << false << "" << "" << QByteArray();
    QTest::newRow("45-byte example") << true << "/SONGS/Rock/intro.wav\n" << "/SONGS/Rock/click.wav\n"
                                     << Example45;
    QTest::newRow("track 1 only") << false << "/SONGS/a.wav\n" << "" << QByteArray("/SONGS/a.wav\n");
    // A missing line feed is added only when track 2 follows, as the two links would otherwise run
    // together. A lone track 1 without one stays as it is, as the row "one link, no line feed"
    // shows.
    QTest::newRow("unterminated track 1 keeps its own line")
        << false << "/SONGS/a.wav" << "/SONGS/b.wav\n" << QByteArray("/SONGS/a.wav\n/SONGS/b.wav\n");
    QTest::newRow("empty track 1 before a track 2")
        << true << "" << "/SONGS/b.wav\n" << QByteArray(">\n/SONGS/b.wav\n");
    // A character outside the code page becomes a single "?", and the save still counts as done.
    // unstorableCharacters() is the way to learn of it beforehand.
    QTest::newRow("unrepresentable character")
        << false << QString::fromUtf8("/SONGS/\u4e2d.wav\n") << "" << QByteArray("/SONGS/?.wav\n");
}

void TestSongFile::write()
{
    QFETCH(bool, playNext);
    QFETCH(QString, track1);
    QFETCH(QString, track2);
    QFETCH(QByteArray, bytes);

    const QString path = m_dir.filePath("01.qel");
    // These 47 bytes outnumber the longest new contents, 45, so a tail left over from the old file
    // would show in the comparison.
    writeBytes(path, "old contents that are longer than any new ones\n");
    QVERIFY(SongFile::write(path, playNext, track1, track2).isDone());
    QCOMPARE(readBytes(path), bytes);
}

// An empty file gives the same empty fields, but with opened true. That flag alone tells the two
// cases apart.
void TestSongFile::unreadableFile()
{
    const SongFile::Content song = SongFile::read(m_dir.filePath("missing.qel"));
    QVERIFY(!song.opened);
    QVERIFY(!song.playNext);
    QVERIFY(song.track1.isEmpty() && song.track2.isEmpty());
}

void TestSongFile::readEveryLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // A marker alone counts as one empty line, while a file of no bytes has no lines and the
    // visitor is not called.
    QTest::newRow("marker alone") << QByteArray(">") << QStringList{""};
    QTest::newRow("45-byte example") << Example45
                                     << QStringList{"/SONGS/Rock/intro.wav\n", "/SONGS/Rock/click.wav\n"};
    // Unlike read(), which hands over the CR as well.
    QTest::newRow("CR LF reads as LF") << QByteArray("/a.wav\r\n/b.wav\r\n") << QStringList{"/a.wav\n", "/b.wav\n"};
    QTest::newRow("every line, not two") << QByteArray("/a\n/b\n/c") << QStringList{"/a\n", "/b\n", "/c"};
    QTest::newRow("marker on line 2 stays") << QByteArray("/a\n>/b\n") << QStringList{"/a\n", ">/b\n"};
    QTest::newRow("Cyrillic") << QByteArray("/\xcf\xe5\xf1\xed\xff.wav\n")
                              << QStringList{QString::fromUtf8("/Песня.wav\n")};
    // A visitor gets at most 64 KiB at a time, so one call is not always one whole line: 70 KiB
    // arrive as 64 and then 6, neither ending in a line feed.
    QTest::newRow("long line in pieces") << QByteArray(70 * 1024, 'x')
                                         << QStringList{QString(64 * 1024, 'x'), QString(6 * 1024, 'x')};
}

void TestSongFile::readEveryLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = m_dir.filePath("02.qel");
    writeBytes(path, bytes);
    QStringList read;
    QVERIFY(SongFile::readEveryLine(path, [&read](const QString &line) {
        read << line;
        return true;
    }));
    QCOMPARE(read, lines);

    // The reader stops as soon as it is told to.
    int visits = 0;
    // The first call raises visits to 1 and returns false, which ends the reading. Stopping early
    // is still a success, so the result is true. The empty file has no line to visit, hence the
    // qMin with the number of lines.
    QVERIFY(SongFile::readEveryLine(path, [&visits](const QString &) { return ++visits < 1; }));
    QCOMPARE(visits, qMin(1, lines.size()));
    // False is kept for a file that could not be read.
    QVERIFY(!SongFile::readEveryLine(m_dir.filePath("missing.qel"), [](const QString &) { return true; }));
}

void TestSongFile::resolveAndLinkTo()
{
    // The link is put behind the root as it stands and loses only its line feed. The root ends in
    // a slash and the link begins with one, so both appear.
    QCOMPARE(SongFile::resolve("E:/", "/SONGS/Rock/intro.wav\n"), QStringLiteral("E://SONGS/Rock/intro.wav"));
    QCOMPARE(SongFile::resolve("E:/", ""), QStringLiteral("E:/"));
    // The way back: the root is cut off, one leading slash stays and a line feed is added.
    QCOMPARE(SongFile::linkTo("E:/", "E:/SONGS/Rock/intro.wav"), QStringLiteral("/SONGS/Rock/intro.wav\n"));

    const QString root = m_dir.path() + '/';
    QDir(root).mkpath("SONGS/Rock");
    writeBytes(root + "SONGS/Rock/intro.wav", "RIFF");
    QVERIFY(SongFile::resolves(root, "/SONGS/Rock/intro.wav\n"));
    // Only the line feed is dropped, so the CR stays in the name and no such file exists.
    QVERIFY(!SongFile::resolves(root, "/SONGS/Rock/intro.wav\r\n"));
    // The folder is there, but a link has to name a file.
    QVERIFY(!SongFile::resolves(root, "/SONGS/Rock\n"));
    // An empty link resolves to the root itself, which is a folder too.
    QVERIFY(!SongFile::resolves(root, ""));

    // A link that climbs out of the drive names no file on it, even where a
    // file lies at that place on the computer.
    QTemporaryDir parent;
    // The pretended drive is a folder inside parent, so "outside" can lie next to it, where a link
    // with ".." reaches.
    const QString drive = parent.filePath("drive") + '/';
    QVERIFY(QDir().mkpath(drive + "SONGS"));
    QVERIFY(QDir().mkpath(parent.filePath("outside")));
    writeBytes(parent.filePath("outside/escape.wav"), "RIFF");
    writeBytes(drive + "SONGS/in.wav", "RIFF");
    // Both links lead to escape.wav, which does exist, so a mere test for existence would accept
    // them.
    QVERIFY(!SongFile::resolves(drive, "/../outside/escape.wav\n"));
    QVERIFY(!SongFile::resolves(drive, "/SONGS/../../outside/escape.wav\n"));
    // A ".." is no reason to refuse by itself: this path comes back to SONGS and ends on the
    // drive.
    QVERIFY(SongFile::resolves(drive, "/SONGS/../SONGS/in.wav\n"));
    QVERIFY(!SongFile::staysOnDrive(drive, drive + "/../../../../etc/passwd"));
    // With "/" as the root, any absolute path is on the drive, though this root has no name before
    // its slash to compare.
    QVERIFY(SongFile::staysOnDrive("/", "/etc/passwd"));
}

void TestSongFile::failedSaveKeepsOldBytes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("folder at the path") << "folder";
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("empty path") << "empty";
}

void TestSongFile::failedSaveKeepsOldBytes()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath("00.qel");
    const QByteArray old = "/SONGS/old.wav\n";
    if (kind == "read-only") {
        writeBytes(path, old);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    } else if (kind == "folder") {
        // A folder bearing the song file's own name, which the save may neither replace nor
        // remove.
        QVERIFY(QDir(dir.path()).mkdir("00.qel"));
    } else if (kind == "missing") {
        path = dir.filePath("gone/00.qel");
    } else {
        path.clear();
    }
    // Hidden and system entries are listed too, so a temporary file left by the failed save would
    // show up.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    QVERIFY(!SongFile::write(path, true, "/SONGS/new.wav\n", "/SONGS/click.wav\n").isDone());

    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    if (kind == "read-only")
        QCOMPARE(readBytes(path), old);
    if (kind == "folder")
        QVERIFY(QFileInfo(path).isDir());
    // The save must not create the folder it lacks. In the other cases the name was never there.
    QVERIFY(!QFileInfo::exists(dir.filePath("gone")));
}

void TestSongFile::saveLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("00.qel");
    QVERIFY(SongFile::write(path, false, "/a.wav\n", "").isDone());
    // The first save makes a new file and this one replaces it, so both ways are covered before
    // the folder is listed.
    QVERIFY(SongFile::write(path, true, "/b.wav\n", "/c.wav\n").isDone());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"00.qel"});
    QCOMPARE(readBytes(path), QByteArray(">/b.wav\n/c.wav\n"));
}

// Opening a named pipe to read blocks until something opens it for writing, so both readers must
// turn it down before they open it.
void TestSongFile::pipeIsNotOpened()
{
    Fifo pipe(m_dir.filePath("pipe.qel"));
    if (!pipe.isValid())
        QSKIP("named pipes need a POSIX system");
    QVERIFY(!SongFile::read(m_dir.filePath("pipe.qel")).opened);
    QVERIFY(!SongFile::readEveryLine(m_dir.filePath("pipe.qel"), [](const QString &) { return true; }));
    QVERIFY2(!pipe.wasOpened(), "a reader opened the pipe and waited on it");
}

void TestSongFile::unstorableCharacters_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("refused");
    QTest::newRow("Latin") << "/SONGS/Rock/intro.wav\n" << "";
    QTest::newRow("Cyrillic is stored") << QString::fromUtf8("/SONGS/Песня/клик.wav\n") << "";
    QTest::newRow("accented e") << QString::fromUtf8("/SONGS/Café.wav\n") << QString::fromUtf8("é");
    // Each character is named once, in the order it first appears, however often the link has it.
    QTest::newRow("Japanese, each once") << QString::fromUtf8("/SONGS/日本/日本.wav\n") << QString::fromUtf8("日本");
    // The emoji is two UTF-16 code units, which have to be reported together: half a pair is no
    // character.
    QTest::newRow("emoji, a pair of code units") << QString::fromUtf8("/SONGS/\U0001F3B8 riff.wav\n")
                                                 << QString::fromUtf8("\U0001F3B8");
}

void TestSongFile::unstorableCharacters()
{
    QFETCH(QString, link);
    QFETCH(QString, refused);
    QCOMPARE(SongFile::unstorableCharacters(link), refused);
}

// A full FAT32 drive: saving a longer song finds no room, and the song file
// keeps its old bytes (it used to be renamed over with nothing in it).
void TestSongFile::fullDriveKeepsOldBytes()
{
    FatDrive drive(34);
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    const QString path = drive.root() + "00.qel";
    QVERIFY(SongFile::write(path, false, "/SONGS/a.wav\n", "").isDone());
    // Only now, as the first save needs room of its own.
    QVERIFY(drive.fill());
    // Each link has 7 + 3000 + 5 = 3012 characters, so the new file would need 6025 bytes with its
    // marker, against 13 in the old one.
    const QString longLink = "/SONGS/" + QString(3000, 'x') + ".wav\n";
    const OperationResult result = SongFile::write(path, true, longLink, longLink, drive.root());
    QCOMPARE(result.reason(), OperationResult::NoSpace);
    QCOMPARE(readBytes(path), QByteArray("/SONGS/a.wav\n"));
    // No partly written file remains beside the song and the filler. The extra parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    QCOMPARE(QDir(drive.root()).entryList(QDir::Files | QDir::Hidden), (QStringList{"00.qel", "FILLER.BIN"}));
}

void TestSongFile::everyByteOfTheCodePage_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("character");
    QTest::newRow("NUL") << 0x00 << 0x0000u;
    QTest::newRow("line feed") << 0x0A << 0x000Au;
    QTest::newRow("tilde") << 0x7E << 0x007Eu;
    QTest::newRow("Dje") << 0x80 << 0x0402u;
    QTest::newRow("euro") << 0x88 << 0x20ACu;
    // Giving this byte a character of its own is what lets all 256 bytes survive a round trip.
    QTest::newRow("unassigned 0x98 as U+0098") << 0x98 << 0x0098u;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0u;
    QTest::newRow("Yo") << 0xA8 << 0x0401u;
    QTest::newRow("Ukrainian Ghe") << 0xA5 << 0x0490u;
    QTest::newRow("numero") << 0xB9 << 0x2116u;
    QTest::newRow("A") << 0xC0 << 0x0410u;
    QTest::newRow("ya") << 0xFF << 0x044Fu;
}

// Bytes that name a character read as it, and it is written back as them.
// Then all 256: each reads as a character of its own, which is written
// back as that byte.
void TestSongFile::everyByteOfTheCodePage()
{
    QFETCH(int, byte);
    QFETCH(uint, character);
    QCOMPARE(Windows1251::toUnicode(QByteArray(1, char(byte))), QString(QChar(character)));
    QCOMPARE(Windows1251::fromUnicode(QString(QChar(character))), QByteArray(1, char(byte)));

    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString read = Windows1251::toUnicode(all);
    QCOMPARE(read.size(), 256);
    QSet<ushort> distinct;
    for (const QChar c : read)
        distinct.insert(c.unicode());
    // 256 different characters mean that no two bytes share one, so writing can always find the
    // byte it came from.
    QCOMPARE(distinct.size(), 256);
    QCOMPARE(Windows1251::fromUnicode(read), all);
    for (const QChar c : read)
        QVERIFY(Windows1251::canEncode(c.unicode()));
    // Characters it lacks: one "?" each, a pair of code units as one.
    QCOMPARE(Windows1251::fromUnicode(QString::fromUtf8("\xc3\xa9\xe2\x98\x85\xf0\x9f\x98\x80!")), QByteArray(3, '?') + '!');
    // The argument is a character, not a byte: U+00E9 is "é", which the page lacks, although the
    // byte 0xE9 stands for another letter.
    QVERIFY(!Windows1251::canEncode(0xE9));
}

// Where Qt still has the system's codec (Qt 5), the table reads every byte
// as it does, and writes every character it holds as it does.
void TestSongFile::sameAsTheSystemsCodec()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        QCOMPARE(Windows1251::toUnicode(one), codec->toUnicode(one));
    }
    for (uint point = 0; point < 0x10000; ++point) {
        // Half of a surrogate pair is not a character by itself.
        if (QChar::isSurrogate(point))
            continue;
        // With parentheses in place of the braces this line would declare a function.
        const QString one{QChar(point)};
        QCOMPARE(Windows1251::canEncode(point), codec->canEncode(one));
        // Bytes are compared only for characters the codec holds. What each side writes in place
        // of the others is left out.
        if (codec->canEncode(one))
            QCOMPARE(Windows1251::fromUnicode(one), codec->fromUnicode(one));
    }
#else
    QSKIP("Qt 6 has no codec for Windows-1251 of its own");
#endif
}

VORBLY_FAT_TEST_MAIN(TestSongFile, QCoreApplication)
#include "tst_songfile.moc"
