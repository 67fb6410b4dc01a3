#ifndef FIFO_H
#define FIFO_H

#include <QString>

#include <atomic>
#include <thread>

// A named pipe where a file is expected. Opening one for reading blocks
// until a writer comes; so that a test can never hang on it, this tries to
// open it for writing (which ends any such wait) from a second after it is
// made, for a few seconds, and then tells whether anyone was waiting. The
// second's grace lets a reader that only looks (a non-blocking open, then
// close) pass unseen: only a reader still there after it counts. POSIX
// only; isValid() is false elsewhere.
class Fifo
{
public:
    explicit Fifo(const QString &path);
    ~Fifo();

    bool isValid() const { return m_valid; }
    // Whether a reader waited on the pipe (and would have hung without us).
    bool wasOpened() const { return m_opened; }

private:
    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_unblocker;
};

#endif
