#ifndef DRIVEREPORT_H
#define DRIVEREPORT_H

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

// Everything on a drive that keeps a show from playing as meant, or that
// the user may want to tidy: a walk of PLAYLIST and SONGS that reads every
// song file and every WAV file's header, and measures the loudness of each
// song's T1 (once per file: kept). Safe to run on a worker thread: it
// reads files only.
class DriveReport
{
public:
    // The groups, in the order they are shown.
    enum Kind {
        BrokenLink,   // a song's track links no playable WAV file
        TracksDiffer, // T1 and T2 differ in sample rate or in length
        BadWav,       // a WAV file libsndfile cannot open
        NotASong,     // a file in a playlist that is no song file
        EmptySong,    // a song file of 0 bytes
        Numbering,    // a gap in a playlist's numbers, or two songs of one number
        LoudnessOff,  // a song's T1 far louder or quieter than its playlist's
        Clipping,     // a song's T1 whose true peak goes above -1 dBTP
        Leftover,     // a temporary file of ours from an interrupted write
        UnlinkedWav,  // a WAV file no song links (for information)
        RefusedWrite, // a write this run refused: its read-back differed
        KindCount
    };

    struct Finding {
        Kind kind;
        QString path;   // the song file or file it is about
        QString detail; // what is wrong, in a line
        QString song;   // a song file's "Friday/08 — Title"; empty for other files
        qint64 size = -1; // a leftover's size when found: only that is removed
        bool ratesDiffer = false; // tracks that differ in rate: T2 can be matched to T1's
        double playlistLufs = 0.0; // a loudness row: its playlist's median, which it can be brought to
    };

    QVector<Finding> findings;
    qint64 freeBytes = -1; // -1 when the drive did not say
    qint64 totalBytes = -1;
    // Folders and files that could not be read: the report is incomplete.
    int unreadable = 0;
    bool stopped = false;

    int count(Kind kind) const;
    // The group's heading, without its count ("Songs with a broken link").
    static QString title(Kind kind);
    // Whether a finding of this kind can be set right by removing its file.
    static bool isRemovable(Kind kind);
    // A size as the desktop says it: "1.2 GB", "512 bytes".
    static QString sizeText(qint64 bytes);
    // The report as plain text, to copy: the free space, then each group
    // that has findings with its count and one line per finding.
    QString toText(const QString &driveRoot) const;

    // Told how many of how many files were looked at; false stops the walk.
    using Progress = std::function<bool(int done, int total)>;
    static DriveReport run(const QString &driveRoot, const Progress &progress = {});

    // Lengths of T1 and T2 further apart than this make the click stop early
    // or go on after the song.
    static constexpr quint32 LengthToleranceMs = 1000;
    // A song's loudness further than this from its playlist's median (in
    // LU) stands out on stage; judged in playlists of three songs or more.
    static constexpr double LoudnessToleranceLu = 3.0;
};

#endif
