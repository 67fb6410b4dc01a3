#ifndef CHOSENDRIVE_H
#define CHOSENDRIVE_H

#include "library/operationresult.h"

#include <QByteArray>
#include <QString>

// The drive the user chose, remembered as it was then: which volume was
// mounted at its root. Nothing is written unless that same volume is still
// there, so a pulled drive's empty mount point on the computer's own disk
// never receives what was meant for the drive; and nothing is written off
// the drive through a link to a folder elsewhere.
class ChosenDrive
{
public:
    ChosenDrive() = default;
    // root: the drive root as the drive box shows it, ending in "/".
    explicit ChosenDrive(const QString &root);

    QString root() const { return m_root; }

    // Whether the volume that was at the root when it was chosen is still
    // mounted there.
    bool isConnected() const;

    // Done when path may be written or deleted: the drive is connected and
    // path's folder, links resolved, lies on the drive. path itself may be a
    // link: it is replaced or deleted as a link.
    OperationResult checkWrite(const QString &path) const;

private:
    QString m_root;
    QByteArray m_device;
    QString m_mountRoot;
};

#endif
