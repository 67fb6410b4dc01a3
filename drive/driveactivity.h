#ifndef DRIVEACTIVITY_H
#define DRIVEACTIVITY_H

#include <QtGlobal>

// When a drive last answered one of our writes or reads: a long copy that
// moves on is a drive that answers, however slow. Thread-safe.
namespace DriveActivity {

// A write or read on a drive has just completed.
void note();
// The steady clock's milliseconds at the last note(); -1 before any.
qint64 lastMs();
// The steady clock in milliseconds, as lastMs() counts it.
qint64 nowMs();

} // namespace DriveActivity

#endif
