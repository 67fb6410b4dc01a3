#include "library/playlistorder.h"

#include "drive/drivefile.h"
#include "library/libraryoperations.h"
#include "library/planfile.h"
#include "songs/filekind.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

const char *const PlaylistOrder::PlanName = ".vorbly-order";
const char *const PlaylistOrder::SetAsideName = ".vorbly-order-set-aside";

namespace {

// What a song file holds, to find it again under whatever name it has.
struct Content {
    qint64 size = -1;
    QByteArray digest;
    bool operator==(const Content &other) const { return size == other.size && digest == other.digest; }
};

bool readContent(const QString &path, Content *content)
{
    QFile file;
    if (!FileKind::openRegularFile(file, path))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file) || file.error() != QFile::NoError)
        return false;
    content->size = file.size();
    content->digest = hash.result().toHex();
    return true;
}

bool isTaken(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

struct Move {
    QString from;
    QString to;
};

// A song name that is free now and wanted by no move: where a song waits
// while the ring of renames it is part of goes round.
QString spareName(const QDir &dir, const QVector<Move> &moves)
{
    int number = 0;
    for (const Move &move : moves)
        number = std::max(number, PlaylistOrder::numberOf(move.to) + 1);
    for (;; ++number) {
        const QString name = PlaylistOrder::nameFor(number);
        const bool wanted = std::any_of(moves.cbegin(), moves.cend(), [&](const Move &m) { return m.to == name; });
        if (!wanted && !isTaken(dir.filePath(name)))
            return name;
    }
}

// Renames each song of the moves to its new name, always onto a free name.
OperationResult runMoves(const ChosenDrive &drive, const QString &folder, QVector<Move> moves)
{
    const QDir dir(folder);
    moves.erase(std::remove_if(moves.begin(), moves.end(), [](const Move &m) { return m.from == m.to; }), moves.end());
    // Each round renames at least one song home, or parks one; a ring of n
    // songs takes n + 1 renames. More rounds than that means names in the
    // way that are none of ours.
    const int limit = 2 * moves.size() + 2;
    for (int rounds = 0; !moves.isEmpty(); ++rounds) {
        if (rounds > limit)
            return OperationResult::failed(OperationResult::NameExists, dir.filePath(moves.first().to));
        bool moved = false;
        for (int i = 0; i < moves.size();) {
            if (isTaken(dir.filePath(moves[i].to))) {
                ++i;
                continue;
            }
            const OperationResult result =
                LibraryOperations::rename(drive, dir.filePath(moves[i].from), dir.filePath(moves[i].to));
            if (!result.isDone())
                return result;
            moves.remove(i);
            moved = true;
        }
        if (!moved && !moves.isEmpty()) {
            const QString spare = spareName(dir, moves);
            const OperationResult result =
                LibraryOperations::rename(drive, dir.filePath(moves.first().from), dir.filePath(spare));
            if (!result.isDone())
                return result;
            moves.first().from = spare;
        }
    }
    return OperationResult();
}

PlanFile planFile(const QString &folder)
{
    return PlanFile(QDir(folder).filePath(QLatin1String(PlaylistOrder::PlanName)));
}

// The plan: one line per song, "name size digest".
OperationResult writePlan(const ChosenDrive &drive, const QString &folder, const QStringList &names,
                          const QVector<Content> &contents)
{
    QByteArray text;
    for (int i = 0; i < names.size(); ++i)
        text += names[i].toUtf8() + ' ' + QByteArray::number(contents[i].size) + ' ' + contents[i].digest + '\n';
    return planFile(folder).write(drive, text);
}

bool readPlan(const QString &folder, QStringList *names, QVector<Content> *contents)
{
    QByteArrayList lines;
    if (!planFile(folder).read(&lines, 1 << 20))
        return false;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        bool sized = false;
        Content content;
        if (fields.size() != 3 || PlaylistOrder::numberOf(QString::fromUtf8(fields[0])) < 0)
            return false;
        content.size = fields[1].toLongLong(&sized);
        content.digest = fields[2];
        if (!sized)
            return false;
        names->append(QString::fromUtf8(fields[0]));
        contents->append(content);
    }
    return true;
}

OperationResult removePlan(const ChosenDrive &drive, const QString &folder)
{
    return planFile(folder).remove(drive);
}

// Keeps a plan that cannot be applied under another name, where it stops
// nothing and can still be read.
OperationResult setPlanAside(const ChosenDrive &drive, const QString &folder)
{
    return planFile(folder).setAside(drive, QDir(folder).filePath(QLatin1String(PlaylistOrder::SetAsideName)));
}

} // namespace

int PlaylistOrder::numberOf(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4})\\.qel$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PlaylistOrder::nameFor(int number)
{
    return QStringLiteral("%1.qel").arg(number, 2, 10, QLatin1Char('0'));
}

QStringList PlaylistOrder::songs(const QString &folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names; // QDir would list the working folder
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::System))
        names.append(entry.fileName());
    return ordered(names);
}

QStringList PlaylistOrder::ordered(const QStringList &listed)
{
    QStringList names;
    for (const QString &name : listed) {
        if (numberOf(name) >= 0)
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int x = numberOf(a);
        const int y = numberOf(b);
        return x != y ? x < y : a < b;
    });
    return names;
}

OperationResult PlaylistOrder::reorder(const ChosenDrive &drive, const QString &folder, const QStringList &order,
                                       NameChanges *done)
{
    if (isInterrupted(folder)) {
        const OperationResult recovered = recover(drive, folder);
        if (!recovered.isDone())
            return recovered;
    }
    const QStringList current = songs(folder);
    QStringList given = order;
    QStringList present = current;
    given.sort();
    present.sort();
    if (given != present)
        return OperationResult::failed(
            OperationResult::NotFound, folder,
            QCoreApplication::translate("PlaylistOrder", "The playlist has changed on the drive."));
    if (order.isEmpty())
        return OperationResult();

    const int first = numberOf(current.first());
    NameChanges changes;
    for (int i = 0; i < order.size(); ++i) {
        if (order[i] != nameFor(first + i))
            changes.append({order[i], nameFor(first + i)});
    }
    const OperationResult result = renameSongs(drive, folder, changes);
    if (result.isDone() && done)
        *done = changes;
    return result;
}

OperationResult PlaylistOrder::renameSongs(const ChosenDrive &drive, const QString &folder, const NameChanges &changes)
{
    if (changes.isEmpty())
        return OperationResult();
    // The plan names every song of the playlist, those that keep their
    // names too: songs of equal content are told apart only by where they
    // stand, so recovery must know which of them stay.
    QVector<Move> moves;
    QStringList names;
    QVector<Content> contents;
    for (const QString &name : songs(folder)) {
        QString to = name;
        for (const auto &change : changes) {
            if (change.first == name)
                to = change.second;
        }
        Content content;
        if (!readContent(QDir(folder).filePath(name), &content))
            return OperationResult::fromSystem(QDir(folder).filePath(name), drive.root());
        moves.append({name, to});
        names.append(to);
        contents.append(content);
    }
    for (const auto &change : changes) {
        if (!QFileInfo::exists(QDir(folder).filePath(change.first)))
            return OperationResult::failed(OperationResult::NotFound, QDir(folder).filePath(change.first));
    }
    OperationResult result = writePlan(drive, folder, names, contents);
    if (result.isDone())
        result = runMoves(drive, folder, moves);
    // A failure part-way keeps the plan: the next try finishes it.
    return result.isDone() ? removePlan(drive, folder) : result;
}

PlaylistOrder::NameChanges PlaylistOrder::inverse(const NameChanges &changes)
{
    NameChanges back;
    for (const auto &change : changes)
        back.append({change.second, change.first});
    return back;
}

OperationResult PlaylistOrder::closeGaps(const ChosenDrive &drive, const QString &folder)
{
    if (isInterrupted(folder)) {
        const OperationResult recovered = recover(drive, folder);
        if (!recovered.isDone())
            return recovered;
    }
    return reorder(drive, folder, songs(folder));
}

OperationResult PlaylistOrder::transfer(const ChosenDrive &drive, const QStringList &paths, const QString &target,
                                        bool copy, QStringList *placed)
{
    const QStringList present = songs(target);
    int next = present.isEmpty() ? 0 : numberOf(present.last()) + 1;
    const QDir dir(target);
    for (const QString &path : paths) {
        while (isTaken(dir.filePath(nameFor(next))))
            ++next;
        const QString destination = dir.filePath(nameFor(next++));
        OperationResult result;
        if (copy) {
            QFile source;
            if (!FileKind::openRegularFile(source, path))
                return OperationResult::fromSystem(path, drive.root());
            const QByteArray bytes = source.readAll();
            result = drive.checkWrite(destination);
            if (result.isDone())
                result = DriveFile::writeWhole(destination, drive.root(), bytes);
        } else {
            result = LibraryOperations::rename(drive, path, destination);
        }
        if (!result.isDone())
            return result;
        if (placed)
            placed->append(destination);
    }
    return OperationResult();
}

bool PlaylistOrder::isInterrupted(const QString &folder)
{
    return planFile(folder).exists();
}

OperationResult PlaylistOrder::recover(const ChosenDrive &drive, const QString &folder, bool *setAside)
{
    if (setAside)
        *setAside = false;
    if (!isInterrupted(folder))
        return OperationResult();
    QStringList names;
    QVector<Content> wanted;
    const auto putAside = [&] {
        if (setAside)
            *setAside = true;
        return setPlanAside(drive, folder);
    };
    if (!readPlan(folder, &names, &wanted))
        return putAside();

    // Where each song of the plan is now: first the songs already home, then
    // any song of the same content (equal contents are interchangeable).
    const QStringList current = songs(folder);
    QVector<Content> held(current.size());
    for (int i = 0; i < current.size(); ++i)
        readContent(QDir(folder).filePath(current[i]), &held[i]);
    QVector<bool> used(current.size(), false);
    QVector<Move> moves(names.size());
    QVector<bool> found(names.size(), false);
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 0; t < names.size(); ++t) {
            for (int c = 0; c < current.size() && !found[t]; ++c) {
                if (used[c] || !(held[c] == wanted[t]) || (pass == 0 && current[c] != names[t]))
                    continue;
                used[c] = found[t] = true;
                moves[t] = {current[c], names[t]};
            }
        }
    }
    // Not the songs of the plan any more, or a song that is none of the
    // plan's on a name the plan gives: changed meanwhile by someone else.
    // Renaming on would only move songs about at every start.
    if (std::find(found.cbegin(), found.cend(), false) != found.cend())
        return putAside();
    for (int c = 0; c < current.size(); ++c) {
        if (!used[c] && names.contains(current[c]))
            return putAside();
    }
    const OperationResult result = runMoves(drive, folder, moves);
    return result.isDone() ? removePlan(drive, folder) : result;
}
