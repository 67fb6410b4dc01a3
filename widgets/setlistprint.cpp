#include "widgets/setlistprint.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

QString SetlistPrint::html(const Setlist &setlist, bool large)
{
    const int points = large ? 26 : 12;
    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: %1pt\">").arg(points);
    html += QStringLiteral("<h1 style=\"font-size: %1pt\">%2</h1><p>%3</p>")
                .arg(points * 3 / 2)
                .arg(setlist.name.toHtmlEscaped(), QLocale().toString(setlist.date, QLocale::LongFormat));
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\">").arg(large ? 8 : 4);
    for (const Setlist::Row &row : setlist.rows) {
        html += QStringLiteral("<tr><td>%1</td><td width=\"70%\"><b>%2</b></td><td align=\"right\">%3</td><td>%4</td></tr>")
                    .arg(QStringLiteral("%1").arg(row.number, 2, 10, QLatin1Char('0')),
                         (row.title.isEmpty() ? Setlist::untitled() : row.title).toHtmlEscaped(),
                         Setlist::duration(row.ms),
                         row.playNext ? QStringLiteral("&rarr; next") : QString());
    }
    html += QStringLiteral("</table><p><b>%1</b></p></body></html>").arg(setlist.summary().toHtmlEscaped());
    return html;
}

void SetlistPrint::render(const Setlist &setlist, QPagedPaintDevice *device, bool large)
{
    QTextDocument document;
    document.setHtml(html(setlist, large));
    document.print(device);
}

QByteArray SetlistPrint::pdf(const Setlist &setlist, bool large)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(setlist.name);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        render(setlist, &writer, large);
    }
    return buffer.data();
}

bool SetlistPrint::writePdf(const Setlist &setlist, const QString &path, bool large)
{
    QSaveFile file(path);
    const QByteArray bytes = pdf(setlist, large);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
