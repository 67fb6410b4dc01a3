#ifndef DRIVECOMMAND_H
#define DRIVECOMMAND_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QStringList>
#include <QUndoCommand>
#include <QVector>

#include <functional>
#include <memory>

class QUndoStack;

// A change made on the drive that Edit > Undo takes back and Redo makes
// again: a few steps, each with its way back. It is pushed once made, so
// the first redo only notes what the change left: the guarded entries as
// they are (FileStamp) and the drive. An undo or redo runs only where each
// guarded entry is still what the last step left and the drive is the same
// one; otherwise it does nothing and says so. A step that fails is
// reported, what the earlier steps did is taken back, and the command goes
// back where it was on the stack, to be tried again.
//
// Nothing here waits: every step, every stamp and every look at the drive
// runs on the drive session's worker, in order after what was queued
// before, so an undo queued right after the change checks what the change
// left. A recipe never holds a drive of its own, so it cannot write to a
// drive that is not the chosen one.
class DriveCommand : public QUndoCommand
{
public:
    using Step = std::function<OperationResult(const ChosenDrive &drive)>;
    struct Steps {
        Step undo;
        Step redo;
    };
    // Queues work on the drive's worker; done is called on the window's
    // thread with its result.
    using Runner = std::function<void(const Step &work, const std::function<void(const OperationResult &)> &done)>;
    // Told after each undo or redo: what failed (if anything) and why.
    using Report = std::function<void(const QString &what, const OperationResult &result)>;

    DriveCommand(QUndoStack *stack, const QString &text, const QVector<Steps> &steps, const QStringList &guarded,
                 Runner run, Report report);

    void undo() override;
    void redo() override;

    // The paths whose stamps guard the command.
    QStringList guarded() const { return m_guarded; }

private:
    // What the change left, as the worker last saw it: touched on the
    // worker only.
    struct Left {
        DriveIdentity drive;
        QVector<QByteArray> stamps;
    };
    // Queues the steps one way (undo: last first), if the drive and the
    // guarded entries are as left; then notes them afresh.
    void runSteps(bool back);
    // After a failure: back to where the command stood on the stack,
    // without running it.
    void stayOnTheStack(bool undoSide);

    QUndoStack *m_stack;
    QVector<Steps> m_steps;
    QStringList m_guarded;
    Runner m_run;
    Report m_report;
    bool m_made = true;
    bool m_skip = false;
    std::shared_ptr<Left> m_left;
    // Whether the command is still on a stack: a failure told after it was
    // dropped moves nothing.
    std::shared_ptr<bool> m_alive;
};

#endif
