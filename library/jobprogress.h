#ifndef JOBPROGRESS_H
#define JOBPROGRESS_H

#include <QString>

#include <atomic>
#include <mutex>

// How far a job on the drive session's worker is, and whether the user
// cancelled it: written by the job, read by whoever shows it. Thread-safe.
class JobProgress
{
public:
    struct Report {
        qint64 value = 0;
        qint64 maximum = 0;
        QString text;
        quint64 count = 0; // how many reports so far
    };

    // value of maximum done, and a line saying so.
    void report(qint64 value, qint64 maximum, const QString &text);
    Report latest() const;

    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled.load(); }

private:
    mutable std::mutex m_mutex;
    Report m_report;
    std::atomic<bool> m_cancelled{false};
};

#endif
