#ifndef DRIVEACTION_H
#define DRIVEACTION_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QUndoCommand>
#include <QVector>

#include <functional>

// A change made on the drive that Edit > Undo takes back and Redo makes
// again: a few steps, each with its way back. It is pushed once made, so
// the first redo does nothing. A step that fails is reported and stops the
// rest; the action then leaves the stack. The steps run on the drive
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

    DriveAction(const QString &text, const QVector<Steps> &steps, Runner run, Report report);

    void undo() override;
    void redo() override;

private:
    QVector<Steps> m_steps;
    Runner m_run;
    Report m_report;
    bool m_made = true;
};

#endif
