#ifndef RUNLOCK_H
#define RUNLOCK_H

#include <QString>

// A lock a running editor holds on a folder of its own on the drive (its
// part of the trash), for as long as it runs: another editor, on the same
// drive at the same time, sees it held and leaves the folder alone. The
// system lets it go when the process ends, however it ends, so a folder
// whose lock is free belongs to a run that is over. The lock is a file
// beside the folder: "<folder>.lock".
namespace RunLock {

// Takes the lock, making the lock file (and the folders it lies in) where
// needed; true once held, or already held by this process.
bool take(const QString &folder);
// Whether a live process holds the lock of folder. Held by this process
// counts as held.
bool isHeld(const QString &folder);
// Lets the lock go and removes its file (once the folder is gone).
void release(const QString &folder);

} // namespace RunLock

#endif
