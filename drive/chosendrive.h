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
    OperationResult checkWrite(const QString &path) const;

private:
    QString m_root;
    DriveIdentity m_identity;
    bool m_volumeTop = false;
};

#endif
