#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

// Helpers that many tests share, free of widgets.
namespace TestSupport {

// What readBytes gives for a file that cannot be read, so that a missing
// file never passes for an empty one.
extern const QByteArray Unreadable;

QByteArray readBytes(const QString &path);

// Every entry below root as a path relative to it, files followed by a
// digest of their bytes, sorted: two snapshots differ when anything below
// root was added, removed or changed.
QStringList snapshot(const QString &root);

// A PCM WAV header (RIFF, fmt, data) declaring the given data size.
QByteArray wavHeader(int channels, int rate, int bits, quint32 dataBytes);

// Sets a file's last-modified time. By path, since some FAT drivers
// (fusefat) ignore a time set through an open file.
bool setModified(const QString &path, const QDateTime &time);

// Resident memory of this process in bytes, where the system tells it
// (Linux); 0 elsewhere.
long residentBytes();

// Bytes this process has read from files and pipes so far, page cache or
// not (Linux: rchar of /proc/self/io); 0 elsewhere.
long long bytesRead();

// This process's environment for a child with the rename shim preloaded
// (tests/killshim.cpp) and VORBLY_<how>_AFTER_RENAMES set to after; the
// sanitizers are told to let a library load before their own.
QProcessEnvironment withRenameShim(const QString &shim, const QString &how, int after);

// Holds lockFile (flock) from another process for a minute, as another
// editor's change does, until the holder is killed. False where flock(1)
// is missing or did not start.
bool holdLock(QProcess &holder, const QString &lockFile);

// The text of a PDF file as pdftotext (poppler-utils) lays it out, pages
// apart by form feeds; false where pdftotext is missing or cannot read it.
bool pdfText(const QString &pdf, QString *text);

} // namespace TestSupport

#endif
