#include "songs/filekind.h"

#include "library/drivefile.h"

#include <QFileInfo>

QStringList FileKind::audioNameFilters()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("*.wav"), QStringLiteral("*.mid")};
#else
    return {QStringLiteral("*.[wW][aA][vV]"), QStringLiteral("*.[mM][iI][dD]")};
#endif
}

QStringList FileKind::playlistNameFilters()
{
#ifdef Q_OS_WIN
    return audioNameFilters() << QStringLiteral("*.qel");
#else
    return audioNameFilters() << QStringLiteral("*.[qQ][eE][lL]");
#endif
}

bool FileKind::isSongFileName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".qel"), Qt::CaseInsensitive);
}

bool FileKind::isCheckedAsSong(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1String(".qel")) && !DriveFile::isTemporaryName(name);
}

bool FileKind::isWavFile(const QString &path)
{
    return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

bool FileKind::isSongsFolder(const QString &driveRoot, const QString &path)
{
    return !driveRoot.isEmpty() && path == driveRoot + QLatin1String("SONGS");
}

bool FileKind::isPlaylistFolder(const QString &driveRoot, const QString &path)
{
    return !driveRoot.isEmpty() && path == driveRoot + QLatin1String("PLAYLIST");
}

bool FileKind::canBeLinked(const QFileInfo &entry)
{
    // A name that begins with "wav" does not qualify, whatever follows.
    return entry.isFile() && entry.fileName().toLower().indexOf(QLatin1String("wav")) > 0;
}
