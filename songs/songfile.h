#ifndef SONGFILE_H
#define SONGFILE_H

#include "drive/operationresult.h"

#include <QString>

#include <functional>

// The device's song file (.qel): Windows-1251 text, an optional ">" (Play
// Next) at offset 0, then the track-1 link line and the track-2 link line,
// each ending in a bare line feed. A link is the WAV file's path below the
// drive root with a leading "/".
class SongFile
{
public:
    struct Content {
        bool opened = false;
        bool playNext = false;
        QString track1; // with its line feed, if it had one
        QString track2;

        bool operator==(const Content &other) const
        {
            return opened == other.opened && playNext == other.playNext && track1 == other.track1
                   && track2 == other.track2;
        }
        bool operator!=(const Content &other) const { return !(*this == other); }
    };

    // The editor's reading: binary, the first two lines only (each up to
    // MaxLineBytes), line ends kept in the links. Only a regular file is
    // opened (a pipe would block).
    static Content read(const QString &path);

    // The library check's reading: text mode (a carriage return before a
    // line feed is dropped), every line (each up to MaxLineBytes) with its
    // line feed, the Play Next marker taken off the first. visit gets the
    // lines in order until it returns false. False when the file could not
    // be read: not a regular file, not opened, or an error while reading.
    static bool readEveryLine(const QString &path, const std::function<bool(const QString &line)> &visit);

    // Saves the song through DriveFile, so that the drive holds either the
    // old file or the new one, never a torn one. A file that is read-only, a
    // folder or in a missing folder is left as it was. driveRoot tells a
    // drive that has gone from a missing folder.
    static OperationResult write(const QString &path, bool playNext, const QString &track1,
                                 const QString &track2, const QString &driveRoot = QString());

    // The file path a link names on the drive: the link without line feeds,
    // put directly behind the drive root.
    static QString resolve(const QString &driveRoot, const QString &link);

    // Whether the link names an existing regular file on the drive.
    static bool resolves(const QString &driveRoot, const QString &link);

    // Whether a resolved path, its "." and ".." taken as written, stays below
    // the drive root. The device cannot reach a file outside its drive, so a
    // link that leaves it is broken.
    static bool staysOnDrive(const QString &driveRoot, const QString &path);

    // The characters of a link that the song file's code page cannot hold,
    // each once, in order; empty when the link can be stored as it is.
    static QString unstorableCharacters(const QString &link);

    // What text becomes once stored in a song file and read back: each
    // character the code page cannot hold turns into "?".
    static QString storedForm(const QString &text);

    // The link of a file on the drive: its path without the drive root, with
    // "/" in front and a line feed at the end.
    static QString linkTo(const QString &driveRoot, const QString &filePath);

    static constexpr qint64 MaxLineBytes = 64 * 1024;
};

#endif
