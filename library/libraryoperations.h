#ifndef LIBRARYOPERATIONS_H
#define LIBRARYOPERATIONS_H

#include "library/operationresult.h"

#include <QString>

// What the two button panels do on the drive, without dialogs: each call
// says whether it was done and, if not, why. driveRoot is the drive the
// path lies on; a call never makes folders where the drive has gone.
namespace LibraryOperations {

// A playlist folder named name in driveRoot's PLAYLIST folder, which is made
// too when it is missing.
OperationResult createPlaylistFolder(const QString &driveRoot, const QString &name);

// An audio folder named name inside base (an audio folder, or the SONGS
// folder); base is made too when it is missing.
OperationResult createAudioFolder(const QString &driveRoot, const QString &base, const QString &name);

// A new, empty song file at path; an entry already there is left alone.
OperationResult createSongFile(const QString &driveRoot, const QString &path);

// Copies source to destination, replacing a file there, so that a failed
// or interrupted copy never costs what was there: the bytes go to a
// temporary file beside the destination, which is flushed and then renamed
// into place. Copying a file onto itself does nothing.
OperationResult copyFile(const QString &driveRoot, const QString &source, const QString &destination);

// Deletes a file, or a folder with everything in it.
OperationResult remove(const QString &driveRoot, const QString &path);

// Whether both paths name the same existing file.
bool isSameFile(const QString &a, const QString &b);

} // namespace LibraryOperations

#endif
