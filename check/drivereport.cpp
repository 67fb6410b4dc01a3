/*
 * Walks a drive's PLAYLIST and SONGS folders and gathers what stands out as one flat list of
 * findings. DriveReport::run drives a Walk whose steps hand state on: the playlist files yield the
 * links and the T1 files, loudness measures those T1 files, and unlinked holds the WAV files
 * against the recorded links. All playlist files must therefore be looked at before loudness or
 * unlinked runs. The caller's progress function can stop the walk, and the report then holds the
 * findings made so far, neither sorted nor given song names.
 */
#include "check/drivereport.h"

#include "audio/analysiscache.h"
#include "songs/timetext.h"
#include "check/librarycheck.h"
#include "drive/drivespace.h"
#include "drive/filewalk.h"
#include "drive/drivefile.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "songs/filekind.h"
#include "songs/songfile.h"
#include "songs/songsummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Kind = DriveReport::Kind;

// Leaves song, size, ratesDiffer and playlistLufs at their defaults; the few kinds that use them
// are completed by the caller.
DriveReport::Finding finding(DriveReport::Kind kind, const QString &path, const QString &detail)
{
    DriveReport::Finding found;
    found.kind = kind;
    found.path = path;
    found.detail = detail;
    return found;
}

// Holds what one walk learns about the drive. It writes straight into the caller's report, which
// must outlive it. The caches live as long as the walk, so a file changed meanwhile is not
// examined again.
class Walk
{
public:
    Walk(const QString &driveRoot, DriveReport &report) : m_root(driveRoot), m_report(report) {}

    void add(Kind kind, const QString &path, const QString &detail)
    {
        // Callers complete the new finding through findings.last(), so it has to go at the end of
        // the list.
        m_report.findings.append(finding(kind, path, detail));
    }

    // Whether the entry is one of our temporary files; it is reported so.
    bool leftover(const QString &path, const QFileInfo &entry);
    void playlistFile(const QString &path);
    // Gaps in each playlist's numbers, and songs that share a number
    // ("1.qel" beside "01.qel": the device plays one of them).
    void numbering(const QStringList &playlistFiles);
    // Whether the file is a WAV file that could be read.
    bool songsFile(const QString &path);
    void unlinked(const QStringList &wavFiles);
    // The T1 files to measure, each once.
    int toMeasure() const;
    // Measures them (goOn false stops), then names the songs that stand out
    // in their playlist or clip.
    bool loudness(const std::function<bool()> &goOn);

private:
    // Looks at one track of a song; the file's header when it plays.
    bool track(const QString &song, const char *name, const QString &link, SongSummary::Sound *sound);
    QString whyBroken(const QString &link, const QString &path, SongSummary::Sound *sound);

    QString m_root;
    DriveReport &m_report;
    QSet<QString> m_linked; // what the songs link, as links are compared
    // Per playlist folder, its playable songs and their T1 files.
    QMap<QString, QVector<QPair<QString, QString>>> m_tracks1;
    // Each WAV file's header is read once, however many songs link it (a
    // click track often serves a whole playlist).
    struct Examined {
        // Empty when the file plays; otherwise the reason it does not, which each song that links
        // it repeats.
        QString why;
        SongSummary::Sound sound;
    };
    // By resolved path. Failures are kept as well, so a bad file linked by ten songs is opened
    // once and reported ten times.
    QHash<QString, Examined> m_examined;
    // Per folder: its files whose names a song file cannot hold, by the
    // stored form of the name (case-folded) that a link to them holds.
    QHash<QString, QHash<QString, QString>> m_unstorable;
};

bool Walk::leftover(const QString &path, const QFileInfo &entry)
{
    if (!DriveFile::isTemporaryName(entry.fileName()))
        return false;
    add(DriveReport::Leftover, path,
        QCoreApplication::translate("DriveReport", "Left by a write that did not finish (%1).")
            .arg(DriveReport::sizeText(entry.size())));
    m_report.findings.last().size = entry.size();
    return true;
}

// Tests the name first, then the size, then the content, and returns at the first that settles the
// matter. A temporary file is thus reported as a leftover and not also as a file that is no song.
void Walk::playlistFile(const QString &path)
{
    const QFileInfo entry(path);
    const QString name = entry.fileName();
    if (leftover(path, entry))
        return;
    if (name == QLatin1String(PlaylistOrder::PlanName))
        return; // a renumbering that is finished when the drive is chosen
    if (!FileKind::isSongFileName(name)) {
        add(DriveReport::NotASong, path,
            QCoreApplication::translate("DriveReport",
                                        "Not a song file: only song files (.qel) belong in a playlist."));
        return;
    }
    if (entry.isFile() && entry.size() == 0) {
        add(DriveReport::EmptySong, path,
            QCoreApplication::translate("DriveReport", "The song file is empty: it links no track."));
        return;
    }
    const SongFile::Content song = SongFile::read(path);
    // Counted without a finding. The count also keeps run from calling any WAV file unlinked,
    // since this song's links are unknown.
    if (!song.opened) {
        ++m_report.unreadable;
        return;
    }
    SongSummary::Sound one;
    SongSummary::Sound two;
    const bool plays1 = track(path, "T1", song.track1, &one);
    // Both tracks are looked at before either result is tested: with a short-circuit, a broken T1
    // would hide a broken T2 and leave T2's link unrecorded.
    const bool plays2 = track(path, "T2", song.track2, &two);
    // Loudness concerns T1 alone, so the song is kept for it even when T2 is missing or broken.
    // The key is the song's own folder, which makes each sub-folder a playlist of its own.
    if (plays1)
        m_tracks1[entry.path()].append({path, SongFile::resolve(m_root, song.track1)});
    if (!plays1 || !plays2)
        return;
    // Both headers are filled in here, since both tracks play. A difference in rate is reported
    // instead of one in length, never beside it. Lengths are subtracted as signed numbers: 180000
    // ms against 181500 ms differ by 1500 and are reported, while a difference of exactly 1000
    // passes.
    if (one.sampleRate != two.sampleRate) {
        add(DriveReport::TracksDiffer, path,
            QCoreApplication::translate("DriveReport", "T1 is %1 Hz, T2 is %2 Hz: the click drifts.")
                .arg(one.sampleRate)
                .arg(two.sampleRate));
        m_report.findings.last().ratesDiffer = true;
    } else if (qAbs(qint64(one.ms()) - qint64(two.ms())) > DriveReport::LengthToleranceMs) {
        add(DriveReport::TracksDiffer, path,
            QCoreApplication::translate("DriveReport", "T1 lasts %1, T2 lasts %2: %3")
                .arg(TimeText::minutesAndSeconds(one.ms()), TimeText::minutesAndSeconds(two.ms()),
                     two.ms() < one.ms()
                         ? QCoreApplication::translate("DriveReport", "the click stops early.")
                         : QCoreApplication::translate("DriveReport", "the click goes on after the song.")));
    }
}

// Returns true only when the track plays. A missing link gives false without a finding, so a song
// with one track is not reported for the other.
bool Walk::track(const QString &song, const char *name, const QString &link, SongSummary::Sound *sound)
{
    // The line break is taken out of the copy used for display and for the name lookup; resolve
    // gets the link as it was read.
    QString shown = link;
    shown.remove(QLatin1Char('\n'));
    if (shown.isEmpty())
        return false; // no link: nothing to play, nothing broken
    const QString path = SongFile::resolve(m_root, link);
    const QString why = whyBroken(shown, path, sound);
    // Recorded before the result is judged: a WAV file that is linked but does not play must not
    // be listed as unlinked too. Links that lead off the drive are left out, as they cannot match
    // a file found in SONGS.
    if (SongFile::staysOnDrive(m_root, path))
        m_linked.insert(LinkRename::comparable(path));
    if (why.isEmpty())
        return true;
    add(DriveReport::BrokenLink, song, QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(name), shown, why));
    return false;
}

// Returns an empty text when the file plays, else the reason it does not. The header comes from
// m_examined, filled at the first request for a path. When no such file exists, a second step
// looks in the same folder for a file whose name was altered on being stored in the song.
QString Walk::whyBroken(const QString &link, const QString &path, SongSummary::Sound *sound)
{
    // Tested first, so that a file outside the drive is never opened; sound stays as it was.
    if (!SongFile::staysOnDrive(m_root, path))
        return QCoreApplication::translate("DriveReport", "the link leads off the drive.");
    auto known = m_examined.constFind(path);
    if (known == m_examined.cend()) {
        Examined examined;
        examined.why = SongSummary::examine(path, &examined.sound);
        known = m_examined.insert(path, examined);
    }
    *sound = known->sound;
    const QString why = known->why;
    // A file that exists but does not play keeps its own reason; the search below is only for
    // names that were not found.
    if (why.isEmpty() || QFileInfo::exists(path))
        return why;
    // A file whose name the song file's code page cannot hold was linked as
    // its stored form, with "?" in place of those characters: no such file.
    const QFileInfo wanted(path);
    // Each folder is listed once, at its first missing link, however many links into it fail.
    auto folder = m_unstorable.constFind(wanted.path());
    if (folder == m_unstorable.cend()) {
        QHash<QString, QString> names;
        // Only names with unstorable characters are entered. If the code page lacks "ř", the file
        // "ř1.wav" is entered under "?1.wav", and a link ending in "?1.wav" then finds the real
        // name. Case folding on both sides lets the match ignore upper and lower case.
        for (const QString &name : wanted.dir().entryList(QDir::Files | QDir::Hidden)) {
            if (!SongFile::unstorableCharacters(name).isEmpty())
                names.insert(SongFile::storedForm(name).toCaseFolded(), name);
        }
        folder = m_unstorable.insert(wanted.path(), names);
    }
    // Takes what follows the last slash. Without a slash lastIndexOf gives -1, so mid(0) keeps the
    // whole link.
    const QString linkedName = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
    const QString name = folder->value(linkedName.toCaseFolded());
    if (!name.isEmpty())
        return QCoreApplication::translate("DriveReport",
                                           "the file's name \"%1\" has characters a song file cannot hold.")
            .arg(name);
    return why;
}

// Returns true for a WAV file that does not play as well: it is reported as bad here and can still
// be listed as unlinked. Leftovers, files of other types and files that cannot be opened give
// false and stay out of that list.
bool Walk::songsFile(const QString &path)
{
    const QFileInfo entry(path);
    if (leftover(path, entry))
        return false;
    if (!FileKind::isWavFile(path))
        return false;
    QFile source;
    if (!FileKind::openRegularFile(source, path)) {
        ++m_report.unreadable; // a pulled drive or a damaged entry, not a bad WAV file
        return false;
    }
    QString libsndfileSays;
    // decode returns an empty text on success. On failure, libsndfile's own message chooses the
    // wording: without one, the file is reported as holding another format.
    if (!SongSummary::decode(source, nullptr, &libsndfileSays).isEmpty())
        add(DriveReport::BadWav, path,
            libsndfileSays.isEmpty()
                ? QCoreApplication::translate("DriveReport", "It holds another format than WAV.")
                : QCoreApplication::translate("DriveReport", "libsndfile cannot open it: %1").arg(libsndfileSays));
    return true;
}

// Looks at names alone, so empty or unreadable song files count as holding their number. Files for
// which numberOf gives a negative value are passed over.
void Walk::numbering(const QStringList &playlistFiles)
{
    // The inner map iterates in ascending order of number, which the gap test below depends on.
    QMap<QString, QMap<int, QStringList>> byFolder; // folder → number → song names
    for (const QString &path : playlistFiles) {
        const QFileInfo entry(path);
        const int number = PlaylistOrder::numberOf(entry.fileName());
        if (number >= 0)
            byFolder[entry.path()][number].append(entry.fileName());
    }
    for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
        int last = -1;
        for (auto number = folder->cbegin(); number != folder->cend(); ++number) {
            QStringList names = number.value();
            names.sort();
            // The first name in sorted order is set against each of the others, so three songs
            // with one number give two findings.
            for (int i = 1; i < names.size(); ++i)
                add(DriveReport::Numbering, folder.key() + QLatin1Char('/') + names[i],
                    QCoreApplication::translate(
                        "DriveReport", "\"%1\" and \"%2\" have the same number: the device plays only one of them.")
                        .arg(names[0], names[i]));
            // Numbers 1, 2 and 5 give one finding: at 5, last is 2, and 5 > 3 reports 3 to 4 as
            // missing. With last still -1 nothing is reported, so a playlist may begin at any
            // number.
            if (last >= 0 && number.key() > last + 1) {
                // chopped(4) drops the ".qel" ending, leaving the number as it is written in a
                // file name.
                const QString from = PlaylistOrder::nameFor(last + 1).chopped(4);
                const QString to = PlaylistOrder::nameFor(number.key() - 1).chopped(4);
                // The path is the folder, as no single file is at fault; run therefore gives this
                // finding no song name.
                add(DriveReport::Numbering, folder.key(),
                    (from == to
                         ? QCoreApplication::translate("DriveReport", "No song is numbered %1").arg(from)
                         : QCoreApplication::translate("DriveReport", "No song is numbered %1 to %2").arg(from, to))
                        + QCoreApplication::translate("DriveReport",
                                                      ": Close Gaps numbers the songs on without a gap."));
            }
            last = number.key();
        }
    }
}

// Must count as loudness does, one per distinct file, because run adds the result to the progress
// total. Three songs with T1 files A, A and B count as 2.
int Walk::toMeasure() const
{
    QSet<QString> files;
    for (const auto &songs : m_tracks1) {
        for (const auto &song : songs)
            files.insert(song.second);
    }
    return files.size();
}

// Measures every T1 file first and judges afterwards, because a playlist's median needs all its
// songs. When goOn stops the measuring, it returns false and adds no loudness or clipping finding.
bool Walk::loudness(const std::function<bool()> &goOn)
{
    QHash<QString, SoundAnalysis> measured;
    for (const auto &songs : qAsConst(m_tracks1)) {
        for (const auto &song : songs) {
            // Tested before goOn, so a file shared by several songs counts as one step of
            // progress.
            if (measured.contains(song.second))
                continue;
            if (!goOn())
                return false;
            measured.insert(song.second, AnalysisCache::get(song.second, true));
        }
    }
    // One decimal, with a true minus sign in place of the hyphen: -14.23 becomes "−14.2".
    const auto db = [](double value) {
        return QString::number(value, 'f', 1).replace(QLatin1Char('-'), QChar(0x2212));
    };
    for (const auto &songs : qAsConst(m_tracks1)) {
        std::vector<double> levels;
        for (const auto &song : songs) {
            const SoundAnalysis &analysis = measured[song.second];
            // A loudness that is not finite is left out: it could not serve in a median or a
            // difference.
            if (analysis.measured && std::isfinite(analysis.lufs))
                levels.push_back(analysis.lufs);
        }
        double median = 0.0;
        // With fewer than three levels nothing is judged and the median stays 0.0. Levels -9, -16,
        // -12 and -14 sort to -16, -14, -12, -9, and the median is (-14 + -12) / 2 = -13. The song
        // at -9 is 4 LU off and is reported; the one at -16 is exactly 3 off and passes.
        if (levels.size() >= 3) {
            std::sort(levels.begin(), levels.end());
            const size_t half = levels.size() / 2;
            median = levels.size() % 2 ? levels[half] : (levels[half - 1] + levels[half]) / 2.0;
        }
        for (const auto &song : songs) {
            const SoundAnalysis &analysis = measured[song.second];
            if (levels.size() >= 3 && analysis.measured && std::isfinite(analysis.lufs)
                && std::fabs(analysis.lufs - median) > DriveReport::LoudnessToleranceLu)
                add(DriveReport::LoudnessOff, song.first,
                    (analysis.lufs > median
                         ? QCoreApplication::translate(
                             "DriveReport", "T1 is %1 LUFS, %2 LU louder than the playlist's median (%3 LUFS).")
                         : QCoreApplication::translate(
                             "DriveReport", "T1 is %1 LUFS, %2 LU quieter than the playlist's median (%3 LUFS)."))
                        .arg(db(analysis.lufs), QString::number(std::fabs(analysis.lufs - median), 'f', 1),
                             db(median)));
            // The finding above is added only on a condition, so the last one may belong to
            // another song or kind. Kind and path are both compared before the median is written
            // to it.
            if (!m_report.findings.isEmpty() && m_report.findings.last().kind == DriveReport::LoudnessOff
                && m_report.findings.last().path == song.first)
                m_report.findings.last().playlistLufs = median;
            // Independent of the median, so songs in playlists of one or two are judged for
            // clipping too.
            if (analysis.clips())
                add(DriveReport::Clipping, song.first,
                    QCoreApplication::translate(
                        "DriveReport", "T1's true peak is %1 dBTP: it clips (no more than %2 dBTP plays clean).")
                        .arg(db(analysis.truePeakDb), db(-1.0)));
        }
    }
    return true;
}

// Needs the links of all songs in m_linked. Both sides go through LinkRename::comparable, as raw
// paths could differ in form and make a linked file look unlinked.
void Walk::unlinked(const QStringList &wavFiles)
{
    for (const QString &path : wavFiles) {
        if (!m_linked.contains(LinkRename::comparable(path)))
            add(DriveReport::UnlinkedWav, path,
                QCoreApplication::translate("DriveReport", "No song links it (%1).")
                    .arg(DriveReport::sizeText(QFileInfo(path).size())));
    }
}

} // namespace

QString DriveReport::sizeText(qint64 bytes)
{
    // Units are multiples of 1024 under the names kB, MB and GB, with one decimal in the user's
    // locale: 1572864 bytes is 1.5 MB.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

int DriveReport::count(Kind kind) const
{
    return int(std::count_if(findings.cbegin(), findings.cend(),
                             [kind](const Finding &finding) { return finding.kind == kind; }));
}

QString DriveReport::title(Kind kind)
{
    switch (kind) {
    case BrokenLink:
        return QCoreApplication::translate("DriveReport", "Songs with a broken link");
    case TracksDiffer:
        return QCoreApplication::translate("DriveReport", "Songs whose tracks do not match");
    case BadWav:
        return QCoreApplication::translate("DriveReport", "WAV files that cannot be played");
    case NotASong:
        return QCoreApplication::translate("DriveReport", "Files in playlists that are not songs");
    case EmptySong:
        return QCoreApplication::translate("DriveReport", "Empty song files");
    case Numbering:
        return QCoreApplication::translate("DriveReport", "Playlists whose numbers skip or repeat");
    case LoudnessOff:
        return QCoreApplication::translate("DriveReport", "Songs much louder or quieter than their playlist");
    case Clipping:
        return QCoreApplication::translate("DriveReport", "Songs that clip");
    case Leftover:
        return QCoreApplication::translate("DriveReport", "Leftovers of interrupted writes");
    case UnlinkedWav:
        return QCoreApplication::translate("DriveReport", "WAV files no song links");
    case RefusedWrite:
        return QCoreApplication::translate("DriveReport", "Writes refused in this run: what was read back differed");
    // Only the number of kinds, not a group: it gets the empty text below. With no default case, a
    // compiler can warn when a new kind lacks a title.
    case KindCount:
        break;
    }
    return QString();
}

bool DriveReport::isRemovable(Kind kind)
{
    return kind == Leftover || kind == EmptySong;
}

QString DriveReport::toText(const QString &driveRoot) const
{
    QStringList lines;
    lines << QCoreApplication::translate("DriveReport", "Drive report for %1").arg(QDir::toNativeSeparators(driveRoot));
    if (freeBytes >= 0)
        lines << QCoreApplication::translate("DriveReport", "Free space: %1 of %2")
                     .arg(sizeText(freeBytes), sizeText(totalBytes));
    if (stopped)
        lines << QCoreApplication::translate("DriveReport", "The check was stopped before its end.");
    if (unreadable > 0)
        lines << QCoreApplication::translate("DriveReport", "Files or folders that could not be read: %1")
                     .arg(unreadable);
    // Goes through the kinds in enum order and picks out the findings of each, so the text is
    // grouped even for a stopped report, which was never sorted.
    for (int kind = 0; kind < KindCount; ++kind) {
        const int found = count(Kind(kind));
        if (found == 0)
            continue;
        lines << QString() << QStringLiteral("%1 (%2)").arg(title(Kind(kind))).arg(found);
        for (const Finding &finding : findings) {
            // Cutting off the root's length leaves the path from the drive's top, such as
            // "PLAYLIST/Friday/08.qel".
            if (finding.kind == kind)
                lines << QStringLiteral("  %1: %2")
                             .arg(QDir::toNativeSeparators(finding.path.mid(driveRoot.size())), finding.detail);
        }
    }
    if (findings.isEmpty() && !stopped)
        lines << QString() << QCoreApplication::translate("DriveReport", "Nothing to report.");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// driveRoot must end with a slash, because folder names are appended to it directly: "E:/" gives
// "E:/PLAYLIST". A root that is no folder gives a report with unreadable at 1 and no findings.
DriveReport DriveReport::run(const QString &driveRoot, const Progress &progress)
{
    DriveReport report;
    if (!QFileInfo(driveRoot).isDir()) {
        report.unreadable = 1;
        return report;
    }
    const DriveSpace::Space space = DriveSpace::of(driveRoot);
    if (space.known) {
        report.freeBytes = space.freeBytes;
        report.totalBytes = space.totalBytes;
    }
    // A drive without one of its two folders simply has nothing there.
    const auto filesBelow = [&](const char *folder) {
        const QString path = driveRoot + QLatin1String(folder);
        return QFileInfo(path).isDir() ? FileWalk::listFiles(path, &report.unreadable, true) : QStringList();
    };
    const QStringList playlistFiles = filesBelow("PLAYLIST");
    const QStringList songsFiles = filesBelow("SONGS");
    // Not const: the T1 files to measure are known only after the playlists are read. With 120
    // playlist files, 40 in SONGS and 100 distinct T1 files, total goes from 160 to 260. goOn
    // captures it by reference and so passes on the new value.
    int total = playlistFiles.size() + songsFiles.size();
    Walk walk(driveRoot, report);
    int done = 0;
    const auto goOn = [&] {
        // done is passed before it is raised, so the first call reports 0. Without a progress
        // function the walk runs to its end.
        if (progress && !progress(done++, total)) {
            report.stopped = true;
            return false;
        }
        return true;
    };
    for (const QString &path : playlistFiles) {
        if (!goOn())
            return report;
        walk.playlistFile(path);
    }
    walk.numbering(playlistFiles);
    total += walk.toMeasure();
    if (!walk.loudness(goOn))
        return report;
    // With a song that could not be read, no WAV file is known to be unlinked.
    const bool allSongsRead = report.unreadable == 0;
    QStringList wavFiles;
    for (const QString &path : songsFiles) {
        if (!goOn())
            return report;
        if (walk.songsFile(path))
            wavFiles << path;
    }
    // allSongsRead was taken before the loop over SONGS, so a WAV file that cannot be opened does
    // not hold this back: it says nothing about what the songs link. A folder that could not be
    // listed does, as it was counted earlier.
    if (allSongsRead)
        walk.unlinked(wavFiles);
    // Songs are named as the user knows them: playlist, number and title.
    for (Finding &finding : report.findings) {
        const QFileInfo file(finding.path);
        // Findings about WAV files, folders and other files keep an empty song.
        if (!FileKind::isSongFileName(file.fileName()) || !finding.path.startsWith(driveRoot + QLatin1String("PLAYLIST/")))
            continue;
        const QString title = SongSummary::read(driveRoot, finding.path).title();
        // "PLAYLIST/Friday/08.qel" with the title "Blue" becomes "Friday/08 — Blue"; without a
        // title it stays "Friday/08".
        finding.song = QFileInfo(file.path()).fileName() + QLatin1Char('/') + file.completeBaseName()
                       + (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + title);
    }
    // Added after the naming loop, so these findings carry no song name even when the path is a
    // song file.
    for (const QString &path : DriveFile::refusedWrites(driveRoot))
        report.findings.append(
            finding(RefusedWrite, path,
                    QCoreApplication::translate("DriveReport",
                                                "Not saved: the drive or its driver may be at fault; copy a file "
                                                "with another program and compare to tell which.")));
    // Shown grouped: a stable sort keeps each group in walk order.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding &a, const Finding &b) { return a.kind < b.kind; });
    return report;
}
