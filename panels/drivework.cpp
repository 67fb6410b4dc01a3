#include "panels/drivework.h"

#include "widgets/workdialog.h"

DriveWork::DriveWork(DriveDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

DriveSession::Outcome DriveWork::run(const QString &title, DriveSession::Job job, bool cancellable)
{
    WorkDialog work(title);
    if (!cancellable)
        work.setCancelButton(nullptr);
    return work.run(*session(), std::move(job));
}

OperationResult DriveWork::runOnDrive(const DriveCommand::Step &step, const QStringList &changed)
{
    return run(QStringLiteral("Working on the drive"), [step, changed](const DriveSession::Context &context) {
               DriveSession::Outcome outcome;
               outcome.result = step(context.drive);
               outcome.changed = changed;
               return outcome;
           }).result;
}
