#include "drive/driveidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace {

quint32 littleEndian32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

QByteArray hex32(const char *kind, quint32 value)
{
    return QByteArray(kind) + ':' + QByteArray::number(value, 16).rightJustified(8, '0').toUpper();
}

#ifndef Q_OS_WIN
// The device node of a mounted volume: from the mount table where it shows
// the volume, else from sysfs (which a chroot may still have). mount gets
// what the table says of it (source, type, mount point), when it shows it.
QString deviceNode(dev_t device, QByteArray *mount)
{
    const QByteArray number = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (mounts.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            const int dash = fields.indexOf("-");
            if (fields.size() <= 4 || fields.at(2) != number || dash < 0 || dash + 2 >= fields.size())
                continue;
            *mount = fields.at(dash + 2) + ' ' + fields.at(dash + 1) + ' ' + fields.at(4);
            if (fields.at(dash + 2).startsWith("/dev/"))
                return QString::fromLocal8Bit(fields.at(dash + 2));
            break;
        }
    }
    QFile uevent(QStringLiteral("/sys/dev/block/%1/uevent").arg(QString::fromLatin1(number)));
    if (uevent.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : uevent.readAll().split('\n')) {
            if (line.startsWith("DEVNAME="))
                return QStringLiteral("/dev/") + QString::fromLocal8Bit(line.mid(8));
        }
    }
    return QString();
}

// The desktop's list of volumes by UUID needs no rights to the device;
// reading the device itself does.
QByteArray serialOfDevice(const QString &node)
{
    const QString canonical = QFileInfo(node).canonicalFilePath();
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QFileInfo &link : byUuid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!canonical.isEmpty() && link.canonicalFilePath() == canonical)
            return "uuid:" + link.fileName().toUpper().toLatin1();
    }
    QFile device(node);
    if (!device.open(QIODevice::ReadOnly))
        return QByteArray();
    return DriveIdentity::serialIn(device.read(2048));
}
#endif

} // namespace

QByteArray DriveIdentity::serialIn(const QByteArray &sectors)
{
    if (sectors.size() >= 512) {
        if (sectors.mid(3, 8) == "EXFAT   ")
            return hex32("exfat", littleEndian32(sectors, 100));
        if (sectors.mid(82, 8) == "FAT32   " && quint8(sectors.at(66)) == 0x29)
            return hex32("fat", littleEndian32(sectors, 67));
        if (sectors.mid(54, 3) == "FAT" && quint8(sectors.at(38)) == 0x29)
            return hex32("fat", littleEndian32(sectors, 39));
    }
    // ext2/3/4: the superblock at 1024, its magic at 56, the UUID at 104.
    if (sectors.size() >= 2048 && quint8(sectors.at(1024 + 56)) == 0x53 && quint8(sectors.at(1024 + 57)) == 0xEF)
        return "ext:" + sectors.mid(1024 + 104, 16).toHex().toUpper();
    return QByteArray();
}

DriveIdentity DriveIdentity::of(const QString &root)
{
    DriveIdentity identity;
#ifdef Q_OS_WIN
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(root).utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return identity;
    identity.m_valid = true;
    identity.m_device = info.dwVolumeSerialNumber;
    identity.m_inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.m_serial = hex32("volume", info.dwVolumeSerialNumber);
#else
    struct stat status;
    if (::stat(QFile::encodeName(root).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return identity;
    identity.m_valid = true;
    identity.m_device = status.st_dev;
    identity.m_inode = status.st_ino;
    const QString node = deviceNode(status.st_dev, &identity.m_mount);
    if (!node.isEmpty())
        identity.m_serial = serialOfDevice(node);
#endif
    return identity;
}

bool DriveIdentity::isVolumeTop(const QString &root)
{
#ifdef Q_OS_WIN
    Q_UNUSED(root)
    return true;
#else
    struct stat here;
    struct stat up;
    const QByteArray path = QFile::encodeName(root);
    if (::stat(path.constData(), &here) != 0 || ::stat((path + "/..").constData(), &up) != 0)
        return false;
    return here.st_dev != up.st_dev || here.st_ino == up.st_ino;
#endif
}

bool DriveIdentity::operator==(const DriveIdentity &other) const
{
    if (!m_valid || !other.m_valid || m_inode != other.m_inode)
        return false;
    // A serial on both sides decides: the device number may change when
    // the same stick is plugged in again. Without one, what the mount table
    // says of the volume (a FUSE drive gets another device number at each
    // mount), and where it does not show it, the device number.
    if (!m_serial.isEmpty() && !other.m_serial.isEmpty())
        return m_serial == other.m_serial;
    if (!m_mount.isEmpty() && !other.m_mount.isEmpty())
        return m_mount == other.m_mount;
    return m_device == other.m_device;
}
