/*
 * Finds free names for click WAV files, writes them, and links one into a song as its T2 with a
 * way back. make() and unmake() share one Linked: make() fills in before, click and trashed, and
 * unmake() works from them, so the same object has to go through both. The order inside each keeps
 * the song linking a file that exists: the click is written before the song is saved, and the song
 * is restored before the new click is removed.
 */
#include "clicks/clickfile.h"

#include "library/libraryoperations.h"
#include "library/namerules.h"
#include "library/wavconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

namespace {

// name.wav in folder, or "name (2).wav" and on where that is taken.
QString freePath(const QString &folder, const QString &name)
{
    // exists() follows links and says no for one whose target is gone, so isSymLink() is asked
    // too: such an entry still holds the name. Numbering starts at 2, so with "Song click.wav" and
    // "Song click (2).wav" there, the next is "Song click (3).wav".
    QString path = folder + QLatin1Char('/') + name + QLatin1String(".wav");
    for (int number = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++number)
        path = QStringLiteral("%1/%2 (%3).wav").arg(folder, name).arg(number);
    return path;
}

// The name without its ending, fitted to the device's names.
QString fittedBase(const QString &name)
{
    // The ending is added first so that the whole file name is fitted; cutting four characters
    // afterwards relies on the fitted name still ending in ".wav".
    QString fitted = NameRules::fittingName(name + QLatin1String(".wav"));
    if (fitted.isEmpty())
        fitted = QStringLiteral("Song.wav");
    return fitted.left(fitted.size() - 4);
}

// freePath() found the name free only at the time it looked, so both writers ask again before they
// start.
OperationResult notOver(const QString &destination)
{
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        return OperationResult::failed(OperationResult::NameExists, destination);
    return {};
}

} // namespace

ClickFile::Shape ClickFile::shapeOf(const QString &path)
{
    // libsndfile wants the format field zero when a file is opened for reading.
    SF_INFO info = {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return {};
    sf_close(file);
    return {info.samplerate, qint64(info.frames)};
}

QString ClickFile::nameFor(const QString &track1Path)
{
    return fittedBase(QFileInfo(track1Path).completeBaseName() + QLatin1String(" click")) + QLatin1String(".wav");
}

QString ClickFile::pathFor(const QString &track1Path, const QString &folder)
{
    const QString name = nameFor(track1Path);
    return freePath(folder.isEmpty() ? QFileInfo(track1Path).absolutePath() : QDir::cleanPath(folder),
                    name.left(name.size() - 4));
}

QString ClickFile::resampledPathFor(const QString &clickPath, int rate)
{
    const QFileInfo click(clickPath);
    return freePath(click.absolutePath(), fittedBase(QStringLiteral("%1 %2 Hz").arg(click.completeBaseName()).arg(rate)));
}

OperationResult ClickFile::write(const ChosenDrive &drive, const QString &destination,
                                 const ClickMaker::Settings &settings, const Shape &shape)
{
    if (const OperationResult taken = notOver(destination); !taken.isDone())
        return taken;
    return WavConverter::writeMono(drive, destination, shape.rate, ClickMaker::render(settings, shape.rate, shape.frames));
}

OperationResult ClickFile::resample(const ChosenDrive &drive, const QString &source, int rate,
                                    const QString &destination)
{
    if (const OperationResult taken = notOver(destination); !taken.isDone())
        return taken;
    return WavConverter::convert(drive, source, destination, {}, nullptr, 0.0, rate);
}

OperationResult ClickFile::make(const ChosenDrive &drive, Linked &linked)
{
    if (!linked.song.isEmpty()) {
        const SongFile::Content now = SongFile::read(linked.song);
        if (!now.opened)
            return OperationResult::failed(QFileInfo::exists(linked.song) ? OperationResult::Failed
                                                                          : OperationResult::NotFound,
                                           linked.song);
        // The first run keeps the song as found. A later run, after unmake() has put it back,
        // accepts only the same content, since the save below takes Play Next and T1 from before.
        if (!linked.before.opened)
            linked.before = now;
        else if (now != linked.before)
            return OperationResult::failed(OperationResult::ChangedElsewhere, linked.song);
        // A click for a T1 that went meanwhile would follow nothing.
        const QString track1 = SongFile::resolve(drive.root(), now.track1);
        if (now.track1.isEmpty() || !QFileInfo(track1).isFile())
            return OperationResult::failed(OperationResult::NotFound, QDir::cleanPath(track1));
    }
    // Empty tells unmake() that there is no old click to bring back, so a path from an earlier run
    // must not linger.
    linked.trashed.clear();
    // Settled anew on each run, so a redo may land on another name than the first time; unmake()
    // removes the path kept here.
    if (linked.place)
        linked.click = linked.place();
    QString link;
    if (!linked.song.isEmpty()) {
        link = SongFile::linkTo(drive.root(), linked.click);
        // Checked before the click is written, so a link the song file cannot hold leaves no file
        // behind.
        if (!SongFile::unstorableCharacters(link).isEmpty())
            return OperationResult::failed(OperationResult::InvalidName, linked.click);
    }
    const OperationResult written = linked.writer(drive, linked.click);
    if (!written.isDone())
        return written;
    if (linked.song.isEmpty())
        return written;
    const OperationResult saved = LibraryOperations::saveSong(drive, linked.song, linked.before.playNext,
                                                              linked.before.track1, link);
    if (!saved.isDone()) {
        // A click no song links would only be in the way.
        const OperationResult removed = LibraryOperations::remove(drive, linked.click);
        // The caller hears of the failed save, whether or not the removal worked.
        Q_UNUSED(removed)
        return saved;
    }
    if (!linked.replaced.isEmpty()) {
        // The new click is linked: the old one only goes away (kept where it
        // is if it cannot be moved; nothing is lost).
        const OperationResult away = LibraryOperations::moveToTrash(drive, linked.replaced, linked.trash, &linked.trashed);
        Q_UNUSED(away)
    }
    return saved;
}

OperationResult ClickFile::unmake(const ChosenDrive &drive, Linked &linked)
{
    // The old click back first, then the song, then the new click away: a
    // kill part-way leaves the song linking a file that is there.
    if (!linked.trashed.isEmpty()) {
        const OperationResult back = LibraryOperations::rename(drive, linked.trashed, linked.replaced);
        if (!back.isDone())
            return back;
        // Cleared at once: if the save below fails, a second try must not look in the trash for a
        // file already moved back.
        linked.trashed.clear();
    }
    if (!linked.song.isEmpty()) {
        const OperationResult saved = LibraryOperations::saveSong(drive, linked.song, linked.before.playNext,
                                                                  linked.before.track1, linked.before.track2);
        if (!saved.isDone())
            return saved;
    }
    return LibraryOperations::remove(drive, linked.click);
}
