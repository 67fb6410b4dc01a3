/*
 * Remembers the device and mount point behind a root path, and compares them afresh whenever asked
 * whether the drive is still there. checkWrite() asks that first, then resolves the links of the
 * nearest existing folder and wants it under the root. A root that was no folder on a valid volume
 * leaves m_mountRoot empty and never counts as connected.
 */
#include "library/chosendrive.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The existing folder nearest to path (path's folder, or further up when a
// folder is still to be made), links resolved.
QString nearestFolder(const QString &path)
{
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.exists() && !info.isRoot()) {
        const QString up = info.absolutePath();
        if (up == info.absoluteFilePath())
            break;
        info.setFile(up);
    }
    // Empty when nothing on the way up exists; isInside() turns that down.
    return info.canonicalFilePath();
}

bool isInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The slash keeps /media/usb2 from counting as inside /media/usb.
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path == folder || path.startsWith(base);
}

} // namespace

ChosenDrive::ChosenDrive(const QString &root)
    : m_root(root)
{
    const QStorageInfo volume(root);
    if (QFileInfo(root).isDir() && volume.isValid()) {
        m_device = volume.device();
        m_mountRoot = volume.rootPath();
    }
}

bool ChosenDrive::isConnected() const
{
    if (m_mountRoot.isEmpty() || !QFileInfo(m_root).isDir())
        return false;
    // Read anew: once a drive is pulled, its leftover mount folder belongs to the volume above.
    const QStorageInfo volume(m_root);
    return volume.isValid() && volume.device() == m_device && volume.rootPath() == m_mountRoot;
}

OperationResult ChosenDrive::checkWrite(const QString &path) const
{
    if (!isConnected())
        return OperationResult::failed(OperationResult::DriveGone, path);
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (!isInside(nearestFolder(path), root))
        return OperationResult::failed(OperationResult::NotOnDrive, path);
    return OperationResult();
}
