#ifndef PLAYLISTORDER_H
#define PLAYLISTORDER_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QString>
#include <QPair>
#include <QStringList>
#include <QVector>

// The order of a playlist, which the device takes from the numbers in its
// song files' names ("03.qel"), and the changes to it. A renumbering moves
// each song by renaming it, never by copying, and only ever onto a free
// song name, so no song is lost or doubled and every song keeps a name the
// device reads. Before the first rename, the plan (each new name with the
// content that is to be under it) is written to a hidden file in the
// playlist folder; if the program is killed part-way, recover() finishes
// the plan from whatever state the names are in, and removes the file.
namespace PlaylistOrder {

// The number a song file name stands for ("7.qel", "07.qel": 7); -1 for
// any other name.
int numberOf(const QString &fileName);
// The name the editor gives a song of the number: two digits at least.
QString nameFor(int number);
// The file names of the playlist's songs in the device's order: by number,
// then by name.
QStringList songs(const QString &folder);
// The song file names among names, in the order they play (as songs()
// gives them, from names already listed).
QStringList ordered(const QStringList &names);

// Songs renamed within a playlist: each (old name, new name).
using NameChanges = QVector<QPair<QString, QString>>;

// Renames the playlist's songs so that their numbers follow order (the
// file names songs() lists, each once, in the new order): two digits, from
// the lowest number now used, no gaps. The renames made go into done.
OperationResult reorder(const ChosenDrive &drive, const QString &folder, const QStringList &order,
                        NameChanges *done = nullptr);
// Gives songs of the playlist new names at once, with the same safety.
OperationResult renameSongs(const ChosenDrive &drive, const QString &folder, const NameChanges &changes);
// The renames that take changes back.
NameChanges inverse(const NameChanges &changes);
// Renumbers the songs as they stand, closing the gaps deletes left.
OperationResult closeGaps(const ChosenDrive &drive, const QString &folder);
// Moves (or copies) the song files at paths, in that order, to the end of
// the playlist target, numbered on from its highest number. The new paths
// are put in placed, where given. A failure part-way leaves the songs done
// so far in the target and the rest where they were.
OperationResult transfer(const ChosenDrive &drive, const QStringList &paths, const QString &target, bool copy,
                         QStringList *placed = nullptr);

// Whether a renumbering of the folder was interrupted.
bool isInterrupted(const QString &folder);
// Finishes an interrupted renumbering. Should the songs no longer match the
// plan (changed meanwhile by another program), they are left as they are
// and the plan is set aside (setAside tells), so it blocks nothing.
OperationResult recover(const ChosenDrive &drive, const QString &folder, bool *setAside = nullptr);

// The hidden file that holds a renumbering's plan, and the name a plan that
// could not be applied is kept under.
extern const char *const PlanName;
extern const char *const SetAsideName;

} // namespace PlaylistOrder

#endif
