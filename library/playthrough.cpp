/*
 * Turns a playlist folder into a list of songs, each with a reason when it cannot play, and walks
 * that list by index. read() builds the list without needing an object. The searches then count a
 * song as playable while its problem is empty, so setGone() takes one out of play just by filling
 * that field. afterCurrent() and nowLine() both ask next(), so the song announced is the one that
 * follows.
 */
#include "library/playthrough.h"

#include "library/playlistorder.h"
#include "songs/songsummary.h"
#include "songs/timetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QVector<PlayThrough::Song> PlayThrough::read(const QString &driveRoot, const QString &playlist)
{
    QVector<Song> songs;
    for (const QString &name : PlaylistOrder::songs(playlist)) {
        Song song;
        song.path = QDir(playlist).filePath(name);
        song.number = QFileInfo(name).completeBaseName();
        const SongSummary summary = SongSummary::read(driveRoot, song.path);
        song.title = summary.title();
        song.ms = summary.track1Ms;
        song.playNext = summary.playNext;
        // The first reason that holds wins. A fault in T2 stops the song even when T1 is good, and
        // line breaks become spaces so the reason stays on one line.
        if (!summary.opened)
            song.problem = QCoreApplication::translate("PlayThrough", "it cannot be read");
        else if (summary.track1Path.isEmpty())
            song.problem = QCoreApplication::translate("PlayThrough", "it has no T1");
        else if (!summary.track1Problem.isEmpty() || !summary.track2Problem.isEmpty())
            song.problem = summary.problems().replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Both places are kept, T1 first: a missing track leaves an empty string, so an index into
        // files still tells which track it is.
        for (const QString &file : {summary.track1Path, summary.track2Path})
            song.files << (file.isEmpty() ? QString() : QDir::cleanPath(file));
        songs.append(song);
    }
    return songs;
}

int PlayThrough::indexOf(const QString &path) const
{
    for (int i = 0; i < m_songs.size(); ++i) {
        if (m_songs.at(i).path == path)
            return i;
    }
    return -1;
}

int PlayThrough::playableFrom(int index, QStringList *passed) const
{
    // A negative index starts at the first song; one past the end gives -1.
    for (int i = std::max(0, index); i < m_songs.size(); ++i) {
        if (m_songs.at(i).problem.isEmpty())
            return i;
        // A song marked gone was already reported by goneLine(), so it is skipped in silence here.
        if (passed && !m_songs.at(i).gone)
            passed->append(label(m_songs.at(i)) + QStringLiteral(": ") + m_songs.at(i).problem);
    }
    return -1;
}

int PlayThrough::playableBefore(int index) const
{
    // The song at index itself is not tried: from 3 the search looks at 2, 1, 0. An index past the
    // end starts at the last song.
    for (int i = std::min(index, int(m_songs.size())) - 1; i >= 0; --i) {
        if (m_songs.at(i).problem.isEmpty())
            return i;
    }
    return -1;
}

void PlayThrough::setGone(int index, const QString &why)
{
    if (index < 0 || index >= m_songs.size())
        return;
    // The entry stays in the list, so m_current and other indexes keep their meaning. An empty why
    // would leave the song playable.
    m_songs[index].problem = why;
    m_songs[index].gone = true;
}

QString PlayThrough::goneLine(int index) const
{
    if (index < 0 || index >= m_songs.size())
        return QString();
    return label(m_songs.at(index)) + QCoreApplication::translate("PlayThrough", " was passed over: ")
        + m_songs.at(index).problem;
}

bool PlayThrough::joinsNext() const
{
    return m_current >= 0 && m_current < m_songs.size() && m_songs.at(m_current).playNext;
}

PlayThrough::Step PlayThrough::afterCurrent() const
{
    Step step;
    // With song 2 current and marked Play Next, 3 unplayable and 4 fine, song is 4, after is Join
    // and passed tells of 3. When none is left the step stays End, whatever the mark, though
    // passed may still hold names.
    step.song = next(&step.passed);
    if (step.song >= 0)
        step.after = joinsNext() ? After::Join : After::Wait;
    return step;
}

QString PlayThrough::label(const Song &song)
{
    return song.title.isEmpty() ? song.number : song.number + QStringLiteral(" \u2014 ") + song.title;
}

QString PlayThrough::nowLine(quint32 positionMs, quint32 lengthMs) const
{
    if (m_current < 0 || m_current >= m_songs.size())
        return QString();
    // One arg() call fills all three places, so a title that holds "%2" is not itself filled in.
    QString line = QCoreApplication::translate("PlayThrough", "Now: %1, %2 of %3")
                       .arg(label(m_songs.at(m_current)), TimeText::minutesAndSeconds(positionMs),
                            TimeText::minutesAndSeconds(lengthMs));
    const int following = next();
    line += following < 0 ? QCoreApplication::translate("PlayThrough", " \u2014 last song")
                          : QCoreApplication::translate("PlayThrough", " \u2014 next: ") + label(m_songs.at(following));
    return line;
}

QString PlayThrough::passedLine(const QStringList &passed)
{
    if (passed.isEmpty())
        return QString();
    return QCoreApplication::translate("PlayThrough", "Passed over, as it cannot play: ")
        + passed.join(QStringLiteral("; "));
}
