#ifndef DRIVEIDENTITY_H
#define DRIVEIDENTITY_H

#include <QByteArray>
#include <QString>

// Which volume a drive folder is, read from the folder itself: its device
// and inode, and the volume's serial number (FAT, exFAT) or UUID where it
// can be read. Works where the mount table does not show the folder (a
// chroot, a container). Two sticks on the same device node at the same path
// differ by their serial; the same stick plugged in again on another device
// node is the same drive by it.
class DriveIdentity
{
public:
    DriveIdentity() = default;
    // Empty (not valid) when root is no folder.
    static DriveIdentity of(const QString &root);
    // The serial in the first sectors of a volume (at least 2048 bytes for
    // ext2/3/4): "fat:1234ABCD", "exfat:…", "ext:…"; empty for none.
    static QByteArray serialIn(const QByteArray &firstSectors);

    // Whether root is the top of a volume (a mount point, a drive letter),
    // not a folder inside one.
    static bool isVolumeTop(const QString &root);

    bool isValid() const { return m_valid; }
    QByteArray serial() const { return m_serial; }
    bool operator==(const DriveIdentity &other) const;
    bool operator!=(const DriveIdentity &other) const { return !(*this == other); }

private:
    bool m_valid = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QByteArray m_serial;
    QByteArray m_mount; // source, type and mount point, where the mount table shows them
};

#endif
