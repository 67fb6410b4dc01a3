#ifndef FILESTAMP_H
#define FILESTAMP_H

#include <QByteArray>
#include <QString>

// What an entry on the drive is now, kept to tell later whether something
// else changed it meanwhile: absent, a folder, or a file by its size and a
// digest of its bytes (of a large file: its first and last megabyte and its
// time stamp, so that a stamp of a long WAV file costs no full read).
namespace FileStamp {

QByteArray of(const QString &path);

} // namespace FileStamp

#endif
