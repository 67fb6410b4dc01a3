/*
 * Gathers the folders that can be offered as drives, from the command line and from the system's
 * volumes. Both sources write a root with a closing slash, so comparing plain strings is enough to
 * find duplicates. In the joined list the folders from the command line come first, and a root
 * named there is not repeated.
 */
#include "app/driveroots.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QtDebug>

namespace {

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void appendUnique(QStringList &list, const QString &root)
{
    if (!list.contains(root))
        list.append(root);
}

} // namespace

QStringList DriveRoots::fromArguments(const QStringList &arguments)
{
    QStringList roots;
    // Starts at 1, as the first argument is the program itself.
    for (int i = 1; i < arguments.size(); ++i) {
        const QFileInfo info(arguments.at(i));
        if (!info.isDir()) {
            qWarning().noquote() << "vorbly: not a folder, skipped:" << arguments.at(i);
            continue;
        }
        // cleanPath takes off a closing slash before withSlash adds one, so "/media/stick" and
        // "/media/stick/" give the same root and count once.
        appendUnique(roots, withSlash(QDir::cleanPath(info.absoluteFilePath())));
    }
    return roots;
}

QStringList DriveRoots::fromSystem()
{
    QStringList roots;
#ifdef Q_OS_WIN
    const QFileInfoList drives = QDir::drives();
    for (const QFileInfo &drive : drives)
        roots.append(drive.absolutePath());
#else
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "overlay", "squashfs", "devpts",
        "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "configfs",
        "fusectl", "mqueue", "hugetlbfs", "pstore", "bpf", "autofs", "binfmt_misc",
        "efivarfs", "ramfs", "nsfs", "rpc_pipefs"};
    QStringList device;
    QStringList other;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid() || !volume.isReady() || volume.isRoot()
            || pseudo.contains(volume.fileSystemType()) || !QFileInfo(volume.rootPath()).isDir())
            continue;
        const QString root = withSlash(volume.rootPath());
        const QDir dir(root);
        if (dir.exists(QStringLiteral("SONGS")) || dir.exists(QStringLiteral("PLAYLIST")))
            appendUnique(device, root);
        else
            appendUnique(other, root);
    }
    // Volumes with a SONGS or PLAYLIST folder go ahead of the others; the system's root, passed
    // over in the loop, comes last.
    roots = device + other;
    appendUnique(roots, QStringLiteral("/"));
#endif
    return roots;
}

QStringList DriveRoots::all(const QStringList &arguments)
{
    QStringList roots = fromArguments(arguments);
    const QStringList system = fromSystem();
    for (const QString &root : system)
        appendUnique(roots, root);
    return roots;
}
