#ifndef RUNLOCK_H
#define RUNLOCK_H

#include <QString>

// A lock a running editor holds on a folder of its own on the drive (its
// part of the trash), for as long as it runs: another editor, on the same
// drive at the same time, sees it held and leaves the folder alone. The
// system lets it go when the process ends, however it ends, so a folder
// whose lock is free belongs to a run that is over. The lock is a file
// beside the folder: "<folder>.lock", opened without following a link and
// without waiting; anything but a regular file there is no lock to take.
namespace RunLock {

// Takes the lock, making the lock file (and the folders it lies in) where
// needed; true once held, or already held by this process.
bool take(const QString &folder);
// As take(), but at once: held by another live process, or no lock can be
// made there (a read-only drive).
enum class Taken { Yes, HeldElsewhere, CannotLock };
Taken tryTake(const QString &folder);
// Whether a live process holds the lock of folder. Held by this process
// counts as held.
bool isHeld(const QString &folder);
// Lets the lock go and removes its file (once the folder is gone).
void release(const QString &folder);
// Lets the lock go and keeps its file, for a lock taken and let go again
// and again whose file nobody removes (so none is taken on a file removed
// meanwhile).
void unlock(const QString &folder);
// Whether this process holds the lock of folder.
bool holds(const QString &folder);

} // namespace RunLock

#endif
