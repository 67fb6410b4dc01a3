#ifndef DRIVEROOTS_H
#define DRIVEROOTS_H

#include <QStringList>

// Where the device's drive may lie. Every entry is an absolute path that ends
// in "/" and is a prefix of the paths below it.
namespace DriveRoots {

// Folders named on the command line (arguments[0], the program, is skipped).
// Anything that is not an existing folder is left out with a warning.
QStringList fromArguments(const QStringList &arguments);

// The drives this computer reports: QDir::drives() on Windows; elsewhere the
// mounted volumes holding a SONGS or PLAYLIST folder, the other real volumes,
// and "/" last.
QStringList fromSystem();

// Both lists, command-line folders first, without duplicates.
QStringList all(const QStringList &arguments);

} // namespace DriveRoots

#endif
