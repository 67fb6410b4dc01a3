#ifndef DRIVEWORK_H
#define DRIVEWORK_H

#include "library/drivesession.h"
#include "widgets/driveaction.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QUndoStack;

// What the panels share to act on the drive: the drive session, the undo
// stack, and the way the window waits for a job (painted, with progress
// after a moment). Each change made is pushed with its way back here.
class DriveWork : public QObject
{
    Q_OBJECT
public:
    DriveWork(DriveSession *session, QUndoStack *undoStack, QObject *parent = nullptr);

    DriveSession *session() const { return m_session; }
    QUndoStack *undoStack() const { return m_undoStack; }
    // The drive root as the drive box shows it.
    QString root() const { return m_session->root(); }

    // Runs job on the session's worker while the window waits for it,
    // painted; after a moment a progress dialog titled title shows.
    DriveSession::Outcome run(const QString &title, DriveSession::Job job, bool cancellable = false);
    // One operation on the chosen drive, the same way; changed: what it
    // touches, read again afterwards.
    OperationResult runOnDrive(const DriveAction::Step &step, const QStringList &changed = {});
    // Whether the chosen drive is still there, asked of the drive in order
    // after what is queued for it.
    bool driveIsThere();
    // A change made, with its way back, for Edit > Undo and Redo. Undo and
    // Redo run only while the guarded entries (by default those changed)
    // are what the change left.
    void push(const QString &text, const QVector<DriveAction::Steps> &steps, const QStringList &changed = {},
              const QStringList &guarded = {});
    // Moves a deleted entry to this run's trash on the drive, where undo
    // finds it; the trash is emptied when the editor ends. Where the trash
    // cannot be made (no room), asks whether to delete for good instead.
    void deleteWithUndo(const QString &path, const QString &failure);

signals:
    // After an undo or redo (what failed was told): show the drive as it is.
    void undone();

private:
    // Whether the move to the trash failed for the trash alone.
    bool trashCannotBeMade(const OperationResult &result) const;

    DriveSession *m_session;
    QUndoStack *m_undoStack;
};

#endif
