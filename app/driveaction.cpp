/*
 * Runs a change's steps from last to first to undo and from first to last to redo, stopping at the
 * first failure and handing the outcome to the report.
 */
#include "app/driveaction.h"

DriveAction::DriveAction(const QString &text, const QVector<Steps> &steps, Report report)
    : QUndoCommand(text)
    , m_steps(steps)
    , m_report(std::move(report))
{
}

void DriveAction::undo()
{
    // Has to start out as done, or the loop would run no step.
    OperationResult result;
    for (int i = m_steps.size() - 1; i >= 0 && result.isDone(); --i)
        result = m_steps[i].undo();
    setObsolete(!result.isDone());
    m_report(QStringLiteral("\"%1\" was not undone.").arg(text()), result);
}

void DriveAction::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    OperationResult result;
    for (int i = 0; i < m_steps.size() && result.isDone(); ++i)
        result = m_steps[i].redo();
    setObsolete(!result.isDone());
    m_report(QStringLiteral("\"%1\" was not made again.").arg(text()), result);
}
