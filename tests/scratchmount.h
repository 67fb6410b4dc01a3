#ifndef SCRATCHMOUNT_H
#define SCRATCHMOUNT_H

#include <QString>
#include <QTemporaryDir>

// A small tmpfs standing in for a drive that fills up, turns read-only or
// is pulled. It is mounted in a mount namespace of this process's own, so
// nothing shows outside the test. Needs Linux and root; elsewhere
// isValid() is false and error() says why, for the test to skip.
class ScratchMount
{
public:
    explicit ScratchMount(qint64 bytes);
    ~ScratchMount();

    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isValid() const { return m_mounted; }
    QString error() const { return m_error; }
    // The drive root, ending in "/".
    QString root() const;

    bool setReadOnly(bool readOnly);
    // Unmounts the drive and removes its mount point, as the desktop does
    // when a stick is pulled.
    bool pull();

private:
    QTemporaryDir m_parent;
    QString m_point;
    qint64 m_bytes;
    bool m_mounted = false;
    QString m_error;
};

#endif
