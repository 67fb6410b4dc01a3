/*
 * Finds the WAV files that songs link as track 1, and rewrites one of them with a gain in a way
 * that can be undone. apply() notes in the File where the old bytes were kept, and undo() needs
 * that same File to copy them back.
 */
#include "library/levelfix.h"

#include "library/libraryoperations.h"
#include "library/playlistorder.h"
#include "library/wavconverter.h"
#include "songs/filekind.h"
#include "songs/songsummary.h"

#include <QDir>
#include <QFileInfo>

namespace LevelFix {

QStringList track1Files(const QString &driveRoot, const QString &songOrPlaylist)
{
    QStringList songs;
    if (QFileInfo(songOrPlaylist).isDir()) {
        for (const QString &name : PlaylistOrder::songs(songOrPlaylist))
            songs << QDir(songOrPlaylist).filePath(name);
    } else {
        songs << songOrPlaylist;
    }
    QStringList files;
    for (const QString &song : songs) {
        // Two songs linking the same path give one entry, at the place of the first.
        const SongSummary summary = SongSummary::read(driveRoot, song);
        if (!summary.track1Path.isEmpty() && summary.track1Problem.isEmpty()
            && FileKind::isWavFile(summary.track1Path) && !files.contains(summary.track1Path))
            files << summary.track1Path;
    }
    return files;
}

OperationResult apply(const ChosenDrive &drive, File &file, const QString &trash)
{
    // The old bytes first, in a numbered folder of the run's trash.
    QString holder;
    const OperationResult made = LibraryOperations::trashHolder(drive, trash, &holder);
    if (!made.isDone())
        return made;
    const QString kept = holder + QLatin1Char('/') + QFileInfo(file.wav).fileName();
    const OperationResult copied = LibraryOperations::copyFile(drive, file.wav, kept);
    if (!copied.isDone()) {
        // rmdir() takes away only an empty folder, so a holder with something in it stays.
        QDir().rmdir(holder);
        return copied;
    }
    // Noted before the conversion, so the File names the copy even when convert() fails.
    file.kept = kept;
    file.trash = trash;
    // Decoded from the kept copy: the file itself is replaced whole.
    return WavConverter::convert(drive, kept, file.wav, {}, nullptr, file.gainDb);
}

OperationResult undo(const ChosenDrive &drive, const File &file)
{
    // kept stays empty when apply() failed before its copy was complete.
    if (file.kept.isEmpty() || !QFileInfo(file.kept).isFile())
        return OperationResult::failed(OperationResult::NotFound, file.kept);
    return LibraryOperations::copyFile(drive, file.kept, file.wav);
}

} // namespace LevelFix
