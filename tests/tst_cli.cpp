/*
 * Runs the command-line tool as a separate process on a small drive made for the test and judges
 * it by exit code, output text and the files it leaves. Most tests go through run(), which starts
 * the tool and collects both output streams; the data-driven ones first replace placeholders in
 * the arguments with real folders. Sound the tool writes is read back with libsndfile and checked
 * frame by frame where timing matters. The expected codes follow one scheme: 0 for success, 1 for
 * a finding or no steady beat, 2 for something that cannot be read or written, 64 for wrong usage.
 */
#include "tests/fatdrive.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

struct Run {
    // Stays -1 when the tool did not finish or crashed, which matches none of the expected codes.
    int exit = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the tool, waits up to 60 seconds and collects its output. On a timeout or a failed start
// the default Run comes back with empty output, and the caller's comparison of the exit code
// fails.
Run run(const QStringList &arguments)
{
    QProcess process;
    // No display at all: the tool needs none.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORBLY_CLI), arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here.
    result.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

// The command-line tool: each command's output and exit code.
class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exitCodes_data();
    void exitCodes();
    void reportAsJson();
    void setlistAsCsv();
    void clickLikeItsSong();
    void tempoOfAClickAndAClickOnItsBeats();
    void clickFromTheSongsMidiFile();
    void outputThatCannotBeWrittenIsNoSuccess();
    void setlistNamesThePlaylistAsTheDriveDoes();
    void copyAndCompare_data();
    void copyAndCompare();

private:
    std::unique_ptr<TestDrive> m_drive;
};

// Qt Test calls this before each test function and again for each data row, so a row may damage
// the drive or put a pipe on it without touching the next. It leaves three files: two WAVs of 2
// seconds and one song that names both.
void TestCli::init()
{
    m_drive = std::make_unique<TestDrive>(false);
    DriveMaker::Wav wav;
    wav.seconds = 2.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Opener.wav"), wav));
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Opener click.wav"), wav));
    m_drive->write("PLAYLIST/Gig/00.qel", ">/SONGS/Set/Opener.wav\n/SONGS/Set/Opener click.wav\n");
}

void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments"); // <drive> stands for the drive
    QTest::addColumn<bool>("broken");           // a broken song on the drive first
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");          // on stdout, or stderr for failures
    QTest::newRow("report: nothing found") << QStringList{"report", "<drive>"} << false << 0 << "Nothing to report.";
    QTest::newRow("report: problems found") << QStringList{"report", "<drive>"} << true << 1
                                            << "Songs with a broken link (1)";
    QTest::newRow("report: no drive") << QStringList{"report", "<drive>/gone"} << false << 2 << "it is no folder";
    QTest::newRow("report: no drive given") << QStringList{"report"} << false << 64 << "report takes one drive folder";
    QTest::newRow("setlist") << QStringList{"setlist", "<drive>", "Gig"} << false << 0 << "Opener";
    QTest::newRow("setlist: no such playlist") << QStringList{"setlist", "<drive>", "Nope"} << false << 2
                                               << "No playlist Nope";
    QTest::newRow("click: no tempo") << QStringList{"click", "-o", "<drive>/c.wav"} << false << 64 << "--bpm";
    QTest::newRow("click: no song to take after") << QStringList{"click", "--bpm", "120", "-o", "<drive>/c.wav"}
                                                  << false << 64 << "--like";
    QTest::newRow("unknown command") << QStringList{"frob"} << false << 64 << "Unknown command: frob";
    QTest::newRow("no command at all") << QStringList{} << false << 64 << "No command given.";
    QTest::newRow("unknown option") << QStringList{"report", "--frob", "<drive>"} << false << 64 << "frob";
    QTest::newRow("tempo: no file") << QStringList{"tempo"} << false << 64 << "tempo takes one or more sound files";
    QTest::newRow("tempo: not a sound") << QStringList{"tempo", "<drive>/PLAYLIST/Gig/00.qel"} << false << 2
                                        << "it is not a sound file";
    // The escaped bytes are U+FFFD, the character that decoding puts in place of bytes that are
    // not UTF-8. The message has to be about the name, not about a missing file.
    QTest::newRow("tempo: a name not in UTF-8")
        << QStringList{"tempo", QString::fromUtf8("<drive>/SONGS/Set/caf\xef\xbf\xbd.wav")} << false << 2
        << "its name is not UTF-8 text";
    QTest::newRow("tempo: missing") << QStringList{"tempo", "<drive>/SONGS/Set/Gone.wav"} << false << 2
                                    << "the file is missing";
    QTest::newRow("tempo: silence") << QStringList{"tempo", "<drive>/SONGS/Set/Silence.wav"} << false << 1
                                    << "No steady beat found";
    // Opener.wav lasts 2 seconds, under the limit of four. The file is readable, so the code is 1
    // and not 2.
    QTest::newRow("tempo: too short") << QStringList{"tempo", "<drive>/SONGS/Set/Opener.wav"} << false << 1
                                      << "shorter than four seconds";
    QTest::newRow("click: no beat to follow")
        << QStringList{"click", "--detect", "<drive>/SONGS/Set/Silence.wav", "-o", "<drive>/c.wav"} << false << 1
        << "No steady beat found";
    // Qt's number parsing accepts "nan" and "inf", so a value that parses is not yet a usable one.
    QTest::newRow("click: tempo not a number")
        << QStringList{"click", "--bpm", "nan", "--rate", "8000", "--seconds", "1", "-o", "<drive>/c.wav"} << false
        << 64 << "--bpm";
    // At 8000 frames a second and 2 bytes a frame, 1e9 seconds would need 16,000,000,000,000
    // bytes, far past the 4 GiB that a WAV file's 32-bit sizes can tell.
    QTest::newRow("click: longer than a WAV file holds")
        << QStringList{"click", "--bpm", "120", "--rate", "8000", "--seconds", "1e9", "-o", "<drive>/c.wav"} << false
        << 64 << "a WAV file holds at most";
    QTest::newRow("click: offset not a number")
        << QStringList{"click", "--bpm", "120", "--offset-ms", "inf", "--rate", "8000", "--seconds", "1", "-o",
                       "<drive>/c.wav"}
        << false << 64 << "--offset-ms";
#ifdef Q_OS_UNIX
    // A pipe is neither read (it would block) nor replaced by a file.
    QTest::newRow("tempo: a pipe") << QStringList{"tempo", "<drive>/SONGS/Set/Pipe.wav"} << false << 2
                                   << "it is not a sound file";
    QTest::newRow("click: like a pipe")
        << QStringList{"click", "--bpm", "120", "--like", "<drive>/SONGS/Set/Pipe.wav", "-o", "<drive>/c.wav"} << false
        << 2 << "Cannot read";
    QTest::newRow("click: over a pipe")
        << QStringList{"click", "--bpm", "120", "--rate", "8000", "--seconds", "1", "-o", "<drive>/SONGS/Set/Pipe.wav"}
        << false << 2 << "It is not a file.";
#endif
#ifdef Q_OS_LINUX
    // The kernel lets nobody create a file in /proc, not even root, so this row also holds where
    // tests run as root.
    QTest::newRow("click: into a folder that takes no file")
        << QStringList{"click", "--bpm", "120", "--rate", "8000", "--seconds", "1", "-o", "/proc/c.wav"} << false << 2
        << "No file can be made in that folder.";
#endif
    for (const char *command : {"report", "setlist", "click", "tempo"})
        QTest::addRow("%s --help", command) << QStringList{command, "--help"} << false << 0
                                            << QStringLiteral("Usage: vorbly-cli %1 [options]").arg(command);
    // Only the start of the version is fixed, so a later 1.x still passes.
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << "vorbly-cli 1.";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, broken);
    QFETCH(int, exit);
    QFETCH(QString, says);
    // A second song whose only WAV does not exist; the report then counts one broken link and
    // exits with 1.
    if (broken)
        m_drive->write("PLAYLIST/Gig/01.qel", "/SONGS/Set/Gone.wav\n");
    const QString named = arguments.join(' ');
    // Made just for the rows that name it. Its 10 seconds are well over the four-second limit, so
    // the level of 0 is what leaves no beat to find, not the length.
    if (named.contains("Silence.wav")) {
        DriveMaker::Wav silence;
        silence.seconds = 10.0;
        silence.level = 0.0;
        QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Silence.wav"), silence));
    }
#ifdef Q_OS_UNIX
    const QByteArray pipePath = QFile::encodeName(m_drive->path("SONGS/Set/Pipe.wav"));
    // mkfifo() fails if the name is taken; the new drive for each row keeps it free, and init()
    // has already made the folder.
    if (named.contains("Pipe.wav"))
        QCOMPARE(mkfifo(pipePath.constData(), 0600), 0);
#endif
    // root() ends in a slash, so the form with a slash is replaced first: "<drive>/c.wav" becomes
    // root plus "c.wav", without a double slash. The second call handles a bare "<drive>".
    for (QString &argument : arguments)
        argument.replace("<drive>/", m_drive->root()).replace("<drive>", m_drive->root());
    const Run result = run(arguments);
    QCOMPARE(result.exit, exit);
    const QString said = QString::fromUtf8(result.out + result.err);
    QVERIFY2(said.contains(says), qPrintable(said));
#ifdef Q_OS_UNIX
    struct stat pipe;
    // lstat() looks at the entry itself without opening it, which would block on a pipe. The pipe
    // has to be there still after the tool has run.
    if (named.contains("Pipe.wav"))
        QVERIFY(lstat(pipePath.constData(), &pipe) == 0 && S_ISFIFO(pipe.st_mode));
#endif
}

void TestCli::reportAsJson()
{
    m_drive->write("PLAYLIST/Gig/01.qel", "/SONGS/Set/Gone.wav\n");
    const Run result = run({"report", m_drive->root(), "--json"});
    // JSON output keeps the exit code of the plain report: one problem gives 1.
    QCOMPARE(result.exit, 1);
    const QJsonObject report = QJsonDocument::fromJson(result.out).object();
    QCOMPARE(report.value("problems").toInt(), 1);
    const QJsonObject finding = report.value("findings").toArray().first().toObject();
    QCOMPARE(finding.value("kind").toString(), QStringLiteral("broken-link"));
    QCOMPARE(finding.value("path").toString(), QStringLiteral("PLAYLIST/Gig/01.qel"));
    // The missing WAV stands on the song's first line, hence T1.
    QCOMPARE(finding.value("detail").toString(), QStringLiteral("T1 \"/SONGS/Set/Gone.wav\": the file is missing."));
}

void TestCli::setlistAsCsv()
{
    // A title a spreadsheet would run as a formula stays text.
    DriveMaker::Wav wav;
    wav.seconds = 1.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/=HYPERLINK(x).wav"), wav));
    // No ">" at the start of this song, unlike Opener, so its Play Next column stays empty.
    m_drive->write("PLAYLIST/Gig/01.qel", "/SONGS/Set/=HYPERLINK(x).wav\n");
    const Run result = run({"setlist", m_drive->root(), "Gig", "--csv"});
    QCOMPARE(result.exit, 0);
    // The apostrophe before "=" is what keeps the title text in a spreadsheet. Lines end in CRLF,
    // and the lengths add up: 0:02 and 0:01 give 0:03.
    QCOMPARE(result.out, QByteArray("Number,Title,Length,Play Next\r\n00,Opener,0:02,yes\r\n01,'=HYPERLINK(x),0:01,\r\n"
                                    "Total,2 songs,0:03,\r\n"));
}

// The click takes its song's rate and length to the frame.
void TestCli::clickLikeItsSong()
{
    DriveMaker::Wav wav;
    wav.rate = 44100;
    // 3.3 seconds at 44100 are 145530 frames, a length that is no whole number of seconds, so
    // rounding to seconds would show.
    wav.seconds = 3.3;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Odd.wav"), wav));
    const QString click = m_drive->path("SONGS/Set/Odd click.wav");
    const Run result = run({"click", "--bpm", "97.5", "--meter", "6/8", "--count-in", "1", "--offset-ms", "1500",
                            "--like", m_drive->path("SONGS/Set/Odd.wav"), "-o", click});
    QCOMPARE(result.exit, 0);
    QVERIFY2(result.out.startsWith("97.50 BPM, 6/8, "), result.out.constData());
    SF_INFO info = {};
    SNDFILE *sound = sf_open(QFile::encodeName(click).constData(), SFM_READ, &info);
    QVERIFY(sound);
    // Closed before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the file open. info keeps its values.
    sf_close(sound);
    QCOMPARE(info.samplerate, 44100);
    QCOMPARE(info.channels, 1);
    QCOMPARE(qint64(info.frames), qint64(3.3 * 44100));
    // The mask drops the container and byte order bits and leaves the sample format.
    QCOMPARE(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
}

// A click made at 100 BPM has its tempo found; a click made on the beats
// found in it falls on its clicks.
void TestCli::tempoOfAClickAndAClickOnItsBeats()
{
    const QString made = m_drive->path("SONGS/Set/Hundred.wav");
    // No song to take after here, so rate and length are given outright. Thirty seconds at 100 BPM
    // hold about 50 beats to find the tempo from.
    QCOMPARE(run({"click", "--bpm", "100", "--rate", "44100", "--seconds", "30", "-o", made}).exit, 0);
    const Run found = run({"tempo", made, "--json"});
    QCOMPARE(found.exit, 0);
    // tempo takes several files, so its JSON is an array; the one file asked for is its first
    // entry.
    const QJsonObject tempo = QJsonDocument::fromJson(found.out).array().first().toObject();
    QVERIFY2(std::fabs(tempo.value("bpm").toDouble() - 100.0) <= 0.5, found.out.constData());

    const Run again = run({"click", "--detect", made, "-o", m_drive->path("SONGS/Set/Again.wav")});
    QCOMPARE(again.exit, 0);
    // The tempo is measured, not copied, so it may print just under 100. This is narrower than the
    // 0.5 BPM allowed above.
    QVERIFY2(again.out.startsWith("100.0") || again.out.startsWith("99.9"), again.out.constData());
    QVERIFY(again.out.contains("clicks on its beats"));
}

// The song's MIDI file (120 BPM, four quarters) gives the clicks: each on
// its beat to the frame, from where its start falls in the sound, and on to
// the song's end; "tempo" prints its map; a damaged one says why.
void TestCli::clickFromTheSongsMidiFile()
{
    const QString midi = m_drive->path("SONGS/Set/Song.mid");
    QVERIFY(DriveMaker::writeMidi(midi));
    const QString click = m_drive->path("SONGS/Set/Song click.wav");
    // At 120 BPM a beat is 0.5 seconds. Starting at 0.25, the clicks fall at 0.25, 0.75 and so on
    // to 3.75, which makes 8; the next, at 4.25, lies past the 4 seconds. The file's own four
    // quarters cover only the first 2 seconds.
    const Run made = run({"click", "--midi", midi, "--offset-ms", "250", "--rate", "44100", "--seconds", "4", "-o", click});
    QCOMPARE(made.exit, 0);
    QVERIFY2(made.out.startsWith("From Song.mid: 120.00 BPM, 4/4, 8 clicks on its beats"), made.out.constData());
    // Where each click of a file begins after silence, and its peak.
    const auto clicksOf = [](const QString &path, QVector<qint64> *onsets, QVector<float> *peaks) {
        SF_INFO info = {};
        SNDFILE *sound = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!sound)
            return false;
        std::vector<float> samples(size_t(info.frames));
        const bool read = sf_readf_float(sound, samples.data(), info.frames) == info.frames;
        sf_close(sound);
        for (qint64 i = 0; i < qint64(samples.size()); ++i) {
            // A sample counts as an onset when it is at least 1e-4 and lies 4410 frames or more
            // after the last onset. That is 0.1 seconds at 44100, long enough to pass over the
            // rest of a click and well short of the 22050 frames to the next.
            if (std::fabs(samples[size_t(i)]) < 1e-4f || (i > 0 && !onsets->isEmpty() && i - onsets->last() < 4410))
                continue;
            *onsets << i;
            float peak = 0.0f;
            // The peak is looked for in the 2000 frames from the onset, fewer if the file ends
            // first.
            for (qint64 j = i; j < std::min<qint64>(i + 2000, qint64(samples.size())); ++j)
                peak = std::max(peak, std::fabs(samples[size_t(j)]));
            *peaks << peak;
        }
        return read;
    };
    QVector<qint64> onsets;
    QVector<float> peaks;
    QVERIFY(clicksOf(click, &onsets, &peaks));
    QCOMPARE(onsets.size(), 8);
    for (int k = 0; k < onsets.size(); ++k) {
        // For k = 1 this is 0.75 * 44100 = 33075. The two frames allowed after it leave room for a
        // click that rises from zero and passes the threshold a little late; none may come early.
        const qint64 beat = std::llround((0.25 + 0.5 * k) * 44100);
        QVERIFY2(onsets[k] >= beat && onsets[k] <= beat + 2, qPrintable(QStringLiteral("%1: %2").arg(k).arg(onsets[k])));
        QCOMPARE(peaks[k] > 0.6f, k % 4 == 0); // the bar's first beat accented
    }

    // A MIDI file that starts before the sound (its WAV cut): its clicks
    // before the sound are left out, the rest keep their place in the bar.
    const QString early = m_drive->path("SONGS/Set/Early click.wav");
    QCOMPARE(run({"click", "--midi", midi, "--offset-ms=-250", "--rate", "44100", "--seconds", "4", "-o", early}).exit, 0);
    // clicksOf() appends and measures its gap from the last onset, so results of the file before
    // would spoil both the count and the gaps.
    onsets.clear();
    peaks.clear();
    QVERIFY(clicksOf(early, &onsets, &peaks));
    // The beats now fall at -0.25, 0.25, 0.75 and so on. The first is dropped, and 8 remain up to
    // 3.75, at the same places as before.
    QCOMPARE(onsets.size(), 8);
    for (int k = 0; k < onsets.size(); ++k) {
        const qint64 beat = std::llround((0.25 + 0.5 * k) * 44100);
        QVERIFY2(onsets[k] >= beat && onsets[k] <= beat + 2, qPrintable(QStringLiteral("%1: %2").arg(k).arg(onsets[k])));
        // The first click left is the bar's second beat, so the accents come at k = 3 and k = 7:
        // (3 + 1) % 4 is 0.
        QCOMPARE(peaks[k] > 0.6f, (k + 1) % 4 == 0);
    }
    QCOMPARE(run({"click", "--bpm", "120", "--offset-ms=-250", "--seconds", "4", "-o", early}).exit, 64);

    // Its start found in the sound: T1's hits half a second in.
    QVERIFY(DriveMaker::writeHits(m_drive->path("SONGS/Set/Song.wav"), 44100, 4.0, {0.5, 1.0, 1.5, 2.0}));
    const Run aligned = run({"click", "--midi", midi, "--align", "--like", m_drive->path("SONGS/Set/Song.wav"), "-o",
                             m_drive->path("SONGS/Set/Aligned click.wav")});
    QCOMPARE(aligned.exit, 0);
    const QRegularExpressionMatch found = QRegularExpression("its start found (\\d+) ms into T1").match(aligned.out);
    // The start is estimated from the sound, so 492 to 508 ms pass. hasMatch() is tested first, as
    // captured(1) is empty without a match.
    QVERIFY2(found.hasMatch() && std::abs(found.captured(1).toInt() - 500) <= 8, aligned.out.constData());

    const Run map = run({"tempo", midi});
    QCOMPARE(map.exit, 0);
    QVERIFY2(map.out.contains("0:00.000  bar 1  120.00 BPM  4/4"), map.out.constData());
    // The first four bytes are those of a real MIDI header, but what follows is no valid one, so
    // the file has to be reported as damaged.
    QVERIFY(DriveMaker::writeFile(m_drive->path("SONGS/Set/Bad.mid"), "MThd and nothing more"));
    const Run bad = run({"click", "--midi", m_drive->path("SONGS/Set/Bad.mid"), "--rate", "44100", "--seconds", "4",
                         "-o", m_drive->path("SONGS/Set/Bad click.wav")});
    QCOMPARE(bad.exit, 2);
    QVERIFY2(bad.err.contains("The MIDI file is damaged"), bad.err.constData());
    // A failed run leaves no click file behind.
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Set/Bad click.wav")));
}

// Standard output on a full device: the tool says so and fails.
void TestCli::outputThatCannotBeWrittenIsNoSuccess()
{
#ifndef Q_OS_LINUX
    QSKIP("/dev/full is Linux's");
#else
    struct stat full;
    // A plain file of that name would take the output and the tool would rightly succeed, so
    // existence alone is not enough: it has to be a character device.
    if (stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode))
        QSKIP("no /dev/full device here (a chroot)");
    // A command and the version text are both tried; each exits with 0 when its output can be
    // written, as the rows of exitCodes() show.
    for (const QStringList &arguments : {QStringList{"setlist", m_drive->root(), "Gig"}, QStringList{"--version"}}) {
        QProcess process;
        // run() reads standard output through a pipe, so the process is set up by hand here to
        // send it to the device instead.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VORBLY_CLI), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("The output could not be written."));
    }
#endif
}

// On a FAT drive "friday" finds the folder "Friday": the setlist is named
// as the drive names it.
void TestCli::setlistNamesThePlaylistAsTheDriveDoes()
{
    FatDrive stick(34, FatDrive::ExFat);
    // Where no such drive can be made the test is skipped with the reason, not failed.
    if (!stick.isValid())
        QSKIP(qPrintable(stick.error()));
    DriveMaker::Wav wav;
    QVERIFY(DriveMaker::writeWav(stick.root() + "SONGS/Opener.wav", wav));
    QVERIFY(DriveMaker::writeFile(stick.root() + "PLAYLIST/Friday/00.qel", "/SONGS/Opener.wav\n"));
    const Run result = run({"setlist", stick.root(), "friday", "--json"});
    QCOMPARE(result.exit, 0);
    QCOMPARE(QJsonDocument::fromJson(result.out).object().value("name").toString(), QStringLiteral("Friday"));
}

// copy and compare: a spare made, then told the same or not, by exit code.
void TestCli::copyAndCompare_data()
{
    QTest::addColumn<QString>("spare");  // before the command: "empty", "copied", "changed" (copied, then a WAV changed)
    QTest::addColumn<QStringList>("arguments"); // <drive>, <spare> stand for the folders
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");
    QTest::newRow("compare: the same") << "copied" << QStringList{"compare", "<drive>", "<spare>"} << 0
                                       << "The same: 3 files.";
    QTest::newRow("compare: different") << "changed" << QStringList{"compare", "<drive>", "<spare>"} << 1
                                        << "differs    SONGS/Set/Opener.wav";
    QTest::newRow("compare: a song whose T1 differs") << "changed" << QStringList{"compare", "<drive>", "<spare>"}
                                                      << 1 << "PLAYLIST/Gig/00.qel \u2014 Opener: T1 differs";
    QTest::newRow("compare: unreadable") << "empty" << QStringList{"compare", "<drive>", "<spare>/gone"} << 2
                                         << "cannot be read";
    QTest::newRow("compare: one folder") << "empty" << QStringList{"compare", "<drive>"} << 64 << "two drive folders";
    QTest::newRow("copy") << "empty" << QStringList{"copy", "<drive>", "<spare>"} << 0
                          << "Copied 3 files, 0 already the same.";
    QTest::newRow("copy: what changed") << "changed" << QStringList{"copy", "<drive>", "<spare>"} << 0
                                        << "Copied 1 file, 2 already the same.";
    QTest::newRow("copy: dry run") << "changed" << QStringList{"copy", "--dry-run", "<drive>", "<spare>"} << 0
                                   << "1 file to copy (0.4 MB), 2 already the same.";
    QTest::newRow("copy: onto itself") << "empty" << QStringList{"copy", "<drive>", "<drive>"} << 64
                                       << "cannot be the source";
    QTest::newRow("copy: into itself") << "empty" << QStringList{"copy", "<drive>", "<drive>/SONGS"} << 64
                                       << "cannot be the source";
    QTest::newRow("copy: no target") << "empty" << QStringList{"copy", "<drive>", "<spare>/gone"} << 2
                                     << "it is no folder";
    QTest::newRow("copy: no drive") << "empty" << QStringList{"copy", "<spare>", "<drive>/x"} << 2 << "no folder";
}

void TestCli::copyAndCompare()
{
    QFETCH(QString, spare);
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QString, says);
    QTemporaryDir spareDir;
    // The trailing slash is cut off, so that "<drive>/SONGS" and "<drive>/x" get just one.
    const QString drive = m_drive->root().chopped(1);
    // The spare is made by the tool's own copy command, so each row that starts from a copy also
    // relies on copy succeeding.
    if (spare != "empty")
        QCOMPARE(run({"copy", drive, spareDir.path()}).exit, 0);
    // The change is made on the drive after copying, so the spare holds the older version.
    if (spare == "changed") {
        QByteArray bytes = m_drive->read("SONGS/Set/Opener.wav");
        // XOR with a value other than zero always changes the byte, and the file keeps its length,
        // so its size alone cannot give the difference away.
        bytes[bytes.size() - 2] = char(bytes.at(bytes.size() - 2) ^ 0x33);
        m_drive->write("SONGS/Set/Opener.wav", bytes);
    }
    arguments.replaceInStrings("<drive>", drive);
    arguments.replaceInStrings("<spare>", spareDir.path());
    const Run result = run(arguments);
    QCOMPARE(result.exit, exit);
    // Codes 0 and 1 are results and are read from standard output; the others are failures, whose
    // text has to be on standard error.
    const QString said = QString::fromUtf8(exit == 0 || exit == 1 ? result.out : result.err);
    QVERIFY2(said.contains(says), qPrintable(said));
    // A real copy has to compare as the same afterwards. The dry run is left out, because it
    // copies nothing and the changed WAV still differs.
    if (arguments.first() == "copy" && exit == 0 && !arguments.contains("--dry-run"))
        QCOMPARE(run({"compare", drive, spareDir.path()}).exit, 0);
}

VORBLY_FAT_TEST_MAIN(TestCli, QCoreApplication)
#include "tst_cli.moc"
