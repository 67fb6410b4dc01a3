/*
 * Reduces an entry to a short text that is compared for equality. The link test comes first
 * because exists() and isDir() follow links: a dangling link would otherwise read as absent.
 */
#include "drive/filestamp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 WholeUpTo = 8 << 20;
constexpr qint64 Edge = 1 << 20;

} // namespace

QByteArray FileStamp::of(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink())
        return "link " + QFile::encodeName(entry.symLinkTarget());
    if (!entry.exists())
        return "absent";
    if (entry.isDir())
        return "folder";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const qint64 size = file.size();
    if (size <= WholeUpTo) {
        hash.addData(&file);
    } else {
        // Above 8 MiB the two 1 MiB edges cannot overlap; a change between them shows only through
        // size or time.
        hash.addData(file.read(Edge));
        file.seek(size - Edge);
        hash.addData(file.read(Edge));
        hash.addData(QByteArray::number(entry.lastModified().toMSecsSinceEpoch()));
    }
    if (file.error() != QFile::NoError)
        return "unreadable";
    return "file " + QByteArray::number(size) + ' ' + hash.result().toHex();
}
