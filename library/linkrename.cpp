#include "library/linkrename.h"

#include "drive/filewalk.h"
#include "library/libraryoperations.h"
#include "library/planfile.h"
#include "library/namerules.h"
#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace {

// The new link, ending in a line feed only where the old one did.
QString keepLineEnd(const QString &old, QString link)
{
    if (!old.endsWith(QLatin1Char('\n')))
        link.chop(1);
    return link;
}

// Whether the link leads to the entry or into it.
bool leadsTo(const QString &driveRoot, const QString &link, const QString &entry)
{
    using LinkRename::comparable;
    const QString target = comparable(SongFile::resolve(driveRoot, link));
    return target == comparable(entry) || target.startsWith(comparable(entry) + QLatin1Char('/'));
}

// The link moved from the entry at from to the entry at to, or the link as
// it was when it leads elsewhere.
QString moved(const QString &driveRoot, const QString &link, const QString &from, const QString &to)
{
    if (link.isEmpty() || !leadsTo(driveRoot, link, from))
        return link;
    const QString target = QDir::cleanPath(SongFile::resolve(driveRoot, link));
    return keepLineEnd(link, SongFile::linkTo(driveRoot, to + target.mid(QDir::cleanPath(from).size())));
}

// The plan of a rename, written to the drive before the first rename so
// that a crash or a pull part-way is finished when the drive is chosen
// again. Paths are kept from the drive's root, which may be mounted
// elsewhere next time.
struct Plan {
    QString from;
    QString to;
    QString midiFrom;
    QString midiTo;
    QStringList songs;
};

PlanFile planFile(const QString &driveRoot)
{
    return PlanFile(driveRoot + QLatin1String(LinkRename::PlanName));
}

QString fromRoot(const QString &driveRoot, const QString &path)
{
    return path.startsWith(driveRoot) ? path.mid(driveRoot.size()) : path;
}

OperationResult writePlan(const ChosenDrive &drive, const Plan &plan)
{
    const QString root = drive.root();
    QByteArray text = "entry\t" + fromRoot(root, plan.from).toUtf8() + '\t' + fromRoot(root, plan.to).toUtf8() + '\n';
    if (!plan.midiFrom.isEmpty())
        text += "midi\t" + fromRoot(root, plan.midiFrom).toUtf8() + '\t' + fromRoot(root, plan.midiTo).toUtf8() + '\n';
    for (const QString &song : plan.songs)
        text += "song\t" + fromRoot(root, song).toUtf8() + '\n';
    return planFile(root).write(drive, text);
}

// A path of a plan, relative to the drive root, that leads where a rename
// could have written: below folder, by plain names (no "..", no root, no
// drive letter).
bool plainPathBelow(const QString &relative, const QString &folder)
{
    if (!relative.startsWith(folder + QLatin1Char('/')) || relative.contains(QLatin1Char('\\'))
        || relative.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString &part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

// Whether the MIDI line names the entry's companions before and after, by
// the companion rule: beside the WAV file, its name with ".mid".
bool isCompanionLine(const QString &from, const QString &to, const QString &midiFrom, const QString &midiTo)
{
    const QFileInfo wav(from);
    const QFileInfo renamed(to);
    const QFileInfo midi(midiFrom);
    const QFileInfo midiRenamed(midiTo);
    return FileKind::isWavFile(wav.fileName()) && midi.path() == wav.path()
           && midi.suffix().compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0
           && midi.completeBaseName().compare(wav.completeBaseName(), Qt::CaseInsensitive) == 0
           && midiRenamed.path() == renamed.path() && midiRenamed.suffix() == midi.suffix()
           && midiRenamed.completeBaseName() == renamed.completeBaseName();
}

// Reads the plan; false when it cannot be read or names anything a rename
// could not have written (a forged plan changes nothing).
bool readPlan(const QString &driveRoot, Plan *plan)
{
    QByteArrayList lines;
    if (!planFile(driveRoot).read(&lines, 16 << 20))
        return false;
    const QString songs = QStringLiteral("SONGS");
    for (const QByteArray &line : qAsConst(lines)) {
        const QList<QByteArray> fields = line.split('\t');
        QStringList paths;
        for (int i = 1; i < fields.size(); ++i)
            paths << QString::fromUtf8(fields[i]);
        if (fields.size() == 3 && fields[0] == "entry" && plainPathBelow(paths[0], songs)
            && plainPathBelow(paths[1], songs)) {
            plan->from = driveRoot + paths[0];
            plan->to = driveRoot + paths[1];
        } else if (fields.size() == 3 && fields[0] == "midi" && plainPathBelow(paths[0], songs)
                   && plainPathBelow(paths[1], songs)) {
            plan->midiFrom = driveRoot + paths[0];
            plan->midiTo = driveRoot + paths[1];
        } else if (fields.size() == 2 && fields[0] == "song" && plainPathBelow(paths[0], QStringLiteral("PLAYLIST"))
                   && FileKind::isSongFileName(QFileInfo(paths[0]).fileName())) {
            plan->songs.append(driveRoot + paths[0]);
        } else if (!line.isEmpty()) {
            return false;
        }
    }
    if (plan->from.isEmpty() || plan->to.isEmpty())
        return false;
    return plan->midiFrom.isEmpty() || isCompanionLine(plan->from, plan->to, plan->midiFrom, plan->midiTo);
}

bool isThere(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// Points the links of the plan's songs that still lead to the old name at
// the new one; a song already changed, or gone, is left.
OperationResult relinkSongs(const ChosenDrive &drive, const Plan &plan)
{
    for (const QString &song : plan.songs) {
        const SongFile::Content before = SongFile::read(song);
        if (!before.opened)
            continue;
        SongFile::Content after = before;
        after.track1 = moved(drive.root(), before.track1, plan.from, plan.to);
        after.track2 = moved(drive.root(), before.track2, plan.from, plan.to);
        if (after == before)
            continue;
        const OperationResult result =
            LibraryOperations::saveSong(drive, song, after.playNext, after.track1, after.track2);
        if (!result.isDone())
            return result;
    }
    return OperationResult();
}

OperationResult removePlan(const ChosenDrive &drive)
{
    return planFile(drive.root()).remove(drive);
}

} // namespace

const char *const LinkRename::PlanName = ".vorbly-rename";
const char *const LinkRename::SetAsideName = ".vorbly-rename-set-aside";

QString LinkRename::comparable(const QString &path)
{
    return QDir::cleanPath(path).toCaseFolded();
}

bool LinkRename::keepsItsKind(const QFileInfo &entry, const QString &newName)
{
    return keepsItsKind(entry.fileName(), !entry.isFile(), newName);
}

bool LinkRename::keepsItsKind(const QString &oldName, bool isFolder, const QString &newName)
{
    return isFolder || QFileInfo(newName).suffix().compare(QFileInfo(oldName).suffix(), Qt::CaseInsensitive) == 0;
}

QString LinkRename::companionMidi(const QFileInfo &entry)
{
    if (!entry.isFile() || !FileKind::isWavFile(entry.fileName()))
        return QString();
    // Matched by name, not by a pattern (a name may hold "[", "*" or "?"),
    // and case-blind, as the device's FAT drive pairs them.
    const QString base = entry.completeBaseName();
    for (const QFileInfo &file : entry.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.suffix().compare(QLatin1String("mid"), Qt::CaseInsensitive) == 0
            && file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return QString();
}

namespace {

// For each of these files or folders, the song files that link it (or,
// for a folder, anything in it): the drive's songs read once for all.
QHash<QString, QStringList> songsLinkingEach(const QString &driveRoot, const QStringList &paths)
{
    QHash<QString, QStringList> linking;
    for (const QString &path : paths)
        linking.insert(path, QStringList());
    if (paths.isEmpty())
        return linking;
    for (const QString &file : FileWalk::listFiles(driveRoot + QLatin1String("PLAYLIST"))) {
        if (!FileKind::isCheckedAsSong(file))
            continue;
        const SongFile::Content song = SongFile::read(file);
        if (!song.opened)
            continue;
        for (const QString &path : paths) {
            if ((!song.track1.isEmpty() && leadsTo(driveRoot, song.track1, path))
                || (!song.track2.isEmpty() && leadsTo(driveRoot, song.track2, path)))
                linking[path].append(file);
        }
    }
    return linking;
}

} // namespace

QStringList LinkRename::linkingSongs(const QString &driveRoot, const QString &path)
{
    return songsLinkingEach(driveRoot, {path}).value(path);
}

QHash<QString, int> LinkRename::linkCounts(const QString &driveRoot, const QStringList &paths)
{
    QHash<QString, int> counts;
    const QHash<QString, QStringList> linking = songsLinkingEach(driveRoot, paths);
    for (auto it = linking.cbegin(); it != linking.cend(); ++it)
        counts.insert(it.key(), it.value().size());
    return counts;
}

OperationResult LinkRename::rename(const ChosenDrive &drive, const QString &path, const QString &newName,
                                   const QStringList &songs)
{
    const QFileInfo entry(path);
    const QString to = entry.dir().filePath(newName);
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\'))
        || !NameRules::isValidName(newName) || !keepsItsKind(entry, newName))
        return OperationResult::failed(OperationResult::InvalidName, to);

    if (isInterrupted(drive.root())) {
        const OperationResult recovered = recover(drive);
        if (!recovered.isDone())
            return recovered;
    }

    struct Change {
        QString path;
        SongFile::Content before;
        SongFile::Content after;
    };
    QVector<Change> changes;
    for (const QString &song : songs) {
        Change change{song, SongFile::read(song), {}};
        if (!change.before.opened)
            return OperationResult::fromSystem(song, drive.root());
        change.after = change.before;
        change.after.track1 = moved(drive.root(), change.before.track1, path, to);
        change.after.track2 = moved(drive.root(), change.before.track2, path, to);
        if (change.after != change.before)
            changes.append(change);
    }

    const QString midi = companionMidi(entry);
    const QString midiTo = midi.isEmpty() ? QString()
                                          : entry.dir().filePath(QFileInfo(to).completeBaseName() + QLatin1Char('.')
                                                                 + QFileInfo(midi).suffix());
    // A plan only where more than one entry changes.
    const bool planned = !midi.isEmpty() || !changes.isEmpty();
    if (planned) {
        Plan plan{path, to, midi, midiTo, {}};
        for (const Change &change : changes)
            plan.songs.append(change.path);
        const OperationResult written = writePlan(drive, plan);
        if (!written.isDone())
            return written;
    }
    const auto ended = [&](const OperationResult &result) {
        if (!planned)
            return result;
        const OperationResult removed = removePlan(drive);
        return result.isDone() ? removed : result;
    };
    OperationResult result = LibraryOperations::rename(drive, path, to);
    if (!result.isDone())
        return ended(result);
    // Once the entry has its new name, what follows is undone on a failure;
    // should that fail too (the drive pulled), the plan on the drive says
    // what is left to do.
    const auto cutShort = [&](const OperationResult &cause) {
        return OperationResult::failed(
            OperationResult::Unfinished, to,
            QCoreApplication::translate(
                "LinkRename",
                "%1\nThe drive was left part-way: \"%2\" has its new name, and songs may still link the "
                "old one. The rename is finished when the drive is chosen again.")
                .arg(cause.explanation(), entry.fileName()));
    };
    if (!midi.isEmpty()) {
        result = LibraryOperations::rename(drive, midi, midiTo);
        if (!result.isDone()) {
            if (!LibraryOperations::rename(drive, to, path).isDone())
                return cutShort(result);
            return ended(result);
        }
    }
    for (int i = 0; i < changes.size(); ++i) {
        const Change &change = changes[i];
        result = LibraryOperations::saveSong(drive, change.path, change.after.playNext, change.after.track1,
                                             change.after.track2);
        if (result.isDone())
            continue;
        // Undo what was done, last first.
        bool undone = true;
        for (int j = i - 1; j >= 0 && undone; --j)
            undone = LibraryOperations::saveSong(drive, changes[j].path, changes[j].before.playNext,
                                                 changes[j].before.track1, changes[j].before.track2)
                         .isDone();
        if (undone && !midi.isEmpty())
            undone = LibraryOperations::rename(drive, midiTo, midi).isDone();
        if (undone)
            undone = LibraryOperations::rename(drive, to, path).isDone();
        return undone ? ended(result) : cutShort(result);
    }
    return ended(OperationResult());
}

bool LinkRename::isInterrupted(const QString &driveRoot)
{
    return planFile(driveRoot).exists();
}

OperationResult LinkRename::recover(const ChosenDrive &drive, QString *told)
{
    if (!isInterrupted(drive.root()))
        return OperationResult();
    Plan plan;
    const bool read = readPlan(drive.root(), &plan);
    const QString from = QFileInfo(plan.from).fileName();
    const QString to = QFileInfo(plan.to).fileName();
    if (read && isThere(plan.to) && !isThere(plan.from)) {
        // Renamed: the rest follows, as it would have.
        if (!plan.midiFrom.isEmpty() && isThere(plan.midiFrom) && !isThere(plan.midiTo)) {
            const OperationResult result = LibraryOperations::rename(drive, plan.midiFrom, plan.midiTo);
            if (!result.isDone())
                return result;
        }
        const OperationResult result = relinkSongs(drive, plan);
        if (!result.isDone())
            return result;
        if (told)
            *told = QCoreApplication::translate(
                        "LinkRename",
                        "Renaming \"%1\" to \"%2\" was cut short last time; it is finished now, and the "
                        "songs that link it have the new name.")
                        .arg(from, to);
        return removePlan(drive);
    }
    if (read && isThere(plan.from) && !isThere(plan.to)) {
        // Not begun, or all taken back: only its MIDI file may lag.
        if (!plan.midiFrom.isEmpty() && isThere(plan.midiTo) && !isThere(plan.midiFrom)) {
            const OperationResult result = LibraryOperations::rename(drive, plan.midiTo, plan.midiFrom);
            if (!result.isDone())
                return result;
        }
        return removePlan(drive);
    }
    // Both names there, or neither: changed meanwhile by something else.
    if (told)
        *told = read
            ? QCoreApplication::translate(
                  "LinkRename",
                  "Renaming \"%1\" to \"%2\" was cut short last time, and the drive was changed "
                  "since, so it could not be finished. Songs that still link \"%1\" are listed "
                  "by Check Drive.")
                  .arg(from, to)
            : QCoreApplication::translate("LinkRename",
                                          "A rename cut short last time could not be finished: its plan on the drive "
                                          "cannot be read. Songs with a broken link are listed by Check Drive.");
    return planFile(drive.root()).setAside(drive, drive.root() + QLatin1String(SetAsideName));
}
