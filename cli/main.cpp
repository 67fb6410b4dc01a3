// vorbly-cli: the editor's core from a terminal, for scripts and for people
// who prefer one. No window, no display.
//   vorbly-cli report DRIVE [--json]
//   vorbly-cli setlist DRIVE PLAYLIST [--csv | --json]
//   vorbly-cli click --bpm BPM [--meter N/D] [--offset-ms MS] [--count-in BARS]
//                    (--like T1.wav | --rate HZ --seconds S) -o OUT.wav
//   vorbly-cli click --detect T1.wav [--meter N/D] ... -o OUT.wav
//   vorbly-cli click --midi SONG.mid [--offset-ms MS | --align] ... -o OUT.wav
//   vorbly-cli tempo FILE... [--json]   (a MIDI file: its tempo map)
//   vorbly-cli copy SOURCE TARGET [--dry-run] [--json]
//   vorbly-cli compare A B [--json]
// Exit codes: 0 done (report: nothing found; compare: the same), 1 problems
// found (report), no steady beat (tempo, click --detect) or different
// (compare), 2 the drive, playlist or file could not be read or written (a
// copy that did not finish), 64 usage.
#include "audio/clickmaker.h"
#include "audio/tempodetector.h"
#include "check/drivereport.h"
#include "drive/chosendrive.h"
#include "language/language.h"
#include "library/drivecopy.h"
#include "library/setlist.h"
#include "library/wavconverter.h"
#include "songs/filekind.h"
#include "songs/miditempomap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// The values rise with severity from Done to Unreadable, and tempo() relies on that: it keeps the
// worst outcome of several files with std::max. Usage has the value that sysexits.h gives a
// command line error. A new code must fit into this order.
enum Exit { Done = 0, Found = 1, Unreadable = 2, Usage = 64 };

// One stream for the whole program, built on first use. It buffers on top of stdout's own C
// buffer, so text written here reaches the terminal only after both are flushed, which finished()
// does. Code that writes to stdout directly must flush this stream first to keep the order.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The same pattern as out(), for messages. Keeping messages on stderr leaves standard output as
// pure data, so a script can parse the JSON even when some files failed. The buffer is written out
// when the static stream is destroyed at exit, if not before.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// A drive folder as the core takes it: absolute, ending in "/".
QString driveRoot(const QString &given)
{
    // A relative name is resolved against the working directory: "usb" typed in /media becomes
    // "/media/usb/". Symbolic links are not resolved here, which is why copy() compares canonical
    // paths of its own.
    QString root = QFileInfo(given).absoluteFilePath();
    // The closing slash lets callers append "PLAYLIST/" directly and cut the root off a path by
    // its length. The test keeps the file system root "/" from becoming "//".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

// A finding's kind as programs read it.
QString kindId(DriveReport::Kind kind)
{
    // These ids are not translated, unlike the messages: scripts compare them, so a change to one
    // breaks its readers. The switch has no default, so a compiler that warns about unhandled
    // enumerators can point out a new kind that has no id yet.
    switch (kind) {
    case DriveReport::BrokenLink: return QStringLiteral("broken-link");
    case DriveReport::TracksDiffer: return QStringLiteral("tracks-differ");
    case DriveReport::BadWav: return QStringLiteral("bad-wav");
    case DriveReport::NotASong: return QStringLiteral("not-a-song");
    case DriveReport::EmptySong: return QStringLiteral("empty-song");
    case DriveReport::Numbering: return QStringLiteral("numbering");
    case DriveReport::LoudnessOff: return QStringLiteral("loudness-off");
    case DriveReport::Clipping: return QStringLiteral("clipping");
    case DriveReport::Leftover: return QStringLiteral("leftover");
    case DriveReport::UnlinkedWav: return QStringLiteral("unlinked-wav");
    case DriveReport::RefusedWrite: return QStringLiteral("refused-write");
    // KindCount is listed only to make the switch complete. It falls through to the empty string
    // below.
    case DriveReport::KindCount: break;
    }
    return QString();
}

// Parses the subcommand's own options; answers --help itself. False when
// the program is to end (with *exit).
bool parse(QCommandLineParser &parser, const QStringList &arguments, const QString &synopsis, int *exit)
{
    // Taken from the application's full argument list, because main() has already removed the
    // command from the list passed in as arguments.
    const QString command = QCoreApplication::arguments().value(1);
    parser.setApplicationDescription(synopsis);
    parser.addHelpOption();
    // parse() reports an error and returns, where QCommandLineParser::process() would end the
    // program itself and skip the flush and check in finished(). On success *exit is left alone,
    // so the caller's Done still stands.
    if (!parser.parse(arguments)) {
        err() << parser.errorText() << "\n";
        *exit = Usage;
        return false;
    }
    // Asked only after the options parsed without error, so an unknown option beside --help gives
    // the error and exit 64. Help is answered before the caller counts its positional arguments,
    // so "report --help" works without a drive.
    if (parser.isSet(QStringLiteral("help"))) {
        // "Usage: vorbly-cli report [options] DRIVE", whatever path ran it
        // and in whatever language "Usage:" is said.
        QString text = parser.helpText();
        const QString program = QCoreApplication::arguments().constFirst();
        // Qt's help text names the program by the first argument, so that string is looked up and
        // only its first occurrence replaced. If it is not found, the text is printed unchanged.
        const int at = text.indexOf(program);
        if (at >= 0)
            text.replace(at, program.size(), QStringLiteral("vorbly-cli ") + command);
        out() << text;
        *exit = Done;
        return false;
    }
    return true;
}

// Validates the arguments, lets DriveReport::run() do the whole check, then prints its findings as
// JSON or as text. Both forms share one count of problems, so the exit code does not depend on the
// output format.
int report(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DRIVE"),
                                 QCoreApplication::translate("VorblyCli", "The drive's folder (its root)."));
    parser.addOption({QStringLiteral("json"), QCoreApplication::translate("VorblyCli", "Writes the report as JSON.")});
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate(
                   "VorblyCli",
                   "Checks a drive: broken links, tracks that do not match, files that cannot play, "
                   "numbering, loudness, leftovers.\nExit: 0 nothing found, 1 problems found, 2 the "
                   "drive could not be read."),
               &exit))
        return exit;
    // Exactly one folder is accepted. A second one is refused rather than ignored, so a path with
    // an unquoted space is not checked by its first half.
    if (parser.positionalArguments().size() != 1) {
        err() << QCoreApplication::translate("VorblyCli",
                                             "report takes one drive folder; see vorbly-cli report --help\n");
        return Usage;
    }
    const QString root = driveRoot(parser.positionalArguments().first());
    // Tested before the check runs, so a wrong path ends with exit 2 and is not reported as a
    // drive with findings.
    if (!QFileInfo(root).isDir()) {
        err() << QCoreApplication::translate("VorblyCli", "Cannot read the drive %1: it is no folder.\n")
                     .arg(QDir::toNativeSeparators(root));
        return Unreadable;
    }
    const DriveReport found = DriveReport::run(root);
    // The comparison below adds 1 for true and 0 for false. Two broken links and three unlinked
    // WAV files give 2 and exit 1; the three unlinked files alone give 0 and exit 0, though they
    // are still listed.
    int problems = 0;
    for (const DriveReport::Finding &finding : found.findings)
        problems += finding.kind != DriveReport::UnlinkedWav; // for information only
    if (parser.isSet(QStringLiteral("json"))) {
        // Paths are written relative to the drive by cutting off root's length: with root
        // "/media/usb/" (11 characters), "/media/usb/SONGS/a.wav" becomes "SONGS/a.wav". This
        // depends on root ending in a slash and on the findings' paths beginning with root.
        QJsonArray findings;
        for (const DriveReport::Finding &finding : found.findings)
            findings.append(QJsonObject{{QStringLiteral("kind"), kindId(finding.kind)},
                                        {QStringLiteral("path"), finding.path.mid(root.size())},
                                        {QStringLiteral("detail"), finding.detail}});
        // freeBytes goes in as a double, JSON's usual number type. That is exact for whole numbers
        // up to 2^53, far above the size of a drive.
        out() << QJsonDocument(QJsonObject{{QStringLiteral("drive"), root},
                                           {QStringLiteral("freeBytes"), double(found.freeBytes)},
                                           {QStringLiteral("unreadable"), found.unreadable},
                                           {QStringLiteral("problems"), problems},
                                           {QStringLiteral("findings"), findings}})
                     .toJson(QJsonDocument::Indented);
    } else {
        out() << found.toText(root) << "\n";
    }
    return problems > 0 ? Found : Done;
}

// Finds the playlist's folder, reads it once into a Setlist and prints that in one of three forms.
// If both --json and --csv are given, JSON is written, because it is tested first.
int setlist(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DRIVE"),
                                 QCoreApplication::translate("VorblyCli", "The drive's folder (its root)."));
    parser.addPositionalArgument(QStringLiteral("PLAYLIST"),
                                 QCoreApplication::translate("VorblyCli", "The playlist's name, as in PLAYLIST/."));
    parser.addOption(
        {QStringLiteral("csv"),
         QCoreApplication::translate("VorblyCli", "Comma-separated values: number, title, length, Play Next.")});
    parser.addOption({QStringLiteral("json"), QCoreApplication::translate("VorblyCli", "Writes the setlist as JSON.")});
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate("VorblyCli", "Prints a playlist as a setlist, with its total running time."),
               &exit))
        return exit;
    if (parser.positionalArguments().size() != 2) {
        err() << QCoreApplication::translate(
            "VorblyCli", "setlist takes a drive folder and a playlist; see vorbly-cli setlist --help\n");
        return Usage;
    }
    const QString root = driveRoot(parser.positionalArguments().at(0));
    // The name is joined to the path as typed, so this folder may differ in case from the one on
    // the drive until the search below corrects it.
    QString folder = root + QStringLiteral("PLAYLIST/") + parser.positionalArguments().at(1);
    // Named as the drive names it: "friday" finds "Friday" on a FAT drive,
    // and the setlist says "Friday".
    const QStringList playlists = QDir(root + QStringLiteral("PLAYLIST")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Both conditions are needed. If no listed folder has exactly this name but the path still
    // opens, the file system ignores case and the real spelling is looked up. Where case matters,
    // "friday" does not open, the search is skipped and the error below is given.
    if (!playlists.contains(parser.positionalArguments().at(1)) && QFileInfo(folder).isDir()) {
        for (const QString &name : playlists) {
            if (name.compare(parser.positionalArguments().at(1), Qt::CaseInsensitive) == 0) {
                folder = root + QStringLiteral("PLAYLIST/") + name;
                // The first match ends the search. If none matches, as for a name that itself
                // holds a slash, folder stays as typed.
                break;
            }
        }
    }
    // This covers a missing playlist as well as a missing drive or PLAYLIST folder; the message
    // names both the playlist and the drive.
    if (!QFileInfo(folder).isDir()) {
        err() << QCoreApplication::translate("VorblyCli", "No playlist %1 on %2.\n")
                     .arg(parser.positionalArguments().at(1), QDir::toNativeSeparators(root));
        return Unreadable;
    }
    const Setlist list = Setlist::read(root, folder, QDate::currentDate());
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray songs;
        for (const Setlist::Row &row : list.rows)
            songs.append(QJsonObject{{QStringLiteral("number"), row.number},
                                     {QStringLiteral("title"), row.title},
                                     {QStringLiteral("ms"), double(row.ms)},
                                     {QStringLiteral("playNext"), row.playNext}});
        out() << QJsonDocument(QJsonObject{{QStringLiteral("name"), list.name},
                                           {QStringLiteral("totalMs"), double(list.totalMs())},
                                           {QStringLiteral("songs"), songs}})
                     .toJson(QJsonDocument::Indented);
    } else {
        // The bytes below bypass the text stream and go straight to stdout. Anything still waiting
        // in the stream must go out first, or it would appear after them.
        out().flush();
        // toCsv() and toText() return finished bytes, written with fwrite so that the text stream
        // does not encode them a second time. A failed write leaves stdout's error flag set, and
        // finished() turns that into exit 2.
        const QByteArray bytes = parser.isSet(QStringLiteral("csv")) ? list.toCsv() : list.toText();
        fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return Done;
}

// The most frames of a 16-bit mono WAV file (its sizes are 32 bits).
constexpr qint64 MaxFrames = (0xFFFFFFFFLL - 44) / 2;

// A file without a tempo: no steady beat (exit 1), or unreadable (exit 2).
// A name given in bytes that are not UTF-8 reaches the tool with those
// bytes replaced: such a file cannot be opened by its name, which is said
// rather than "missing".
bool nameLost(const QString &path)
{
    return path.contains(QChar(QChar::ReplacementCharacter));
}

// Prints the message for one file and returns the exit code that belongs to it, so both callers
// report failures alike: click() returns the code at once, while tempo() keeps the worst and goes
// on to the next file.
int tellNoTempo(const QString &file, TempoDetector::Failure failure)
{
    // Missing and NotAudio mean that the file gave no sound to examine, which is exit 2. Other
    // failures come from sound that was read but gave no tempo, which is exit 1.
    const bool unread = failure == TempoDetector::Failure::Missing || failure == TempoDetector::Failure::NotAudio;
    // Must come before the general branch, which would also take a missing file. Asking for
    // Missing first matters too: a file whose name really contains the replacement character can
    // be opened, and never gets this message.
    if (failure == TempoDetector::Failure::Missing && nameLost(file))
        err() << QCoreApplication::translate(
                     "VorblyCli",
                     "Cannot read %1: its name is not UTF-8 text, and cannot be opened from it; rename it.\n")
                     .arg(file);
    else if (unread)
        err() << QCoreApplication::translate("VorblyCli", "Cannot read %1: %2.\n")
                     .arg(file, TempoDetector::failureText(failure));
    else if (failure == TempoDetector::Failure::TooShort)
        err() << QCoreApplication::translate("VorblyCli", "No steady beat found in %1: %2.\n")
                     .arg(file, TempoDetector::failureText(failure));
    else
        err() << QCoreApplication::translate("VorblyCli", "No steady beat found in %1.\n").arg(file);
    return unread ? Unreadable : Found;
}

// Works in a fixed order: tempo source, remaining settings, rate and length, alignment, rendering,
// writing. Later steps need the earlier ones: aligning replaces the offset, and the MIDI beats can
// be placed only once offset, rate and length are known. Nothing is written before every check has
// passed.
int click(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("bpm"),
         QCoreApplication::translate("VorblyCli", "Clicks per minute, in the counted unit (to 0.01)."),
         QStringLiteral("BPM")},
        {QStringLiteral("meter"),
         QCoreApplication::translate("VorblyCli",
                                     "Beats per bar over the counted unit: 4/4, 3/4, 6/8 (counted in eighths)."),
         QStringLiteral("N/D"), QStringLiteral("4/4")},
        {QStringLiteral("offset-ms"),
         QCoreApplication::translate("VorblyCli", "Where the first beat falls, in milliseconds."), QStringLiteral("MS"),
         QStringLiteral("0")},
        {QStringLiteral("count-in"),
         QCoreApplication::translate("VorblyCli", "Bars of clicks before the first beat, where there is room."),
         QStringLiteral("BARS"), QStringLiteral("0")},
        {QStringLiteral("no-accent"),
         QCoreApplication::translate("VorblyCli", "Every click alike (no accent on the bar's first beat).")},
        {QStringLiteral("sound"), QCoreApplication::translate("VorblyCli", "wood, beep or tick."),
         QStringLiteral("SOUND"), QStringLiteral("wood")},
        {QStringLiteral("level-db"), QCoreApplication::translate("VorblyCli", "The accented click's peak, dBFS."),
         QStringLiteral("DB"), QStringLiteral("-3")},
        {QStringLiteral("like"),
         QCoreApplication::translate("VorblyCli",
                                     "The song's T1: the click takes its rate and its length to the frame."),
         QStringLiteral("T1.wav")},
        {QStringLiteral("detect"),
         QCoreApplication::translate("VorblyCli",
                                     "The song's T1: its tempo and beats found in its sound and followed "
                                     "(a tempo that drifts too); its rate and length taken."),
         QStringLiteral("T1.wav")},
        {QStringLiteral("midi"),
         QCoreApplication::translate("VorblyCli",
                                     "The song's MIDI file: a click on each of its beats, its tempo and "
                                     "meter changes followed, its bars accented; --offset-ms is where its "
                                     "start falls in the sound (--offset-ms=-250: a quarter second before "
                                     "it)."),
         QStringLiteral("SONG.mid")},
        {QStringLiteral("align"),
         QCoreApplication::translate("VorblyCli",
                                     "With --midi and --like: where the MIDI file starts is found in "
                                     "T1's sound (its notes matched to the sound's onsets).")},
        {QStringLiteral("rate"), QCoreApplication::translate("VorblyCli", "The rate, without --like."),
         QStringLiteral("HZ")},
        {QStringLiteral("seconds"), QCoreApplication::translate("VorblyCli", "The length, without --like."),
         QStringLiteral("S")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate("VorblyCli", "The click track to write (mono, 16-bit WAV)."),
         QStringLiteral("OUT.wav")},
    });
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate("VorblyCli",
                                           "Makes a click track: mono, 16-bit, at the song's rate and length."),
               &exit))
        return exit;
    // Shared by the number conversions below, each of which overwrites it. A result must be tested
    // or saved before the next conversion runs.
    bool ok = false;
    ClickMaker::Settings settings;
    TempoDetector::Result detected;
    MidiTempoMap midi;
    // The order of the branches is the precedence: --midi wins over --detect, and --detect over
    // --bpm. An option that loses is not read. midi.ok and detected.ok also serve as flags further
    // down, since they become true only in their own branch.
    if (parser.isSet(QStringLiteral("midi"))) {
        const QString file = parser.value(QStringLiteral("midi"));
        midi = MidiTempoMap::read(file);
        if (!midi.ok) {
            err() << QCoreApplication::translate("VorblyCli", "Cannot read %1: %2\n").arg(file, midi.failure);
            return Unreadable;
        }
        // Its own tempo and meter; those given are not asked for.
        settings.bpm = midi.startBpm();
        ok = true;
    } else if (parser.isSet(QStringLiteral("detect"))) {
        detected = TempoDetector::detectFile(parser.value(QStringLiteral("detect")));
        if (!detected.ok)
            return tellNoTempo(parser.value(QStringLiteral("detect")), detected.failure);
        settings.bpm = detected.bpm;
        settings.beats = detected.beats;
        // No text was converted here. Setting ok lets the range test below judge the detected
        // tempo exactly as it would a typed one.
        ok = true;
    } else {
        // Without --bpm the value is an empty string. It does not convert, so ok becomes false and
        // the message below asks for a tempo.
        settings.bpm = parser.value(QStringLiteral("bpm")).toDouble(&ok);
    }
    if (!midi.ok && (!ok || !std::isfinite(settings.bpm) || settings.bpm <= 0 || settings.bpm > 1000)) {
        err() << QCoreApplication::translate("VorblyCli", "--bpm needs a tempo, such as 120 or 97.25\n");
        return Usage;
    }
    // Only the number before the slash is used: "6/8" gives 6 beats a bar, and the tempo already
    // counts eighths. A value without exactly one slash, such as "6", gives 0 beats and is refused
    // below. Without the option the parser supplies "4/4".
    const QStringList meter = parser.value(QStringLiteral("meter")).split(QLatin1Char('/'));
    settings.beatsPerBar = meter.size() == 2 ? meter.first().toInt(&ok) : 0;
    if (!ok || settings.beatsPerBar <= 0 || settings.beatsPerBar > 32) {
        err() << QCoreApplication::translate("VorblyCli", "--meter takes beats over a unit, such as 4/4 or 6/8\n");
        return Usage;
    }
    settings.offsetMs = parser.value(QStringLiteral("offset-ms")).toDouble(&ok);
    // A MIDI file may start before the sound (the WAV was cut at its
    // start): its offset may be below 0, its clicks before the sound left out.
    const bool fromMidi = parser.isSet(QStringLiteral("midi"));
    // Saves the outcome for the offset before the count-in conversion reuses ok. The limit is one
    // hour to either side of the start. A negative value is accepted only with --midi: -250 passes
    // there and is refused with --bpm or --detect.
    const bool offsetOk = ok && std::isfinite(settings.offsetMs) && std::fabs(settings.offsetMs) <= 3600e3
                          && (settings.offsetMs >= 0 || fromMidi);
    settings.countInBars = parser.value(QStringLiteral("count-in")).toInt(&ok);
    // offsetOk speaks for the offset and ok now speaks for the count-in, so "--count-in two" is
    // refused here instead of counting as 0.
    if (!offsetOk || !ok || settings.countInBars < 0 || settings.countInBars > 16) {
        err() << (fromMidi ? QCoreApplication::translate(
                      "VorblyCli",
                      "--offset-ms takes a number of milliseconds (below 0: the MIDI file starts "
                      "before the sound), --count-in one of 0 or more\n")
                           : QCoreApplication::translate("VorblyCli",
                                                         "--offset-ms and --count-in take numbers of 0 or more\n"));
        return Usage;
    }
    settings.accent = !parser.isSet(QStringLiteral("no-accent"));
    // Lower-cased, so "BEEP" works. A name that is neither beep nor tick selects the wood sound,
    // without a message.
    const QString sound = parser.value(QStringLiteral("sound")).toLower();
    settings.sound = sound == QLatin1String("beep") ? ClickMaker::Sound::Beep
                     : sound == QLatin1String("tick") ? ClickMaker::Sound::Tick
                                                      : ClickMaker::Sound::Wood;
    // 0 dBFS is full scale, so a level above it is lowered to 0: "3" becomes 0, while "-3" stays.
    // Text that is no number also converts to 0, so ok has to be tested afterwards to tell the two
    // apart.
    settings.levelDb = std::min(0.0, parser.value(QStringLiteral("level-db")).toDouble(&ok));
    if (!ok || !std::isfinite(settings.levelDb)) {
        err() << QCoreApplication::translate("VorblyCli", "--level-db takes a level in dBFS, such as -3\n");
        return Usage;
    }
    const QString output = parser.value(QStringLiteral("output"));
    // Checked before T1 is opened for its length and before anything is rendered, so a forgotten
    // -o does not cost the rendering time.
    if (output.isEmpty()) {
        err() << QCoreApplication::translate("VorblyCli", "-o names the click track to write\n");
        return Usage;
    }
    int rate = 0;
    qint64 frames = 0;
    // Rate and length have three sources. Detection has already read T1, so its values are used
    // and --like is not looked at. With --midi or --bpm they come from --like, or else from --rate
    // and --seconds.
    if (detected.ok) {
        rate = detected.rate;
        frames = detected.frames;
    } else if (parser.isSet(QStringLiteral("like"))) {
        // Only a regular file is opened: a pipe would block.
        QFile like;
        // libsndfile expects a cleared structure when it opens a file for reading, and fills it in
        // from the header.
        SF_INFO info = {};
        // The last argument 0 tells libsndfile not to close the descriptor. It stays owned by the
        // QFile, which closes it at the end of this block, so it is closed once. The QFile must
        // therefore outlive t1.
        SNDFILE *t1 = FileKind::openRegularFile(like, parser.value(QStringLiteral("like")))
                          ? sf_open_fd(like.handle(), SFM_READ, &info, 0)
                          : nullptr;
        if (!t1) {
            err() << QCoreApplication::translate("VorblyCli", "Cannot read %1 as a sound file.\n")
                         .arg(parser.value(QStringLiteral("like")));
            return Unreadable;
        }
        // Only the header is needed. info keeps its values after the close, so rate and length can
        // be taken from it below.
        sf_close(t1);
        rate = info.samplerate;
        frames = info.frames;
    } else {
        rate = parser.value(QStringLiteral("rate")).toInt();
        const double seconds = parser.value(QStringLiteral("seconds")).toDouble();
        // No conversion flag is needed here: a missing option or text that is no number converts
        // to 0, which both range tests refuse.
        if (rate < 8000 || rate > 384000 || !std::isfinite(seconds) || seconds <= 0) {
            err() << QCoreApplication::translate("VorblyCli", "Give --like T1.wav, or --rate and --seconds\n");
            return Usage;
        }
        // Compared as doubles, before llround() could meet a number too large for its result.
        // MaxFrames is 2147483625, so at 44100 Hz the message says 48695 seconds, rounded down by
        // the whole-number division.
        if (seconds * rate > double(MaxFrames)) {
            err() << QCoreApplication::translate("VorblyCli",
                                                 "--seconds: a WAV file holds at most %1 seconds at %2 Hz\n")
                         .arg(MaxFrames / rate)
                         .arg(rate);
            return Usage;
        }
        frames = std::llround(seconds * rate);
    }
    // This is for lengths taken from T1, since typed ones were checked above. A sound file in
    // another format can hold more frames than a 16-bit mono WAV.
    if (frames > MaxFrames) {
        err() << QCoreApplication::translate("VorblyCli", "The click would be longer than a WAV file can hold.\n");
        return Usage;
    }
    // Stays empty unless the alignment ran. It is put into the final message either way, where an
    // empty string adds nothing.
    QString aligned;
    // --align has an effect only together with a MIDI file; with --bpm or --detect it is passed
    // over. It needs --like as well, because rate and seconds alone give no sound to match the
    // notes against.
    if (midi.ok && parser.isSet(QStringLiteral("align"))) {
        if (!parser.isSet(QStringLiteral("like"))) {
            err() << QCoreApplication::translate("VorblyCli",
                                                 "--align finds the MIDI file's start in T1: give --like T1.wav\n");
            return Usage;
        }
        const TempoDetector::Alignment found =
            TempoDetector::alignFile(parser.value(QStringLiteral("like")), midi.noteSeconds());
        if (!found.ok) {
            err() << QCoreApplication::translate("VorblyCli",
                                                 "The MIDI file's notes match nothing in the sound of %1.\n")
                         .arg(parser.value(QStringLiteral("like")));
            return Found;
        }
        // The start that was found replaces whatever --offset-ms said. A start at 1.25 seconds
        // gives 1250. Only the text for the message is rounded to whole milliseconds; the setting
        // keeps the full value.
        settings.offsetMs = found.seconds * 1000.0;
        aligned = QCoreApplication::translate("VorblyCli", ", its start found %1 ms into T1")
                      .arg(QString::number(settings.offsetMs, 'f', 0));
    }
    // Runs after the alignment, so that it gets the final offset. The options read above go in as
    // its last argument and the result takes their place, so rendering and the click count below
    // use the same settings.
    if (midi.ok)
        settings = ClickMaker::fromMidi(midi, settings.offsetMs, rate, frames, settings);
    std::vector<float> track;
    // The samples are floats in one vector, so a click of MaxFrames would take about 8.6 GB.
    // Running out of memory ends here with a message and exit 2, not with an uncaught exception.
    try {
        track = ClickMaker::render(settings, rate, frames);
    } catch (const std::bad_alloc &) {
        err() << QCoreApplication::translate("VorblyCli", "Not enough memory to make a click this long.\n");
        return Unreadable;
    }
    // The writer takes a ChosenDrive, so the folder that the output goes into plays that part:
    // "out/click.wav" passes the full path of "out/" as the drive. The file may therefore be
    // written to a folder that is no song drive.
    const QFileInfo target(output);
    const OperationResult written =
        WavConverter::writeMono(ChosenDrive(driveRoot(target.absolutePath())), target.absoluteFilePath(), rate, track);
    if (!written.isDone()) {
        err() << QCoreApplication::translate("VorblyCli", "The click was not written: %1: %2\n")
                     .arg(QDir::toNativeSeparators(written.path()), written.explanation());
        return Unreadable;
    }
    // Told apart because a MIDI file may change tempo and meter on the way, so one BPM value would
    // not describe it; its summary is printed instead. The clicks are counted from the settings,
    // rate and length that were rendered.
    if (midi.ok) {
        out() << QCoreApplication::translate("VorblyCli",
                                             "From %1: %2%3, %4 clicks on its beats, %5 frames at %6 Hz: %7\n")
                     .arg(QFileInfo(parser.value(QStringLiteral("midi"))).fileName(), midi.summary(), aligned)
                     .arg(ClickMaker::clicks(settings, rate, frames).size())
                     .arg(frames)
                     .arg(rate)
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
        return Done;
    }
    out() << (detected.ok ? QCoreApplication::translate(
                  "VorblyCli", "%1 BPM found, %2, %3 clicks on its beats, %4 frames at %5 Hz: %6\n")
                          : QCoreApplication::translate("VorblyCli", "%1 BPM, %2, %3 clicks, %4 frames at %5 Hz: %6\n"))
                 .arg(QString::number(settings.bpm, 'f', 2), parser.value(QStringLiteral("meter")))
                 .arg(ClickMaker::clicks(settings, rate, frames).size())
                 .arg(frames)
                 .arg(rate)
                 .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    return Done;
}

// A MIDI file's tempo map, a change a line ("0:02.000  bar 2  90.00 BPM
// 3/4"), or as JSON into tempos.
int tellTempoMap(const QString &file, QJsonArray *tempos)
{
    // Walks through the beats and reports one only where tempo or meter differs from the beat
    // before, so a song in a single tempo gives one entry however long it is.
    const MidiTempoMap map = MidiTempoMap::read(file);
    if (!map.ok) {
        err() << QCoreApplication::translate("VorblyCli", "Cannot read %1: %2\n").arg(file, map.failure);
        return Unreadable;
    }
    QJsonArray changes;
    QString text = file + QStringLiteral(":\n");
    int bar = 0;
    // Points into beats, which is held in a const local for that reason: the list outlives the
    // loop and is not copied or reallocated while the pointer is in use.
    const MidiTempoMap::Beat *last = nullptr;
    const QVector<MidiTempoMap::Beat> beats = map.beats();
    for (const MidiTempoMap::Beat &beat : beats) {
        // downbeat adds 1 on a bar's first beat and 0 on the others. This stands before the skip
        // below, so bars without a change still count and the next change gets its true bar
        // number.
        bar += beat.downbeat;
        // last is null only on the first beat, which is therefore always reported. Tempos closer
        // than 0.005 count as equal, half of the last digit printed: 90.001 and 90.004 would both
        // read "90.00" and give no new line. Meter is compared by both numbers, so 3/4 to 6/8 is a
        // change.
        if (last && std::fabs(last->bpm - beat.bpm) < 0.005 && last->numerator == beat.numerator
            && last->denominator == beat.denominator) {
            last = &beat;
            continue;
        }
        last = &beat;
        const QString meter = QStringLiteral("%1/%2").arg(beat.numerator).arg(beat.denominator);
        // Rounded to whole milliseconds before it is split up. 125.5 seconds is 125500 ms: 2
        // minutes, 5 seconds and 500, printed as "2:05.500". Splitting first could print
        // "0:60.000" for 59.9996 seconds; this way it becomes "1:00.000".
        const int ms = int(std::lround(beat.seconds * 1000));
        changes.append(QJsonObject{{QStringLiteral("seconds"), std::round(beat.seconds * 1000) / 1000},
                                   {QStringLiteral("bar"), bar},
                                   {QStringLiteral("bpm"), std::round(beat.bpm * 100) / 100},
                                   {QStringLiteral("meter"), meter}});
        text += QCoreApplication::translate("VorblyCli", "  %1:%2.%3  bar %4  %5 BPM  %6\n")
                    .arg(ms / 60000)
                    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                    .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                    .arg(bar)
                    .arg(QString::number(beat.bpm, 'f', 2), meter);
    }
    // Without beats the loop adds nothing, and the text would be a bare file name. In JSON the
    // same case is an empty tempoMap list.
    if (beats.isEmpty())
        text += QCoreApplication::translate("VorblyCli", "  no beats: it ends where it starts\n");
    // With an array the result is only added to it, and tempo() prints the whole array once at the
    // end. An unreadable file returned earlier and so adds no entry.
    if (tempos)
        tempos->append(QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("tempoMap"), changes}});
    else
        out() << text;
    return Done;
}

// Handles the files one by one and does not stop at a failure: the remaining files are still
// examined, and the exit code tells of the worst outcome.
int tempo(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("VorblyCli", "Sound files."),
                                 QStringLiteral("FILE..."));
    parser.addOption({QStringLiteral("json"), QCoreApplication::translate("VorblyCli", "Writes the tempos as JSON.")});
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate(
                   "VorblyCli",
                   "Finds each file's tempo in its sound, and how sure that is (0 to 1). It may be an "
                   "octave off (half or double)."),
               &exit))
        return exit;
    if (parser.positionalArguments().isEmpty()) {
        err() << QCoreApplication::translate("VorblyCli",
                                             "tempo takes one or more sound files; see vorbly-cli tempo --help\n");
        return Usage;
    }
    QJsonArray tempos;
    for (const QString &file : parser.positionalArguments()) {
        // Asked first, because a MIDI file holds its tempo as data and no sound to search. Sound
        // files and MIDI files can be mixed in one call.
        if (FileKind::isMidiFile(file)) {
            // For example, a file without a steady beat (1) followed by an unreadable one (2) and
            // a good one (0) ends with 2, whatever their order.
            exit = std::max(exit, tellTempoMap(file, parser.isSet(QStringLiteral("json")) ? &tempos : nullptr));
            continue;
        }
        const TempoDetector::Result found = TempoDetector::detectFile(file);
        if (!found.ok) {
            exit = std::max(exit, tellNoTempo(file, found.failure));
            continue;
        }
        if (parser.isSet(QStringLiteral("json"))) {
            QJsonObject tempo{{QStringLiteral("file"), file},
                              {QStringLiteral("bpm"), std::round(found.bpm * 100) / 100},
                              {QStringLiteral("confidence"), std::round(found.confidence * 100) / 100},
                              {QStringLiteral("beats"), int(found.beats.size())}};
            // otherBpm above 0 means that a second tempo was also possible. The key is left out
            // otherwise, so a reader of the JSON must test for it rather than expect 0.
            if (found.otherBpm > 0)
                tempo.insert(QStringLiteral("other_bpm"), std::round(found.otherBpm * 100) / 100);
            tempos.append(tempo);
        } else if (found.otherBpm > 0) {
            out() << QCoreApplication::translate("VorblyCli", "%1: %2 or %3 BPM (sure of the first: %4)\n")
                         .arg(file, QString::number(found.bpm, 'f', 2), QString::number(found.otherBpm, 'f', 2),
                              QString::number(found.confidence, 'f', 2));
        } else {
            out() << QCoreApplication::translate("VorblyCli", "%1: %2 BPM (sure: %3)\n")
                         .arg(file, QString::number(found.bpm, 'f', 2), QString::number(found.confidence, 'f', 2));
        }
    }
    // Printed once, after the loop, so that several files make one valid JSON document. If every
    // file failed it is an empty array, and the reasons are on stderr.
    if (parser.isSet(QStringLiteral("json")))
        out() << QJsonDocument(tempos).toJson(QJsonDocument::Indented);
    return exit;
}

QString stateId(DriveCopy::State state)
{
    switch (state) {
    case DriveCopy::State::Same:
        return QCoreApplication::translate("VorblyCli", "same");
    case DriveCopy::State::OnlyInA: return QStringLiteral("only-in-a");
    case DriveCopy::State::OnlyInB: return QStringLiteral("only-in-b");
    case DriveCopy::State::Differs:
        return QCoreApplication::translate("VorblyCli", "differs");
    }
    return QString();
}

QJsonArray jsonList(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// Checks both folders, makes a plan, and then either shows the plan or carries it out. The dry run
// and the real copy get their plan from the same call, so what is shown is worked out the same way
// as what is done.
int copy(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("SOURCE"),
                                 QCoreApplication::translate("VorblyCli", "The drive to copy (its root)."));
    parser.addPositionalArgument(QStringLiteral("TARGET"),
                                 QCoreApplication::translate("VorblyCli", "Another drive, or a folder."));
    parser.addOption({QStringLiteral("dry-run"),
                      QCoreApplication::translate("VorblyCli", "Says what would be done, and does nothing.")});
    parser.addOption(
        {QStringLiteral("json"), QCoreApplication::translate("VorblyCli", "Writes what was done as JSON.")});
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate(
                   "VorblyCli",
                   "Copies a drive's SONGS and PLAYLIST to another drive or a folder: only what differs, "
                   "each file read back; what only the target has goes to its trash.\nExit: 0 done, 2 "
                   "not done or not all done."),
               &exit))
        return exit;
    if (parser.positionalArguments().size() != 2) {
        err() << QCoreApplication::translate("VorblyCli",
                                             "copy takes a source and a target; see vorbly-cli copy --help\n");
        return Usage;
    }
    const QString source = driveRoot(parser.positionalArguments().at(0));
    const QString target = driveRoot(parser.positionalArguments().at(1));
    // Besides giving a clear message, this makes sure that both folders exist, which
    // canonicalPath() below depends on: for a missing path it returns an empty string.
    for (const QString &folder : {source, target}) {
        if (!QFileInfo(folder).isDir()) {
            err() << (folder == source
                          ? QCoreApplication::translate("VorblyCli", "Cannot copy from %1: it is no folder.\n")
                          : QCoreApplication::translate("VorblyCli", "Cannot copy to %1: it is no folder.\n"))
                         .arg(QDir::toNativeSeparators(folder));
            return Unreadable;
        }
    }
    // Canonical paths have links and ".." resolved, so two spellings of one folder compare as
    // equal. The slash at the end makes the prefix test stop at whole names: "/media/usb2/" does
    // not start with "/media/usb/", though it would without the slashes.
    const QString from = QDir(source).canonicalPath() + QLatin1Char('/');
    const QString to = QDir(target).canonicalPath() + QLatin1Char('/');
    // The two tests cover each folder lying inside the other; equal paths satisfy both. Copying
    // into the source would add to the tree being read, and files that only the target has are
    // moved to its trash, so an overlap must be refused before planning.
    if (from.startsWith(to) || to.startsWith(from)) {
        err() << QCoreApplication::translate("VorblyCli",
                                             "The target cannot be the source or lie inside it, nor hold it.\n");
        return Usage;
    }
    const DriveCopy::Plan plan = DriveCopy::plan(source, target);
    if (!plan.ok) {
        err() << plan.error << "\n";
        return Unreadable;
    }
    const bool json = parser.isSet(QStringLiteral("json"));
    // Returns before DriveCopy::copy() is reached. The exit is 0 once a plan could be made;
    // whether the bytes fit into the room is left to the reader of the output.
    if (parser.isSet(QStringLiteral("dry-run"))) {
        if (json)
            out() << QJsonDocument(QJsonObject{{QStringLiteral("copy"), jsonList(plan.audio + plan.songs)},
                                               {QStringLiteral("same"), plan.same},
                                               {QStringLiteral("toTrash"), jsonList(plan.extras)},
                                               {QStringLiteral("bytes"), double(plan.bytes)},
                                               {QStringLiteral("room"), double(plan.room)}})
                         .toJson(QJsonDocument::Indented);
        else
            out() << DriveCopy::planText(plan) << "\n";
        return Done;
    }
    // The plan is printed for a real copy only when files are to go to the target's trash. It is
    // left out with --json, where extra text would spoil the single document on standard output.
    if (!json && !plan.extras.isEmpty())
        out() << DriveCopy::planText(plan) << "\n";
    // The process number keeps the ids of two copies running at the same time apart: process 4711
    // uses "cli-4711".
    const QString runId = QStringLiteral("cli-%1").arg(QCoreApplication::applicationPid());
    const DriveCopy::Result result = DriveCopy::copy(source, ChosenDrive(target), plan, runId);
    // refused holds the outcome of a refusal, so isDone() being true means that nothing was
    // refused. All three conditions are needed: a copy can start and still lose single files, or
    // be cancelled halfway without a failure.
    const bool whole = result.refused.isDone() && result.failed.isEmpty() && !result.cancelled;
    if (json) {
        QJsonArray failed;
        for (const OperationResult &failure : result.failed)
            failed.append(QJsonObject{{QStringLiteral("path"), failure.path()},
                                      {QStringLiteral("why"), failure.explanation()}});
        // "done" agrees with the exit code. "refused" is an empty string when the copy was allowed
        // to start, so a reader tests it for emptiness; files that failed one by one are under
        // "failed", each with its reason.
        out() << QJsonDocument(QJsonObject{{QStringLiteral("done"), whole},
                                           {QStringLiteral("refused"), result.refused.isDone() ? QString() : DriveCopy::summaryOf(result)},
                                           {QStringLiteral("copied"), jsonList(result.copied)},
                                           {QStringLiteral("same"), result.same},
                                           {QStringLiteral("movedToTrash"), jsonList(result.removed)},
                                           {QStringLiteral("failed"), failed},
                                           {QStringLiteral("notDone"), jsonList(result.notDone)}})
                     .toJson(QJsonDocument::Indented);
    } else {
        (whole ? out() : err()) << DriveCopy::summaryOf(result) << "\n";
    }
    // A partial copy counts as not done, even if only one file failed. In text form its summary
    // goes to stderr, so a script that looks only at standard output does not take it for success.
    return whole ? Done : Unreadable;
}

// Prints one Comparison as JSON or as text. The JSON lists the songs and files in whatever state
// they are, while the text names only those that differ and ends with the counts.
int compare(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("A"),
                                 QCoreApplication::translate("VorblyCli", "A drive (its root), or a folder."));
    parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("Another."));
    parser.addOption(
        {QStringLiteral("json"), QCoreApplication::translate("VorblyCli", "Writes the comparison as JSON.")});
    int exit = Done;
    if (!parse(parser, arguments,
               QCoreApplication::translate(
                   "VorblyCli",
                   "Compares the SONGS and PLAYLIST of two drives, by song and by file.\nExit: 0 the same, "
                   "1 different, 2 a side could not be read."),
               &exit))
        return exit;
    if (parser.positionalArguments().size() != 2) {
        err() << QCoreApplication::translate("VorblyCli",
                                             "compare takes two drive folders; see vorbly-cli compare --help\n");
        return Usage;
    }
    const QString a = driveRoot(parser.positionalArguments().at(0));
    const QString b = driveRoot(parser.positionalArguments().at(1));
    const DriveCopy::Comparison comparison = DriveCopy::compare(a, b);
    // The folders are not tested here beforehand; a side that cannot be read comes back as ok
    // being false, with a message ready to print. It must be asked before same(), so that an
    // unread side is not taken for a difference.
    if (!comparison.ok) {
        err() << comparison.error << "\n";
        return Unreadable;
    }
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray songs;
        for (const DriveCopy::Song &song : comparison.songs)
            songs.append(QJsonObject{{QStringLiteral("path"), song.path},
                                     {QStringLiteral("title"), song.title},
                                     {QStringLiteral("state"), stateId(song.state)},
                                     {QStringLiteral("why"), song.why}});
        QJsonArray files;
        for (const DriveCopy::File &file : comparison.files)
            files.append(QJsonObject{{QStringLiteral("path"), file.path},
                                     {QStringLiteral("state"), stateId(file.state)},
                                     {QStringLiteral("sizeA"), double(file.sizeA)},
                                     {QStringLiteral("sizeB"), double(file.sizeB)}});
        out() << QJsonDocument(QJsonObject{{QStringLiteral("same"), comparison.same()},
                                           {QStringLiteral("songs"), songs},
                                           {QStringLiteral("files"), files}})
                     .toJson(QJsonDocument::Indented);
    } else {
        // The wording for people, apart from the ids that stateId() puts into the JSON, so that
        // "only in A" can be translated without changing "only-in-a".
        const auto word = [](DriveCopy::State state) {
            switch (state) {
            case DriveCopy::State::Same:
                return QCoreApplication::translate("VorblyCli", "same");
            case DriveCopy::State::OnlyInA:
                return QCoreApplication::translate("VorblyCli", "only in A");
            case DriveCopy::State::OnlyInB:
                return QCoreApplication::translate("VorblyCli", "only in B");
            case DriveCopy::State::Differs:
                return QCoreApplication::translate("VorblyCli", "differs");
            }
            return QString();
        };
        QStringList songLines;
        // The width of -9 pads the state on the right to nine characters, the length of "only in
        // A", so the English paths line up: "differs" gets two more spaces. A title and a reason
        // follow only if they are there, each with its own separator.
        for (const DriveCopy::Song &song : comparison.songs) {
            if (song.state != DriveCopy::State::Same)
                songLines << QStringLiteral("  %1  %2%3%4")
                                 .arg(word(song.state), -9)
                                 .arg(song.path)
                                 .arg(song.title.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + song.title)
                                 .arg(song.why.isEmpty() ? QString() : QStringLiteral(": ") + song.why);
        }
        QStringList fileLines;
        for (const DriveCopy::File &file : comparison.files) {
            if (file.state != DriveCopy::State::Same)
                fileLines << QStringLiteral("  %1  %2").arg(word(file.state), -9).arg(file.path);
        }
        // Each heading appears only with lines below it. Two drives that are the same print
        // nothing but the counts.
        if (!songLines.isEmpty())
            out() << QCoreApplication::translate("VorblyCli", "Songs:") << "\n"
                  << songLines.join(QLatin1Char('\n')) << "\n";
        if (!fileLines.isEmpty())
            out() << QCoreApplication::translate("VorblyCli", "Files:") << "\n"
                  << fileLines.join(QLatin1Char('\n')) << "\n";
        out() << DriveCopy::countsOf(comparison) << "\n";
    }
    return comparison.same() ? Done : Found;
}

// Everything written to standard output is flushed: output that could not
// be written (a full disk, a closed pipe) is no success.
int finished(int exit)
{
    // The order matters: this empties the text stream into stdout's buffer, and fflush() then
    // passes that on to the system. The other way round, the last text would still be waiting when
    // the result is tested.
    out().flush();
    // fflush() tells of a failure now, ferror() of one in an earlier write, since the flag stays
    // set. Either replaces the command's own code, even a 1 for problems found, because the reader
    // did not get the whole output.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err() << QCoreApplication::translate("VorblyCli", "The output could not be written.\n");
        err().flush();
        return Unreadable;
    }
    return exit;
}

} // namespace

// Sets up the application and language, answers help and version itself, and hands other commands
// to their function. Each path ends in finished(), so the check of the output applies to all of
// them.
int main(int argc, char *argv[])
{
    // Must exist before the arguments are read and a translation is installed, as both belong to
    // the application object.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorbly-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORBLY_VERSION));
    // The system's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), when shipped.
    Language::install(app, Language::resolve(QString()));
    QStringList arguments = QCoreApplication::arguments();
    // value() returns an empty string when there is no such argument, where at() would be out of
    // range. The empty command is then told apart from an unknown one at the end.
    const QString command = arguments.value(1);
    // Built after the language is installed; a translate() call before that would give the
    // untranslated text.
    const QString usage = QCoreApplication::translate(
        "VorblyCli",
        "Usage: vorbly-cli COMMAND [OPTIONS]\n\n"
        "Commands:\n"
        "  report DRIVE [--json]                 check a drive (exit 0: nothing found, 1: problems, 2: unreadable)\n"
        "  setlist DRIVE PLAYLIST [--csv|--json] print a playlist as a setlist with its running time\n"
        "  click --bpm BPM ... -o OUT.wav        make a click track at a song's rate and length\n"
        "  click --detect T1.wav ... -o OUT.wav  the same on the tempo and beats found in the song\n"
        "  click --midi SONG.mid ... -o OUT.wav  the same on the beats of the song's MIDI file\n"
        "  tempo FILE... [--json]                find each file's tempo (a MIDI file: its tempo map)\n"
        "  copy SOURCE TARGET [--dry-run|--json] copy a drive to another or a folder, only what differs\n"
        "  compare A B [--json]                  compare two drives (exit 0: the same, 1: different)\n\n"
        "vorbly-cli COMMAND --help tells more. vorbly-cli --version gives the version.\n");
    // Help that was asked for goes to standard output with exit 0. The same text after a wrong
    // command goes to stderr with exit 64.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        out() << usage;
        return finished(Done);
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out() << "vorbly-cli " << QCoreApplication::applicationVersion() << "\n";
        return finished(Done);
    }
    // The program's name stays first, because QCommandLineParser skips the first entry:
    // "vorbly-cli report /media/usb" becomes "vorbly-cli /media/usb". Without the removal "report"
    // would count as a positional argument. The size test protects a call without a command.
    if (arguments.size() > 1)
        arguments.removeAt(1); // what follows belongs to the command
    // Stands unless a command below replaces it, so both a missing and an unknown command end with
    // 64.
    int exit = Usage;
    if (command == QLatin1String("report"))
        exit = report(arguments);
    else if (command == QLatin1String("setlist"))
        exit = setlist(arguments);
    else if (command == QLatin1String("click"))
        exit = click(arguments);
    else if (command == QLatin1String("tempo"))
        exit = tempo(arguments);
    else if (command == QLatin1String("copy"))
        exit = copy(arguments);
    else if (command == QLatin1String("compare"))
        exit = compare(arguments);
    else
        err() << (command.isEmpty() ? QCoreApplication::translate("VorblyCli", "No command given.\n\n")
                                    : QCoreApplication::translate("VorblyCli", "Unknown command: %1\n\n").arg(command))
              << usage;
    return finished(exit);
}
