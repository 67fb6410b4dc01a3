/*
 * Compares the SONGS and PLAYLIST folders of two drives and makes a target's like a source's. Both
 * sides are walked and their files paired by case-folded path, then judged by size, by the
 * manifest of the last copy, and only then by reading both. plan() turns that comparison into
 * lists, and copy() works them off without comparing again: folders, audio, songs, then extras to
 * the trash. At its end copy() writes the manifest on the target, which spares the next comparison
 * the reading of unchanged files.
 */
#include "library/drivecopy.h"

#include "drive/drivespace.h"
#include "drive/filewalk.h"
#include "drive/streamdigest.h"
#include "library/libraryoperations.h"
#include "songs/filekind.h"
#include "songs/songsummary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Only these are walked: whatever else lies at a root, the manifest included, is neither compared,
// copied nor removed.
const QStringList &topFolders()
{
    static const QStringList folders{QStringLiteral("SONGS"), QStringLiteral("PLAYLIST")};
    return folders;
}

// A file as the walk found it.
struct Found {
    QString path; // below the root, as that side spells it
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
};

// Both sides of one name. FAT and exFAT take names that differ in case for
// one name: the sides are paired as the drive would pair them.
struct Pair {
    // Null where that side lacks the file. Both point into the file lists of a Walked, so they
    // hold only while those lists stay as they are.
    const Found *a = nullptr;
    const Found *b = nullptr;
};

// For lookups only: SONGS/Rock/A.wav and songs/rock/a.WAV give the same key, while the paths shown
// and opened keep their own spelling.
QString key(const QString &path)
{
    return path.toCaseFolded();
}

struct Side {
    bool ok = true;
    QVector<Found> files;
    QStringList folders; // below the root
};

Side walk(const QString &root)
{
    Side side;
    side.ok = QFileInfo(root).isDir() && QFileInfo(root).isReadable();
    if (!side.ok)
        return side;
    const QDir top(root);
    for (const QString &folder : topFolders()) {
        const QString base = top.filePath(folder);
        // A missing top folder is no error: a new, empty drive is a valid target.
        if (!QFileInfo(base).isDir())
            continue;
        // Folders are kept apart from the files, so that an empty one can be copied too.
        side.folders << folder;
        QDirIterator folders(base, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext())
            side.folders << top.relativeFilePath(folders.next());
        int unreadable = 0;
        for (const QString &path : FileWalk::listFiles(base, &unreadable)) {
            const QFileInfo info(path);
            if (!info.isFile())
                continue;
            side.files.append({top.relativeFilePath(path), info.size(), info.lastModified().toMSecsSinceEpoch()});
        }
        // One unreadable folder spoils the whole side. Its files would otherwise count as missing,
        // and when it is the source's, a copy would move the target's good files to the trash.
        if (unreadable > 0)
            side.ok = false;
    }
    return side;
}

// What the last copy left equal: both files' sizes and times, by the
// target's name; only for the source it was copied from.
struct Manifest {
    struct Entry {
        qint64 sizeA = 0, modifiedA = 0, sizeB = 0, modifiedB = 0;
    };
    QHash<QString, Entry> entries;

    // a must be the source's file and b the target's, the order in which writeManifest() stores
    // the stamps. If any of the four numbers has changed, the answer is false and the pair is read
    // in full.
    bool holds(const Found &a, const Found &b) const
    {
        const auto it = entries.constFind(key(b.path));
        return it != entries.cend() && it->sizeA == a.size && it->modifiedA == a.modified && it->sizeB == b.size
               && it->modifiedB == b.modified;
    }
};

const QByteArray ManifestMark = "vorbly-copy 1";

// Whatever is wrong with the manifest, an empty one comes back. That costs time but no
// correctness: each pair of equal size is then digested.
Manifest readManifest(const QString &sourceRoot, const QString &targetRoot)
{
    Manifest manifest;
    QFile file;
    // Only a small regular file is read: never a pipe, a device or a link.
    if (!FileKind::openRegularFile(file, QDir(targetRoot).filePath(DriveCopy::manifestName()))
        || file.size() > 64 * 1024 * 1024)
        return manifest;
    // The two reads depend on their order: the first takes the mark's line, the second the
    // source's. Only the line end is cut from the path, as a folder's name may end in a space.
    if (file.readLine().trimmed() != ManifestMark
        || QString::fromUtf8(file.readLine()).chopped(1) != QDir::cleanPath(sourceRoot))
        return manifest;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().chopped(1).split('\t');
        // A name that holds a tab splits into more than five fields. Its line is skipped, and the
        // file is compared by its bytes.
        if (fields.size() != 5)
            continue;
        Manifest::Entry entry{fields[1].toLongLong(), fields[2].toLongLong(), fields[3].toLongLong(),
                              fields[4].toLongLong()};
        manifest.entries.insert(key(QString::fromUtf8(fields[0])), entry);
    }
    return manifest;
}

// The digest of a file's bytes, told as it goes; false when it cannot be
// read or the progress cancels.
bool digestOf(const QString &path, quint64 *digest, qint64 *done, qint64 total, const DriveCopy::Progress &progress,
              const QString &shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    StreamDigest stream;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        // An error has to be told from the end of the file, or the digest of the part read so far
        // would pass for the whole file's.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        // Only the bytes just read are added, as the rest of the buffer is uninitialized or left
        // from the read before. The count in done runs on over all the files of a comparison,
        // which is why the caller owns it.
        stream.add(buffer.constData(), got);
        *done += got;
        if (progress && !progress(*done, total, shown))
            return false;
    }
    *digest = stream.result();
    return true;
}

QString relativeLink(const QString &root, const QString &link)
{
    // Relative to its own root, so that links on two drives can be compared: /a/SONGS/x.wav under
    // /a and /b/SONGS/X.wav under /b both become songs/x.wav. An empty link stays empty, which
    // means no track.
    return link.isEmpty() ? QString() : key(QDir(root).relativeFilePath(link));
}

struct Walked {
    bool ok = false;
    QString error;
    Side a, b;
    // A copy of this struct would have pairs that still point into the original's lists. The
    // sorted keys also give every list made from the pairs a steady order.
    std::map<QString, Pair> pairs; // by key, in order
};

// Fills walked in place: its pairs point into its own lists.
void walkBoth(const QString &rootA, const QString &rootB, Walked &walked)
{
    // Both lists are complete before the first pointer into them is taken; appending later could
    // move their elements.
    walked.a = walk(rootA);
    walked.b = walk(rootB);
    const auto unreadable = [](const QString &root) {
        return QCoreApplication::translate("DriveCopy", "%1 cannot be read.").arg(QDir::toNativeSeparators(root));
    };
    if (!walked.a.ok) {
        walked.error = unreadable(rootA);
        return;
    }
    if (!walked.b.ok) {
        walked.error = unreadable(rootB);
        return;
    }
    for (const Found &found : qAsConst(walked.a.files)) {
        Pair &pair = walked.pairs[key(found.path)];
        // The smaller name is told first, so the message is the same whichever of the two the walk
        // met first.
        if (pair.a) {
            // Two names a FAT drive takes for one: neither could be copied
            // or compared without losing the other.
            walked.error
                = QCoreApplication::translate("DriveCopy",
                                              "%1 and %2 differ only in case, which a FAT drive cannot tell apart: "
                                              "rename one.")
                      .arg(std::min(pair.a->path, found.path), std::max(pair.a->path, found.path));
            return;
        }
        pair.a = &found;
    }
    for (const Found &found : qAsConst(walked.b.files))
        walked.pairs[key(found.path)].b = &found;
    walked.ok = true;
}

} // namespace

namespace DriveCopy {

QString manifestName()
{
    return QStringLiteral(".vorbly-copy");
}

bool Comparison::same() const
{
    // A failed comparison has no files, and all_of is true for an empty list: without ok it would
    // pass for two equal drives.
    return ok && std::all_of(files.cbegin(), files.cend(), [](const File &file) { return file.state == State::Same; });
}

int Comparison::count(State state) const
{
    return int(std::count_if(files.cbegin(), files.cend(), [state](const File &file) { return file.state == state; }));
}

namespace {

// Files paired and told the same or not: by size, then by the manifest, then
// by their digests.
Comparison compareWalked(const QString &rootA, const QString &rootB, const Walked &walked, const Manifest &manifest,
                         const Progress &progress)
{
    Comparison comparison;
    if (!walked.ok) {
        comparison.error = walked.error;
        return comparison;
    }
    // The bytes to be read, counted ahead for the progress. The condition has to match the branch
    // below that digests, and both sides are read: a pair of 5 MB files counts as 10 MB.
    qint64 total = 0;
    for (const auto &item : walked.pairs) {
        const Pair &pair = item.second;
        if (pair.a && pair.b && pair.a->size == pair.b->size && !manifest.holds(*pair.a, *pair.b))
            total += 2 * pair.a->size;
    }
    qint64 done = 0;
    QHash<QString, State> states;
    for (const auto &item : walked.pairs) {
        const Pair &pair = item.second;
        File file;
        file.path = pair.a ? pair.a->path : pair.b->path;
        // A side without the file gets -1, as 0 is the size of an empty file.
        file.sizeA = pair.a ? pair.a->size : -1;
        file.sizeB = pair.b ? pair.b->size : -1;
        if (!pair.b) {
            file.state = State::OnlyInA;
        } else if (!pair.a) {
            file.state = State::OnlyInB;
        } else if (pair.a->size != pair.b->size) {
            file.state = State::Differs;
        } else if (manifest.holds(*pair.a, *pair.b)) {
            file.state = State::Same;
        } else {
            quint64 digestA = 0;
            quint64 digestB = 0;
            if (!digestOf(QDir(rootA).filePath(pair.a->path), &digestA, &done, total, progress, file.path)
                || !digestOf(QDir(rootB).filePath(pair.b->path), &digestB, &done, total, progress, file.path)) {
                // digestOf() returns false for a cancel and for a read error alike. Asking once
                // more tells them apart, so a progress that has cancelled must go on answering
                // false.
                if (progress && !progress(done, total, file.path)) {
                    comparison.error = QStringLiteral("Cancelled.");
                    return comparison;
                }
                comparison.error = QCoreApplication::translate("DriveCopy", "%1 cannot be read.").arg(file.path);
                return comparison;
            }
            file.state = digestA == digestB ? State::Same : State::Differs;
        }
        // By key, as the songs' links are looked up below.
        states.insert(item.first, file.state);
        comparison.files.append(file);
    }
    // Songs by their titles and links: one whose links lead to files that
    // differ differs too, though its own file may not.
    for (const File &file : qAsConst(comparison.files)) {
        // This needs a pass of its own: playlist sorts before songs, so the audio files a song
        // links to have no state yet when the song's own file is judged.
        if (!file.path.startsWith(QLatin1String("PLAYLIST/"), Qt::CaseInsensitive)
            || !FileKind::isSongFileName(QFileInfo(file.path).fileName()))
            continue;
        Song song;
        song.path = file.path;
        // The song's state may change below while its file's stays Same: a song is then shown as
        // differing, but a copy takes only the audio file.
        song.state = file.state;
        const SongSummary a = file.sizeA >= 0 ? SongSummary::read(rootA, QDir(rootA).filePath(file.path)) : SongSummary();
        const SongSummary b = file.sizeB >= 0 ? SongSummary::read(rootB, QDir(rootB).filePath(file.path)) : SongSummary();
        song.title = file.sizeA >= 0 ? a.title() : b.title();
        const QStringList linksA{relativeLink(rootA, a.track1Path), relativeLink(rootA, a.track2Path)};
        const QStringList linksB{relativeLink(rootB, b.track1Path), relativeLink(rootB, b.track2Path)};
        if (file.state == State::Differs) {
            song.why = linksA != linksB || a.playNext != b.playNext
                ? QCoreApplication::translate("DriveCopy", "its links differ")
                : QCoreApplication::translate("DriveCopy", "its file differs");
        } else if (file.state == State::Same) {
            QStringList whys;
            for (int track = 0; track < 2; ++track) {
                // The song files are equal here, so the links of A speak for both. A link to a
                // file outside the walked folders has no state and counts as Same.
                const State linked = states.value(linksA.at(track), State::Same);
                if (linksA.at(track).isEmpty() || linked == State::Same)
                    continue;
                whys << (linked == State::Differs
                             ? QCoreApplication::translate("DriveCopy", "T%1 differs").arg(track + 1)
                             : QCoreApplication::translate("DriveCopy", "T%1 is on one side only").arg(track + 1));
            }
            if (!whys.isEmpty()) {
                song.state = State::Differs;
                song.why = whys.join(QStringLiteral(", "));
            }
        }
        comparison.songs.append(song);
    }
    // Set last, so that each early return above leaves a failed comparison with its error.
    comparison.ok = true;
    return comparison;
}

} // namespace

Comparison compare(const QString &rootA, const QString &rootB, const Progress &progress)
{
    Walked walked;
    walkBoth(rootA, rootB, walked);
    // The manifest is looked for on B and must name A as its source. With the roots the other way
    // round it does not match, and files of equal size are read in full.
    return compareWalked(rootA, rootB, walked, readManifest(rootA, rootB), progress);
}

Plan plan(const QString &sourceRoot, const QString &targetRoot, const Progress &progress)
{
    Plan plan;
    Walked walked;
    walkBoth(sourceRoot, targetRoot, walked);
    // Without this check, a wrong or empty source would make every file on the target an extra,
    // and the copy would move them all to the trash. A failed walk passes here and is reported by
    // the comparison.
    if (walked.ok && walked.a.folders.isEmpty()) {
        plan.error = QCoreApplication::translate("DriveCopy", "%1 has no SONGS or PLAYLIST folder to copy.")
                         .arg(QDir::toNativeSeparators(sourceRoot));
        return plan;
    }
    const Comparison comparison = compareWalked(sourceRoot, targetRoot, walked, readManifest(sourceRoot, targetRoot), progress);
    if (!comparison.ok) {
        plan.error = comparison.error;
        return plan;
    }
    // The stamps of the walk are kept for writeManifest(), which must not ask the source again: a
    // file edited after the plan would be recorded as equal.
    for (const Found &found : qAsConst(walked.a.files))
        plan.sources.append({found.path, found.size, found.modified});
    QSet<QString> there;
    for (const QString &folder : walked.b.folders)
        there.insert(key(folder));
    for (const QString &folder : walked.a.folders) {
        if (!there.contains(key(folder)))
            plan.folders << folder;
    }
    qint64 growth = 0;
    qint64 largestReplaced = 0;
    for (const File &file : comparison.files) {
        switch (file.state) {
        case State::Same:
            ++plan.same;
            break;
        case State::OnlyInB:
            plan.extras << file.path;
            break;
        // Sorted by top folder, not by type: whatever is not under SONGS goes with the songs and
        // is copied in the second phase.
        case State::OnlyInA:
        case State::Differs:
            (file.path.startsWith(QLatin1String("SONGS/"), Qt::CaseInsensitive) ? plan.audio : plan.songs) << file.path;
            plan.bytes += file.sizeA;
            // A missing target file has size -1, taken as 0 here. When 10 MB replace 4 MB, growth
            // is 6 and the replaced part 4, together the 10 MB the new file needs beside the old
            // one. When 4 MB replace 10, growth is 0 and the replaced part 4.
            growth += std::max<qint64>(0, file.sizeA - std::max<qint64>(0, file.sizeB));
            if (file.sizeB >= 0)
                largestReplaced = std::max(largestReplaced, std::min(file.sizeA, file.sizeB));
            break;
        }
    }
    // A replaced file is whole under its old name until its new one is: for
    // a moment both take room. And each new file or folder takes at least a
    // cluster of its own (32 KB on a large FAT32 drive).
    const qint64 cluster = 32 * 1024;
    // Ten files and two folders add 12 times 32768, or 393216 bytes.
    plan.room = growth + largestReplaced + cluster * (plan.audio.size() + plan.songs.size() + plan.folders.size());
    // Song files first among the extras: none is left linking a file that
    // went before it.
    std::stable_sort(plan.extras.begin(), plan.extras.end(), [](const QString &x, const QString &y) {
        // The stable sort keeps the order of the paths within each of the two groups.
        return x.startsWith(QLatin1String("PLAYLIST/"), Qt::CaseInsensitive)
               && !y.startsWith(QLatin1String("PLAYLIST/"), Qt::CaseInsensitive);
    });
    plan.ok = true;
    return plan;
}

namespace {

void writeManifest(const QString &sourceRoot, const ChosenDrive &target, const Plan &plan, const QStringList &failed)
{
    // Every file the source had when planned, and the target now holds the
    // same of: the source's stamps of then, so that a file changed since
    // is never taken for the same.
    QSet<QString> left;
    // Files that failed or were not reached get no line, so the next comparison judges them by
    // size and bytes.
    for (const QString &path : failed)
        left.insert(key(path));
    const QString targetRoot = target.root();
    const QString path = QDir(targetRoot).filePath(manifestName());
    // Asked again, as the drive may have been pulled during the copy. Going without a manifest
    // only makes the next comparison slower.
    if (!target.checkWrite(path).isDone())
        return;
    // Written under a temporary name and renamed by commit(), so a write broken off never leaves
    // half a manifest.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(ManifestMark + '\n' + QDir::cleanPath(sourceRoot).toUtf8() + '\n');
    for (const Plan::Stamp &found : plan.sources) {
        if (left.contains(key(found.path)))
            continue;
        // The target's stamps are read back from the drive instead of being taken from the source:
        // FAT keeps times only to two seconds, so the two may differ for equal files.
        const QFileInfo target(QDir(targetRoot).filePath(found.path));
        if (!target.isFile())
            continue;
        file.write(found.path.toUtf8() + '\t' + QByteArray::number(found.size) + '\t'
                   + QByteArray::number(found.modified) + '\t' + QByteArray::number(target.size()) + '\t'
                   + QByteArray::number(target.lastModified().toMSecsSinceEpoch()) + '\n');
    }
    // The manifest of an earlier copy may still be there under this name; it goes too, as it does
    // not describe this copy.
    if (!file.commit())
        QFile::remove(file.fileName());
}

} // namespace

Result copy(const QString &sourceRoot, const ChosenDrive &target, const Plan &plan, const QString &runId,
            const Progress &progress)
{
    Result result;
    result.same = plan.same;
    const QString targetRoot = target.root();
    // Another editor's change on the target is waited for, as on the
    // editor's own drive.
    ChosenDrive drive = target;
    drive.setChangesLocked(true);
    const DriveSpace::Space space = DriveSpace::of(targetRoot);
    // Where the free space is unknown the copy is tried all the same. The need is rounded up and
    // the free space down, so the message always shows a need larger than what is free: 1500000
    // and 1400000 bytes read as 2 MB and 1 MB.
    if (space.known && space.freeBytes < plan.room) {
        result.refused
            = OperationResult::failed(OperationResult::NoSpace, targetRoot,
                                      QCoreApplication::translate("DriveCopy", "%1 MB are needed, %2 MB are free.")
                                          .arg((plan.room + 999999) / 1000000)
                                          .arg(space.freeBytes / 1000000));
        result.notDone = plan.audio + plan.songs;
        return result;
    }
    if (!drive.isConnected()) {
        result.refused = OperationResult::failed(OperationResult::DriveGone, targetRoot);
        result.notDone = plan.audio + plan.songs;
        return result;
    }
    for (const QString &folder : plan.folders) {
        // A folder and the folders above it, made as the editor makes any.
        const OperationResult made = LibraryOperations::createAudioFolder(drive, QDir(targetRoot).filePath(folder), QString());
        if (!made.isDone()) {
            result.failed.append(made);
            result.notDone = plan.audio + plan.songs;
            // This return skips the end of the function, so the drive has to be unlocked here as
            // well.
            drive.unlockChange();
            return result;
        }
    }
    std::atomic<qint64> done{0};
    QStringList failedPaths;
    // Three files at a time: one is written while the others are flushed
    // and read back, which keeps the drive busy. Within a phase the order does
    // not matter; the phases stay in order.
    const auto copyAll = [&](const QStringList &paths) {
        // Each index is handed out once, to whichever thread asks next.
        std::atomic<int> next{0};
        std::atomic<bool> stop{false};
        std::mutex guard;
        // Kept by index, so that the result lists follow the plan's order however the threads
        // finish. Entries are written only under guard.
        QVector<int> state(paths.size(), 0); // 0 not copied, 1 copied, 2 failed
        const auto work = [&] {
            // A cancel keeps new files from being started; a failure does not, so the rest of the
            // phase is still copied.
            for (int i = next++; i < paths.size() && !stop; i = next++) {
                const QString &path = paths.at(i);
                const QString from = QDir(sourceRoot).filePath(path);
                const qint64 size = QFileInfo(from).size();
                const OperationResult copied = LibraryOperations::copyFile(
                    drive, from, QDir(targetRoot).filePath(path), [&](qint64 fileDone, qint64) {
                        // Called from all three threads, possibly at once, so progress must stand
                        // that. It adds this file's bytes to those of the finished files; what the
                        // other two threads have under way is not in the sum.
                        return !stop && (!progress || progress(done + fileDone, plan.bytes, path));
                    });
                // Added for a failed file too, so that the progress still reaches its end.
                done += size;
                std::lock_guard<std::mutex> lock(guard);
                // A cancelled file keeps state 0 and is listed as not done, not as failed.
                if (copied.reason() == OperationResult::Cancelled) {
                    stop = true;
                } else if (!copied.isDone()) {
                    result.failed.append(copied);
                    failedPaths << path;
                    state[i] = 2;
                } else {
                    state[i] = 1;
                }
            }
        };
        std::thread first(work);
        std::thread second(work);
        // The calling thread is the third worker. After the joins, the lists are read without the
        // lock.
        work();
        first.join();
        second.join();
        for (int i = 0; i < paths.size(); ++i) {
            if (state.at(i) == 1)
                result.copied << paths.at(i);
            else if (state.at(i) == 0)
                result.notDone << paths.at(i);
        }
        if (stop)
            result.cancelled = true;
        return !stop;
    };
    // A song file is copied only once every audio file is, and the extras
    // go only once every song is: a song never links a file the target
    // does not hold. A failure stops the copy before the next of these.
    const bool audioDone = copyAll(plan.audio) && result.failed.isEmpty();
    const bool songsDone = audioDone && copyAll(plan.songs) && result.failed.isEmpty();
    // Songs whose phase never began are added here; once it has begun, copyAll() lists the ones
    // left itself.
    if (!audioDone)
        result.notDone += plan.songs;
    if (songsDone) {
        const QString trash = LibraryOperations::trashFolder(drive, runId);
        // A file that cannot be moved is noted as a failure, and the others are still tried.
        for (const QString &extra : plan.extras) {
            QString where;
            const OperationResult moved = LibraryOperations::moveToTrash(drive, QDir(targetRoot).filePath(extra), trash, &where);
            if (moved.isDone())
                result.removed << extra;
            else
                result.failed.append(moved);
        }
    } else {
        result.notDone += plan.extras;
    }
    // Written after a cancel or a failure too, so that the next copy need not read again what this
    // one finished. It comes before the unlock, as it is itself a change on the target.
    writeManifest(sourceRoot, drive, plan, failedPaths + result.notDone);
    drive.unlockChange();
    return result;
}

namespace {

QString megabytes(qint64 bytes)
{
    // One decimal below 10 MB and none from there on: 2500000 gives 2.5 MB, 25000000 gives 25 MB.
    return QString::number(double(bytes) / 1e6, 'f', bytes < 10000000 ? 1 : 0)
        + QCoreApplication::translate("DriveCopy", " MB");
}

QString files(qsizetype count)
{
    return count == 1 ? QCoreApplication::translate("DriveCopy", "1 file")
                      : QCoreApplication::translate("DriveCopy", "%1 files").arg(count);
}

} // namespace

QString countsOf(const Comparison &comparison)
{
    if (comparison.same())
        return QCoreApplication::translate("DriveCopy", "The same: %1.").arg(files(comparison.files.size()));
    // Only the number of differing files chooses between the two texts, for its verb; the first
    // count brings its own singular from files().
    return (comparison.count(State::Differs) == 1
                ? QCoreApplication::translate("DriveCopy", "%1 the same, %2 differs, %3 only in A, %4 only in B.")
                : QCoreApplication::translate("DriveCopy", "%1 the same, %2 differ, %3 only in A, %4 only in B."))
        .arg(files(comparison.count(State::Same)))
        .arg(comparison.count(State::Differs))
        .arg(comparison.count(State::OnlyInA))
        .arg(comparison.count(State::OnlyInB));
}

QString planText(const Plan &plan)
{
    QString text = QCoreApplication::translate("DriveCopy", "%1 to copy (%2), %3 already the same.")
                       .arg(files(plan.audio.size() + plan.songs.size()), megabytes(plan.bytes))
                       .arg(plan.same);
    if (!plan.extras.isEmpty())
        text += QCoreApplication::translate("DriveCopy", "\nOnly on the target, to be moved to its trash:\n  ")
            + plan.extras.join(QStringLiteral("\n  "));
    return text;
}

QString summaryOf(const Result &result)
{
    // A refusal comes before any change on the target, so the lists need no telling. The detail
    // carries the figures, such as the megabytes needed and free.
    if (!result.refused.isDone())
        return QCoreApplication::translate("DriveCopy", "Nothing was copied: %1").arg(result.refused.explanation())
            + (result.refused.detail().isEmpty() ? QString() : QLatin1Char(' ') + result.refused.detail());
    QString text = QCoreApplication::translate("DriveCopy", "Copied %1, %2 already the same")
                       .arg(files(result.copied.size()))
                       .arg(result.same);
    if (!result.removed.isEmpty())
        text += QCoreApplication::translate("DriveCopy", ", %1 moved to the target's trash").arg(result.removed.size());
    text += QLatin1Char('.');
    if (result.cancelled)
        text += QCoreApplication::translate("DriveCopy", "\nCancelled: %1 not copied; copy again to finish.")
                    .arg(files(result.notDone.size()));
    for (const OperationResult &failure : result.failed)
        text += QCoreApplication::translate("DriveCopy", "\nFailed: %1: %2").arg(failure.path(), failure.explanation());
    // After a cancel the files left were already told above; this line is for those that a failure
    // held back.
    if (!result.cancelled && !result.notDone.isEmpty())
        text += QCoreApplication::translate("DriveCopy", "\nLeft for the next copy, after the failure: %1.")
                    .arg(files(result.notDone.size()));
    return text;
}

} // namespace DriveCopy
