#ifndef LEVELFIX_H
#define LEVELFIX_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QString>
#include <QStringList>

// A song's T1 brought to a level in place: the WAV file rewritten with a
// gain through the drive's safe writer, under its own name, so every song
// that links it plays the new level. A copy of the old file is kept in the
// run's trash first, for Undo: at every moment the file is whole under its
// name.
namespace LevelFix {

struct File {
    QString wav;
    double gainDb = 0.0;
    QString kept;  // where the old file's copy is, once applied
    QString trash; // the run's trash it was kept in
};

// The T1 files that a song file, or every song of a playlist folder, links
// (each once, in the playlist's order); safe on any thread.
QStringList track1Files(const QString &driveRoot, const QString &songOrPlaylist);

// Keeps a copy of the file in trash, then rewrites it with its gain.
OperationResult apply(const ChosenDrive &drive, File &file, const QString &trash);
// Puts the kept copy's bytes back under the file's name.
OperationResult undo(const ChosenDrive &drive, const File &file);

} // namespace LevelFix

#endif
