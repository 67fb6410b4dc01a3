#ifndef WORKDIALOG_H
#define WORKDIALOG_H

#include <QProgressDialog>

#include <atomic>
#include <functional>

// Runs long work (a copy, the library check) on a worker thread while the
// window stays painted. Work that ends quickly shows nothing; after a short
// while a modal progress dialog with Cancel appears. Until then the window
// takes no input, so nothing else can start meanwhile.
class WorkDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit WorkDialog(const QString &title);
    ~WorkDialog() override;

    // What the work may do from its thread: report how far it is, and ask
    // whether the user cancelled.
    class Progress
    {
    public:
        explicit Progress(WorkDialog *dialog) : m_dialog(dialog) {}
        // value of maximum done, and a line saying so.
        void report(qint64 value, qint64 maximum, const QString &text);
        bool cancelled() const { return m_dialog->m_cancelled.load(); }

    private:
        WorkDialog *m_dialog;
    };

    // Runs work to its end; false when the user cancelled.
    bool run(const std::function<void(Progress &progress)> &work);

    // How long work runs before the dialog shows (tests set 0).
    static void setShowDelay(int milliseconds);

private:
    void show(qint64 value, qint64 maximum, const QString &text);

    std::atomic<bool> m_cancelled{false};
    static int s_showDelay;
};

#endif
