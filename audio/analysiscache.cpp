/*
 * Looks an analysis up in a table in memory, then in a file named by the same key, and only then
 * has the sound itself read. get() asks kept() first and stores a fresh result in both places,
 * while kept() copies a disk hit into memory. The table and the folder share one mutex, which is
 * not held during file reads or analysis.
 */
#include "audio/analysiscache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <mutex>

namespace {

constexpr int MemoryEntries = 512; // about 16 KB each

struct Store {
    std::mutex mutex;
    QString folder;
    QHash<QString, SoundAnalysis> memory;
};

Store &store()
{
    static Store instance;
    return instance;
}

QString folder()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty folder means none is set, so the default is filled in on first use.
    if (s.folder.isEmpty())
        s.folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/analysis");
    return s.folder;
}

// The file as it is now: its path, size and time; empty when it is none.
QString keyOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    // The zero bytes keep the fields apart: without them, path "a1" with size 23 and path "a" with
    // size 123 would both begin "a123".
    const QByteArray stamp = QFile::encodeName(info.absoluteFilePath()) + '\0' + QByteArray::number(info.size()) + '\0'
                             + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    return QString::fromLatin1(QCryptographicHash::hash(stamp, QCryptographicHash::Sha1).toHex());
}

bool fits(const SoundAnalysis &analysis, bool loudness)
{
    // An analysis with loudness also serves a request without it, but not the other way round.
    return analysis.ok && (!loudness || analysis.measured);
}

void remember(const QString &key, const SoundAnalysis &analysis)
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    // At 512 entries the whole table is emptied before the next insert; kept() can still fetch the
    // dropped ones from disk.
    if (s.memory.size() >= MemoryEntries)
        s.memory.clear();
    s.memory.insert(key, analysis);
}

} // namespace

std::optional<SoundAnalysis> AnalysisCache::kept(const QString &path, bool loudness)
{
    const QString key = keyOf(path);
    if (key.isEmpty())
        return std::nullopt;
    {
        Store &s = store();
        // The lock ends with this block because folder() and remember() take the same mutex, which
        // is not recursive.
        std::lock_guard<std::mutex> lock(s.mutex);
        const auto found = s.memory.constFind(key);
        if (found != s.memory.constEnd() && fits(*found, loudness))
            return *found;
    }
    QFile file(folder() + QLatin1Char('/') + key);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const SoundAnalysis analysis = SoundAnalysis::fromBytes(file.readAll());
    if (!fits(analysis, loudness))
        return std::nullopt;
    remember(key, analysis);
    return analysis;
}

SoundAnalysis AnalysisCache::get(const QString &path, bool loudness, const std::atomic_bool *cancel)
{
    if (const std::optional<SoundAnalysis> found = kept(path, loudness))
        return *found;
    const QString key = keyOf(path);
    const SoundAnalysis analysis = SoundAnalysis::analyse(path, loudness, cancel);
    // Kept only when the file did not change while it was read.
    if (!analysis.ok || key.isEmpty() || keyOf(path) != key)
        return analysis;
    remember(key, analysis);
    const QString where = folder();
    QDir().mkpath(where);
    QSaveFile file(where + QLatin1Char('/') + key);
    // QSaveFile puts the file in place only on commit, so a failed write leaves no half-written
    // entry, and the caller gets the analysis either way.
    if (file.open(QIODevice::WriteOnly) && file.write(analysis.toBytes()) >= 0)
        file.commit();
    return analysis;
}

void AnalysisCache::setFolder(const QString &where)
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = where;
    s.memory.clear();
}
