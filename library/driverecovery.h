#ifndef DRIVERECOVERY_H
#define DRIVERECOVERY_H

#include "drive/chosendrive.h"

#include <QStringList>

// What is done when a drive is chosen, before anything else touches it:
// changes of many files that a crash or a pull cut short (a rename that
// keeps links, a renumbering) are finished from their plans on the drive,
// or set aside where the drive has changed since.
namespace DriveRecovery {

// Returns what the user should be told, once: each change finished that
// they may not know of, and each plan set aside.
QStringList recover(const ChosenDrive &drive);

} // namespace DriveRecovery

#endif
