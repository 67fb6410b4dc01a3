#ifndef DRIVEFILE_H
#define DRIVEFILE_H

#include "drive/operationresult.h"
#include "drive/streamdigest.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Writes a file onto the drive so that a full drive, a pulled drive or a
// crash at any moment leaves the old file whole or the new one whole, never
// a torn one. The bytes go to a hidden temporary file of ours beside the
// target; every write goes straight to the system and is checked; the file
// is flushed to the disk and its size checked, then read back from the
// disk (past the system's cache) and compared with what was written; only
// then is it renamed over the target. A stick that keeps less than it
// claims, or a driver that puts a write in the wrong place, is caught so.
// A target that is a symbolic link is replaced by the new file, so nothing
// is written where the link pointed.
class DriveFile
{
public:
    DriveFile(const QString &target, const QString &driveRoot);
    // Removes the temporary file unless the new file was committed.
    ~DriveFile();

    DriveFile(const DriveFile &) = delete;
    DriveFile &operator=(const DriveFile &) = delete;

    OperationResult open();
    OperationResult write(const char *data, qint64 size);
    OperationResult write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // For writers that go back to fill in a header.
    bool seek(qint64 position);
    qint64 position() const { return m_file.pos(); }
    qint64 size() const { return m_end; }
    OperationResult commit();

    // A small file written whole in one step: opened, written, committed.
    static OperationResult writeWhole(const QString &target, const QString &driveRoot, const QByteArray &bytes);

    // Our temporary files are named ".vorbly-XXXXXXXX.part": hidden, plainly
    // ours, and listed by no tree.
    static bool isTemporaryName(const QString &fileName);
    // The files of this run whose read-back differed from what was written
    // below driveRoot, in the order refused (for the drive report).
    static QStringList refusedWrites(const QString &driveRoot);

private:
    OperationResult fail(OperationResult result);
    // Sends what was written so far to the disk, a step at a time.
    void writeBack();
    // Keeps what a write put at position, to compare with the read-back.
    void remember(qint64 position, const char *data, qint64 size);
    // Whether the bytes on the disk are those written.
    OperationResult readBack();

    QString m_target;
    QString m_driveRoot;
    QFile m_file;
    qint64 m_end = 0; // the file's size as written: the furthest byte
    qint64 m_writebackStarted = 0; // where the disk was last asked to write to
    bool m_committed = false;
    // What was written: the file's first bytes as they stand (writers go
    // back to fill in a header there), and a digest of the rest, which is
    // written in order.
    QByteArray m_head;
    StreamDigest m_rest;
    qint64 m_restEnd;
    bool m_restInOrder = true;
};

#endif
