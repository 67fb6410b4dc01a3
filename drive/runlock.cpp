#include "drive/runlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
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

namespace {

#ifndef Q_OS_WIN
// Opens a lock file without following a link and without waiting (a pipe
// put in its place would block): -1 unless it is a regular file.
Handle openLockFile(const QByteArray &name, bool create)
{
    const Handle handle =
        ::open(name.constData(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (handle < 0)
        return -1;
    struct stat status;
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return -1;
    }
    return handle;
}
#endif

// Takes the lock of folder; waits for another holder only when wait is set.
RunLock::Taken takeLock(const QString &folder, bool wait)
{
    std::lock_guard<std::mutex> guard(heldMutex);
    const QString key = QDir::cleanPath(folder);
    if (held().contains(key))
        return RunLock::Taken::Yes;
    const QString path = lockPath(folder);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return RunLock::Taken::CannotLock;
#ifdef Q_OS_WIN
    Q_UNUSED(wait)
    const Handle handle = openExclusive(path, true);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? RunLock::Taken::HeldElsewhere : RunLock::Taken::CannotLock;
    held().insert(key, handle);
    return RunLock::Taken::Yes;
#else
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        const Handle handle = openLockFile(name, true);
        if (handle < 0) {
            // A pipe or a link in its place is no lock of ours: held.
            struct stat status;
            return ::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) ? RunLock::Taken::HeldElsewhere
                                                                                       : RunLock::Taken::CannotLock;
        }
        if (::flock(handle, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(handle);
            return busy ? RunLock::Taken::HeldElsewhere : RunLock::Taken::CannotLock;
        }
        // Another editor may have removed the file between the open and the
        // lock (as a lock left free): then the lock is on nothing; again.
        struct stat opened;
        struct stat named;
        if (::fstat(handle, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev) {
            held().insert(key, handle);
            return RunLock::Taken::Yes;
        }
        ::close(handle);
    }
#endif
}

} // namespace

bool RunLock::take(const QString &folder)
{
    // Blocking: only a look of another editor's (a moment) can be in the
    // way; nobody else takes this run's lock.
    return takeLock(folder, true) == Taken::Yes;
}

RunLock::Taken RunLock::tryTake(const QString &folder)
{
    return takeLock(folder, false);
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
    const QByteArray name = QFile::encodeName(path);
    const Handle handle = openLockFile(name, false);
    if (handle < 0) {
        // No lock file: a run of an older editor, or its lock already let
        // go. Anything else at its name (a pipe, a link, a folder) is no
        // lock of ours: held, so that what it guards is left alone.
        struct stat status;
        return ::lstat(name.constData(), &status) == 0;
    }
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

bool RunLock::holds(const QString &folder)
{
    std::lock_guard<std::mutex> guard(heldMutex);
    return held().contains(QDir::cleanPath(folder));
}

void RunLock::unlock(const QString &folder)
{
    std::lock_guard<std::mutex> guard(heldMutex);
    const auto it = held().find(QDir::cleanPath(folder));
    if (it == held().end())
        return;
#ifdef Q_OS_WIN
    CloseHandle(it.value());
#else
    ::close(it.value());
#endif
    held().erase(it);
}
