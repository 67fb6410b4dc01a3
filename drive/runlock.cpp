#include "drive/runlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
using Handle = HANDLE;
#else
using Handle = int;
#endif

std::mutex heldMutex;
// The locks this process holds, by folder.
QHash<QString, Handle> &held()
{
    static QHash<QString, Handle> locks;
    return locks;
}

QString lockPath(const QString &folder)
{
    return QDir::cleanPath(folder) + QLatin1String(".lock");
}

#ifdef Q_OS_WIN
// Open with no sharing: while a live process has it open, nobody else can
// open or delete it.
Handle openExclusive(const QString &path, bool create)
{
    return CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

} // namespace

bool RunLock::take(const QString &folder)
{
    std::lock_guard<std::mutex> guard(heldMutex);
    const QString key = QDir::cleanPath(folder);
    if (held().contains(key))
        return true;
    const QString path = lockPath(folder);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
#ifdef Q_OS_WIN
    const Handle handle = openExclusive(path, true);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
#else
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        const Handle handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (handle < 0)
            return false;
        // Blocking: only a look of another editor's (a moment) can be in
        // the way; nobody else takes this run's lock.
        if (::flock(handle, LOCK_EX) != 0) {
            ::close(handle);
            return false;
        }
        // Another editor may have removed the file between the open and the
        // lock (as a lock left free): then the lock is on nothing; again.
        struct stat opened;
        struct stat named;
        if (::fstat(handle, &opened) == 0 && ::stat(name.constData(), &named) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev) {
            held().insert(key, handle);
            return true;
        }
        ::close(handle);
    }
#endif
#ifdef Q_OS_WIN
    held().insert(key, handle);
    return true;
#endif
}

bool RunLock::isHeld(const QString &folder)
{
    {
        std::lock_guard<std::mutex> guard(heldMutex);
        if (held().contains(QDir::cleanPath(folder)))
            return true;
    }
    const QString path = lockPath(folder);
#ifdef Q_OS_WIN
    const Handle handle = openExclusive(path, false);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
#else
    const Handle handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false; // no lock file: a run of an older editor, or its lock already let go
    const bool free = ::flock(handle, LOCK_SH | LOCK_NB) == 0;
    ::close(handle);
    return !free;
#endif
}

void RunLock::release(const QString &folder)
{
    std::lock_guard<std::mutex> guard(heldMutex);
    const QString key = QDir::cleanPath(folder);
    const auto it = held().find(key);
    const QString path = lockPath(folder);
    if (it == held().end()) {
        QFile::remove(path);
        return;
    }
    // Removed while still held, so no other editor takes it for free and
    // removes it under this one.
    QFile::remove(path);
#ifdef Q_OS_WIN
    CloseHandle(it.value());
    QFile::remove(path); // could not be removed while open
#else
    ::close(it.value());
#endif
    held().erase(it);
}
