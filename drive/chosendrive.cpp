#include "drive/chosendrive.h"

#include <QDir>
#include <QFileInfo>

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
    return info.canonicalFilePath();
}

bool isInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path == folder || path.startsWith(base);
}

bool holdsDeviceFolders(const QString &root)
{
    return QFileInfo(root + QLatin1String("SONGS")).isDir() || QFileInfo(root + QLatin1String("PLAYLIST")).isDir();
}

} // namespace

ChosenDrive::ChosenDrive(const QString &root)
    : m_root(root)
    , m_identity(DriveIdentity::of(root))
    , m_volumeTop(m_identity.isValid() && DriveIdentity::isVolumeTop(root))
{
}

bool ChosenDrive::isConnected() const
{
    return m_identity.isValid() && DriveIdentity::of(m_root) == m_identity;
}

bool ChosenDrive::isReplaced() const
{
    const DriveIdentity now = DriveIdentity::of(m_root);
    return now.isValid() && now != m_identity && holdsDeviceFolders(m_root);
}

OperationResult ChosenDrive::checkWrite(const QString &path) const
{
    if (!isConnected())
        return OperationResult::failed(isReplaced() ? OperationResult::OtherDrive : OperationResult::DriveGone, path);
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (!isInside(nearestFolder(path), root))
        return OperationResult::failed(OperationResult::NotOnDrive, path);
    return OperationResult();
}
