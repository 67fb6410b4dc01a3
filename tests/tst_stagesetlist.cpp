#include "library/setlist.h"
#include "tests/testsupport.h"
#include "widgets/setlistprint.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The setlist in large type, as a stage floor wants it: read back from the
// PDF (pdftotext), every song on one line with its length whole and its
// segue mark, the songs on the fewest pages, the name first and the total
// last.
class TestStageSetlist : public QObject
{
    Q_OBJECT
private slots:
    void readsFromTheFloor_data();
    void readsFromTheFloor();
};

void TestStageSetlist::readsFromTheFloor_data()
{
    QTest::addColumn<int>("songs");
    QTest::addColumn<int>("pages");
    QTest::newRow("8 songs") << 8 << 1;
    QTest::newRow("13 songs") << 13 << 1;
    QTest::newRow("25 songs") << 25 << 2;
}

void TestStageSetlist::readsFromTheFloor()
{
    QFETCH(int, songs);
    QFETCH(int, pages);
    Setlist setlist;
    setlist.name = QStringLiteral("Friday");
    setlist.date = QDate(2026, 12, 18);
    for (int i = 0; i < songs; ++i) {
        Setlist::Row row;
        row.number = i;
        row.title = i % 3 == 0 ? QStringLiteral("A Very Long Song Title That Would Never Fit On One Line Of Large Type %1").arg(i)
                               : QStringLiteral("Song %1").arg(i);
        row.ms = 148000 + quint32(i) * 1000;
        row.playNext = i % 2 == 0;
        setlist.rows.append(row);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("setlist.pdf");
    QVERIFY(SetlistPrint::writePdf(setlist, pdf, true));
    QString text;
    QVERIFY2(TestSupport::pdfText(pdf, &text), "pdftotext (poppler-utils) could not read the PDF");
    QCOMPARE(text.count(QLatin1Char('\f')), pages);
    QStringList lines = text.split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts);
    QVERIFY2(lines.value(0).trimmed() == "Friday", qPrintable(lines.value(0)));
    // Each song on a line of its own: its number, its title (cut short, not
    // wrapped), its whole length, and → when it goes straight on.
    for (int i = 0; i < songs; ++i) {
        const QString length = Setlist::duration(setlist.rows.at(i).ms);
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+\\S.*\\s%2(\\s+\u2192)?\\s*$")
                                          .arg(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), length));
        QStringList found = lines.filter(line);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().contains(QChar(0x2192)), setlist.rows.at(i).playNext);
    }
    QVERIFY2(lines.last().trimmed() == setlist.summary(), qPrintable(lines.last()));
}

QTEST_MAIN(TestStageSetlist)
#include "tst_stagesetlist.moc"
