/*
 * Shows how far long work has come, in a modal dialog that appears once a delay has passed. The
 * work reports into a JobProgress shared with the dialog, which timers read every 15 ms, and
 * Cancel goes back through the same object. run() keeps its caller in a local event loop until its
 * thread ends, even after Cancel, while start() leaves the caller free and ends in a callback from
 * the session.
 */
#include "widgets/workdialog.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

int WorkDialog::s_showDelay = 400;

WorkDialog::WorkDialog(const QString &title)
    : m_progress(std::make_shared<JobProgress>())
{
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    // Otherwise reaching 1000 would reset and hide the dialog while the work may still be running.
    setAutoClose(false);
    setAutoReset(false);
    // Shown by run(), not by the dialog's own timer.
    setMinimumDuration(INT_MAX);
    setMinimumWidth(420);
    setRange(0, 1000);
    setValue(0);
    connect(this, &QProgressDialog::canceled, this, [this] { m_progress->cancel(); });
}

WorkDialog::~WorkDialog() = default;

void WorkDialog::setShowDelay(int milliseconds)
{
    s_showDelay = milliseconds;
}

void WorkDialog::showProgress()
{
    const JobProgress::Report report = m_progress->latest();
    if (report.count == m_shownReports && m_notAnswering.isEmpty())
        return;
    // Noted before setValue(), which can process events in a modal dialog and so re-enter this
    // method.
    m_shownReports = report.count;
    // Scaled to thousandths: a progress bar counts in int.
    if (report.count > 0) {
        // 3 of 8 gives 375; a value past the maximum stays at 1000, and an unknown maximum (0)
        // shows 0.
        setValue(report.maximum > 0 ? int(std::min<qint64>(1000, report.value * 1000 / report.maximum)) : 0);
        setLabelText(report.text);
    }
    if (!m_notAnswering.isEmpty())
        setLabelText(m_notAnswering);
}

void WorkDialog::wait(const std::function<bool()> &finished)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(15);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
        else if (isVisible())
            showProgress();
    });
    poll.start();
    // First, a short while in which nothing shows and no input is taken.
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(s_showDelay);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Asked again because the first loop ends either on the delay or on the work's end. The poll
    // timer still runs, so work ending just before the second loop starts is noticed at its next
    // tick.
    if (!finished()) {
        QProgressDialog::show();
        showProgress();
        loop.exec();
    }
    hide();
}

bool WorkDialog::run(const std::function<void(Progress &progress)> &work)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<JobProgress> progress = m_progress;
    // work is captured by reference, which holds only because run() does not return before the
    // thread has ended.
    QThread *worker = QThread::create([&work, progress, done] {
        work(*progress);
        *done = true;
    });
    worker->start();
    wait([&] { return done->load(); });
    // done is set while the thread is still winding down, and a QThread must not be deleted while
    // running.
    worker->wait();
    delete worker;
    return !m_progress->cancelled();
}

QMetaObject::Connection WorkDialog::followAnswering(DriveSession &session)
{
    return connect(&session, &DriveSession::answeringChanged, this, [this](bool answering) {
        m_notAnswering = answering ? QString() : tr("The drive does not answer.");
        if (answering)
            m_shownReports = quint64(-1); // shows the last report again
        if (isVisible())
            showProgress();
    });
}

WorkDialog *WorkDialog::start(const QString &title, DriveSession &session, DriveSession::Job job,
                       std::function<void(const DriveSession::Outcome &outcome)> done)
{
    QPointer<WorkDialog> dialog = new WorkDialog(title);
    dialog->followAnswering(session);
    auto *poll = new QTimer(dialog);
    poll->setInterval(15);
    connect(poll, &QTimer::timeout, dialog, &WorkDialog::showProgress);
    QTimer::singleShot(s_showDelay, dialog, [dialog, poll] {
        if (dialog->m_finished)
            return; // ended already; it goes with its deletion
        dialog->QProgressDialog::show();
        dialog->showProgress();
        poll->start();
    });
    session.submit(
        std::move(job),
        [dialog, done = std::move(done)](DriveSession::Outcome outcome) {
            if (dialog) {
                // A job that completed despite Cancel counts as cancelled; one that failed keeps
                // its own result.
                if (dialog->m_progress->cancelled() && outcome.result.isDone())
                    outcome.result = OperationResult::failed(OperationResult::Cancelled, QString());
                dialog->m_finished = true;
                dialog->hide();
                dialog->deleteLater();
            }
            done(outcome);
        },
        dialog->m_progress);
    return dialog;
}
