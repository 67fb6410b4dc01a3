#include "library/linkrename.h"

#include "drive/filewalk.h"
#include "library/libraryoperations.h"
#include "library/namerules.h"
#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>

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

} // namespace

QString LinkRename::comparable(const QString &path)
{
    return QDir::cleanPath(path).toCaseFolded();
}

bool LinkRename::keepsItsKind(const QFileInfo &entry, const QString &newName)
{
    return !entry.isFile() || QFileInfo(newName).suffix().compare(entry.suffix(), Qt::CaseInsensitive) == 0;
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

QStringList LinkRename::linkingSongs(const QString &driveRoot, const QString &path)
{
    QStringList songs;
    for (const QString &file : FileWalk::listFiles(driveRoot + QLatin1String("PLAYLIST"))) {
        if (!FileKind::isCheckedAsSong(file))
            continue;
        const SongFile::Content song = SongFile::read(file);
        if (!song.opened)
            continue;
        if ((!song.track1.isEmpty() && leadsTo(driveRoot, song.track1, path))
            || (!song.track2.isEmpty() && leadsTo(driveRoot, song.track2, path)))
            songs.append(file);
    }
    return songs;
}

OperationResult LinkRename::rename(const ChosenDrive &drive, const QString &path, const QString &newName,
                                   const QStringList &songs)
{
    const QFileInfo entry(path);
    const QString to = entry.dir().filePath(newName);
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\'))
        || !NameRules::isValidName(newName) || !keepsItsKind(entry, newName))
        return OperationResult::failed(OperationResult::InvalidName, to);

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
    OperationResult result = LibraryOperations::rename(drive, path, to);
    if (!result.isDone())
        return result;
    if (!midi.isEmpty()) {
        result = LibraryOperations::rename(drive, midi, midiTo);
        if (!result.isDone()) {
            (void)LibraryOperations::rename(drive, to, path);
            return result;
        }
    }
    for (int i = 0; i < changes.size(); ++i) {
        const Change &change = changes[i];
        result = LibraryOperations::saveSong(drive, change.path, change.after.playNext, change.after.track1,
                                             change.after.track2);
        if (result.isDone())
            continue;
        // Undo what was done, last first.
        for (int j = i - 1; j >= 0; --j)
            (void)LibraryOperations::saveSong(drive, changes[j].path, changes[j].before.playNext,
                                              changes[j].before.track1, changes[j].before.track2);
        if (!midi.isEmpty())
            (void)LibraryOperations::rename(drive, midiTo, midi);
        (void)LibraryOperations::rename(drive, to, path);
        return result;
    }
    return OperationResult();
}
