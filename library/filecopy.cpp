/*
 * Streams the source into a QSaveFile in blocks of up to 1 MiB and commits only once a read
 * reports the end, so a read or write error leaves the destination's old bytes in place.
 */
#include "library/filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

bool FileCopy::copy(const QString &source, const QString &destination)
{
    QFile in(source);
    if (QFileInfo(destination).isDir() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got == 0)
            break;
        if (got < 0 || out.write(buffer.data(), got) != got) {
            out.cancelWriting();
            return false;
        }
    }
    // commit() flushes to the disk before it renames.
    return out.commit();
}

bool FileCopy::isSameFile(const QString &a, const QString &b)
{
    // canonicalFilePath() is empty for a path that does not exist, so two missing files never
    // count as the same.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}
