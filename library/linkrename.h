#ifndef LINKRENAME_H
#define LINKRENAME_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

// Renames a WAV file or an audio folder together with every song file on
// the drive that links it (or, for a folder, anything in it), so no link
// breaks; a WAV file's MIDI file is renamed with it. All or nothing: the songs are rewritten with the crash-safe writer
// after the rename, and should one of them fail, the songs already changed
// get their old bytes back and the entry its old name.
namespace LinkRename {

// The song files below the drive's PLAYLIST folder with a link to path or,
// for a folder, to anything in it. Links are compared as the device's FAT
// drive resolves them: doubled slashes aside and letter case aside.
QStringList linkingSongs(const QString &driveRoot, const QString &path);

// A path in the form links are compared in: as the device's FAT drive
// resolves them, doubled slashes aside and letter case aside.
QString comparable(const QString &path);

// Whether a new name keeps what the entry is: a file keeps its ending (a WAV
// file stays ".wav", a MIDI file ".mid"); a folder may take any name.
bool keepsItsKind(const QFileInfo &entry, const QString &newName);

// The MIDI file that goes with a WAV file: beside it, with its name and
// ".mid" (the device pairs them so); empty when there is none.
QString companionMidi(const QFileInfo &entry);

// Refused with InvalidName when the new name breaks the name rule or does
// not keep the entry's kind.
OperationResult rename(const ChosenDrive &drive, const QString &path, const QString &newName,
                       const QStringList &songs);

} // namespace LinkRename

#endif
