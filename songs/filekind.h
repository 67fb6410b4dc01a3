#ifndef FILEKIND_H
#define FILEKIND_H

#include <QIODevice>
#include <QString>
#include <QStringList>

class QFile;
class QFileInfo;

// What kind of file an entry is, each question answered in one place. The
// questions are asked with different rules in different places on purpose:
// each function keeps the rule of the place that asks it.
namespace FileKind {

// The name filters of the audio-side tree: WAV and MIDI files. Off Windows
// they are written case-blind, because the device's drive is FAT (INTRO.WAV
// is a WAV file there) while Qt matches filters case-sensitively elsewhere.
QStringList audioNameFilters();
// The playlist-side tree lists song files as well.
QStringList playlistNameFilters();

// A file the editor saves a song into: its name ends in ".qel", in any case.
// WAV and MIDI files listed on the playlist side open like songs but are
// never written.
bool isSongFileName(const QString &fileName);

// A file the library check reads as a song file: ".qel", in exactly this
// case, anywhere in its name (not in a folder's name: a WAV file in a
// folder "live.qel.old" is no song). Our own temporary files are skipped.
bool isCheckedAsSong(const QString &path);

// A file the playback engine starts: its path ends in ".wav", in any case
// (FAT drives are full of upper-case names).
bool isWavFile(const QString &path);
// A MIDI file: its path ends in ".mid" or ".midi", in any case.
bool isMidiFile(const QString &path);

// Opens path for reading into file, only if it is a regular file: a named
// pipe put in a file's place would make a plain open wait for good. False
// when it is not a regular file or cannot be opened. Without followLink, a
// link is refused too (the editor's own files on the drive are never links).
bool openRegularFile(QFile &file, const QString &path, bool text = false, bool followLink = true);

// The drive's SONGS or PLAYLIST folder itself, as the trees give its path
// (without a final "/"); driveRoot ends in "/".
bool isSongsFolder(const QString &driveRoot, const QString &path);
bool isPlaylistFolder(const QString &driveRoot, const QString &path);

// An audio-side entry that a track may link: a regular file whose name,
// lower-cased, first holds "wav" after its first character.
bool canBeLinked(const QFileInfo &entry);

} // namespace FileKind

#endif
