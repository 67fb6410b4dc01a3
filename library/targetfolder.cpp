/*
 * Works out from an entry's path and kind which folder an action should use, giving an empty
 * string when none fits.
 */
#include "library/targetfolder.h"

#include "songs/filekind.h"

#include <QFileInfo>

QString TargetFolder::folderOf(const QString &entry, bool isFolder)
{
    return isFolder || entry.isEmpty() ? entry : QFileInfo(entry).path();
}

QString TargetFolder::audioFolder(const QString &driveRoot, const QString &entry, bool isFolder)
{
    QString folder = entry.isEmpty() ? driveRoot + QLatin1String("SONGS") : folderOf(entry, isFolder);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // driveRoot must end in a slash, as the name is put straight after it. The slash in the test
    // below keeps SONGS2 from passing as SONGS.
    const QString songs = driveRoot + QLatin1String("SONGS");
    return folder == songs || folder.startsWith(songs + QLatin1Char('/')) ? folder : QString();
}

QString TargetFolder::playlist(const QString &driveRoot, const QString &entry, bool isFolder)
{
    const QString folder = folderOf(entry, isFolder);
    return !folder.isEmpty() && FileKind::isPlaylistFolder(driveRoot, QFileInfo(folder).path()) ? folder : QString();
}
