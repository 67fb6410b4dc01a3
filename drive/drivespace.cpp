/*
 * Asks the system for the size, free room and write protection of the volume holding a path. When
 * the query fails, known stays false and the zeros mean "not known", not "full".
 */
#include "drive/drivespace.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

DriveSpace::Space DriveSpace::of(const QString &path)
{
    Space space;
#ifdef Q_OS_WIN
    ULARGE_INTEGER available;
    ULARGE_INTEGER total;
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (!GetDiskFreeSpaceExW(native.c_str(), &available, &total, nullptr))
        return space;
    space.known = true;
    space.freeBytes = qint64(available.QuadPart);
    space.totalBytes = qint64(total.QuadPart);
    DWORD flags = 0;
    wchar_t volume[MAX_PATH];
    if (GetVolumePathNameW(native.c_str(), volume, MAX_PATH)
        && GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        space.readOnly = flags & FILE_READ_ONLY_VOLUME;
#else
    struct statvfs status;
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0)
        return space;
    space.known = true;
    // f_bavail leaves out blocks reserved for the superuser. Both counts are in units of f_frsize:
    // 1000 blocks of 4096 give 4096000 bytes.
    space.freeBytes = qint64(status.f_bavail) * qint64(status.f_frsize);
    space.totalBytes = qint64(status.f_blocks) * qint64(status.f_frsize);
    space.readOnly = status.f_flag & ST_RDONLY;
#endif
    return space;
}
