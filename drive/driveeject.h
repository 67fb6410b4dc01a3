#ifndef DRIVEEJECT_H
#define DRIVEEJECT_H

#include "drive/operationresult.h"

#include <QString>

// Making a drive safe to unplug: everything written reaches the drive, then
// the system's disk service unmounts it where one answers.
namespace DriveEject {

// Writes out everything the system still holds for the volume at root:
// syncfs() on Linux, FlushFileBuffers() on the volume on Windows (where
// each of our files was flushed when it was written, should the volume
// refuse). Elsewhere, sync().
OperationResult flush(const QString &root);

enum class Unmount {
    Done,      // the volume is unmounted
    NoService, // no disk service answered: the user ejects it the system's way
    Refused    // the service answered no (the volume is busy, for instance)
};

// Asks the system's disk service to unmount the volume mounted at root:
// UDisks2 over the system D-Bus on Linux. What the service said, when it
// refused, goes into message.
Unmount unmount(const QString &root, QString *message = nullptr);

} // namespace DriveEject

#endif
