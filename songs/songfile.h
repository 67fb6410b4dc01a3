#ifndef SONGFILE_H
#define SONGFILE_H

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
    };

    // The editor's reading: binary, the first two lines only (each up to
    // MaxLineBytes), line ends kept in the links.
    static Content read(const QString &path);

    // The library check's reading: text mode (a carriage return before a
    // line feed is dropped), every line (each up to MaxLineBytes) with its
    // line feed, the Play Next marker taken off the first. visit gets the
    // lines in order until it returns false. False when the file could not
    // be opened.
    static bool readEveryLine(const QString &path, const std::function<bool(const QString &line)> &visit);

    // Saves the song so that the drive holds either the old file or the new
    // one, never a torn one. A file that is read-only, a folder or in a
    // missing folder is left as it was. Returns whether the file was written.
    static bool write(const QString &path, bool playNext, const QString &track1,
                      const QString &track2);

    // The file path a link names on the drive: the link without line feeds,
    // put directly behind the drive root.
    static QString resolve(const QString &driveRoot, const QString &link);

    // Whether the link names an existing regular file on the drive.
    static bool resolves(const QString &driveRoot, const QString &link);

    // The link of a file on the drive: its path without the drive root, with
    // "/" in front and a line feed at the end.
    static QString linkTo(const QString &driveRoot, const QString &filePath);

    static constexpr qint64 MaxLineBytes = 64 * 1024;
};

#endif
