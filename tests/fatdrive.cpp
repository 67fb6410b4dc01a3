#include "tests/fatdrive.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace {

bool runTool(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(' '),
                                                          QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

} // namespace

void FatDrive::keepMountsPrivate()
{
#ifdef Q_OS_LINUX
    static const bool done = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly) || !status.readAll().contains("\nThreads:\t1\n"))
            return false;
        return unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    Q_UNUSED(done)
#endif
}

static QString findTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
               ? QStandardPaths::findExecutable(name, {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")})
               : found;
}

FatDrive::FatDrive(int megabytes, Kind kind)
    : m_kind(kind)
    , m_image(m_dir.filePath(QStringLiteral("drive.img")))
    , m_point(m_dir.filePath(QStringLiteral("drive")))
{
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        m_error = QStringLiteral("%1 drive tests need FUSE, and /dev/fuse is missing on this machine").arg(kindName());
        return;
    }
    const QStringList tools = kind == Fat32 ? QStringList{"mkfs.vfat", "fusefat"}
                                            : QStringList{"mkfs.exfat", "mount.exfat-fuse", "losetup"};
    for (const QString &tool : tools) {
        if (findTool(tool).isEmpty()) {
            m_error = QStringLiteral("%1 drive tests need %2 (packages dosfstools, fusefat, exfatprogs, exfat-fuse, "
                                     "mount)")
                          .arg(kindName(), tool);
            return;
        }
    }
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(megabytes) << 20)) {
        m_error = QStringLiteral("cannot make the image file ") + m_image;
        return;
    }
    image.close();
    if (kind == Fat32 && !runTool(findTool("mkfs.vfat"), {QStringLiteral("-F"), QStringLiteral("32"), m_image}, &m_error))
        return;
    if (kind == ExFat) {
        if (!runTool(findTool("mkfs.exfat"), {m_image}, &m_error))
            return;
        // Run as root, exfat-fuse mounts block devices only.
        QProcess losetup;
        losetup.start(findTool("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_image});
        if (!losetup.waitForFinished(30000) || losetup.exitCode() != 0) {
            m_error = QStringLiteral("losetup could not attach the exFAT image (needs root)");
            return;
        }
        m_loop = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
    }
    QDir().mkpath(m_point);
    keepMountsPrivate();
    mount(false);
}

FatDrive::~FatDrive()
{
    unmount();
    if (!m_loop.isEmpty()) {
        QString error;
        runTool(findTool("losetup"), {QStringLiteral("-d"), m_loop}, &error);
    }
}

QString FatDrive::root() const
{
    return m_point + QLatin1Char('/');
}

bool FatDrive::isMounted() const
{
    const QStorageInfo volume(m_point);
    return volume.isValid() && QDir::cleanPath(volume.rootPath()) == QDir::cleanPath(m_point);
}

bool FatDrive::mount(bool readOnly)
{
    QDir().mkpath(m_point);
    // In the foreground, so that we know when it has finished writing the
    // image; auto_unmount cleans up should the test die. fusefat, reached by
    // two threads at once through the kernel's page cache, now and then
    // hands out a page of zeros for a file just written: one request at a
    // time (-s), each straight to fusefat (direct_io), as a real drive's
    // driver would serve them.
    // exfat-fuse stays in the foreground with -d (its log goes nowhere).
    const QString program = m_kind == Fat32 ? QStringLiteral("fusefat") : findTool("mount.exfat-fuse");
    const QStringList arguments =
        m_kind == Fat32 ? QStringList{QStringLiteral("-f"), QStringLiteral("-s"), QStringLiteral("-o"),
                                      QStringLiteral("auto_unmount,direct_io"), QStringLiteral("-o"),
                                      readOnly ? QStringLiteral("ro") : QStringLiteral("rw+"), m_image, m_point}
                        : QStringList{QStringLiteral("-d"), QStringLiteral("-o"),
                                      readOnly ? QStringLiteral("ro") : QStringLiteral("rw"), m_loop, m_point};
    // A second try, should the image still be held by the last mount.
    for (int attempt = 0; attempt < 3 && !isMounted(); ++attempt) {
        if (attempt > 0)
            QThread::msleep(500);
        m_fuse = std::make_unique<QProcess>();
        m_fuse->setProcessChannelMode(QProcess::MergedChannels);
        m_fuse->setStandardOutputFile(QProcess::nullDevice());
        m_fuse->start(program, arguments);
        const QDeadlineTimer deadline(20000);
        while (!isMounted() && !deadline.hasExpired() && m_fuse->state() != QProcess::NotRunning)
            QThread::msleep(10);
    }
    if (!isMounted()) {
        m_error = QStringLiteral("%1 could not mount the %2 image").arg(program, kindName());
        m_fuse.reset();
        return false;
    }
    m_error.clear();
    m_fusePid = m_fuse->processId();
    return true;
}

bool FatDrive::freeze(bool frozen)
{
#ifdef Q_OS_UNIX
    return m_fusePid > 0 && ::kill(pid_t(m_fusePid), frozen ? SIGSTOP : SIGCONT) == 0;
#else
    Q_UNUSED(frozen);
    return false;
#endif
}

bool FatDrive::unmount()
{
    if (!m_fuse)
        return true;
    freeze(false); // a frozen drive would never let go
    QString error;
    // fuse 2 names its tool fusermount, fuse 3 fusermount3.
    QString fusermount = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
    if (fusermount.isEmpty())
        fusermount = QStringLiteral("fusermount3");
    const bool ok = !isMounted() || runTool(fusermount, {QStringLiteral("-u"), QStringLiteral("-z"), m_point}, &error);
    // The image is complete, and free for the next mount, once fusefat has
    // ended; on a busy machine writing it back can take a while.
    if (!m_fuse->waitForFinished(60000)) {
        m_fuse->kill();
        m_fuse->waitForFinished(10000);
    }
    m_fuse.reset();
    m_fusePid = 0;
    return ok;
}

bool FatDrive::fill()
{
    QFile filler(root() + QStringLiteral("FILLER.BIN"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(64 * 1024, 'f');
    qint64 written = 0;
    while (filler.write(block) == block.size())
        written += block.size();
    // Then the last few bytes a smaller write still finds room for.
    const QByteArray small(512, 'f');
    while (filler.write(small) == small.size())
        written += small.size();
    return written > 0;
}

bool FatDrive::remount(bool readOnly)
{
    return unmount() && mount(readOnly);
}

bool FatDrive::yank()
{
    if (!m_fuse)
        return false;
    m_fuse->kill();
    m_fuse->waitForFinished(10000);
    m_fuse.reset();
    m_fusePid = 0;
    return true;
}

bool FatDrive::pull()
{
    return unmount() && QFileInfo(m_point).isDir();
}
