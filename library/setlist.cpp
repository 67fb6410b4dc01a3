/*
 * Reads a playlist once into plain rows and renders them as aligned text or as CSV, and judges by
 * path where such a file may be written. Both renderings work from the rows alone, so the drive is
 * not read again after read(). A length of 0 stands for unknown throughout: it adds nothing to the
 * total and duration() shows it as a question mark.
 */
#include "library/setlist.h"

#include "library/playlistorder.h"
#include "songs/songsummary.h"
#include "songs/timetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

Setlist Setlist::read(const QString &driveRoot, const QString &playlist, const QDate &date)
{
    Setlist setlist;
    setlist.name = QFileInfo(playlist).fileName();
    setlist.date = date;
    for (const QString &name : PlaylistOrder::songs(playlist)) {
        const SongSummary song = SongSummary::read(driveRoot, QDir(playlist).filePath(name));
        Row row;
        row.number = PlaylistOrder::numberOf(name);
        row.title = song.title();
        // A T1 with a problem counts as unknown, even if a length was found for it.
        row.ms = song.track1Problem.isEmpty() ? song.track1Ms : 0;
        row.playNext = song.playNext;
        setlist.rows.append(row);
    }
    return setlist;
}

quint32 Setlist::totalMs() const
{
    // Songs of unknown length add nothing, so the total is then less than the real running time.
    quint32 total = 0;
    for (const Row &row : rows)
        total += row.ms;
    return total;
}

QString Setlist::summary() const
{
    if (rows.isEmpty())
        return QCoreApplication::translate("Setlist", "no songs yet");
    if (rows.size() == 1)
        return QCoreApplication::translate("Setlist", "1 song, %1").arg(duration(totalMs()));
    return QCoreApplication::translate("Setlist", "%1 songs, %2").arg(rows.size()).arg(duration(totalMs()));
}

QString Setlist::duration(quint32 ms)
{
    // This covers totals too: a list in which no length is known ends in "?" rather than 0:00.
    if (ms == 0)
        return QStringLiteral("?");
    return TimeText::minutesAndSeconds(ms);
}

QString Setlist::untitled()
{
    return QCoreApplication::translate("Setlist", "(no T1)");
}

QByteArray Setlist::toText() const
{
    int width = 5;
    for (const Row &row : rows)
        width = std::max(width, int((row.title.isEmpty() ? untitled() : row.title).size()));
    QString text = name + QLatin1Char('\n') + date.toString(Qt::ISODate) + QLatin1String("\n\n");
    // A negative width makes arg() pad on the right, so titles line up at the left; the rows below
    // use the same width.
    text += QCoreApplication::translate("Setlist", "No.  %1  Length  Play Next\n")
                .arg(QCoreApplication::translate("Setlist", "Title"), -width);
    for (const Row &row : rows) {
        // The number is padded twice: 5 becomes "05", then " 05" to fill the three places under
        // "No.".
        text += QStringLiteral("%1  %2  %3  %4")
                    .arg(QStringLiteral("%1").arg(row.number, 2, 10, QLatin1Char('0')), 3)
                    .arg(row.title.isEmpty() ? untitled() : row.title, -width)
                    .arg(duration(row.ms), 6)
                    .arg(row.playNext ? QCoreApplication::translate("Setlist", "yes") : QString());
        // Without a Play Next mark the last column is empty, which would leave the line ending in
        // blanks.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        text += QLatin1Char('\n');
    }
    text += QLatin1Char('\n') + summary() + QLatin1Char('\n');
    return text.toUtf8();
}

namespace {

QString csvField(QString value)
{
    // A title a spreadsheet would take for a formula ("=HYPERLINK(...)",
    // "+1", "-2", "@SUM") is kept as text by a leading quote.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The quote goes in before the test for separators, so a field can get both treatments: =A,"B"
    // becomes '=A,"B" and then "'=A,""B""".
    if (!value.isEmpty() && formulaStarts.contains(value.front()))
        value.prepend(QLatin1Char('\''));
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    return QLatin1Char('"') + value.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QByteArray Setlist::toCsv() const
{
    // Headings and "yes" are not translated here, unlike in toText(), so the columns read the same
    // in every language.
    QString csv = QStringLiteral("Number,Title,Length,Play Next\r\n");
    // The number is filled in first, then the other three in a single arg() call, so a percent
    // sign in a title is not taken for a place to fill.
    for (const Row &row : rows)
        csv += QStringLiteral("%1,%2,%3,%4\r\n")
                   .arg(row.number, 2, 10, QLatin1Char('0'))
                   .arg(csvField(row.title), duration(row.ms), row.playNext ? QStringLiteral("yes") : QString());
    // The count stands in the title column, and the last comma leaves Play Next empty, so this
    // line has four fields like the rest.
    csv += QStringLiteral("Total,%1,%2,\r\n")
               .arg(csvField(QStringLiteral("%1 %2").arg(rows.size()).arg(rows.size() == 1 ? QStringLiteral("song")
                                                                                              : QStringLiteral("songs"))),
                    duration(totalMs()));
    return csv.toUtf8();
}

Setlist::Target Setlist::targetOf(const QString &driveRoot, const QString &path)
{
    if (driveRoot.isEmpty())
        return Target::Anywhere;
    // Compared without letter case, as a FAT drive names its folders.
    const QString root = QDir::cleanPath(driveRoot) + QLatin1Char('/');
    // Made absolute and cleaned first, so a relative path or one with ".." is judged by where it
    // leads: SONGS/../list.txt counts as list.txt.
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!target.startsWith(root, Qt::CaseInsensitive))
        return Target::Anywhere;
    const QString inside = target.mid(root.size());
    for (const QString &folder : {QStringLiteral("SONGS"), QStringLiteral("PLAYLIST")}) {
        // Matches the folder itself or something below it. The slash keeps a name that only begins
        // alike apart: songs/a.txt is refused, SONGS2/a.txt is not.
        if (inside.compare(folder, Qt::CaseInsensitive) == 0
            || inside.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive))
            return Target::Refused;
    }
    return Target::OnTheDrive;
}
