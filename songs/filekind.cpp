/*
 * Tells what an entry is from the text of its name or path, and asks the file system as well where
 * a file is to be opened or linked. No state is kept between calls, so the functions can be used
 * in any order.
 */
#include "songs/filekind.h"

#include "drive/drivefile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    // Without a "/" lastIndexOf gives -1, so mid(0) takes the whole path as the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.contains(QLatin1String(".qel")) && !DriveFile::isTemporaryName(name);
}

bool FileKind::isWavFile(const QString &path)
{
    return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

bool FileKind::isMidiFile(const QString &path)
{
    return path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive);
}

bool FileKind::openRegularFile(QFile &file, const QString &path, bool text, bool followLink)
{
    const QIODevice::OpenMode mode = text ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly;
#ifdef Q_OS_UNIX
    // Opened without waiting, then asked what it is: no moment passes in
    // which the entry could be swapped for a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return false;
    struct stat status;
    // Clearing the flags takes O_NONBLOCK off again, so later reads wait for data as usual. After
    // a successful open, file owns the descriptor and closes it; if any step fails, it is closed
    // here.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(fd, F_SETFL, 0) != 0
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    // The comma sets the name just before the open, and only once the checks have passed.
    return QFileInfo(path).isFile() && (followLink || !QFileInfo(path).isSymLink()) && (file.setFileName(path), file.open(mode));
#endif
}

bool FileKind::isSongsFolder(const QString &driveRoot, const QString &path)
{
    // Without the check for an empty root, a bare "SONGS" would match.
    return !driveRoot.isEmpty() && path == driveRoot + QLatin1String("SONGS");
}

bool FileKind::isPlaylistFolder(const QString &driveRoot, const QString &path)
{
    return !driveRoot.isEmpty() && path == driveRoot + QLatin1String("PLAYLIST");
}

// Only the first match counts: "take.wav" gives 5 and qualifies, "wavy.wav" gives 0 and does not,
// and no match gives -1.
bool FileKind::canBeLinked(const QFileInfo &entry)
{
    // A name that begins with "wav" does not qualify, whatever follows.
    return entry.isFile() && entry.fileName().toLower().indexOf(QLatin1String("wav")) > 0;
}
