/*
 * Makes a size-limited tmpfs that a test can fill, turn read-only or unmount. The constructor
 * first enters the private namespace, then mounts; m_mounted records whether there is a mount to
 * act on, and the other operations depend on it. Outside Linux the same interface reports failure.
 */
#include "tests/scratchmount.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

// Moves this process into a private mount namespace once; empty on success.
QString enterPrivateMounts()
{
    // The static runs this once, so later drives share the first outcome, a failure included.
    static const QString error = []() -> QString {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no private mount namespace: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // A new namespace can still pass mounts on to the one it was copied from; making the whole
        // tree private stops that.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mounts stay shared: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return error;
}

QString lastError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

ScratchMount::ScratchMount(qint64 bytes)
    : m_point(m_parent.filePath(QStringLiteral("drive")))
    , m_bytes(bytes)
{
    m_error = enterPrivateMounts();
    if (!m_error.isEmpty())
        return;
    QDir().mkpath(m_point);
    const QByteArray options = "size=" + QByteArray::number(m_bytes);
    if (mount("tmpfs", QFile::encodeName(m_point).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_error = lastError("mount tmpfs");
        return;
    }
    m_mounted = true;
}

ScratchMount::~ScratchMount()
{
    // Runs before m_parent is destroyed and deletes its folder. MNT_DETACH lets the unmount
    // succeed even with files still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
}

bool ScratchMount::setReadOnly(bool readOnly)
{
    const QByteArray options = "size=" + QByteArray::number(m_bytes);
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return m_mounted && mount("tmpfs", QFile::encodeName(m_point).constData(), "tmpfs", flags, options.constData()) == 0;
}

bool ScratchMount::pull()
{
    if (!m_mounted || umount2(QFile::encodeName(m_point).constData(), MNT_DETACH) != 0)
        return false;
    // Keeps the destructor from unmounting again, and makes setReadOnly and a second pull return
    // false.
    m_mounted = false;
    return QDir().rmdir(m_point);
}

#else

ScratchMount::ScratchMount(qint64 bytes)
    : m_bytes(bytes)
    , m_error(QStringLiteral("scratch drives need Linux"))
{
}

ScratchMount::~ScratchMount() = default;

bool ScratchMount::setReadOnly(bool)
{
    return false;
}

bool ScratchMount::pull()
{
    return false;
}

#endif

// Returns a path whether or not anything is mounted there, so check isValid() first.
QString ScratchMount::root() const
{
    return m_point + QLatin1Char('/');
}
