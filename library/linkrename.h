#ifndef LINKRENAME_H
#define LINKRENAME_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

// Renames a WAV file or an audio folder together with every song file on
// the drive that links it (or, for a folder, anything in it), so no link
// breaks; a WAV file's MIDI file is renamed with it. All or nothing: the
// songs are rewritten with the crash-safe writer after the rename, and
// should one of them fail, the songs already changed get their old bytes
// back and the entry its old name. Before the first rename a plan goes onto
// the drive; a rename that a crash or a pull cut short is finished from it
// (or, if it had not begun, taken back) when the drive is chosen again.
namespace LinkRename {

// The song files below the drive's PLAYLIST folder with a link to path or,
// for a folder, to anything in it. Links are compared as the device's FAT
// drive resolves them: doubled slashes aside and letter case aside.
QStringList linkingSongs(const QString &driveRoot, const QString &path);
// For each of these files, how many song files link it; the drive's songs
// are read once for all of them.
QHash<QString, int> linkCounts(const QString &driveRoot, const QStringList &paths);

// A path in the form links are compared in: as the device's FAT drive
// resolves them, doubled slashes aside and letter case aside.
QString comparable(const QString &path);

// Whether a new name keeps what the entry is: a file keeps its ending (a WAV
// file stays ".wav", a MIDI file ".mid"); a folder may take any name.
bool keepsItsKind(const QFileInfo &entry, const QString &newName);
// The same from what a listing holds, without a look at the drive.
bool keepsItsKind(const QString &oldName, bool isFolder, const QString &newName);

// The MIDI file that goes with a WAV file: beside it, with its name and
// ".mid" (the device pairs them so); empty when there is none.
QString companionMidi(const QFileInfo &entry);

// Refused with InvalidName when the new name breaks the name rule or does
// not keep the entry's kind.
// Unfinished when the drive was left part-way (the plan stays on it).
OperationResult rename(const ChosenDrive &drive, const QString &path, const QString &newName,
                       const QStringList &songs);

// Whether a rename on the drive was cut short.
bool isInterrupted(const QString &driveRoot);
// Finishes a rename that was cut short, or takes back one that had not
// begun. A plan the drive no longer matches is set aside. What the user
// should hear of it goes into told.
OperationResult recover(const ChosenDrive &drive, QString *told = nullptr);

// The hidden file at the drive's root that holds a rename's plan, and the
// name a plan that could not be applied is kept under.
extern const char *const PlanName;
extern const char *const SetAsideName;

} // namespace LinkRename

#endif
