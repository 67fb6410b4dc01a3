#ifndef DRIVEACTION_H
#define DRIVEACTION_H

#include "library/operationresult.h"

#include <QUndoCommand>
#include <QVector>

#include <functional>

// A change made on the drive that Edit > Undo takes back and Redo makes
// again: a few steps, each with its way back. It is pushed once made, so
// the first redo does nothing. A step that fails is reported and stops the
// rest; the action then leaves the stack.
class DriveAction : public QUndoCommand
{
public:
    using Step = std::function<OperationResult()>;
    struct Steps {
        Step undo;
        Step redo;
    };
    // Told after each undo or redo: what failed (if anything) and why.
    using Report = std::function<void(const QString &what, const OperationResult &result)>;

    DriveAction(const QString &text, const QVector<Steps> &steps, Report report);

    void undo() override;
    void redo() override;

private:
    QVector<Steps> m_steps;
    Report m_report;
    bool m_made = true;
};

#endif
