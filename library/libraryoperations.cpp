#include "library/libraryoperations.h"

#include "library/namerules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace {

OperationResult createFolder(const QString &driveRoot, const QString &base, const QString &name)
{
    const QString path = QDir(base).filePath(name);
    if (!NameRules::isFolderName(name))
        return OperationResult::failed(OperationResult::InvalidName, path);
    OperationResult::clearSystemError();
    if (QDir(base).exists()) {
        if (QDir(base).mkdir(name))
            return OperationResult();
    } else {
        if (!QDir(driveRoot).exists())
            return OperationResult::failed(OperationResult::DriveGone, path);
        if (QDir().mkpath(path))
            return OperationResult();
    }
    return OperationResult::fromSystem(path, driveRoot);
}

} // namespace

OperationResult LibraryOperations::createPlaylistFolder(const QString &driveRoot, const QString &name)
{
    return createFolder(driveRoot, driveRoot + QLatin1String("PLAYLIST/"), name);
}

OperationResult LibraryOperations::createAudioFolder(const QString &driveRoot, const QString &base,
                                                     const QString &name)
{
    return createFolder(driveRoot, base, name);
}

OperationResult LibraryOperations::createSongFile(const QString &driveRoot, const QString &path)
{
    OperationResult::clearSystemError();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return OperationResult::fromSystem(path, driveRoot);
    file.close();
    return OperationResult();
}

OperationResult LibraryOperations::copyFile(const QString &driveRoot, const QString &source,
                                            const QString &destination)
{
    if (isSameFile(source, destination))
        return OperationResult();
    if (QFileInfo(destination).isDir())
        return OperationResult::failed(OperationResult::NameExists, destination);

    OperationResult::clearSystemError();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return OperationResult::fromSystem(source, QString());
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return OperationResult::fromSystem(destination, driveRoot);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got == 0)
            break;
        if (got < 0)
            return OperationResult::fromSystem(source, QString());
        if (out.write(buffer.data(), got) != got)
            return OperationResult::fromSystem(destination, driveRoot);
    }
    // commit() flushes to the disk before it renames.
    if (!out.commit())
        return OperationResult::fromSystem(destination, driveRoot);
    return OperationResult();
}

OperationResult LibraryOperations::remove(const QString &driveRoot, const QString &path)
{
    OperationResult::clearSystemError();
    const QFileInfo entry(path);
    if (entry.isDir()) {
        if (QDir(path).removeRecursively())
            return OperationResult();
    } else if (entry.exists()) {
        if (QFile::remove(path))
            return OperationResult();
    } else {
        return OperationResult::failed(QDir(driveRoot).exists() ? OperationResult::NotFound
                                                                 : OperationResult::DriveGone,
                                       path);
    }
    return OperationResult::fromSystem(path, driveRoot);
}

bool LibraryOperations::isSameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}
