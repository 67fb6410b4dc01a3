#ifndef WORKDIALOG_H
#define WORKDIALOG_H

#include "library/drivesession.h"
#include "library/jobprogress.h"

#include <QProgressDialog>

#include <functional>
#include <memory>

// Progress of long work (a copy, the library check): queued on the drive
// session's worker by start(), which returns at once, or run to its end on a
// thread of its own by run(), which waits with the window painted. Work
// that ends quickly shows nothing; after a short while a modal progress
// dialog with Cancel appears.
class WorkDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit WorkDialog(const QString &title);
    ~WorkDialog() override;

    // What the work may do from its thread: report how far it is, and ask
    // whether the user cancelled.
    using Progress = JobProgress;

    // Runs work on a thread of its own to its end; false when the user
    // cancelled.
    bool run(const std::function<void(Progress &progress)> &work);

    // Queues job on the session's worker and returns at once: nothing
    // waits. After a short while a modal progress dialog with Cancel shows
    // until the job ends; then done gets the outcome (Cancelled when the
    // user cancelled), on this thread. Returns the dialog, to be dressed
    // (a label, no Cancel) before it shows; it goes by itself.
    static WorkDialog *start(const QString &title, DriveSession &session, DriveSession::Job job,
                      std::function<void(const DriveSession::Outcome &outcome)> done);

    // How long work runs before the dialog shows (tests set 0).
    static void setShowDelay(int milliseconds);

private:
    // Shows how far the work is until finished() holds.
    void wait(const std::function<bool()> &finished);
    void showProgress();
    // Follows whether the session's drive answers, to say so.
    QMetaObject::Connection followAnswering(DriveSession &session);

    std::shared_ptr<JobProgress> m_progress;
    quint64 m_shownReports = 0;
    QString m_notAnswering; // said while the drive does not answer
    bool m_finished = false; // start()'s job has ended
    static int s_showDelay;
};

#endif
