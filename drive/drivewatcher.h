#ifndef DRIVEWATCHER_H
#define DRIVEWATCHER_H

#include <QObject>

#include <memory>

// Tells when the system's volumes change: a drive plugged in and mounted,
// or unmounted and pulled. On Linux the kernel marks /proc/self/mountinfo
// when the mount table changes, which a socket notifier sees without a
// timer; on Windows the window's device-change message says the same.
class DriveWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DriveWatcher(QObject *parent = nullptr);
    ~DriveWatcher() override;

    // Whether this system tells of changes at all.
    bool isWatching() const;

signals:
    void volumesChanged();

private:
    struct Source;
    std::unique_ptr<Source> m_source;
};

#endif
