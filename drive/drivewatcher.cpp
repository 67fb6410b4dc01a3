/*
 * Turns the system's own notice of a volume change into the signal volumesChanged. Each platform
 * has its own Source behind the same two points of contact, a constructor taking the watcher and
 * watching(), so the class itself needs no platform code. The signal does not say what changed; a
 * receiver has to list the volumes again.
 */
#include "drive/drivewatcher.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>

#include <windows.h>
#include <dbt.h>
#endif

#ifdef Q_OS_LINUX
// The mount table as the kernel shows it to this process: it reports a
// change as an exceptional condition on the open file; reading it to its end
// again re-arms the report.
struct DriveWatcher::Source {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    explicit Source(DriveWatcher *watcher)
    {
        fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        // The first read arms the report before the notifier starts to listen.
        drain();
        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Exception);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, watcher, [this, watcher] {
            drain();
            emit watcher->volumesChanged();
        });
    }
    ~Source()
    {
        // The notifier goes before the descriptor is closed, so it never watches a closed or
        // reused number.
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }
    void drain() const
    {
        // The last read left the position at the end, so without the seek nothing would be read
        // again.
        char buffer[4096];
        ::lseek(fd, 0, SEEK_SET);
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    }
    bool watching() const { return notifier != nullptr; }
};
#elif defined(Q_OS_WIN)
// WM_DEVICECHANGE reaches every top-level window: a drive letter came or went.
struct DriveWatcher::Source : QAbstractNativeEventFilter {
    DriveWatcher *watcher;

    explicit Source(DriveWatcher *owner)
        : watcher(owner)
    {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }
    ~Source() override
    {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
#else
    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
#endif
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (type == "windows_generic_MSG" && msg->message == WM_DEVICECHANGE
            && (msg->wParam == DBT_DEVICEARRIVAL || msg->wParam == DBT_DEVICEREMOVECOMPLETE))
            emit watcher->volumesChanged();
        // False passes the message on; true would keep it from the rest of the application.
        return false;
    }
    bool watching() const { return true; }
};
#else
struct DriveWatcher::Source {
    explicit Source(DriveWatcher *) {}
    bool watching() const { return false; }
};
#endif

DriveWatcher::DriveWatcher(QObject *parent)
    : QObject(parent)
    , m_source(std::make_unique<Source>(this))
{
}

// Defined here because unique_ptr needs the complete Source to delete it.
DriveWatcher::~DriveWatcher() = default;

bool DriveWatcher::isWatching() const
{
    return m_source->watching();
}
