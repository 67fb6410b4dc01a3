#ifndef SONGSUMMARY_H
#define SONGSUMMARY_H

#include <QString>
#include <QtGlobal>

class QFile;

// What a song file holds, at a glance: the names of its two WAV files, the
// length of track 1, its Play Next mark, and what is wrong with its links.
// Read from the song file and the WAV files' headers only.
struct SongSummary {
    bool opened = false;
    QString track1Name; // the linked file's name; empty for no link
    QString track2Name;
    QString track1Path; // where the links lead on the drive; empty for no link
    QString track2Path;
    quint32 track1Ms = 0; // 0 when unknown
    bool playNext = false;
    // Why a link that is set leads to no playable WAV file ("the file is
    // missing."); empty when it does, or when no link is set.
    QString track1Problem;
    QString track2Problem;

    // The song's title: T1's file name without its ending; empty without T1.
    QString title() const;
    // Each broken link, a line each ("T1: the file is missing.").
    QString problems() const;
    // What the linked files are on the drive now (there or not, size,
    // time): it differs once one is added, removed, renamed or written.
    QByteArray linkStamp() const;

    // Safe on any thread: it reads files only.
    static SongSummary read(const QString &driveRoot, const QString &songPath);

    // What a linked WAV file's header says.
    struct Sound {
        int sampleRate = 0;
        qint64 frames = 0;
        quint32 ms() const;
    };
    // Why the file at path cannot play as a track ("the file is missing."),
    // or empty when it can; then sound, when given, holds its header.
    static QString examine(const QString &path, Sound *sound = nullptr);
    // The same for a file already open: whether libsndfile reads it as a WAV
    // file. When libsndfile could not open it at all, its own words go into
    // libsndfileSays.
    static QString decode(QFile &source, Sound *sound = nullptr, QString *libsndfileSays = nullptr);
};

#endif
