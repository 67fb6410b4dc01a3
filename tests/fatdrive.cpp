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

FatDrive::FatDrive(int megabytes)
    : m_image(m_dir.filePath(QStringLiteral("drive.img")))
    , m_point(m_dir.filePath(QStringLiteral("drive")))
{
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        m_error = QStringLiteral("FAT32 drive tests need FUSE, and /dev/fuse is missing on this machine");
        return;
    }
    for (const char *tool : {"mkfs.vfat", "fusefat"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()
            && QStandardPaths::findExecutable(QLatin1String(tool), {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")}).isEmpty()) {
            m_error = QStringLiteral("FAT32 drive tests need %1 (packages dosfstools and fusefat)").arg(QLatin1String(tool));
            return;
        }
    }
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(megabytes) << 20)) {
        m_error = QStringLiteral("cannot make the image file ") + m_image;
        return;
    }
    image.close();
    QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"));
    if (mkfs.isEmpty())
        mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
    if (!runTool(mkfs, {QStringLiteral("-F"), QStringLiteral("32"), m_image}, &m_error))
        return;
    QDir().mkpath(m_point);
    keepMountsPrivate();
    mount(false);
}

FatDrive::~FatDrive()
{
    unmount();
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
    const QStringList arguments{QStringLiteral("-f"), QStringLiteral("-s"), QStringLiteral("-o"),
                                QStringLiteral("auto_unmount,direct_io"),
                                QStringLiteral("-o"), readOnly ? QStringLiteral("ro") : QStringLiteral("rw+"),
                                m_image, m_point};
    // A second try, should the image still be held by the last mount.
    for (int attempt = 0; attempt < 3 && !isMounted(); ++attempt) {
        if (attempt > 0)
            QThread::msleep(500);
        m_fuse = std::make_unique<QProcess>();
        m_fuse->setProcessChannelMode(QProcess::MergedChannels);
        m_fuse->setStandardOutputFile(QProcess::nullDevice());
        m_fuse->start(QStringLiteral("fusefat"), arguments);
        const QDeadlineTimer deadline(20000);
        while (!isMounted() && !deadline.hasExpired() && m_fuse->state() != QProcess::NotRunning)
            QThread::msleep(10);
    }
    if (!isMounted()) {
        m_error = QStringLiteral("fusefat could not mount the FAT32 image");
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
