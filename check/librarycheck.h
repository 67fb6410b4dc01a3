#ifndef LIBRARYCHECK_H
#define LIBRARYCHECK_H

#include <QString>
#include <QStringList>

// The library check without its dialog: which song files below a drive's
// PLAYLIST folder have a line that names no file on the drive.
namespace LibraryCheck {

// Every file below folder, at any depth: a folder's own files first, then
// each sub-folder's, in the order the file system lists them. Links to
// folders are not followed (one may lead back to an ancestor).
QStringList listFiles(const QString &folder);

// False when path is a song file (as the check tells them) with a line that
// does not name a regular file below driveRoot. Files that cannot be read
// pass.
bool checkFile(const QString &driveRoot, const QString &path);

// The files below driveRoot + "PLAYLIST" that fail checkFile, in the order
// they were tested.
QStringList brokenSongs(const QString &driveRoot);

} // namespace LibraryCheck

#endif
