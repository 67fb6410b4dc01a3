#ifndef DRIVESPACE_H
#define DRIVESPACE_H

#include <QString>

// The room on the volume holding a path, asked of the volume itself (not
// looked up in the mount table, which a chroot or container may not show).
namespace DriveSpace {

struct Space {
    bool known = false;
    qint64 freeBytes = 0;  // what may be written by this user
    qint64 totalBytes = 0;
    bool readOnly = false;
};

Space of(const QString &path);

} // namespace DriveSpace

#endif
