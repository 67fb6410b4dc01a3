/*
 * Plans a group of new songs from WAV files, then makes or removes them as a group. plan() settles
 * each song's file name and links, pairing click tracks by name, and its result is what make() and
 * unmake() take. make() undoes its own work when a song fails, so unmake() is for a batch that was
 * made in full.
 */
#include "library/songbatch.h"

#include "library/libraryoperations.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// clickFor() and isClick() share this list, so both accept the same folders.
const QStringList &clickFolders()
{
    static const QStringList folders = {QStringLiteral("Click"), QStringLiteral("Clicks")};
    return folders;
}

// The names a click track of the base name may have.
QStringList clickNames(const QString &base)
{
    QStringList names;
    for (const char *joint : {" ", " - ", "_", "-"})
        names << base + QLatin1String(joint) + QLatin1String("click.wav");
    return names;
}

// The entry of folder whose name is one of names, letter case aside.
QString findIn(const QDir &folder, const QStringList &names)
{
    if (!folder.exists())
        return QString();
    // The first matching file in the folder's order wins, not the first name in names. The path
    // returned has the letter case found on the drive.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files)) {
        for (const QString &name : names) {
            if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
                return entry.filePath();
        }
    }
    return QString();
}

} // namespace

QString SongBatch::clickFor(const QString &wavPath)
{
    const QFileInfo wav(wavPath);
    const QString base = wav.completeBaseName();
    // A click beside the song wins over one in a click folder.
    const QString beside = findIn(wav.dir(), clickNames(base));
    if (!beside.isEmpty())
        return beside;
    for (const QFileInfo &folder : wav.dir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!clickFolders().contains(folder.fileName(), Qt::CaseInsensitive))
            continue;
        // Here the song's own file name counts as well. It is not tried beside the song, where it
        // would find the song itself.
        const QString inFolder = findIn(QDir(folder.filePath()), QStringList{wav.fileName()} + clickNames(base));
        if (!inFolder.isEmpty())
            return inFolder;
    }
    return QString();
}

bool SongBatch::isClick(const QString &wavPath)
{
    // A joint is needed before the word: "Song_click.wav" matches, "Songclick.wav" and a bare
    // "click.wav" do not.
    static const QRegularExpression name(QStringLiteral("(\\s|\\s-\\s|_|-)click\\.wav$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QFileInfo wav(wavPath);
    return name.match(wav.fileName()).hasMatch() || clickFolders().contains(wav.dir().dirName(), Qt::CaseInsensitive);
}

QVector<SongBatch::Song> SongBatch::plan(const QString &driveRoot, const QString &playlist, const QStringList &wavPaths)
{
    const QStringList present = PlaylistOrder::songs(playlist);
    // Numbering goes on from the last song, so gaps earlier in the list stay open: after 3 and 7
    // comes 8. An empty playlist starts at 0.
    int next = present.isEmpty() ? 0 : PlaylistOrder::numberOf(present.last()) + 1;
    QVector<Song> songs;
    for (const QString &wav : wavPaths) {
        // A click picked beside its song goes with that song.
        if (isClick(wav)) {
            // A click is left out only when another file of the batch claims it. Picked without
            // its song, it gets a song of its own.
            const bool partner = std::any_of(wavPaths.cbegin(), wavPaths.cend(), [&](const QString &other) {
                return other != wav && QFileInfo(clickFor(other)) == QFileInfo(wav);
            });
            if (partner)
                continue;
        }
        QString path;
        // next moves on at every try, so two songs of the batch cannot get the same name although
        // neither file exists yet.
        do
            path = QDir(playlist).filePath(PlaylistOrder::nameFor(next++));
        while (QFileInfo::exists(path));
        const QString click = clickFor(wav);
        songs.append({path, SongFile::linkTo(driveRoot, wav),
                      click.isEmpty() ? QString() : SongFile::linkTo(driveRoot, click)});
    }
    return songs;
}

OperationResult SongBatch::make(const ChosenDrive &drive, const QVector<Song> &songs)
{
    for (int i = 0; i < songs.size(); ++i) {
        OperationResult result = LibraryOperations::createSongFile(drive, songs[i].path);
        // Kept apart because result is overwritten by the save. If creating failed, the path may
        // hold a file that was there before, and the removal below must start at the song before
        // it.
        const bool created = result.isDone();
        if (created)
            result = LibraryOperations::saveSong(drive, songs[i].path, false, songs[i].track1, songs[i].track2);
        if (!result.isDone()) {
            // Only what this batch made goes: the song that failed, if it was
            // made, and those before it.
            for (int j = created ? i : i - 1; j >= 0; --j)
                (void)LibraryOperations::remove(drive, songs[j].path);
            return result;
        }
    }
    return OperationResult();
}

OperationResult SongBatch::unmake(const ChosenDrive &drive, const QVector<Song> &songs)
{
    // Goes from last to first and stops at the first failure, which leaves that song and those
    // before it in place.
    for (int i = songs.size() - 1; i >= 0; --i) {
        const OperationResult result = LibraryOperations::remove(drive, songs[i].path);
        if (!result.isDone())
            return result;
    }
    return OperationResult();
}
