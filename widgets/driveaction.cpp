/*
 * Runs a recorded change backwards or forwards through the runner and keeps the undo stack in step
 * with what really happened. The redo that comes with the push only records the drive and the
 * stamps; later undos and redos go through runSteps, which compares against that record before
 * touching anything. When a run fails, stayOnTheStack moves the stack back once it has settled,
 * and m_skip makes that extra move pass without running a step.
 */
#include "widgets/driveaction.h"

#include "drive/filestamp.h"

#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {

// One stamp per path in the order given, so two results for the same list can be compared index by
// index.
QVector<QByteArray> stamps(const QStringList &paths)
{
    QVector<QByteArray> now;
    for (const QString &path : paths)
        now.append(FileStamp::of(path));
    return now;
}

} // namespace

DriveAction::DriveAction(QUndoStack *stack, const QString &text, const QVector<Steps> &steps,
                         const QStringList &guarded, Runner run, Report report)
    : QUndoCommand(text)
    , m_stack(stack)
    , m_steps(steps)
    , m_guarded(guarded)
    , m_run(std::move(run))
    , m_report(std::move(report))
{
}

void DriveAction::undo()
{
    if (m_skip) {
        m_skip = false;
        return;
    }
    const OperationResult result = runSteps(true);
    m_report(QStringLiteral("\"%1\" was not undone.").arg(text()), result);
    if (!result.isDone())
        stayOnTheStack(true);
}

void DriveAction::redo()
{
    if (m_skip) {
        m_skip = false;
        return;
    }
    if (m_made) {
        m_made = false;
        // The work hands its findings out through shared pointers, and the members are set only
        // after the runner has returned.
        auto left = std::make_shared<QVector<QByteArray>>();
        auto drive = std::make_shared<DriveIdentity>();
        const QStringList guarded = m_guarded;
        (void)m_run([=](const ChosenDrive &chosen) {
            *drive = chosen.identity();
            *left = stamps(guarded);
            return OperationResult();
        });
        m_drive = *drive;
        m_left = *left;
        return;
    }
    const OperationResult result = runSteps(false);
    m_report(QStringLiteral("\"%1\" was not made again.").arg(text()), result);
    if (!result.isDone())
        stayOnTheStack(false);
}

OperationResult DriveAction::runSteps(bool back)
{
    const QVector<Steps> steps = m_steps;
    const QStringList guarded = m_guarded;
    const DriveIdentity madeOn = m_drive;
    const QVector<QByteArray> left = m_left;
    auto after = std::make_shared<QVector<QByteArray>>(left);
    // The work captures copies and not the action itself, so it reads no member while it runs.
    const OperationResult result = m_run([=](const ChosenDrive &drive) {
        if (drive.identity() != madeOn)
            return OperationResult::failed(OperationResult::OtherDrive, drive.root());
        const QVector<QByteArray> now = stamps(guarded);
        for (int i = 0; i < guarded.size(); ++i) {
            if (now[i] != left[i])
                return OperationResult::failed(OperationResult::ChangedElsewhere, guarded[i]);
        }
        const int count = steps.size();
        OperationResult result;
        int done = 0;
        for (; done < count && result.isDone(); ++done) {
            // Undo walks from the end: with three steps, done 0, 1, 2 picks steps 2, 1, 0.
            const Steps &step = steps[back ? count - 1 - done : done];
            result = (back ? step.undo : step.redo)(drive);
        }
        if (!result.isDone()) {
            // What the earlier steps did is taken back, so the action can be
            // tried again from where it stood.
            for (int i = done - 2; i >= 0; --i) {
                // done was raised once more after the failing step, so done - 2 is the last one
                // that succeeded. If the third step fails, done is 3 and positions 1 and 0 are
                // reversed; the failing step itself is not.
                const Steps &step = steps[back ? count - 1 - i : i];
                (void)(back ? step.redo : step.undo)(drive);
            }
        }
        *after = stamps(guarded);
        return result;
    });
    if (result.isDone())
        m_left = *after;
    return result;
}

void DriveAction::stayOnTheStack(bool undoSide)
{
    QUndoStack *stack = m_stack;
    DriveAction *self = this;
    // The stack moves its index after this returns: put it back then. The
    // action is only compared with the stack's until found there.
    QTimer::singleShot(0, stack, [stack, self, undoSide] {
        // After an undo the index points at the undone command, after a redo just past it. An undo
        // of command 2 that fails takes the index from 3 to 2; command(2) is this action, and the
        // skipped redo brings the index back to 3.
        const int index = stack->index();
        if (undoSide && index < stack->count() && stack->command(index) == self) {
            self->m_skip = true;
            stack->redo();
        } else if (!undoSide && index > 0 && stack->command(index - 1) == self) {
            self->m_skip = true;
            stack->undo();
        }
    });
}
