#include "widgets/workdialog.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

int WorkDialog::s_showDelay = 400;

WorkDialog::WorkDialog(const QString &title)
{
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setAutoClose(false);
    setAutoReset(false);
    // Shown by run(), not by the dialog's own timer.
    setMinimumDuration(INT_MAX);
    setMinimumWidth(420);
    setRange(0, 1000);
    setValue(0);
    connect(this, &QProgressDialog::canceled, this, [this] { m_cancelled = true; });
}

WorkDialog::~WorkDialog() = default;

void WorkDialog::setShowDelay(int milliseconds)
{
    s_showDelay = milliseconds;
}

void WorkDialog::Progress::report(qint64 value, qint64 maximum, const QString &text)
{
    QPointer<WorkDialog> dialog = m_dialog;
    QMetaObject::invokeMethod(
        m_dialog, [dialog, value, maximum, text] {
            if (dialog)
                dialog->show(value, maximum, text);
        },
        Qt::QueuedConnection);
}

void WorkDialog::show(qint64 value, qint64 maximum, const QString &text)
{
    // Scaled to thousandths: a progress bar counts in int.
    setValue(maximum > 0 ? int(std::min<qint64>(1000, value * 1000 / maximum)) : 0);
    setLabelText(text);
}

bool WorkDialog::run(const std::function<void(Progress &progress)> &work)
{
    m_cancelled = false;
    Progress progress(this);
    QEventLoop loop;
    std::atomic<bool> done{false};
    QThread *worker = QThread::create([&work, &progress, &done, &loop] {
        work(progress);
        done = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    worker->start();

    // First, a short while in which nothing shows and no input is taken.
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
    delay.start(s_showDelay);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QProgressDialog::show();
        loop.exec();
    }
    worker->wait();
    delete worker;
    hide();
    return !m_cancelled;
}
