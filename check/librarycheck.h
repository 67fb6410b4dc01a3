#ifndef LIBRARYCHECK_H
#define LIBRARYCHECK_H

#include <QString>
#include <QStringList>

#include <functional>

// The library check without its dialog: which song files below a drive's
// PLAYLIST folder have a line that names no file on the drive.
namespace LibraryCheck {

struct Result {
    // The failing song files, in the order they were tested.
    QStringList broken;
    // Folders and song files that could not be read (a pulled drive, a
    // damaged file): the check is incomplete when this is not 0.
    int unreadable = 0;
    // The check was stopped before its end.
    bool stopped = false;
};

// Told, before each file is tested, how many of how many files were tested
// already; returning false stops the check there.
using Progress = std::function<bool(int tested, int total)>;

// False when path is a song file (as the check tells them) with a line that
// does not name a regular file on the drive. A file that cannot be read
// passes here; run() counts it as unreadable.
bool checkFile(const QString &driveRoot, const QString &path);

// Checks every file below driveRoot + "PLAYLIST". Safe to run on a worker
// thread: it touches nothing but the files.
Result run(const QString &driveRoot, const Progress &progress = {});

} // namespace LibraryCheck

#endif
