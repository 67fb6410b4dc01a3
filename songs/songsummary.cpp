/*
 * Reads a song file's two links and checks that each leads to a WAV file libsndfile can open. read
 * takes the links from SongFile, resolves them below the drive root and passes each path to
 * examine, which opens the file and hands it to decode for its header. A failure travels back as a
 * translated sentence, with an empty string for none, and problems joins these. linkStamp looks at
 * the linked files afresh, so its result can change while the summary stays the same.
 */
#include "songs/songsummary.h"

#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sndfile.h>

#include <algorithm>

namespace {

// Without a "/" lastIndexOf gives -1, so mid starts at 0 and the whole link is the name.
QString fileName(const QString &link)
{
    QString name = link;
    name.remove(QLatin1Char('\n'));
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

quint32 SongSummary::Sound::ms() const
{
    // The product is taken in 64 bits and capped to what quint32 holds: 96000 frames at 48000 Hz
    // give 2000 ms.
    return sampleRate > 0 ? quint32(std::min<qint64>(frames * 1000 / sampleRate, 0xFFFFFFFFLL)) : 0;
}

QString SongSummary::examine(const QString &path, Sound *sound)
{
    QFile source;
    if (!FileKind::openRegularFile(source, path)) {
        const QFileInfo entry(path);
        if (entry.isDir())
            return QCoreApplication::translate("SongSummary", "the link names a folder.");
        return entry.isFile() ? QCoreApplication::translate("SongSummary", "the file cannot be read.")
                              : QCoreApplication::translate("SongSummary", "the file is missing.");
    }
    if (!FileKind::isWavFile(path))
        return QCoreApplication::translate("SongSummary", "the file is not a WAV file.");
    return decode(source, sound);
}

QString SongSummary::decode(QFile &source, Sound *sound, QString *libsndfileSays)
{
    SF_INFO info = {};
    // The 0 leaves the descriptor with source, so sf_close below does not close it under the
    // QFile.
    SNDFILE *file = sf_open_fd(source.handle(), SFM_READ, &info, 0);
    if (!file) {
        // There is no handle to ask, and sf_strerror(nullptr) tells why the last open failed.
        if (libsndfileSays)
            *libsndfileSays = QString::fromUtf8(sf_strerror(nullptr));
        return QCoreApplication::translate("SongSummary", "the file cannot be decoded.");
    }
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const bool wav = (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) && info.samplerate > 0 && info.frames >= 0;
    if (wav && sound) {
        sound->sampleRate = info.samplerate;
        sound->frames = info.frames;
    }
    sf_close(file);
    return wav ? QString() : QCoreApplication::translate("SongSummary", "the file cannot be decoded.");
}

SongSummary SongSummary::read(const QString &driveRoot, const QString &songPath)
{
    SongSummary summary;
    const SongFile::Content song = SongFile::read(songPath);
    summary.opened = song.opened;
    if (!song.opened)
        return summary;
    summary.playNext = song.playNext;
    summary.track1Name = fileName(song.track1);
    summary.track2Name = fileName(song.track2);
    if (!summary.track1Name.isEmpty()) {
        // examine leaves this at its zeros when the track has a problem, so ms() then gives 0.
        Sound sound;
        summary.track1Path = SongFile::resolve(driveRoot, song.track1);
        summary.track1Problem = examine(summary.track1Path, &sound);
        summary.track1Ms = sound.ms();
    }
    if (!summary.track2Name.isEmpty()) {
        summary.track2Path = SongFile::resolve(driveRoot, song.track2);
        summary.track2Problem = examine(summary.track2Path);
    }
    return summary;
}

QByteArray SongSummary::linkStamp() const
{
    QByteArray stamp;
    for (const QString &path : {track1Path, track2Path}) {
        if (path.isEmpty())
            continue;
        // One file present and one gone give, for example, "96044@1700000000000|missing|".
        const QFileInfo file(path);
        stamp += file.exists() ? QByteArray::number(file.size()) + '@'
                                     + QByteArray::number(file.lastModified().toMSecsSinceEpoch())
                               : QByteArray("missing");
        stamp += '|';
    }
    return stamp;
}

QString SongSummary::title() const
{
    return track1Name.isEmpty() ? QString() : QFileInfo(track1Name).completeBaseName();
}

QString SongSummary::problems() const
{
    QStringList lines;
    if (!track1Problem.isEmpty())
        lines << QStringLiteral("T1: ") + track1Problem;
    if (!track2Problem.isEmpty())
        lines << QStringLiteral("T2: ") + track2Problem;
    return lines.join(QLatin1Char('\n'));
}
