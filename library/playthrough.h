#ifndef PLAYTHROUGH_H
#define PLAYTHROUGH_H

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// Playing a playlist through, from a song on: which song plays, which comes
// next (songs that cannot play are passed over, and said), and whether a
// song goes straight into the next one (its Play Next mark) or the player
// waits after it.
class PlayThrough
{
public:
    struct Song {
        QString path;   // the song file
        QString number; // "03"
        QString title;
        QStringList files; // T1 and T2 as the player takes them
        quint32 ms = 0;    // T1's length
        bool playNext = false;
        QString problem; // why it cannot play; empty when it can
        bool gone = false; // found so at its turn, and said then
    };

    // The playlist's songs in their order: safe on any thread.
    static QVector<Song> read(const QString &driveRoot, const QString &playlist);

    PlayThrough() = default;
    explicit PlayThrough(QVector<Song> songs)
        : m_songs(std::move(songs))
    {
    }

    const QVector<Song> &songs() const { return m_songs; }
    int indexOf(const QString &path) const;
    // The first song at or after index that can play, or -1; the songs
    // passed over are added to passed.
    int playableFrom(int index, QStringList *passed = nullptr) const;
    // The same, going back from index.
    int playableBefore(int index) const;

    // A song found gone when its turn came: passed over from now on, and
    // said once, by goneLine().
    void setGone(int index, const QString &why);
    // "05 — c005 was passed over: its WAV file is gone"
    QString goneLine(int index) const;

    // The song playing (or waited at): -1 for none.
    int current() const { return m_current; }
    void setCurrent(int index) { m_current = index; }
    // Whether the current song goes straight into the next one.
    bool joinsNext() const;
    // The song after the current one that can play, or -1.
    int next(QStringList *passed = nullptr) const { return m_current < 0 ? -1 : playableFrom(m_current + 1, passed); }

    // What follows the current song's end: the next song straight away
    // (Join, when the current one is marked Play Next), the next song once
    // the user goes on (Wait), or nothing (End); song is the next song's
    // index, passed the songs passed over on the way.
    enum class After { Join, Wait, End };
    struct Step {
        After after = After::End;
        int song = -1;
        QStringList passed;
    };
    Step afterCurrent() const;

    // "03 — Title"; the file's name for a song without T1.
    static QString label(const Song &song);
    // "Now: 03 — Song title, 2:41 of 4:05 — next: 04 — Other"
    QString nowLine(quint32 positionMs, quint32 lengthMs) const;
    // What is said of songs passed over, or empty.
    static QString passedLine(const QStringList &passed);

private:
    QVector<Song> m_songs;
    int m_current = -1;
};

Q_DECLARE_METATYPE(QVector<PlayThrough::Song>)

#endif
