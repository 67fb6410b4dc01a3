/*
 * Reads and writes song files, Windows-1251 text whose first two lines link to a song's tracks,
 * with a ">" in front when it plays on into the next. A link starts with "/" and ends in a line
 * feed: linkTo() makes one from a file's path and resolve() turns it back into a path. The
 * remaining functions tell whether a link leads to a file on the drive and whether its characters
 * survive the encoding.
 */
#include "songs/songfile.h"

#include "songs/windows1251.h"

#include "drive/drivefile.h"
#include "drive/drivespace.h"
#include "songs/filekind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Takes the Play Next marker off the front of a first line; whether it was there.
bool takeMarker(QString &line)
{
    if (!line.startsWith(QLatin1Char('>')))
        return false;
    line.remove(0, 1);
    return true;
}

} // namespace

SongFile::Content SongFile::read(const QString &path)
{
    Content song;
    QFile file;
    if (!FileKind::openRegularFile(file, path))
        return song;
    // Lets the caller tell an empty song file from one that could not be opened.
    song.opened = true;
    // readLine(n) stops after n - 1 bytes, so a line holds up to MaxLineBytes.
    song.track1 = Windows1251::toUnicode(file.readLine(MaxLineBytes + 1));
    song.track2 = Windows1251::toUnicode(file.readLine(MaxLineBytes + 1));
    song.playNext = takeMarker(song.track1);
    return song;
}

bool SongFile::readEveryLine(const QString &path, const std::function<bool(const QString &line)> &visit)
{
    QFile file;
    // Text mode turns CRLF line ends into a plain line feed.
    if (!FileKind::openRegularFile(file, path, true))
        return false;
    bool first = true;
    while (!file.atEnd()) {
        const QByteArray bytes = file.readLine(MaxLineBytes + 1);
        // Checked before the visit, so a line cut off by a read error is never passed on.
        if (file.error() != QFileDevice::NoError)
            return false;
        QString line = Windows1251::toUnicode(bytes);
        if (first)
            takeMarker(line);
        first = false;
        // Stopping early at the visitor's wish still counts as success.
        if (!visit(line))
            break;
    }
    return file.error() == QFileDevice::NoError;
}

OperationResult SongFile::write(const QString &path, bool playNext, const QString &track1,
                               const QString &track2, const QString &driveRoot)
{
    // A read-only song stays as it is, even for a user (such as root) whom
    // the system would let replace it.
    const QFileInfo info(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (path.isEmpty())
        return OperationResult::failed(OperationResult::NotFound, path);
    if (info.isDir())
        return OperationResult::failed(OperationResult::NotAFile, path);
    // A path that does not exist yet passes, so new songs can be written.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite))) {
        if (DriveSpace::of(path).readOnly)
            return OperationResult::failed(OperationResult::ReadOnly, path);
        return OperationResult::failed(OperationResult::PermissionDenied, path,
                                       QCoreApplication::translate("SongFile", "The song file is read-only"));
    }

    // With track 1 empty and track 2 set, a lone line feed comes first, which keeps track 2 on the
    // second line.
    QByteArray bytes;
    if (playNext)
        bytes.append('>');
    bytes.append(Windows1251::fromUnicode(track1));
    // A track-1 line without its line feed would swallow the track-2 link.
    if (!track1.endsWith(QLatin1Char('\n')) && !track2.isEmpty())
        bytes.append('\n');
    bytes.append(Windows1251::fromUnicode(track2));

    return DriveFile::writeWhole(path, driveRoot, bytes);
}

QString SongFile::resolve(const QString &driveRoot, const QString &link)
{
    QString path = link;
    path.remove(QLatin1Char('\n'));
    // The link's own "/" follows the root's, so the path is not normalised: "/media/x/" and
    // "/SONGS/a.wav" give "/media/x//SONGS/a.wav".
    return driveRoot + path;
}

bool SongFile::resolves(const QString &driveRoot, const QString &link)
{
    const QString path = resolve(driveRoot, link);
    // The order matters: a path that leaves the drive is not looked up on disk. An empty link
    // resolves to the root, a folder, and gives false.
    return staysOnDrive(driveRoot, path) && QFileInfo(path).isFile();
}

bool SongFile::staysOnDrive(const QString &driveRoot, const QString &path)
{
    // Only a ".." can climb out of the root the path starts with.
    if (path.startsWith(driveRoot) && !path.contains(QLatin1String("..")))
        return true;
    QString base = QDir::cleanPath(driveRoot);
    // Without the final "/", a root "/media/x" would also accept "/media/xy/a.wav".
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(base);
}

QString SongFile::unstorableCharacters(const QString &link)
{
    QString refused;
    // Whole code points, so a character made of two surrogates is tested and listed as one.
    const QVector<uint> points = link.toUcs4();
    for (const uint point : points) {
        const char32_t code = point;
        const QString character = QString::fromUcs4(&code, 1);
        if (!Windows1251::canEncode(point) && !refused.contains(character))
            refused += character;
    }
    return refused;
}

QString SongFile::storedForm(const QString &text)
{
    // Encodes and decodes again, giving the text as it would read back from a file.
    return Windows1251::toUnicode(Windows1251::fromUnicode(text));
}

QString SongFile::linkTo(const QString &driveRoot, const QString &filePath)
{
    // Cuts by length alone, so filePath must begin with driveRoot, and driveRoot must end in "/".
    return QLatin1Char('/') + filePath.mid(driveRoot.size()) + QLatin1Char('\n');
}
