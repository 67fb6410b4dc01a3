#ifndef SETLIST_H
#define SETLIST_H

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

// A playlist as a setlist, to print or share: each song's number, title
// (its T1 file's name without the ending), length and Play Next mark, and
// the total running time.
class Setlist
{
public:
    struct Row {
        int number = 0;
        QString title; // empty for a song without T1
        quint32 ms = 0; // 0 when unknown
        bool playNext = false;
    };

    QString name;
    QDate date;
    QVector<Row> rows;

    // Read from the playlist folder's songs and their WAV files' headers:
    // safe on any thread.
    static Setlist read(const QString &driveRoot, const QString &playlist, const QDate &date);

    quint32 totalMs() const;
    // "3 songs, 12:15"; "no songs yet" for an empty playlist.
    QString summary() const;
    // Plain text, a song a line; UTF-8.
    QByteArray toText() const;
    // Comma-separated values (RFC 4180): number, title, length, Play Next.
    QByteArray toCsv() const;

    // "4:05", or "1:02:03" from an hour on; "?" when unknown.
    static QString duration(quint32 ms);
    // A title to show for a song without T1.
    static QString untitled();

    // Where a setlist file may be written, on the drive at driveRoot or
    // elsewhere: never in SONGS or PLAYLIST (it would be taken for a song,
    // or take the place of a file a song links); elsewhere on the drive
    // only when the user says so. Reads nothing.
    enum class Target { Anywhere, OnTheDrive, Refused };
    static Target targetOf(const QString &driveRoot, const QString &path);
};

#endif
