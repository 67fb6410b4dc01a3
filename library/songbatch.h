#ifndef SONGBATCH_H
#define SONGBATCH_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Songs made in one step from WAV files on the drive: one song for each, in
// the order given, numbered on after the playlist's last song, its T1
// linked to the file and its T2 to the file's click track where one is
// found by name.
namespace SongBatch {

// The click track of a WAV file, found by name, letter case aside: beside
// it as "Song click.wav", "Song - Click.wav", "Song_click.wav" or
// "Song-click.wav", or in a folder "Click" or "Clicks" beside it as
// "Song.wav" or under one of those names. Empty when there is none.
QString clickFor(const QString &wavPath);

// Whether a WAV file is a click track by its name or its folder (it is
// then no song of its own in a batch).
bool isClick(const QString &wavPath);

struct Song {
    QString path;   // the new song file
    QString track1; // links, as song files hold them
    QString track2;
};

// The songs a batch of WAV files makes in the playlist folder; click
// tracks among the files go with their songs, not into songs of their own.
QVector<Song> plan(const QString &driveRoot, const QString &playlist, const QStringList &wavPaths);

// Makes the songs, never over an existing file; a failure part-way removes
// those made.
OperationResult make(const ChosenDrive &drive, const QVector<Song> &songs);
// Removes the songs made.
OperationResult unmake(const ChosenDrive &drive, const QVector<Song> &songs);

} // namespace SongBatch

#endif
