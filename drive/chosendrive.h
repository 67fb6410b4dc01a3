#ifndef CHOSENDRIVE_H
#define CHOSENDRIVE_H

#include "drive/driveidentity.h"
#include "drive/operationresult.h"

#include <QString>

// The drive the user chose, remembered as it was then: which volume was at
// its root (DriveIdentity). Nothing is written unless that same volume is
// still there, so a pulled drive's empty mount point on the computer's own
// disk never receives what was meant for the drive, nor does another stick
// mounted in its place; and nothing is written off the drive through a link
// to a folder elsewhere.
class ChosenDrive
{
public:
    ChosenDrive() = default;
    // root: the drive root as the drive box shows it, ending in "/".
    explicit ChosenDrive(const QString &root);

    QString root() const { return m_root; }
    DriveIdentity identity() const { return m_identity; }
    // Whether the root was the top of a volume when it was chosen, not a
    // folder (an empty mount point) on the computer's own disk.
    bool wasVolumeTop() const { return m_volumeTop; }

    // Whether the volume that was at the root when it was chosen is still
    // mounted there.
    bool isConnected() const;
    // Whether another volume holding a device drive is at the root now.
    bool isReplaced() const;

    // Done when path may be written or deleted: the drive is connected and
    // path's folder, links resolved, lies on the drive. path itself may be a
    // link: it is replaced or deleted as a link.
    // With changes locked, the first write of a change also takes the
    // drive's change lock (waiting a few seconds for another editor's change
    // to end; AnotherEditor when it does not).
    OperationResult checkWrite(const QString &path) const;

    // One change at a time on a drive, across editors: while a change of
    // this editor writes, it holds a lock file at the drive's root, and
    // another editor's changes (and its finishing of changes cut short)
    // wait for it. Set on the drive the editor works on.
    void setChangesLocked(bool locked) { m_changesLocked = locked; }
    // Takes the change lock now, without waiting: false while another
    // editor's change holds it. A drive that takes no lock file (write-
    // protected) counts as free: nothing changes it.
    bool tryLockChange() const;
    // Lets the change lock go, if this process holds it.
    void unlockChange() const;
    // The lock's folder for RunLock (its file is this with ".lock").
    static QString changeLock(const QString &root);

private:
    QString m_root;
    DriveIdentity m_identity;
    bool m_volumeTop = false;
    bool m_changesLocked = false;
};

#endif
