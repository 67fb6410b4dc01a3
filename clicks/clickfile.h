#ifndef CLICKFILE_H
#define CLICKFILE_H

#include "audio/clickmaker.h"
#include "drive/chosendrive.h"
#include "drive/operationresult.h"
#include "songs/songfile.h"

#include <QString>

#include <functional>

// A song's click track on the drive: rendered for its T1 (T1's rate, T1's
// length to the frame) or an old click resampled to T1's rate, written
// through the crash-safe writer, read back, and linked as the song's T2.
// Each is one step with its way back.
namespace ClickFile {

// A sound file's rate and length; rate 0 when it cannot be read.
struct Shape {
    int rate = 0;
    qint64 frames = 0;
    bool isValid() const { return rate > 0 && frames > 0; }
};
Shape shapeOf(const QString &path);

// The click's name for track1: "<T1's name> click.wav", fitted to the
// names the device reads. Looks at no folder.
QString nameFor(const QString &track1Path);
// Where a click for track1 goes: "<T1's name> click.wav" in folder (T1's
// own when empty), fitted to the names the device reads, and numbered
// ("Song click (2).wav") where the name is taken.
QString pathFor(const QString &track1Path, const QString &folder = QString());
// Where a click resampled to rate goes: beside it, "<name> <rate> Hz.wav",
// numbered where taken.
QString resampledPathFor(const QString &clickPath, int rate);

// Writes destination: the click of settings for a song of shape. Never
// over an existing entry.
OperationResult write(const ChosenDrive &drive, const QString &destination, const ClickMaker::Settings &settings,
                      const Shape &shape);
// Writes destination: source resampled to rate (high quality), its length
// in time kept, with source's channels. Never over an entry.
OperationResult resample(const ChosenDrive &drive, const QString &source, int rate, const QString &destination);

// A click written and, when song is given, linked as its T2.
struct Linked {
    QString song;             // the song file; empty for a click alone
    SongFile::Content before; // the song as it was, read when made
    QString click;            // the click's path
    // Where the click goes, settled on the worker when the step runs; none:
    // click as given.
    std::function<QString()> place;
    // Writes the click at the path given.
    std::function<OperationResult(const ChosenDrive &drive, const QString &path)> writer;
    // The old click the new one replaces, moved into trash once the new one
    // is linked (so a kill part-way never leaves the song linking a click in
    // the trash). Empty: kept.
    QString replaced;
    QString trash;
    QString trashed; // where the old click went; set by make()
};
// Writes the click, then saves the song with it as T2 (Play Next and T1
// kept). The song must still be as before says (read first); a song saved
// meanwhile is ChangedElsewhere. Nothing is left when a step fails (an old
// click put away is put back).
OperationResult make(const ChosenDrive &drive, Linked &linked);
// Puts the song back as it was, removes the click and puts back the old
// click it replaced.
OperationResult unmake(const ChosenDrive &drive, Linked &linked);

} // namespace ClickFile

#endif
