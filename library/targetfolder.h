#ifndef TARGETFOLDER_H
#define TARGETFOLDER_H

#include <QString>

// Where an action puts what it makes: the one rule for every button, key,
// menu entry and drop of the two sides.
namespace TargetFolder {

// Each takes whether the entry is a folder as the caller knows it (a tree's
// model): none of them looks at the drive.

// The folder an entry stands for: the entry itself when it is a folder,
// the folder holding it when it is a file.
QString folderOf(const QString &entry, bool isFolder);

// Where ADD FOLDER, ADD WAV, ADD MIDI and a drop put what they add: the
// folder of entry (SONGS when no entry is given), when that is SONGS or a
// folder below it; empty otherwise.
QString audioFolder(const QString &driveRoot, const QString &entry, bool isFolder);

// The playlist an entry of the playlist side is in: the playlist folder
// itself, or the one holding the song; empty when it is in none.
QString playlist(const QString &driveRoot, const QString &entry, bool isFolder);

} // namespace TargetFolder

#endif
