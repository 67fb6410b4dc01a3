#ifndef DRIVEACTION_H
#define DRIVEACTION_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QByteArray>
#include <QStringList>
#include <QUndoCommand>
#include <QVector>

#include <functional>

class QUndoStack;

// A change made on the drive that Edit > Undo takes back and Redo makes
// again: a few steps, each with its way back. It is pushed once made, so
// the first redo only notes what the change left: the guarded entries as
// they are (FileStamp) and the drive. An undo or redo runs only where each
// guarded entry is still what the last step left and the drive is the same
// one; otherwise it does nothing and says so. A step that fails is
// reported, what the earlier steps did is taken back, and the action stays
// where it was on the stack, to be tried again. The steps run on the drive
// session's worker, on the drive chosen there: a recipe never holds a drive
// of its own, so it cannot write to a drive that is not the chosen one.
class DriveAction : public QUndoCommand
{
public:
    using Step = std::function<OperationResult(const ChosenDrive &drive)>;
    struct Steps {
        Step undo;
        Step redo;
    };
    // Runs work on the drive (the window waits for it, painted) and gives
    // back its result.
    using Runner = std::function<OperationResult(const Step &work)>;
    // Told after each undo or redo: what failed (if anything) and why.
    using Report = std::function<void(const QString &what, const OperationResult &result)>;

    DriveAction(QUndoStack *stack, const QString &text, const QVector<Steps> &steps, const QStringList &guarded,
                Runner run, Report report);

    void undo() override;
    void redo() override;

private:
    // Runs the steps one way (undo: last first) if the drive and the guarded
    // entries are as left; then notes them afresh.
    OperationResult runSteps(bool back);
    // After a failure: back to where the action stood on the stack, without
    // running it, once the stack has finished moving.
    void stayOnTheStack(bool undoSide);

    QUndoStack *m_stack;
    QVector<Steps> m_steps;
    QStringList m_guarded;
    Runner m_run;
    Report m_report;
    bool m_made = true;
    bool m_skip = false;
    DriveIdentity m_drive;
    QVector<QByteArray> m_left;
};

#endif
