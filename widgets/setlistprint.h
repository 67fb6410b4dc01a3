#ifndef SETLISTPRINT_H
#define SETLISTPRINT_H

#include "library/setlist.h"

#include <QString>

class QPagedPaintDevice;

// A setlist on paper or in a PDF file: the playlist's name and the date,
// then each song's number, title, length and Play Next mark, then the
// total. Large type is for reading at arm's length from a stage floor.
namespace SetlistPrint {

QString html(const Setlist &setlist, bool large);
void render(const Setlist &setlist, QPagedPaintDevice *device, bool large);
// False when the file cannot be written.
bool writePdf(const Setlist &setlist, const QString &path, bool large);
// The same PDF, as bytes.
QByteArray pdf(const Setlist &setlist, bool large);

} // namespace SetlistPrint

#endif
