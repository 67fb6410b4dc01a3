#include "tests/fifo.h"

#include <QFile>

#include <chrono>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Fifo::Fifo(const QString &path)
    : m_path(path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    m_valid = mkfifo(name.constData(), 0644) == 0;
    if (!m_valid)
        return;
    m_unblocker = std::thread([this, name] {
        // A second's grace, then for up to 5 s: a non-blocking open for
        // writing succeeds only while a reader waits; it then lets that
        // reader go on to an empty pipe.
        for (int i = 0; i < 100 && !m_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 500 && !m_stop; ++i) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
#endif
}

Fifo::~Fifo()
{
    m_stop = true;
    if (m_unblocker.joinable())
        m_unblocker.join();
    QFile::remove(m_path);
}
