/*
 * Flushes a volume and asks for its unmounting in two independent calls that share no state. Each
 * picks its way at compile time: flush by platform, unmount by whether D-Bus support is built in.
 * Flushing comes first, as unmount does not call it.
 */
#include "drive/driveeject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef VORBLY_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#endif

OperationResult DriveEject::flush(const QString &root)
{
    if (!QFileInfo(root).isDir())
        return OperationResult::failed(OperationResult::DriveGone, root);
#if defined(Q_OS_WIN)
    // The volume's own handle ("\\.\E:") flushes every file on it at once.
    const QString volume = QStringLiteral("\\\\.\\") + QDir::toNativeSeparators(root).left(2);
    // The name ends at the colon ("E:/" gives "E:"), since a trailing backslash would open the
    // root folder instead of the volume.
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(volume.utf16()), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return OperationResult(); // not allowed: our files were flushed one by one as they were written
    const bool flushed = FlushFileBuffers(handle);
    CloseHandle(handle);
    return flushed ? OperationResult() : OperationResult::fromSystem(root, root);
#else
    // Any open descriptor on the volume is enough for syncfs(), so the root folder is opened just
    // for reading.
    const int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return OperationResult::fromSystem(root, root);
#if defined(Q_OS_LINUX)
    const int done = ::syncfs(folder);
#else
    ::sync();
    // sync() returns nothing, so this branch has no failure to report.
    const int done = 0;
#endif
    // Built before close(), which could overwrite errno.
    const OperationResult result = done == 0 ? OperationResult() : OperationResult::fromSystem(root, root);
    ::close(folder);
    return result;
#endif
}

DriveEject::Unmount DriveEject::unmount(const QString &root, QString *message)
{
#ifdef VORBLY_HAVE_DBUS
    const QString service = QStringLiteral("org.freedesktop.UDisks2");
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return Unmount::NoService;
    // UDisks2 names a block device after its kernel name: /dev/sdb1 is
    // .../block_devices/sdb1.
    const QStorageInfo volume(root);
    const QString device = QString::fromLocal8Bit(volume.device());
    if (!volume.isValid() || !device.startsWith(QLatin1String("/dev/")))
        return Unmount::NoService;
    QString name = device.mid(5);
    for (QChar &character : name) {
        if (!character.isLetterOrNumber())
            character = QLatin1Char('_');
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name,
        QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Unmount"));
    // Unmount expects a map of options even when there are none.
    call << QVariantMap();
    // Blocks the calling thread for up to 30 seconds; a timeout comes back as an error reply and
    // ends as Refused.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Unmount::Done;
    // Stored before the error is sorted, so the text may be set with NoService too.
    if (message)
        *message = reply.errorMessage();
    // No UDisks2 on the bus, or a volume it does not manage (a FUSE or
    // loop mount): the system's own business.
    const QString error = reply.errorName();
    // ServiceUnknown, for instance, gives NoService, while an error of UDisks2's own, such as a
    // busy device, matches none of these and gives Refused.
    for (const char *absent : {"ServiceUnknown", "NameHasNoOwner", "UnknownObject", "UnknownMethod", "UnknownInterface"}) {
        if (error == QLatin1String("org.freedesktop.DBus.Error.") + QLatin1String(absent))
            return Unmount::NoService;
    }
    return Unmount::Refused;
#else
    Q_UNUSED(root);
    Q_UNUSED(message);
    return Unmount::NoService;
#endif
}
