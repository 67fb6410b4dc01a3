/*
 * Turns user actions into jobs for the drive session and, once the work is done, into undo
 * commands and signals. A change made here has two halves handed to run(): a job that gets copies
 * of the arguments and does the drive work on the worker, and a callback that later reads the
 * outcome, emits signals and, where the change can be taken back, pushes its command. What the
 * halves share beyond the outcome sits in a shared_ptr that the job fills and the callback reads
 * after it. A command goes onto the stack only after its change succeeded, at least in part,
 * because pushing it makes it note the drive as it then is. Undo and Redo come back through
 * runner() and reporter(), so they use the same queue and the same busy count.
 */
#include "document/drivedocument.h"

#include "document/addsongscommand.h"
#include "document/duplicateplaylistcommand.h"
#include "document/linkrenamecommand.h"
#include "document/placesongscommand.h"
#include "document/renamecommand.h"
#include "document/renumbercommand.h"
#include "document/trashcommand.h"
#include "library/libraryoperations.h"
#include "library/playlistorder.h"
#include "songs/filekind.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// Gives one name per path in the same order. placeSongs() relies on that order, and on bare names,
// to find the songs in what PlaylistOrder::songs() returns.
QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

// The session is only pointed to and has to outlive the document's use of it; the undo stack is a
// child and is deleted with the document.
DriveDocument::DriveDocument(DriveSession *session, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_undoStack(new QUndoStack(this))
{
    // What was undoable on the last drive stays as it is now.
    connect(m_session, &DriveSession::driveChosen, m_undoStack, &QUndoStack::clear);
}

DriveDocument::~DriveDocument() = default;

// The count goes up when a job is submitted and down only after done has returned. So isBusy() is
// still true inside done and in slots called directly from its signals, and work that done queues,
// such as a pushed command noting its stamps, joins the same busy spell instead of making it
// flicker.
void DriveDocument::run(DriveSession::Job job, std::function<void(const DriveSession::Outcome &outcome)> done)
{
    // Only the step from 0 to 1 is signalled, and below only the step from 1 to 0: three jobs
    // queued together give one busyChanged(true) and one busyChanged(false).
    if (m_busy++ == 0)
        emit busyChanged(true);
    m_session->submit(std::move(job), [this, done = std::move(done)](const DriveSession::Outcome &outcome) {
        if (done)
            done(outcome);
        if (--m_busy == 0)
            emit busyChanged(false);
    });
}

// Wraps a command's step, which knows only a drive and a result, into a session job. The changed
// list is copied into the runner, so whatever the command queues through it, undo or redo, reports
// the same paths.
DriveCommand::Runner DriveDocument::runner(const QStringList &changed)
{
    return [this, changed](const DriveCommand::Step &work, const std::function<void(const OperationResult &)> &done) {
        // work and done come in by reference but are used after this call has returned, so the
        // lambdas must keep copies of them.
        run([work, changed](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = work(context.drive);
            outcome.changed = changed;
            return outcome;
        }, [done](const DriveSession::Outcome &outcome) { done(outcome.result); });
    };
}

DriveCommand::Report DriveDocument::reporter()
{
    // undone follows even a failure, since steps may have run and been taken back by then; failed
    // comes first, so the reason is told before the views are refreshed.
    return [this](const QString &what, const OperationResult &result) {
        if (!result.isDone())
            emit failed(what, result);
        emit undone();
    };
}

// The stack takes ownership, deletes commands that were undone and not redone, and calls redo() at
// once. Call this only when the change is already on the drive, and do not delete the command
// afterwards.
void DriveDocument::pushCommand(DriveCommand *command)
{
    m_undoStack->push(command);
}

// A request that comes while busy is dropped, not kept for later, so the user has to ask again.
// This includes the moment after a change when its command is still noting what was left.
void DriveDocument::undo()
{
    if (!isBusy())
        m_undoStack->undo();
}

void DriveDocument::redo()
{
    if (!isBusy())
        m_undoStack->redo();
}

// With guarded left empty the changed paths do both jobs: changed {a, b} alone reports and guards
// a and b, while guarded {a} still reports both but checks only a. With both lists empty no entry
// is guarded.
void DriveDocument::push(const QString &text, const QVector<DriveCommand::Steps> &steps, const QStringList &changed,
                         const QStringList &guarded)
{
    pushCommand(new DriveCommand(m_undoStack, text, steps, guarded.isEmpty() ? changed : guarded, runner(changed),
                                 reporter()));
}

// Pushes no command, so Undo does not take the new playlist back. The path to select is filled in
// whatever the result, and the callback uses it only on success.
void DriveDocument::createPlaylist(const QString &name)
{
    run([name](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = LibraryOperations::createPlaylistFolder(context.drive, name);
        // The parts are simply joined, so root() has to end with a slash; the same holds for the
        // paths in prepareDrive() and trashCannotBeMade().
        outcome.select = context.drive.root() + QLatin1String("PLAYLIST/") + name;
        return outcome;
    }, [this](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone())
            emit failed(tr("The playlist was not created."), outcome.result);
        else
            emit selectWanted(outcome.select);
    });
}

void DriveDocument::prepareDrive(const QString &firstPlaylist)
{
    run([firstPlaylist](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = LibraryOperations::createAudioFolder(context.drive, context.drive.root() + QLatin1String("SONGS"),
                                                              QString());
        // The playlist is tried only once the first folder is done, so the result that reaches the
        // callback is that of the first step that failed.
        if (outcome.result.isDone())
            outcome.result = LibraryOperations::createPlaylistFolder(context.drive, firstPlaylist);
        outcome.select = context.drive.root() + QLatin1String("PLAYLIST/") + firstPlaylist;
        return outcome;
    }, [this](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone())
            emit failed(tr("The drive was not prepared."), outcome.result);
        else
            emit selectWanted(outcome.select);
    });
}

void DriveDocument::createSong(const QString &path)
{
    run([path](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        // Looked up in the job and not before queuing it, because a job queued earlier may have
        // made a file of this name in the meantime.
        if (QFileInfo(path).isFile()) {
            outcome.value = tr("A song with this name already exists. Action canceled");
            return outcome;
        }
        outcome.result = LibraryOperations::createSongFile(context.drive, path);
        outcome.changed = QStringList(path);
        return outcome;
    }, [this, path](const DriveSession::Outcome &outcome) {
        // value has to be tested before result: where the name was taken the job returned without
        // setting a result, and only the text in value tells that case from a song that was made.
        if (!outcome.value.toString().isEmpty())
            emit told(outcome.value.toString());
        else if (!outcome.result.isDone())
            emit failed(tr("The song was not created."), outcome.result);
        else
            emit selectWanted(path);
    });
}

void DriveDocument::createAudioFolder(const QString &base, const QString &name)
{
    run([base, name](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = LibraryOperations::createAudioFolder(context.drive, base, name);
        outcome.select = QDir(base).filePath(name);
        return outcome;
    }, [this](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone())
            emit failed(tr("The folder was not created."), outcome.result);
        else
            emit selectWanted(outcome.select);
    });
}

// Both tests are needed. The reason alone could as well concern the entry being deleted; the path
// shows which side failed. With the root /mnt/d/, a failure at /mnt/d/.vorbly-trash/x gives true,
// one at /mnt/d/SONGS/x gives false, and deleteEntry() then reports a plain failure.
bool DriveDocument::trashCannotBeMade(const OperationResult &result) const
{
    switch (result.reason()) {
    case OperationResult::NoSpace:
    case OperationResult::PermissionDenied:
    case OperationResult::Failed:
        break;
    default:
        return false; // the drive gone, read-only, another one: nothing can be deleted
    }
    return result.path().startsWith(m_session->root() + QLatin1String(".vorbly-trash"));
}

void DriveDocument::deleteEntry(const QString &path, const QString &failure)
{
    // One string is shared by the step that moves the entry and the TrashCommand pushed later, so
    // the command works with the place the step used. The callback hands on the pointer without
    // reading the text.
    auto where = std::make_shared<QString>();
    const DriveCommand::Step toTrash = TrashCommand::toTrash(path, m_session->runId(), where);
    run([toTrash, path](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = toTrash(context.drive);
        outcome.changed = QStringList(path);
        return outcome;
    }, [this, path, failure, where](const DriveSession::Outcome &outcome) {
        if (outcome.result.reason() == OperationResult::NotFound)
            return; // gone already: the trees show so
        if (outcome.result.isDone()) {
            pushCommand(new TrashCommand(this, path, where));
            emit deleted(path);
        } else if (trashCannotBeMade(outcome.result))
            // A full FAT drive has no free cluster for the trash's folder;
            // the entry itself can still go.
            emit trashIsFull(path, failure);
        else
            emit failed(failure, outcome.result);
    });
}

// Pushes no command, so this cannot be undone. Commands already on the stack stay there, and their
// guards decide whether they can still run.
void DriveDocument::deleteForGood(const QString &path, const QString &failure)
{
    run([path](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = LibraryOperations::remove(context.drive, path);
        outcome.changed = QStringList(path);
        return outcome;
    }, [this, path, failure](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone())
            emit failed(failure, outcome.result);
        else
            emit deleted(path);
    });
}

void DriveDocument::renamePlaylist(const QString &playlist, const QString &name)
{
    // dir() is the folder that holds the playlist, so only the last part changes:
    // /d/PLAYLIST/Friday with the name Saturday becomes /d/PLAYLIST/Saturday. The path must come
    // without a trailing slash, or dir() would be the playlist itself.
    const QString to = QFileInfo(playlist).dir().filePath(name);
    const DriveCommand::Step rename = RenameCommand::rename(playlist, to);
    run([rename, playlist, to](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = rename(context.drive);
        // Both paths are reported, as the old one disappears and the new one appears.
        outcome.changed = QStringList{playlist, to};
        return outcome;
    }, [this, playlist, to](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone()) {
            emit failed(tr("The playlist was not renamed."), outcome.result);
            return;
        }
        pushCommand(
            new RenameCommand(this, tr("Rename Playlist %1").arg(QFileInfo(playlist).fileName()), playlist, to));
        emit selectWanted(to);
    });
}

// Nothing here searches for links: the caller passes the songs that point to path, and only those
// are handed to the step and the command. They count as changed along with both names, because
// their contents change although their own names stay.
void DriveDocument::renameLinked(const QString &path, const QString &name, const QStringList &songs)
{
    const QString to = QFileInfo(path).dir().filePath(name);
    const DriveCommand::Step rename = LinkRenameCommand::rename(path, to, songs);
    run([rename, path, to, songs](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        outcome.result = rename(context.drive);
        outcome.changed = songs + QStringList{path, to};
        return outcome;
    }, [this, path, to, songs](const DriveSession::Outcome &outcome) {
        if (outcome.result.isDone()) {
            pushCommand(new LinkRenameCommand(this, path, to, songs));
            emit selectWanted(to);
        } else {
            emit failed(outcome.result.reason() == OperationResult::Unfinished ? tr("The rename was cut short.")
                                                                               : tr("The name was not changed."),
                        outcome.result);
        }
        // A rename cut short may have changed some of them.
        if (!songs.isEmpty())
            emit songsRelinked(songs);
    });
}

void DriveDocument::duplicatePlaylist(const QString &playlist)
{
    // made is shared by both steps, the callback and the command, so the folder the copy was given
    // is known to whichever of them runs later.
    auto made = std::make_shared<DuplicatePlaylistCommand::Made>();
    const DriveCommand::Step duplicate = DuplicatePlaylistCommand::duplicate(playlist, made);
    const DriveCommand::Step remove = DuplicatePlaylistCommand::remove(made);
    run([duplicate, remove, made, playlist](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        // The result of the clean-up below is thrown away on purpose, so the user is told why the
        // copy failed and not how removing it went. An empty made->folder means there is nothing
        // to remove.
        outcome.result = duplicate(context.drive);
        // Half a copy is no copy.
        if (!outcome.result.isDone() && !made->folder.isEmpty())
            (void)remove(context.drive);
        // The parent folder is reported, since it is the one that gains an entry; the playlist
        // being copied stays as it is.
        outcome.changed = QStringList(QFileInfo(playlist).path());
        return outcome;
    }, [this, made, playlist](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone()) {
            emit failed(tr("The playlist was not duplicated."), outcome.result);
            return;
        }
        pushCommand(new DuplicatePlaylistCommand(this, playlist, made));
        emit selectWanted(made->folder);
    });
}

// song is the path the window shows, which lags behind while moves are queued. Three quick presses
// of Move Down on the song at place 2 all pass the same path; it matches shownAs, so the three
// jobs share one where and take the song to 3, 4 and 5. Once the window has followed a finished
// move, the next press matches movedTo instead. With nothing pending the run starts afresh, as
// other changes may have moved the song since.
void DriveDocument::moveSong(const QString &song, int step)
{
    // Presses that come before the last move is done move the same song
    // on: each job finds it where the one before left it.
    if (m_moving.pending == 0 || (song != m_moving.shownAs && song != m_moving.movedTo))
        m_moving = {song, QString(), std::make_shared<QString>(song), 0};
    ++m_moving.pending;
    // The job keeps its own pointer because m_moving may be replaced for another song before it
    // runs. Once jobs are queued the string itself is used only on the worker; the window's side
    // compares just the pointer.
    const std::shared_ptr<QString> where = m_moving.where;
    auto changes = std::make_shared<PlaylistOrder::NameChanges>();
    run([where, step, changes](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        const QString playlist = QFileInfo(*where).path();
        QStringList order = PlaylistOrder::songs(playlist);
        const int from = order.indexOf(QFileInfo(*where).fileName());
        const int to = from + step;
        // from needs a test of its own: a song that is missing gives -1, and with a step of +1 to
        // would be 0, which looks like a proper place.
        if (from < 0 || to < 0 || to >= order.size())
            return outcome; // nowhere to go: nothing to do
        // Has to be read before the move, which may put another song in front. Numbering goes on
        // from this number: with first 5, a song moved to index 2 gets the name for 7.
        const int first = PlaylistOrder::numberOf(order.first());
        order.move(from, to);
        outcome.result = PlaylistOrder::reorder(context.drive, playlist, order, changes.get());
        outcome.changed = QStringList(playlist);
        if (outcome.result.isDone()) {
            outcome.select = QDir(playlist).filePath(PlaylistOrder::nameFor(first + to));
            *where = outcome.select;
        }
        outcome.value = playlist;
        return outcome;
    }, [this, step, where, changes](const DriveSession::Outcome &outcome) {
        // Callbacks of an earlier song's run may still arrive after a new run has begun. The
        // pointer tells them apart, so they do not lower the new run's pending count or overwrite
        // its movedTo.
        if (where == m_moving.where) {
            --m_moving.pending;
            if (!outcome.select.isEmpty())
                m_moving.movedTo = outcome.select;
        }
        if (!outcome.result.isDone()) {
            emit failed(tr("The songs were not renumbered."), outcome.result);
            return;
        }
        // A move that had nowhere to go lists no name changes and so leaves no empty step on the
        // undo stack.
        if (!changes->isEmpty())
            pushCommand(new RenumberCommand(this, step < 0 ? tr("Move Up") : tr("Move Down"), outcome.value.toString(),
                                            *changes));
        if (!outcome.select.isEmpty())
            emit selectWanted(outcome.select);
    });
}

// Passes the songs to reorder() in the order they already have, so only their numbers change.
// Numbers 2, 5, 9 become 2, 3, 4, and if current was the 9, at index 2, the path selected
// afterwards is that of 2 + 2 = 4.
void DriveDocument::closeGaps(const QString &playlist, const QString &current)
{
    auto changes = std::make_shared<PlaylistOrder::NameChanges>();
    run([playlist, current, changes](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        const QStringList order = PlaylistOrder::songs(playlist);
        // Without songs there is no first number to start from, and order.first() must not be
        // called on an empty list.
        if (order.isEmpty())
            return outcome;
        const int at = order.indexOf(QFileInfo(current).fileName());
        const int first = PlaylistOrder::numberOf(order.first());
        outcome.result = PlaylistOrder::reorder(context.drive, playlist, order, changes.get());
        outcome.changed = QStringList(playlist);
        // If current is not in this playlist, select stays empty and the callback leaves the
        // selection alone.
        if (at >= 0)
            outcome.select = QDir(playlist).filePath(PlaylistOrder::nameFor(first + at));
        return outcome;
    }, [this, playlist, changes](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone()) {
            emit failed(tr("The songs were not renumbered."), outcome.result);
            return;
        }
        if (!changes->isEmpty())
            pushCommand(new RenumberCommand(this, tr("Close Gaps"), playlist, *changes));
        if (!outcome.select.isEmpty())
            emit selectWanted(outcome.select);
    });
}

// Works in up to three stages within one job: transfer the songs to the playlist, put them in the
// wanted order, then close the gaps in the playlists they came from. What each stage did is
// gathered in done, so one command can take all of it back. songs has to name at least one song.
void DriveDocument::placeSongs(const QStringList &songs, const QString &playlist, const QString &beside, bool after,
                               bool copy)
{
    // Filled by the job and read by the callback. failure, not the outcome's result, decides there
    // whether to report or to select, as it also says which stage went wrong.
    struct Placing {
        PlaceSongsCommand::Done done;
        QString failure; // what was not done, if anything
    };
    auto placing = std::make_shared<Placing>();
    placing->done.songs = songs;
    placing->done.copy = copy;
    run([songs, playlist, beside, after, copy, placing](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        PlaceSongsCommand::Done &done = placing->done;
        // Songs that all lie in the playlist already need no transfer. If even one comes from
        // elsewhere, the whole list goes through it. Paths are compared as text, so the songs and
        // the playlist must be written the same way.
        const bool reordering = !copy && std::all_of(songs.cbegin(), songs.cend(), [&](const QString &song) {
            return QFileInfo(song).path() == QFileInfo(playlist).filePath();
        });
        outcome.changed = songs + QStringList(playlist);
        QStringList names;
        if (!reordering) {
            // Into the playlist, at its end first.
            outcome.result = PlaylistOrder::transfer(context.drive, songs, playlist, copy, &done.placed);
            outcome.changed += done.placed;
            // Having placed nothing counts as a failure even when the result is done. After a
            // transfer that stopped midway, done.placed may hold some songs, and the callback
            // still pushes a command for them.
            if (!outcome.result.isDone() || done.placed.isEmpty()) {
                placing->failure = copy ? tr("The songs were not copied.") : tr("The songs were not moved.");
                return outcome;
            }
            // The names come from where the songs ended up, not from where they were, because the
            // order read next lists the playlist as it is now.
            names = fileNames(done.placed);
        } else {
            names = fileNames(songs);
        }
        // Then where they were dropped: the rest keep their order around them.
        const QStringList order = PlaylistOrder::songs(playlist);
        const int at = order.indexOf(QFileInfo(beside).fileName());
        // A beside that is empty or not in the playlist gives -1, which counts as behind the last
        // song.
        const int before = at < 0 ? order.size() : at + (after ? 1 : 0);
        QStringList wanted;
        // Counts only the songs that stay and stand before the drop point, so taking out the moved
        // ones does not shift it. Moving A and B behind D in A B C D E: before is 4, only C and D
        // are counted, insertAt is 2, and the result is C D A B E.
        int insertAt = 0;
        for (int i = 0; i < order.size(); ++i) {
            if (names.contains(order[i]))
                continue;
            if (i < before)
                ++insertAt;
            wanted.append(order[i]);
        }
        if (!reordering && beside.isEmpty())
            insertAt = wanted.size(); // onto the playlist: they stay at its end
        // Adding i keeps the songs in the order they were given; inserting all of them at insertAt
        // would reverse them.
        for (int i = 0; i < names.size(); ++i)
            wanted.insert(insertAt + i, names[i]);
        const int first = order.isEmpty() ? 0 : PlaylistOrder::numberOf(order.first());
        // If the songs already stand where they were dropped, nothing is renumbered and gaps in
        // the playlist stay.
        if (wanted != order) {
            PlaylistOrder::NameChanges changes;
            // Name changes are recorded before the result is checked, so those made by a
            // renumbering that then failed can still be undone.
            outcome.result = PlaylistOrder::reorder(context.drive, playlist, wanted, &changes);
            if (!changes.isEmpty())
                done.renumbered.append({playlist, changes});
            if (!outcome.result.isDone()) {
                placing->failure = tr("The songs were not renumbered.");
                return outcome;
            }
        }
        if (!copy && !reordering) {
            // The playlists the songs left close the gaps they leave, in the
            // same undo step.
            QStringList sources;
            // A playlist that several songs left is listed once, so it is renumbered a single
            // time.
            for (const QString &song : songs) {
                if (!sources.contains(QFileInfo(song).path()))
                    sources << QFileInfo(song).path();
            }
            for (const QString &source : sources) {
                PlaylistOrder::NameChanges closed;
                // Kept apart from outcome.result so that a later success does not hide a failure.
                // If the second of three playlists fails, the third is still renumbered and the
                // second's result is the one reported.
                const OperationResult result =
                    PlaylistOrder::reorder(context.drive, source, PlaylistOrder::songs(source), &closed);
                if (!closed.isEmpty())
                    done.renumbered.append({source, closed});
                outcome.changed << source;
                if (!result.isDone() && placing->failure.isEmpty()) {
                    placing->failure = tr("The songs were not renumbered.");
                    outcome.result = result;
                }
            }
        }
        // Selects the first of the placed songs. After renumbering its name follows from its
        // place: with first 1 and insertAt 2 it is the name for 3. Without renumbering it still
        // has the name it came with.
        outcome.select = QDir(playlist).filePath(wanted == order ? names.first()
                                                                 : PlaylistOrder::nameFor(first + insertAt));
        return outcome;
    }, [this, playlist, placing](const DriveSession::Outcome &outcome) {
        const PlaceSongsCommand::Done &done = placing->done;
        // Whatever was done is one step back, even where a later part failed.
        if (!done.placed.isEmpty() || !done.renumbered.isEmpty())
            pushCommand(new PlaceSongsCommand(this, playlist, done));
        if (!placing->failure.isEmpty())
            emit failed(placing->failure, outcome.result);
        else if (!outcome.select.isEmpty())
            emit selectWanted(outcome.select);
    });
}

void DriveDocument::addSongs(const QString &playlist, const QStringList &wavs)
{
    // The plan is made in the job, so it sees what earlier jobs left in the playlist; the callback
    // needs the same list for the command and the selection.
    auto songs = std::make_shared<QVector<SongBatch::Song>>();
    run([playlist, wavs, songs](const DriveSession::Context &context) {
        DriveSession::Outcome outcome;
        // An audio folder gives its WAV files, in name order.
        QStringList files;
        // Entries keep the order they were given and a folder is expanded in its place: b.wav,
        // Drums, a.wav gives b.wav, the files of Drums, then a.wav. Files that are not WAV are
        // left out without a message.
        for (const QString &path : wavs) {
            if (!QFileInfo(path).isDir()) {
                if (FileKind::isWavFile(QFileInfo(path).fileName()))
                    files << path;
                continue;
            }
            QDir folder(path);
            // Ignoring case puts kick.wav before Snare.wav, where a plain comparison would put
            // capitals first. Only files directly in the folder are taken; subfolders are not
            // entered.
            folder.setSorting(QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo &file : folder.entryInfoList(QDir::Files))
                if (FileKind::isWavFile(file.fileName()))
                    files << file.filePath();
        }
        *songs = SongBatch::plan(context.drive.root(), playlist, files);
        outcome.result = SongBatch::make(context.drive, *songs);
        outcome.changed = QStringList(playlist);
        return outcome;
    }, [this, playlist, songs](const DriveSession::Outcome &outcome) {
        if (!outcome.result.isDone()) {
            emit failed(tr("The songs were not made."), outcome.result);
            return;
        }
        pushCommand(new AddSongsCommand(this, playlist, *songs));
        if (!songs->isEmpty())
            emit selectWanted(songs->first().path);
    });
}
