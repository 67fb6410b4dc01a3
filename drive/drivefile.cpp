#include "drive/drivefile.h"

#include "drive/driveactivity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <mutex>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstring>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcDriveFile, "vorbly.drivefile")

// The start of a file kept whole for the read-back: room for any header a
// writer fills in last.
constexpr qint64 HeadSize = 256 * 1024;
constexpr qint64 ReadBlock = 1 << 20;
// A long file is sent to the disk as it is written, this much at a time,
// so the flush at its end is short and a slow stick is seen to move on.
constexpr qint64 WritebackStep = 8 << 20;

// Reads the first size bytes of the file at path as the disk holds them,
// not as the system's cache does, handing them on block by block; never
// past size (some FAT drivers refuse a read at the end of a file).
bool readFromDisk(const QString &path, qint64 size, const std::function<void(const char *, qint64)> &take)
{
#ifdef Q_OS_WIN
    // Unbuffered: whole sectors into a page-aligned buffer.
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char *buffer = static_cast<char *>(VirtualAlloc(nullptr, ReadBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    bool ok = buffer != nullptr;
    for (qint64 done = 0; ok && done < size;) {
        DWORD got = 0;
        ok = ReadFile(file, buffer, DWORD(ReadBlock), &got, nullptr) && got > 0;
        if (ok) {
            DriveActivity::note();
            take(buffer, std::min<qint64>(got, size - done));
            done += got;
        }
    }
    if (buffer)
        VirtualFree(buffer, 0, MEM_RELEASE);
    CloseHandle(file);
    return ok;
#else
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
#ifdef POSIX_FADV_DONTNEED
    // What the cache holds of it goes: the reads below come from the disk.
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
#endif
    std::vector<char> buffer(size_t(std::min(size, ReadBlock)) + 1);
    bool ok = true;
    for (qint64 done = 0; ok && done < size;) {
        const ssize_t got = ::read(fd, buffer.data(), size_t(std::min<qint64>(ReadBlock, size - done)));
        ok = got > 0;
        if (ok) {
            DriveActivity::note();
            take(buffer.data(), got);
            done += got;
        }
    }
    ::close(fd);
    return ok;
#endif
}

const QLatin1String Prefix(".vorbly-");
const QLatin1String Suffix(".part");

QString randomName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = Prefix;
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name + Suffix;
}

// Makes the system write the file's bytes to the disk now.
bool syncToDisk(int fd)
{
#ifdef Q_OS_WIN
    return _commit(fd) == 0;
#else
    return fsync(fd) == 0;
#endif
}

// Renames from over to, replacing to (a file or a symbolic link) at once.
bool renameOver(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

std::mutex refusedMutex;
QHash<QString, QStringList> &refused()
{
    static QHash<QString, QStringList> files;
    return files;
}

} // namespace

QStringList DriveFile::refusedWrites(const QString &driveRoot)
{
    std::lock_guard<std::mutex> lock(refusedMutex);
    return refused().value(QDir::cleanPath(driveRoot));
}

DriveFile::DriveFile(const QString &target, const QString &driveRoot)
    : m_target(target)
    , m_driveRoot(driveRoot)
    , m_restEnd(HeadSize)
{
}

DriveFile::~DriveFile()
{
    if (!m_committed && !m_file.fileName().isEmpty()) {
        m_file.close();
        QFile::remove(m_file.fileName());
    }
}

OperationResult DriveFile::writeWhole(const QString &target, const QString &driveRoot, const QByteArray &bytes)
{
    DriveFile file(target, driveRoot);
    OperationResult result = file.open();
    if (result.isDone())
        result = file.write(bytes);
    if (result.isDone())
        result = file.commit();
    return result;
}

bool DriveFile::isTemporaryName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.vorbly-[a-z0-9]{8}\\.part$"));
    return fileName.startsWith(Prefix) && pattern.match(fileName).hasMatch();
}

OperationResult DriveFile::open()
{
    // A folder, device or pipe under the name is never replaced by a file
    // (as root, the rename would take the place of /dev/full).
    const QFileInfo target(m_target);
    if (target.exists() && !target.isFile())
        return OperationResult::failed(OperationResult::NotAFile, m_target);
    const QString folder = target.path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        OperationResult::clearSystemError();
        m_file.setFileName(folder + QLatin1Char('/') + randomName());
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // The new file keeps the old one's permissions; where the drive
            // has none to give (FAT), this does nothing.
            if (QFileInfo::exists(m_target))
                m_file.setPermissions(QFile::permissions(m_target));
            return OperationResult();
        }
        const OperationResult result = OperationResult::fromSystem(m_target, m_driveRoot);
        if (result.reason() != OperationResult::NameExists) { // else: the random name was taken
            m_file.setFileName(QString());
            // A folder that is there but takes no new file (/proc): not
            // "not there any more".
            if (result.reason() == OperationResult::NotFound && QFileInfo(folder).isDir())
                return OperationResult::failed(
                    OperationResult::Failed, m_target,
                    QCoreApplication::translate("DriveFile", "No file can be made in that folder"));
            return result;
        }
    }
    m_file.setFileName(QString());
    return OperationResult::failed(OperationResult::Failed, m_target,
                                   QCoreApplication::translate("DriveFile", "no free temporary name"));
}

OperationResult DriveFile::write(const char *data, qint64 size)
{
    OperationResult::clearSystemError();
    const qint64 position = m_file.pos();
    const qint64 written = m_file.write(data, size);
    if (written == size) {
        DriveActivity::note();
        remember(position, data, size);
        m_end = std::max(m_end, m_file.pos());
        writeBack();
        return OperationResult();
    }
    OperationResult result = OperationResult::fromSystem(m_target, m_driveRoot);
    // The file is open for writing already, so a refusal now can only mean
    // there is no room: some FAT drivers (fusefat) say EPERM when full.
    if (result.reason() == OperationResult::PermissionDenied
        || (result.reason() == OperationResult::Failed && written >= 0))
        result = OperationResult::failed(OperationResult::NoSpace, m_target, result.detail());
    return fail(result);
}

bool DriveFile::seek(qint64 position)
{
    return m_file.seek(position);
}

OperationResult DriveFile::commit()
{
    OperationResult::clearSystemError();
    if (!syncToDisk(m_file.handle()))
        return fail(OperationResult::fromSystem(m_target, m_driveRoot));
    if (m_file.size() != m_end)
        return fail(OperationResult::failed(OperationResult::NoSpace, m_target,
                                            QCoreApplication::translate("DriveFile", "%1 of %2 bytes reached the drive")
                                                .arg(m_file.size())
                                                .arg(m_end)));
    m_file.close();
    if (QFileInfo(m_file.fileName()).size() != m_end)
        return fail(
            OperationResult::failed(OperationResult::Failed, m_target,
                                    QCoreApplication::translate("DriveFile", "the file changed size on closing")));
    const OperationResult readBackResult = readBack();
    if (!readBackResult.isDone())
        return fail(readBackResult);
    OperationResult::clearSystemError();
    if (!renameOver(m_file.fileName(), m_target))
        return fail(OperationResult::fromSystem(m_target, m_driveRoot));
    m_committed = true;
    return OperationResult();
}

void DriveFile::writeBack()
{
#ifdef Q_OS_LINUX
    // Starts the disk on the step just written and waits for the one
    // before: the disk stays busy while the cache holds at most two steps.
    const qint64 written = m_file.pos();
    if (written < m_writebackStarted + WritebackStep)
        return;
    const int fd = m_file.handle();
    sync_file_range(fd, m_writebackStarted, written - m_writebackStarted, SYNC_FILE_RANGE_WRITE);
    if (m_writebackStarted > 0)
        sync_file_range(fd, 0, m_writebackStarted,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    m_writebackStarted = written;
    DriveActivity::note();
#endif
}

void DriveFile::remember(qint64 position, const char *data, qint64 size)
{
    if (position < HeadSize) {
        const qint64 inHead = std::min(size, HeadSize - position);
        if (m_head.size() < position + inHead)
            m_head.resize(int(position + inHead)); // a hole left by a seek reads as zeros
        std::memcpy(m_head.data() + position, data, size_t(inHead));
        position += inHead;
        data += inHead;
        size -= inHead;
    }
    if (size <= 0)
        return;
    if (position == m_restEnd) {
        m_rest.add(data, size);
        m_restEnd += size;
    } else {
        m_restInOrder = false; // written out of order: only its start and size are compared
    }
}

OperationResult DriveFile::readBack()
{
    const qint64 headSize = std::min(m_end, HeadSize);
    QByteArray head = m_head;
    head.resize(int(headSize)); // zeros where a seek left a hole
    if (m_head.size() < headSize)
        std::memset(head.data() + m_head.size(), 0, size_t(headSize - m_head.size()));
    QByteArray readHead;
    StreamDigest rest;
    const bool read = readFromDisk(m_file.fileName(), m_end, [&](const char *data, qint64 size) {
        const qint64 toHead = std::min<qint64>(size, headSize - readHead.size());
        if (toHead > 0) {
            readHead.append(data, int(toHead));
            data += toHead;
            size -= toHead;
        }
        if (size > 0)
            rest.add(data, size);
    });
    if (!read)
        return OperationResult::fromSystem(m_target, m_driveRoot);
    const bool restMatches = !m_restInOrder || m_end <= HeadSize || (m_restEnd == m_end && rest.result() == m_rest.result());
    if (!m_restInOrder)
        qCDebug(lcDriveFile) << "written out of order: only the first" << headSize << "bytes read back" << m_target;
    if (readHead == head && restMatches)
        return OperationResult();
    {
        std::lock_guard<std::mutex> lock(refusedMutex);
        QStringList &files = refused()[QDir::cleanPath(m_driveRoot)];
        if (!files.contains(m_target))
            files << m_target;
    }
    return OperationResult::failed(
        OperationResult::Failed, m_target,
        QCoreApplication::translate(
            "DriveFile",
            "What was read back differs from what was written. The drive or its driver may be at fault "
            "(a failing stick, or one that holds less than it claims); copy a file with another program and "
            "compare to tell which. Nothing was saved"));
}

OperationResult DriveFile::fail(OperationResult result)
{
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
    return result;
}
