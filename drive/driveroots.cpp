/*
 * Gathers the folders where the device's drive may lie, first from the command line, then from the
 * system. Each path is brought to one form, absolute with a closing "/", before it is compared,
 * because duplicates are found by text alone. On Linux the mount table supplies the candidates and
 * one detached thread per volume tests it, while the calling thread collects the answers under a
 * common time limit. The order of the result carries meaning: where a folder turns up twice, the
 * earlier place is kept.
 */
#include "drive/driveroots.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QDeadlineTimer>
#include <QFile>
#include <QStorageInfo>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/statvfs.h>
#endif

namespace {

// The closing slash makes a prefix test stop at a folder's end: "/media/a" would also match
// "/media/ab/x", "/media/a/" does not.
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
    // The list is read again at each listing of the volumes, on any thread:
    // a name is told as skipped once per run.
    static QMutex toldLock;
    static QSet<QString> told;
    QStringList roots;
    bool dashes = false;
    for (int i = 1; i < arguments.size(); ++i) {
        // "--" ends the options and is no folder: what follows is a folder
        // whatever its name.
        if (!dashes && arguments.at(i) == QLatin1String("--")) {
            dashes = true;
            continue;
        }
        const QFileInfo info(arguments.at(i));
        if (!info.isDir()) {
            const QMutexLocker locker(&toldLock);
            if (!told.contains(arguments.at(i))) {
                told.insert(arguments.at(i));
                qWarning().noquote() << "vorbly: not a folder, skipped:" << arguments.at(i);
            }
            continue;
        }
        // A relative argument is taken from the current folder. cleanPath works on the text and
        // drops a closing slash, so "/mnt/x/" and "/mnt/a/../x" both end as "/mnt/x/" and are
        // listed once.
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
#elif defined(Q_OS_LINUX)
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "overlay", "squashfs", "devpts",
        "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "configfs",
        "fusectl", "mqueue", "hugetlbfs", "pstore", "bpf", "autofs", "binfmt_misc",
        "efivarfs", "ramfs", "nsfs", "rpc_pipefs"};
    // From the mount table alone; each volume is then asked on a thread of
    // its own, so that one that hangs (a stuck stick, a lost network share)
    // holds up nothing: it is left out after a second.
    struct Probe {
        QString root;
        std::atomic<int> answer{0}; // 0 waiting, 1 device drive, 2 other volume, 3 none
    };
    std::vector<std::shared_ptr<Probe>> probes;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // The number of fields before the lone "-" varies, so the type is found from the dash:
            // in "36 35 8:1 / /mnt/usb rw - vfat /dev/sdb1 rw" the dash is field 6, the type field
            // 7 and the mount point field 4. The empty piece after the last newline fails the size
            // test.
            const int dash = fields.indexOf("-");
            if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size() || pseudo.contains(fields.at(dash + 1)))
                continue;
            // The backslash must be decoded last: a name holding the literal text \040 is written
            // \134040, and decoding \134 earlier would turn the rest into a space.
            QByteArray point = fields.at(4);
            // The table writes spaces, tabs, newlines and backslashes as octal escapes.
            for (const char *escape : {"\\040", "\\011", "\\012", "\\134"})
                point.replace(escape, QByteArray(1, char(QByteArray(escape + 1).toInt(nullptr, 8))));
            const QString root = withSlash(QFile::decodeName(point));
            if (root == QLatin1String("/")
                || std::any_of(probes.begin(), probes.end(), [&](const auto &probe) { return probe->root == root; }))
                continue;
            // The thread and the list share ownership, so a thread stuck past the deadline still
            // has a valid probe to write to after this function has returned. root is set before
            // the thread starts and not changed after; only answer is written across threads,
            // hence atomic.
            auto probe = std::make_shared<Probe>();
            probe->root = root;
            probes.push_back(probe);
            std::thread([probe] {
                struct statvfs status;
                const QDir dir(probe->root);
                if (::statvfs(QFile::encodeName(probe->root).constData(), &status) != 0 || status.f_blocks == 0
                    || !QFileInfo(probe->root).isDir())
                    probe->answer = 3;
                else if (dir.exists(QStringLiteral("SONGS")) || dir.exists(QStringLiteral("PLAYLIST")))
                    probe->answer = 1;
                else
                    probe->answer = 2;
            }).detach();
        }
    }
    QStringList device;
    QStringList other;
    // One deadline serves the whole list and starts once the threads are running: three stuck
    // volumes cost about one second together, not three. Probes reached after it has expired are
    // still counted if they have answered.
    const QDeadlineTimer deadline(1000);
    for (const auto &probe : probes) {
        while (probe->answer == 0 && !deadline.hasExpired())
            QThread::msleep(1);
        if (probe->answer == 1)
            appendUnique(device, probe->root);
        else if (probe->answer == 2)
            appendUnique(other, probe->root);
        else if (probe->answer == 0)
            qWarning().noquote() << "vorbly: the volume does not answer, left out:" << probe->root;
    }
#else
    QStringList device;
    QStringList other;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid() || !volume.isReady() || volume.isRoot() || !QFileInfo(volume.rootPath()).isDir())
            continue;
        const QString root = withSlash(volume.rootPath());
        const QDir dir(root);
        if (dir.exists(QStringLiteral("SONGS")) || dir.exists(QStringLiteral("PLAYLIST")))
            appendUnique(device, root);
        else
            appendUnique(other, root);
    }
#endif
#ifndef Q_OS_WIN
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
