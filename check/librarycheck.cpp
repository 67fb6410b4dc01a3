/*
 * Reads the song files below PLAYLIST line by line and lists those with a line that names no file
 * on the drive. run and checkFile share verdictOn, which keeps a bad line apart from a file that
 * could not be read: run counts the second as unreadable, while checkFile lets it pass.
 */
#include "check/librarycheck.h"

#include "drive/filewalk.h"
#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCheck, "vorbly.check")

enum class Verdict { Passes, Fails, Unreadable };

Verdict verdictOn(const QString &driveRoot, const QString &path)
{
    if (!FileKind::isCheckedAsSong(path))
        return Verdict::Passes;
    bool passes = true;
    const bool read = SongFile::readEveryLine(path, [&](const QString &line) {
        // An empty line names the drive root itself, a folder: it fails.
        QString candidate = driveRoot + line;
        candidate.remove(QLatin1Char('\n'));
        candidate.remove(QLatin1Char('\r'));
        qCDebug(lcCheck) << candidate;
        // Must stay on the drive as well as exist, since a line could lead to a real file
        // elsewhere. Returning false ends the reading, so a later good line cannot overwrite the
        // failure.
        passes = SongFile::staysOnDrive(driveRoot, candidate) && QFileInfo(candidate).isFile();
        return passes;
    });
    // Tested before read: a bad line decides the verdict, whatever the interrupted reading
    // returned.
    if (!passes)
        return Verdict::Fails;
    return read ? Verdict::Passes : Verdict::Unreadable;
}

} // namespace

bool LibraryCheck::checkFile(const QString &driveRoot, const QString &path)
{
    return verdictOn(driveRoot, path) != Verdict::Fails;
}

LibraryCheck::Result LibraryCheck::run(const QString &driveRoot, const Progress &progress)
{
    Result result;
    if (!QFileInfo(driveRoot).isDir()) {
        result.unreadable = 1; // the drive itself
        return result;
    }
    const QString playlists = driveRoot + QLatin1String("PLAYLIST");
    if (!QFileInfo(playlists).isDir())
        return result; // no playlists: nothing to check
    const QStringList files = FileWalk::listFiles(playlists, &result.unreadable);
    for (int i = 0; i < files.size(); ++i) {
        // On a stop, the broken files found so far stay in the result.
        if (progress && !progress(i, files.size())) {
            result.stopped = true;
            return result;
        }
        const QString &path = files.at(i);
        switch (verdictOn(driveRoot, path)) {
        case Verdict::Fails:
            result.broken << path;
            break;
        case Verdict::Unreadable:
            ++result.unreadable;
            break;
        case Verdict::Passes:
            break;
        }
    }
    return result;
}
