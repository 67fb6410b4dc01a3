#include "songs/songfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {

QTextCodec *codec()
{
    static QTextCodec *const windows1251 = QTextCodec::codecForName("Windows-1251");
    return windows1251;
}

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return song;
    song.opened = true;
    // readLine(n) stops after n - 1 bytes, so a line holds up to MaxLineBytes.
    song.track1 = codec()->toUnicode(file.readLine(MaxLineBytes + 1));
    song.track2 = codec()->toUnicode(file.readLine(MaxLineBytes + 1));
    song.playNext = takeMarker(song.track1);
    return song;
}

bool SongFile::readEveryLine(const QString &path, const std::function<bool(const QString &line)> &visit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool first = true;
    while (!file.atEnd()) {
        QString line = codec()->toUnicode(file.readLine(MaxLineBytes + 1));
        if (first)
            takeMarker(line);
        first = false;
        if (!visit(line))
            break;
    }
    return true;
}

bool SongFile::write(const QString &path, bool playNext, const QString &track1,
                     const QString &track2)
{
    // A read-only song stays as it is, even for a user (such as root) whom
    // the system would let replace it.
    const QFileInfo info(path);
    const QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (path.isEmpty() || info.isDir()
        || (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite))))
        return false;

    QByteArray bytes;
    if (playNext)
        bytes.append('>');
    bytes.append(codec()->fromUnicode(track1));
    // A track-1 line without its line feed would swallow the track-2 link.
    if (!track1.endsWith(QLatin1Char('\n')) && !track2.isEmpty())
        bytes.append('\n');
    bytes.append(codec()->fromUnicode(track2));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString SongFile::resolve(const QString &driveRoot, const QString &link)
{
    QString path = link;
    path.remove(QLatin1Char('\n'));
    return driveRoot + path;
}

bool SongFile::resolves(const QString &driveRoot, const QString &link)
{
    return QFileInfo(resolve(driveRoot, link)).isFile();
}

QString SongFile::linkTo(const QString &driveRoot, const QString &filePath)
{
    return QLatin1Char('/') + filePath.mid(driveRoot.size()) + QLatin1Char('\n');
}
