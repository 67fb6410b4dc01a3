#include "library/targetfolder.h"

#include "songs/filekind.h"

#include <QFileInfo>

QString TargetFolder::folderOf(const QString &entry)
{
    const QFileInfo info(entry);
    return info.isFile() ? info.path() : entry;
}

QString TargetFolder::audioFolder(const QString &driveRoot, const QString &entry)
{
    QString folder = entry.isEmpty() ? driveRoot + QLatin1String("SONGS") : folderOf(entry);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString songs = driveRoot + QLatin1String("SONGS");
    return folder == songs || folder.startsWith(songs + QLatin1Char('/')) ? folder : QString();
}

QString TargetFolder::playlist(const QString &driveRoot, const QString &entry)
{
    const QString folder = folderOf(entry);
    return !folder.isEmpty() && FileKind::isPlaylistFolder(driveRoot, QFileInfo(folder).path()) ? folder : QString();
}
