#include "drive/drivefile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace {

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

} // namespace

DriveFile::DriveFile(const QString &target, const QString &driveRoot)
    : m_target(target)
    , m_driveRoot(driveRoot)
{
}

DriveFile::~DriveFile()
{
    if (!m_committed && !m_file.fileName().isEmpty()) {
        m_file.close();
        QFile::remove(m_file.fileName());
    }
}

bool DriveFile::isTemporaryName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.vorbly-[a-z0-9]{8}\\.part$"));
    return fileName.startsWith(Prefix) && pattern.match(fileName).hasMatch();
}

OperationResult DriveFile::open()
{
    const QString folder = QFileInfo(m_target).path();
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
            return result;
        }
    }
    m_file.setFileName(QString());
    return OperationResult::failed(OperationResult::Failed, m_target, QStringLiteral("no free temporary name"));
}

OperationResult DriveFile::write(const char *data, qint64 size)
{
    OperationResult::clearSystemError();
    const qint64 written = m_file.write(data, size);
    if (written == size) {
        m_end = std::max(m_end, m_file.pos());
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
                                            QStringLiteral("%1 of %2 bytes reached the drive").arg(m_file.size()).arg(m_end)));
    m_file.close();
    if (QFileInfo(m_file.fileName()).size() != m_end)
        return fail(OperationResult::failed(OperationResult::Failed, m_target, QStringLiteral("the file changed size on closing")));
    OperationResult::clearSystemError();
    if (!renameOver(m_file.fileName(), m_target))
        return fail(OperationResult::fromSystem(m_target, m_driveRoot));
    m_committed = true;
    return OperationResult();
}

OperationResult DriveFile::fail(OperationResult result)
{
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
    return result;
}
