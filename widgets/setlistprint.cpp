/*
 * Turns a setlist into pages in one of two ways. Normal type goes through html() into a
 * QTextDocument, which lays out and breaks the pages itself; large type goes to renderLarge(),
 * which measures and paints line by line. render() chooses between them for a given paged device,
 * pdf() runs it on a PDF writer over a memory buffer, and writePdf() saves those bytes.
 */
#include "widgets/setlistprint.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

// Names and titles are escaped, so an & or < in them stays text. Sizes and widths are given as
// simple attributes because QTextDocument knows just a subset of HTML.
QString SetlistPrint::html(const Setlist &setlist, bool large)
{
    const int points = large ? 26 : 12;
    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: %1pt\">").arg(points);
    // The heading is half as large again as the text: 18 pt over 12, 39 over 26. Name and date go
    // in through a single arg() call, so a %3 inside the name is not taken for a placeholder.
    html += QStringLiteral("<h1 style=\"font-size: %1pt\">%2</h1><p>%3</p>")
                .arg(points * 3 / 2)
                .arg(setlist.name.toHtmlEscaped(), QLocale().toString(setlist.date, QLocale::LongFormat));
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\">").arg(large ? 8 : 4);
    for (const Setlist::Row &row : setlist.rows) {
        // Numbers are padded to two digits, 7 giving 07. The arrow is markup and is therefore not
        // escaped.
        html += QStringLiteral(
                    "<tr><td>%1</td><td width=\"70%\"><b>%2</b></td><td align=\"right\">%3</td><td>%4</td></tr>")
                    .arg(QStringLiteral("%1").arg(row.number, 2, 10, QLatin1Char('0')),
                         (row.title.isEmpty() ? Setlist::untitled() : row.title).toHtmlEscaped(),
                         Setlist::duration(row.ms),
                         row.playNext ? QCoreApplication::translate("SetlistPrint", "&rarr; next") : QString());
    }
    html += QStringLiteral("</table><p><b>%1</b></p></body></html>").arg(setlist.summary().toHtmlEscaped());
    return html;
}

namespace {

// Large type, laid out for a stage floor: the playlist's name as the
// largest line, then a song a line (its number, its title cut short rather
// than wrapped, its length and the segue mark, neither ever broken), rows
// as tall as the page allows so that no strip is left empty, the songs
// shared evenly between the fewest pages, and the total last.
void renderLarge(const Setlist &setlist, QPagedPaintDevice *device)
{
    // One painter serves all the pages; newPage() on the device moves it on.
    QPainter painter(device);
    const double dpi = device->logicalDpiY();
    // A point is 1/72 inch, so at 300 dpi 36 points are 150 device pixels.
    const auto points = [dpi](double pt) { return pt * dpi / 72.0; };
    // A margin of half an inch on each side.
    const QRectF page(points(36), points(36), device->width() - points(72), device->height() - points(72));
    const auto font = [](double pixels, bool bold) {
        QFont font(QStringLiteral("sans-serif"));
        // Qt refuses a pixel size of zero or less, which a very small page could lead to.
        font.setPixelSize(std::max(1, int(pixels)));
        font.setBold(bold);
        return font;
    };
    const double nameHeight = points(44);
    const double dateHeight = points(16);
    const double header = nameHeight * 1.25 + dateHeight * 1.6;
    const double footer = points(30);
    const double available = page.height() - header - footer;
    // Rows of at least 26 pt type; taller when fewer share a page.
    const double smallest = points(26) * 1.5;
    // An empty setlist counts as one row: the divisions below stay valid, and a page with heading
    // and total still comes out.
    const int rows = std::max(1, int(setlist.rows.size()));
    // With 600 points available and rows of at least 39, 15 fit. Twenty songs then need (20 + 14)
    // / 15 = 2 pages of (20 + 1) / 2 = 10 rows, each min(60, 62.4) = 60 points tall, which gives
    // 40 pt type. Both divisions round up, so 21 songs are split 11 and 10.
    const int fit = std::max(1, int(available / smallest));
    const int pages = (rows + fit - 1) / fit;
    const int perPage = (rows + pages - 1) / pages;
    // The cap keeps a short list from growing without end: type stops at about 41.6 pt.
    const double rowHeight = std::min(available / perPage, smallest * 1.6);
    const QFont rowFont = font(rowHeight / 1.5, false);
    const QFont numberFont = font(rowHeight / 1.5, true);
    // Measured for the device, whose resolution may differ from the screen's.
    const QFontMetricsF metrics(rowFont, device);
    // Columns as wide as their widest text: the number, the length, the mark.
    double lengthWidth = 0;
    for (const Setlist::Row &row : setlist.rows)
        lengthWidth = std::max(lengthWidth, metrics.horizontalAdvance(Setlist::duration(row.ms)));
    const double numberWidth = QFontMetricsF(numberFont, device).horizontalAdvance(QStringLiteral("00")) + points(14);
    const QString mark = QStringLiteral("\u2192");
    const double markWidth = metrics.horizontalAdvance(mark) + points(14);
    // The title gets what the fixed columns leave, and is cut to that width below.
    const double titleWidth = page.width() - numberWidth - lengthWidth - markWidth - points(14);

    int index = 0;
    for (int p = 0; p < pages; ++p) {
        // The device starts on its first page; a newPage() before it would leave a blank one.
        if (p > 0)
            device->newPage();
        double y = page.top();
        painter.setFont(font(nameHeight, true));
        // Later pages repeat the name with their number, as in "(2/3)".
        const QString name = p == 0 ? setlist.name : setlist.name + QStringLiteral(" (%1/%2)").arg(p + 1).arg(pages);
        painter.drawText(QRectF(page.left(), y, page.width(), nameHeight * 1.25), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(painter.font(), device).elidedText(name, Qt::ElideRight, page.width()));
        y += nameHeight * 1.25;
        painter.setFont(font(dateHeight, false));
        painter.drawText(QRectF(page.left(), y, page.width(), dateHeight * 1.6), Qt::AlignLeft | Qt::AlignVCenter,
                         QLocale().toString(setlist.date, QLocale::LongFormat));
        y += dateHeight * 1.6;
        // i counts rows on this page, while index runs on through the whole list.
        for (int i = 0; i < perPage && index < setlist.rows.size(); ++i, ++index) {
            const Setlist::Row &row = setlist.rows.at(index);
            const QRectF line(page.left(), y, page.width(), rowHeight);
            painter.setFont(numberFont);
            painter.drawText(QRectF(line.left(), y, numberWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("%1").arg(row.number, 2, 10, QLatin1Char('0')));
            painter.setFont(rowFont);
            const QString title = row.title.isEmpty() ? Setlist::untitled() : row.title;
            painter.drawText(QRectF(line.left() + numberWidth, y, titleWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(title, Qt::ElideRight, titleWidth));
            // Placed from the right edge, with the mark's column kept free even when there is no
            // mark, so the lengths line up.
            painter.drawText(QRectF(line.right() - markWidth - lengthWidth, y, lengthWidth, rowHeight),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Setlist::duration(row.ms));
            if (row.playNext)
                painter.drawText(QRectF(line.right() - markWidth, y, markWidth, rowHeight),
                                 Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, mark);
            y += rowHeight;
        }
    }
    painter.setFont(font(points(20), true));
    // Drawn in the strip kept free at the foot of the last page, not straight under the last song.
    painter.drawText(QRectF(page.left(), page.bottom() - footer, page.width(), footer), Qt::AlignLeft | Qt::AlignVCenter,
                     setlist.summary());
}

} // namespace

void SetlistPrint::render(const Setlist &setlist, QPagedPaintDevice *device, bool large)
{
    if (large) {
        renderLarge(setlist, device);
        return;
    }
    QTextDocument document;
    document.setHtml(html(setlist, large));
    document.print(device);
}

QByteArray SetlistPrint::pdf(const Setlist &setlist, bool large)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so that the whole
        // document has been written by then.
        QPdfWriter writer(&buffer);
        writer.setTitle(setlist.name);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // renderLarge() scales its points by this resolution through logicalDpiY().
        writer.setResolution(300);
        render(setlist, &writer, large);
    }
    return buffer.data();
}

bool SetlistPrint::writePdf(const Setlist &setlist, const QString &path, bool large)
{
    // QSaveFile writes to a temporary file that commit() puts in place. A failed open or a short
    // write skips the commit, and a file already at that path stays as it was.
    QSaveFile file(path);
    const QByteArray bytes = pdf(setlist, large);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
