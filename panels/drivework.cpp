#include "panels/drivework.h"

#include "library/libraryoperations.h"
#include "panels/asker.h"
#include "widgets/workdialog.h"

#include <QFileInfo>
#include <QUndoStack>

#include <memory>

DriveWork::DriveWork(DriveSession *session, QUndoStack *undoStack, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_undoStack(undoStack)
{
}

DriveSession::Outcome DriveWork::run(const QString &title, DriveSession::Job job, bool cancellable)
{
    WorkDialog work(title);
    if (!cancellable)
        work.setCancelButton(nullptr);
    return work.run(*m_session, std::move(job));
}

OperationResult DriveWork::runOnDrive(const DriveAction::Step &step, const QStringList &changed)
{
    return run(QStringLiteral("Working on the drive"), [step, changed](const DriveSession::Context &context) {
               DriveSession::Outcome outcome;
               outcome.result = step(context.drive);
               outcome.changed = changed;
               return outcome;
           }).result;
}

bool DriveWork::driveIsThere()
{
    return m_session->isReady()
           && runOnDrive([](const ChosenDrive &drive) {
                  return drive.isConnected() ? OperationResult()
                                             : OperationResult::failed(OperationResult::DriveGone, drive.root());
              }).isDone();
}

void DriveWork::push(const QString &text, const QVector<DriveAction::Steps> &steps, const QStringList &changed,
                     const QStringList &guarded)
{
    const auto run = [this, changed](const DriveAction::Step &work) { return runOnDrive(work, changed); };
    m_undoStack->push(new DriveAction(m_undoStack, text, steps, guarded.isEmpty() ? changed : guarded, run,
                                      [this](const QString &what, const OperationResult &result) {
                                          Asker::reportFailure(what, result);
                                          emit undone();
                                      }));
}

bool DriveWork::trashCannotBeMade(const OperationResult &result) const
{
    switch (result.reason()) {
    case OperationResult::NoSpace:
    case OperationResult::PermissionDenied:
    case OperationResult::Failed:
        break;
    default:
        return false; // the drive gone, read-only, another one: nothing can be deleted
    }
    const QString trash = m_session->root() + QLatin1String(".vorbly-trash");
    return result.path().startsWith(trash);
}

void DriveWork::deleteWithUndo(const QString &path, const QString &failure)
{
    const QString runId = m_session->runId();
    auto where = std::make_shared<QString>();
    const auto toTrash = [path, runId, where](const ChosenDrive &drive) {
        return LibraryOperations::moveToTrash(drive, path, LibraryOperations::trashFolder(drive, runId), where.get());
    };
    const OperationResult trashed = runOnDrive(toTrash, {path});
    if (!trashed.isDone() && trashCannotBeMade(trashed)) {
        // A full FAT drive has no free cluster for the trash's folder; the
        // entry itself can still go.
        if (!Asker::confirm(QStringLiteral("Delete for good?"),
                            QStringLiteral("There is no room on the drive to keep \"%1\" for Undo.\n"
                                           "Delete it for good? This cannot be undone.")
                                .arg(QFileInfo(path).fileName())))
            return;
        Asker::reportFailure(failure, runOnDrive([path](const ChosenDrive &drive) {
                                 return LibraryOperations::remove(drive, path);
                             }, {path}));
        return;
    }
    if (!Asker::reportFailure(failure, trashed))
        return;
    push(QStringLiteral("Delete %1").arg(QFileInfo(path).fileName()),
         {{[path, where](const ChosenDrive &drive) { return LibraryOperations::rename(drive, *where, path); }, toTrash}},
         {path});
}
