#ifndef DRIVECOPY_H
#define DRIVECOPY_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A spare of a drive: its SONGS and PLAYLIST folders copied to another drive
// or a folder on the computer, and two drives (or a drive and a folder)
// compared. Files are the same when their sizes and the digests of their
// bytes are; a digest once taken is kept on the target (".vorbly-copy")
// with both files' sizes and times, so that a copy with nothing changed
// reads neither side again.
namespace DriveCopy {

enum class State { Same, OnlyInA, OnlyInB, Differs };

struct File {
    QString path; // below the root: "SONGS/Set/Song.wav"
    State state = State::Same;
    qint64 sizeA = -1; // -1: not on that side
    qint64 sizeB = -1;
};

struct Song {
    QString path;  // "PLAYLIST/Friday/03.qel"
    QString title; // A's, or B's when it is only there
    State state = State::Same;
    // How a song that differs does: "its links differ", "T1 differs"…
    QString why;
};

struct Comparison {
    bool ok = false;
    QString error; // why a side could not be read
    QVector<File> files;
    QVector<Song> songs;
    bool same() const;
    int count(State state) const;
};

// Told how many of how many bytes are done, and the file at hand;
// returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total, const QString &file)>;

// Compares the SONGS and PLAYLIST folders of two drive roots.
Comparison compare(const QString &rootA, const QString &rootB, const Progress &progress = {});

struct Plan {
    bool ok = false;
    QString error;
    QStringList folders; // to make on the target
    QStringList audio;   // to copy first (everything below SONGS)
    QStringList songs;   // then (everything below PLAYLIST)
    QStringList extras;  // only on the target: moved to its trash last
    int same = 0;
    qint64 bytes = 0; // to write
    // The source's files as planned, for what the target records of them.
    struct Stamp {
        QString path;
        qint64 size = 0;
        qint64 modified = 0; // ms since the epoch
    };
    QVector<Stamp> sources;
    qint64 room = 0;  // free room the target needs for it
};

// What copying source to target would do.
Plan plan(const QString &sourceRoot, const QString &targetRoot, const Progress &progress = {});

struct Result {
    OperationResult refused; // done unless nothing was written (no room, no drive)
    QStringList copied;
    int same = 0;
    QStringList removed; // moved to the target's trash
    QVector<OperationResult> failed;
    QStringList notDone; // left for a later copy: after a failure or a cancel
    bool cancelled = false;
};

// Carries the plan out, in an order that keeps the target usable if it is
// cut short: the audio files, then the song files (each song's files are
// there before it), then the target's extras, song files first, to its
// trash (a folder of runId). A failure stops it before anything that could
// leave a song linking a file that is not there. Every file is written
// through the drive's safe writer and read back.
Result copy(const QString &sourceRoot, const ChosenDrive &target, const Plan &plan, const QString &runId,
            const Progress &progress = {});

// "Copied 12 files, 188 were already the same, 1 moved to the target's
// trash.", then what failed or was left, and why.
QString summaryOf(const Result &result);

// "The same: 200 files." or "198 files the same, 1 differs, 1 only in A,
// 0 only in B."
QString countsOf(const Comparison &comparison);

// What a plan will do, for the question before it: counts, size, and the
// extras by name.
QString planText(const Plan &plan);

// Where the stamps of a copy are kept, below the target's root.
QString manifestName();

} // namespace DriveCopy

#endif
