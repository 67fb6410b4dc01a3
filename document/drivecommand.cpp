#include "document/drivecommand.h"

#include "drive/filestamp.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUndoStack>

namespace {

QVector<QByteArray> stamps(const QStringList &paths)
{
    QVector<QByteArray> now;
    for (const QString &path : paths)
        now.append(FileStamp::of(path));
    return now;
}

} // namespace

DriveCommand::DriveCommand(QUndoStack *stack, const QString &text, const QVector<Steps> &steps,
                           const QStringList &guarded, Runner run, Report report)
    : QUndoCommand(text)
    , m_stack(stack)
    , m_steps(steps)
    , m_guarded(guarded)
    , m_run(std::move(run))
    , m_report(std::move(report))
    , m_left(std::make_shared<Left>())
    , m_alive(std::make_shared<bool>(true))
{
}

void DriveCommand::undo()
{
    if (std::exchange(m_skip, false))
        return;
    runSteps(true);
}

void DriveCommand::redo()
{
    if (std::exchange(m_skip, false))
        return;
    if (std::exchange(m_made, false)) {
        m_run([left = m_left, guarded = m_guarded](const ChosenDrive &chosen) {
            left->drive = chosen.identity();
            left->stamps = stamps(guarded);
            return OperationResult();
        }, [](const OperationResult &) {});
        return;
    }
    runSteps(false);
}

void DriveCommand::runSteps(bool back)
{
    const QVector<Steps> steps = m_steps;
    const QStringList guarded = m_guarded;
    const auto work = [steps, guarded, back, left = m_left](const ChosenDrive &drive) {
        // Another stick mounted where the chosen one was holds files of the
        // same names: said as another drive, never compared as changed ones.
        if (drive.identity() != left->drive || drive.isReplaced())
            return OperationResult::failed(OperationResult::OtherDrive, drive.root());
        const QVector<QByteArray> now = stamps(guarded);
        for (int i = 0; i < guarded.size(); ++i) {
            if (now[i] != left->stamps.value(i))
                return OperationResult::failed(OperationResult::ChangedElsewhere, guarded[i]);
        }
        const int count = steps.size();
        OperationResult result;
        int done = 0;
        for (; done < count && result.isDone(); ++done) {
            const Steps &step = steps[back ? count - 1 - done : done];
            result = (back ? step.undo : step.redo)(drive);
        }
        if (!result.isDone()) {
            // What the earlier steps did is taken back, so the command can
            // be tried again from where it stood.
            for (int i = done - 2; i >= 0; --i) {
                const Steps &step = steps[back ? count - 1 - i : i];
                (void)(back ? step.redo : step.undo)(drive);
            }
        }
        left->stamps = stamps(guarded);
        return result;
    };
    const QString what = back ? QCoreApplication::translate("DriveCommand", "\"%1\" was not undone.").arg(text())
                              : QCoreApplication::translate("DriveCommand", "\"%1\" was not made again.").arg(text());
    m_run(work, [this, alive = std::weak_ptr<bool>(m_alive), what, back](const OperationResult &result) {
        if (alive.expired())
            return;
        m_report(what, result);
        if (!result.isDone())
            stayOnTheStack(back);
    });
}

void DriveCommand::stayOnTheStack(bool undoSide)
{
    QUndoStack *stack = m_stack;
    DriveCommand *self = this;
    std::weak_ptr<bool> alive = m_alive;
    // Told at once (a runner that does not queue), the stack has not moved
    // its index yet: put it back once it has. The command is only compared
    // with the stack's until found there.
    QTimer::singleShot(0, stack, [stack, self, alive, undoSide] {
        if (alive.expired())
            return;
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
