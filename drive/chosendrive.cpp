#include "drive/chosendrive.h"

#include "drive/runlock.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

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

QString ChosenDrive::changeLock(const QString &root)
{
    return root + QLatin1String(".vorbly-editor");
}

bool ChosenDrive::tryLockChange() const
{
    // A root that is gone (the drive pulled while a job waited) is never
    // made again by taking its lock, which would leave an empty folder
    // where the drive was; nothing is written to it anyway.
    if (!QFileInfo(m_root).isDir())
        return true;
    return RunLock::tryTake(changeLock(m_root)) != RunLock::Taken::HeldElsewhere;
}

void ChosenDrive::unlockChange() const
{
    // Its file stays: the drive's root is not listed anew at every change.
    if (!m_root.isEmpty())
        RunLock::unlock(changeLock(m_root));
}

OperationResult ChosenDrive::checkWrite(const QString &path) const
{
    if (!isConnected())
        return OperationResult::failed(isReplaced() ? OperationResult::OtherDrive : OperationResult::DriveGone, path);
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (!isInside(nearestFolder(path), root))
        return OperationResult::failed(OperationResult::NotOnDrive, path);
    if (m_changesLocked && !RunLock::holds(changeLock(m_root))) {
        // Another editor's change is let finish first (a few seconds at
        // most: one that is stopped is not waited for).
        for (int tries = 0; !tryLockChange(); ++tries) {
            if (tries == 50)
                return OperationResult::failed(OperationResult::AnotherEditor, path);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return OperationResult();
}
