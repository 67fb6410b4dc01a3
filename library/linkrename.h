#ifndef LINKRENAME_H
#define LINKRENAME_H

#include "library/chosendrive.h"
#include "library/operationresult.h"

#include <QString>
#include <QStringList>

// Renames a WAV file or an audio folder together with every song file on
// the drive that links it (or, for a folder, anything in it), so no link
// breaks. All or nothing: the songs are rewritten with the crash-safe writer
// after the rename, and should one of them fail, the songs already changed
// get their old bytes back and the entry its old name.
namespace LinkRename {

// The song files below the drive's PLAYLIST folder with a link to path or,
// for a folder, to anything in it. Links are compared as the device's FAT
// drive resolves them: doubled slashes aside and letter case aside.
QStringList linkingSongs(const QString &driveRoot, const QString &path);

// Refused with InvalidName when the new name breaks the name rule, or when
// a WAV file would no longer be named as one.
OperationResult rename(const ChosenDrive &drive, const QString &path, const QString &newName,
                       const QStringList &songs);

} // namespace LinkRename

#endif
