#ifndef LIBRARYOPERATIONS_H
#define LIBRARYOPERATIONS_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What the editor does on the drive, without dialogs: each call says
// whether it was done and, if not, why. Nothing is written unless the drive
// chosen is still connected and the path lies on it (ChosenDrive).
namespace LibraryOperations {

// A playlist folder named name in the drive's PLAYLIST folder, which is
// made too when it is missing. An empty name makes only that.
OperationResult createPlaylistFolder(const ChosenDrive &drive, const QString &name);

// An audio folder named name inside base (an audio folder, or the SONGS
// folder); base is made too when it is missing.
OperationResult createAudioFolder(const ChosenDrive &drive, const QString &base, const QString &name);

// A new, empty song file at path; an entry already there is left alone.
OperationResult createSongFile(const ChosenDrive &drive, const QString &path);

// Saves a song file (SongFile::write) once the drive allows it.
OperationResult saveSong(const ChosenDrive &drive, const QString &path, bool playNext, const QString &track1,
                         const QString &track2);

// Told how many of how many bytes are done; returning false cancels.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

// Copies the regular file source to destination, replacing a file there,
// through DriveFile: a failed, cancelled or interrupted copy leaves the
// drive as it was. Copying a file onto itself does nothing. Safe to run on
// a worker thread.
OperationResult copyFile(const ChosenDrive &drive, const QString &source, const QString &destination,
                         const CopyProgress &progress = {});

// Deletes a file, or a folder with everything in it. A symbolic link is
// deleted as a link: nothing it points to is touched.
OperationResult remove(const ChosenDrive &drive, const QString &path);

// Renames an entry (a file or a folder) to another name on the same drive,
// at once; refuses with NameExists when an entry is already at to, so that
// nothing is ever replaced. Nothing is copied: the entry stays whole under
// one of its two names whatever happens.
OperationResult rename(const ChosenDrive &drive, const QString &from, const QString &to);

// Deletes an entry so that it can be brought back: moves it, at once, into
// the folder trash on the same drive (made when missing), under a name of
// its own there, put in where. Nothing is copied.
OperationResult moveToTrash(const ChosenDrive &drive, const QString &path, const QString &trash, QString *where);
// A new, empty numbered folder in the trash folder trash (made, with the
// run's lock, when missing), put in holder: where one entry is kept.
OperationResult trashHolder(const ChosenDrive &drive, const QString &trash, QString *holder);
// Where a run of the editor keeps what it deleted: a hidden folder at the
// drive root, one sub-folder per run. runId tells the runs apart.
QString trashFolder(const ChosenDrive &drive, const QString &runId);
// Removes what runs that are over kept (runs of another editor still
// running on the drive hold their lock: theirs stays), and with keepRun
// false, this run's as well (when the editor ends).
void emptyTrash(const ChosenDrive &drive, const QString &runId, bool keepRun);

// Removes a temporary file of ours that an interrupted write left, found
// with size: only while it still is one (a plain file under our temporary
// name) of that size; anything that took its name since is left, refused as
// ChangedElsewhere.
OperationResult removeLeftover(const ChosenDrive &drive, const QString &path, qint64 size);
// Removes our own temporary files (DriveFile) that interrupted writes left
// below the drive's SONGS and PLAYLIST folders, if last written before
// olderThan. Nothing else is ever removed. Returns how many were removed.
int removeLeftovers(const ChosenDrive &drive, const QDateTime &olderThan);

// Whether both paths name the same existing file.
bool isSameFile(const QString &a, const QString &b);

} // namespace LibraryOperations

#endif
