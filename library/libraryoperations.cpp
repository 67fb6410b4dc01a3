/*
 * Carries out changes to files on the chosen drive: creating, saving, copying, renaming and
 * deleting entries, and keeping a trash for each run. Paths about to be written are put to the
 * drive's checkWrite() first, and a failed system call is turned into a result by fromSystem().
 * moveToTrash() gets a numbered folder from trashHolder() and renames the entry into it;
 * emptyTrash() later deletes such run folders and releases their locks. Temporary files left by
 * unfinished writes are cleared separately, by name and age or size.
 */
#include "library/libraryoperations.h"

#include "drive/drivefile.h"
#include "drive/runlock.h"
#include "library/namerules.h"
#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

OperationResult createFolder(const ChosenDrive &drive, const QString &base, const QString &name)
{
    const QString path = QDir(base).filePath(name);
    if (!NameRules::isFolderName(name))
        return OperationResult::failed(OperationResult::InvalidName, path);
    const OperationResult allowed = drive.checkWrite(path);
    if (!allowed.isDone())
        return allowed;
    OperationResult::clearSystemError();
    // With base there, only the last level is made, and mkdir() fails if the name is taken. With
    // base missing, mkpath() makes the parents as well. An empty name stands for base itself,
    // which is then already done or made by mkpath().
    if (QDir(base).exists()) {
        if (name.isEmpty() || QDir(base).mkdir(name))
            return OperationResult();
    } else if (QDir().mkpath(path)) {
        return OperationResult();
    }
    return OperationResult::fromSystem(path, drive.root());
}

} // namespace

OperationResult LibraryOperations::createPlaylistFolder(const ChosenDrive &drive, const QString &name)
{
    // root() is joined without a separator here and below, so it has to end in a slash.
    return createFolder(drive, drive.root() + QLatin1String("PLAYLIST/"), name);
}

OperationResult LibraryOperations::createAudioFolder(const ChosenDrive &drive, const QString &base,
                                                     const QString &name)
{
    return createFolder(drive, base, name);
}

OperationResult LibraryOperations::createSongFile(const ChosenDrive &drive, const QString &path)
{
    const OperationResult allowed = drive.checkWrite(path);
    if (!allowed.isDone())
        return allowed;
    OperationResult::clearSystemError();
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so an existing song is never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return OperationResult::fromSystem(path, drive.root());
    file.close();
    return OperationResult();
}

OperationResult LibraryOperations::saveSong(const ChosenDrive &drive, const QString &path, bool playNext,
                                            const QString &track1, const QString &track2)
{
    const OperationResult allowed = drive.checkWrite(path);
    if (!allowed.isDone())
        return allowed;
    return SongFile::write(path, playNext, track1, track2, drive.root());
}

OperationResult LibraryOperations::copyFile(const ChosenDrive &drive, const QString &source,
                                            const QString &destination, const CopyProgress &progress)
{
    // Comes before anything is opened: a file copied onto itself counts as done and is not
    // rewritten.
    if (isSameFile(source, destination))
        return OperationResult();
    const QFileInfo from(source);
    if (!from.exists())
        return OperationResult::failed(OperationResult::NotFound, source);
    // A pipe or a device would block or never end.
    if (!from.isFile())
        return OperationResult::failed(OperationResult::NotAFile, source);
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);
    const OperationResult allowed = drive.checkWrite(destination);
    if (!allowed.isDone())
        return allowed;

    OperationResult::clearSystemError();
    QFile in;
    if (!FileKind::openRegularFile(in, source))
        return OperationResult::fromSystem(source, QString());
    DriveFile out(destination, drive.root());
    OperationResult result = out.open();
    const qint64 total = in.size();
    qint64 done = 0;
    std::vector<char> buffer(1 << 20);
    // Only the end of the source leads to commit(). A cancel, a read error or a failed write
    // returns without it.
    while (result.isDone()) {
        // Asked before each read, also the one that finds the end. A source of 2.5 MiB, read in
        // full blocks, gives calls at 0, 1, 2 and 2.5 MiB, so the copy can still be cancelled
        // after its last byte is written but before the commit.
        if (progress && !progress(done, total))
            return OperationResult::failed(OperationResult::Cancelled, destination);
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got == 0)
            return out.commit();
        if (got < 0)
            return OperationResult::fromSystem(source, QString());
        result = out.write(buffer.data(), got);
        done += got;
    }
    return result;
}

OperationResult LibraryOperations::remove(const ChosenDrive &drive, const QString &path)
{
    const QFileInfo entry(path);
    // exists() follows links and is false for a link whose target is missing; isSymLink() keeps
    // such a link removable. When nothing is there, the connection decides whether the entry or
    // the whole drive is reported as gone.
    if (!entry.exists() && !entry.isSymLink())
        return OperationResult::failed(drive.isConnected() ? OperationResult::NotFound : OperationResult::DriveGone, path);
    const OperationResult allowed = drive.checkWrite(path);
    if (!allowed.isDone())
        return allowed;
    OperationResult::clearSystemError();
    // A link to a folder is removed as a link, never emptied through.
    if (entry.isDir() && !entry.isSymLink()) {
        // removeRecursively() goes on past entries it cannot delete, so a failure may leave the
        // folder partly emptied.
        if (QDir(path).removeRecursively())
            return OperationResult();
    } else if (QFile::remove(path)) {
        return OperationResult();
    }
    return OperationResult::fromSystem(path, drive.root());
}

namespace {

// A rename that never replaces what is at to. Where the system cannot
// promise that itself, the check comes just before the rename: the editor
// is the only one writing names on the drive.
bool renameNoReplace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the call fails on a taken name, and write-through makes it
    // return only once the move is on the disk.
    return MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                       MOVEFILE_WRITE_THROUGH);
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    // With this flag the kernel checks the target and renames in one step.
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the kernel or the file system does not support the flag, so the
    // check below takes over. Any other error is final, and errno is left as it is for
    // targetWasTaken().
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    struct stat there;
    // lstat() also sees a link whose target is missing, which stat() would report as absent.
    // EEXIST is set by hand so that targetWasTaken() gives the same answer for both ways of
    // renaming.
    if (lstat(target.constData(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
#endif
}

// Whether the rename that just failed found an entry at its target.
bool targetWasTaken()
{
#ifdef Q_OS_WIN
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
#else
    return errno == EEXIST;
#endif
}

} // namespace

OperationResult LibraryOperations::rename(const ChosenDrive &drive, const QString &from, const QString &to)
{
    const QFileInfo entry(from);
    if (!entry.exists() && !entry.isSymLink())
        return OperationResult::failed(drive.isConnected() ? OperationResult::NotFound : OperationResult::DriveGone, from);
    // A rename changes the folder it leaves as well as the one it enters, so both paths must be
    // allowed.
    for (const QString &path : {from, to}) {
        const OperationResult allowed = drive.checkWrite(path);
        if (!allowed.isDone())
            return allowed;
    }
    OperationResult::clearSystemError();
    if (renameNoReplace(from, to))
        return OperationResult();
    // Asked straight after the rename, before another system call can overwrite the error code it
    // reads.
    if (targetWasTaken())
        return OperationResult::failed(OperationResult::NameExists, to);
    return OperationResult::fromSystem(from, drive.root());
}

QString LibraryOperations::trashFolder(const ChosenDrive &drive, const QString &runId)
{
    // With root /media/usb/ and run 17-42-0 this gives /media/usb/.vorbly-trash/17-42-0.
    // emptyTrash() compares that last part with its runId.
    return drive.root() + QLatin1String(".vorbly-trash/") + runId;
}

OperationResult LibraryOperations::trashHolder(const ChosenDrive &drive, const QString &trash, QString *holder)
{
    // Nothing is created at x: the path only asks whether an entry inside trash may be written.
    const OperationResult allowed = drive.checkWrite(trash + QLatin1String("/x"));
    if (!allowed.isDone())
        return allowed;
    // Each entry in a numbered folder of its own: same names never meet.
    // The run's lock first, so that no other editor takes the folder for
    // one left by a run that is over.
    OperationResult::clearSystemError();
    if (!RunLock::take(trash))
        return OperationResult::fromSystem(trash, drive.root());
    if (!QDir().mkpath(trash))
        return OperationResult::fromSystem(trash, drive.root());
    // The first free number is taken: with 0, 1 and 3 there, it is 2. A holder removed after a
    // failed move frees its number again.
    int number = 0;
    while (QFileInfo::exists(QStringLiteral("%1/%2").arg(trash).arg(number)))
        ++number;
    *holder = QStringLiteral("%1/%2").arg(trash).arg(number);
    // mkdir() fails on a folder that exists, so a holder handed out is newly made and empty.
    if (!QDir().mkdir(*holder))
        return OperationResult::fromSystem(*holder, drive.root());
    return OperationResult();
}

// Moves the entry by renaming it, so its contents are not copied. On success where receives the
// new full path, which is needed to bring the entry back; on failure it is left untouched.
OperationResult LibraryOperations::moveToTrash(const ChosenDrive &drive, const QString &path, const QString &trash,
                                               QString *where)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return OperationResult::failed(drive.isConnected() ? OperationResult::NotFound : OperationResult::DriveGone, path);
    QString holder;
    const OperationResult made = trashHolder(drive, trash, &holder);
    if (!made.isDone())
        return made;
    const QString target = holder + QLatin1Char('/') + entry.fileName();
    const OperationResult result = rename(drive, path, target);
    if (!result.isDone()) {
        // Takes away just the holder made by this call, still empty; the run's trash folder and
        // its lock stay for the next entry.
        QDir().rmdir(holder);
        return result;
    }
    *where = target;
    return result;
}

// With keepRun this run's own part is spared and only what ended runs left is deleted; without it,
// both go. Failures are passed over in silence, and whatever could not be deleted stays for a
// later call.
void LibraryOperations::emptyTrash(const ChosenDrive &drive, const QString &runId, bool keepRun)
{
    if (drive.root().isEmpty())
        return; // no drive chosen: the path would be relative
    const QDir trash(drive.root() + QLatin1String(".vorbly-trash"));
    if (!drive.isConnected() || !trash.exists())
        return;
    // This run's part, and the parts of runs that are over; never the part
    // of another editor still running on the drive.
    const QString lockEnding = QStringLiteral(".lock");
    for (const QFileInfo &entry : trash.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const bool lockFile = entry.isFile() && entry.fileName().endsWith(lockEnding);
        // The folder 17-42-0 and the lock file 17-42-0.lock both give the run 17-42-0, so the
        // tests below treat the pair alike.
        const QString run = lockFile ? entry.fileName().chopped(lockEnding.size()) : entry.fileName();
        const QString folder = trash.filePath(run);
        const bool ours = run == runId;
        // isHeld() is asked only about other runs: this run's lock, taken in trashHolder(), does
        // not stand in the way of emptying its own trash.
        if ((ours && keepRun) || (!ours && RunLock::isHeld(folder)) || !drive.checkWrite(entry.filePath()).isDone())
            continue;
        if (lockFile) {
            // While the folder exists its lock file is left to the folder's own entry, which
            // releases it after the removal. A folder that could not be deleted thus keeps its
            // lock file.
            if (!QFileInfo::exists(folder))
                RunLock::release(folder);
        } else if (entry.isDir() && remove(drive, folder).isDone()) {
            RunLock::release(folder);
        }
    }
    trash.rmdir(trash.path()); // once empty
}

OperationResult LibraryOperations::removeLeftover(const ChosenDrive &drive, const QString &path, qint64 size)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return OperationResult::failed(drive.isConnected() ? OperationResult::NotFound : OperationResult::DriveGone, path);
    // The entry must still be what the caller saw: a regular file with a temporary name and the
    // same size. If 4096 bytes were noted and the file now has 8192, it has been written since and
    // stays.
    if (entry.isSymLink() || !entry.isFile() || !DriveFile::isTemporaryName(entry.fileName()) || entry.size() != size)
        return OperationResult::failed(OperationResult::ChangedElsewhere, path);
    return remove(drive, path);
}

int LibraryOperations::removeLeftovers(const ChosenDrive &drive, const QDateTime &olderThan)
{
    if (!drive.isConnected())
        return 0;
    int removed = 0;
    for (const char *top : {"SONGS", "PLAYLIST"}) {
        // The pattern only narrows the walk; isTemporaryName() decides below. Without
        // FollowSymlinks the iterator does not enter linked folders.
        QDirIterator it(drive.root() + QLatin1String(top), {QStringLiteral(".vorbly-*.part")},
                        QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo file = it.fileInfo();
            // The deletion comes last, after name, age and permission have passed; a file that
            // fails a test is skipped and not counted. DriveSession passes its start less five
            // seconds: for a run begun at 12:00:00, a file stamped 11:59:58 stays and one stamped
            // 11:59:50 goes.
            if (DriveFile::isTemporaryName(file.fileName()) && file.lastModified() < olderThan
                && drive.checkWrite(file.filePath()).isDone() && QFile::remove(file.filePath()))
                ++removed;
        }
    }
    return removed;
}

bool LibraryOperations::isSameFile(const QString &a, const QString &b)
{
    // Links are resolved, so a link and its target count as the same file, while two hard links do
    // not. A missing path gives an empty string and so false, which lets copyFile() go on to
    // report a missing source.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}
