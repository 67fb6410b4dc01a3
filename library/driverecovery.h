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

// Moves aside, under a fresh name, whatever sits at a name the editor keeps
// for its own entries (the change lock, the plans, the trash) and is not
// what the editor puts there: a pipe, a device, a link, a folder where a
// file belongs or the reverse. Such an entry would otherwise be waited on
// or refuse every change; nothing of it is removed. Returns what to tell.
QStringList setAsideForeign(const ChosenDrive &drive);

} // namespace DriveRecovery

#endif
