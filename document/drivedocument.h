#ifndef DRIVEDOCUMENT_H
#define DRIVEDOCUMENT_H

#include "document/drivecommand.h"
#include "library/drivesession.h"

#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QUndoStack;

// What the user edits on the chosen drive, apart from any window: the drive
// session, the undo stack and one method per change a user makes. Each
// queues its work on the session's worker (values in, an outcome out) and
// returns at once; when the work is done it pushes the change's command
// and signals what to show. Nobody waits: what reads the drive reads it on
// the worker, so an operation queued after another sees what that one
// left.
class DriveDocument : public QObject
{
    Q_OBJECT
public:
    explicit DriveDocument(DriveSession *session, QObject *parent = nullptr);
    ~DriveDocument() override;

    DriveSession *session() const { return m_session; }
    QUndoStack *undoStack() const { return m_undoStack; }
    // The drive root as the drive box shows it.
    QString root() const { return m_session->root(); }
    // Whether a change of ours is queued or under way.
    bool isBusy() const { return m_busy > 0; }

    // Takes back or makes again the last change, unless a change is under
    // way (the next one would check a drive still changing).
    void undo();
    void redo();

    // A change already made, with its way back, for Undo and Redo: they run
    // only while the guarded entries (by default those changed) are what
    // the change left.
    void push(const QString &text, const QVector<DriveCommand::Steps> &steps, const QStringList &changed = {},
              const QStringList &guarded = {});
    // How commands queue their steps and tell what failed.
    DriveCommand::Runner runner(const QStringList &changed = {});
    DriveCommand::Report reporter();

    // The changes a user makes, each queued.
    void createPlaylist(const QString &name);
    // Readies an empty or foreign drive: the SONGS and PLAYLIST folders the
    // device reads (those missing), and a first playlist of that name.
    void prepareDrive(const QString &firstPlaylist);
    void createSong(const QString &path);
    void createAudioFolder(const QString &base, const QString &name);
    // Moves an entry to this run's trash on the drive, where Undo finds it
    // (the trash is emptied when the editor ends); a drive with no room for
    // the trash asks, through trashIsFull, whether to delete for good.
    void deleteEntry(const QString &path, const QString &failure);
    void deleteForGood(const QString &path, const QString &failure);
    void renamePlaylist(const QString &playlist, const QString &name);
    // A file or folder of SONGS renamed, and the songs that link it (as
    // found before) changed to the new name, all or nothing.
    void renameLinked(const QString &path, const QString &name, const QStringList &songs);
    // A copy of the playlist with its songs beside it ("Friday copy").
    void duplicatePlaylist(const QString &playlist);
    // The song one place up (-1) or down (+1) in its playlist.
    void moveSong(const QString &song, int step);
    // The playlist renumbered without gaps; current stays selected.
    void closeGaps(const QString &playlist, const QString &current);
    // Songs moved (or copied) into playlist, before or after the song
    // beside (none: at the end), renumbered there; the playlists they left
    // close their gaps, in the same step.
    void placeSongs(const QStringList &songs, const QString &playlist, const QString &beside, bool after, bool copy);
    // A song of each WAV file (an audio folder gives its own) at the end of
    // the playlist, with its click as T2 where one is found by name.
    void addSongs(const QString &playlist, const QStringList &wavs);

signals:
    void busyChanged(bool busy);
    // The entry a change made or moved, to make current.
    void selectWanted(const QString &path);
    // A change was not made (what, and why), or something to tell.
    void failed(const QString &what, const OperationResult &result);
    void told(const QString &text);
    // The trash could not be made (no room): may path go for good?
    void trashIsFull(const QString &path, const QString &failure);
    // An entry went to the trash, or for good.
    void deleted(const QString &path);
    // Songs now link other names (shown songs are read again).
    void songsRelinked(const QStringList &songs);
    // After an undo or redo (what failed was told): show the drive as it is.
    void undone();

private:
    // Queues job, counted as busy until done has run.
    void run(DriveSession::Job job, std::function<void(const DriveSession::Outcome &outcome)> done);
    void pushCommand(DriveCommand *command);
    // Whether a move to the trash failed for the trash alone.
    bool trashCannotBeMade(const OperationResult &result) const;

    DriveSession *m_session;
    QUndoStack *m_undoStack;
    int m_busy = 0;
    // The song Move Up and Move Down move while moves are queued.
    struct Moving {
        QString shownAs;             // where it was when the first of them was asked
        QString movedTo;             // where the last one done put it
        std::shared_ptr<QString> where; // where it is on the drive: the worker's own
        int pending = 0;
    };
    Moving m_moving;
};

#endif
