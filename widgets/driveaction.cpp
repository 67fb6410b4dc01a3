#include "widgets/driveaction.h"

DriveAction::DriveAction(const QString &text, const QVector<Steps> &steps, Runner run, Report report)
    : QUndoCommand(text)
    , m_steps(steps)
    , m_run(std::move(run))
    , m_report(std::move(report))
{
}

void DriveAction::undo()
{
    const QVector<Steps> steps = m_steps;
    const OperationResult result = m_run([steps](const ChosenDrive &drive) {
        OperationResult result;
        for (int i = steps.size() - 1; i >= 0 && result.isDone(); --i)
            result = steps[i].undo(drive);
        return result;
    });
    setObsolete(!result.isDone());
    m_report(QStringLiteral("\"%1\" was not undone.").arg(text()), result);
}

void DriveAction::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    const QVector<Steps> steps = m_steps;
    const OperationResult result = m_run([steps](const ChosenDrive &drive) {
        OperationResult result;
        for (int i = 0; i < steps.size() && result.isDone(); ++i)
            result = steps[i].redo(drive);
        return result;
    });
    setObsolete(!result.isDone());
    m_report(QStringLiteral("\"%1\" was not made again.").arg(text()), result);
}
