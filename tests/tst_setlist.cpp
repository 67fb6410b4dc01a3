/*
 * Checks how lengths are worded and how a playlist is exported, comparing whole strings so that
 * even a changed space or line ending fails. One test goes the full way, from WAV and song files
 * on a test drive through Setlist::read to the text and the CSV. Another fills the rows by hand,
 * without files, and reads the CSV back with a small parser of its own, so the quoting is judged
 * by what a reader gets.
 */
#include "library/setlist.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QtTest>

// A playlist as a setlist: titles, lengths, Play Next, the total, and the
// text and CSV it is shared as.
class TestSetlist : public QObject
{
    Q_OBJECT
private slots:
    void duration_data();
    void duration();
    void textAndCsv();
    void csvCellsReadBackAsText_data();
    void csvCellsReadBackAsText();
};

void TestSetlist::duration_data()
{
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<QString>("text");
    // Zero counts as a length not known, so it must not come out as 0:00.
    QTest::newRow("unknown") << 0u << "?";
    // Parts of a second are dropped, not rounded: 9400 ms gives 0:09, and 65900 ms below gives
    // 1:05, not 1:06.
    QTest::newRow("seconds") << 9400u << "0:09";
    QTest::newRow("whole seconds, as the window and the player show them") << 65900u << "1:05";
    // 3600 + 120 + 3 seconds: once there are hours, the minutes take two digits as well.
    QTest::newRow("an hour on") << 3723000u << "1:02:03";
}

void TestSetlist::duration()
{
    QFETCH(quint32, ms);
    QFETCH(QString, text);
    QCOMPARE(Setlist::duration(ms), text);
}

void TestSetlist::textAndCsv()
{
    TestDrive drive(false);
    DriveMaker::Wav wav;
    wav.seconds = 65.4;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Opener.wav"), wav));
    wav.seconds = 2;
    // The comma and the quotes in this name are what make the CSV quote its cell further down.
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Song, \"live\".wav"), wav));
    drive.write("PLAYLIST/Friday/00.qel", "/SONGS/Set/Opener.wav\n");
    // The leading > marks Play Next and is not part of the path.
    drive.write("PLAYLIST/Friday/01.qel", ">/SONGS/Set/Song, \"live\".wav\n");
    // An empty song, with 02 left out before it: the lists must keep the number from the file name
    // instead of counting rows.
    drive.write("PLAYLIST/Friday/03.qel", "");
    const Setlist setlist = Setlist::read(drive.root(), drive.path("PLAYLIST/Friday"), QDate(2026, 12, 18));
    // 65400 + 2000; the empty song has no length and adds nothing, yet it counts as one of the
    // three songs.
    QCOMPARE(setlist.totalMs(), 67400u);
    QCOMPARE(setlist.summary(), QStringLiteral("3 songs, 1:07"));
    QCOMPARE(setlist.toText(), QByteArray("Friday\n"
                                          "2026-12-18\n"
                                          "\n"
                                          "No.  Title         Length  Play Next\n"
                                          " 00  Opener          1:05\n"
                                          " 01  Song, \"live\"    0:02  yes\n"
                                          " 03  (no T1)            ?\n"
                                          "\n"
                                          "3 songs, 1:07\n"));
    // The CSV leaves the title of the empty song blank where the text says (no T1), and the total
    // row keeps four fields like the others.
    QCOMPARE(setlist.toCsv(), QByteArray("Number,Title,Length,Play Next\r\n"
                                         "00,Opener,1:05,\r\n"
                                         "01,\"Song, \"\"live\"\"\",0:02,yes\r\n"
                                         "03,,?,\r\n"
                                         "Total,3 songs,1:07,\r\n"));
}

void TestSetlist::csvCellsReadBackAsText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cell"); // the title cell as a CSV reader gets it back
    QTest::newRow("plain") << "Opener" << "Opener";
    QTest::newRow("comma and quotes") << "Song, \"live\"" << "Song, \"live\"";
    // Only the first character matters: signs further in get no leading quote.
    QTest::newRow("a sign inside") << "a=b+c" << "a=b+c";
    QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"y\")" << "'=HYPERLINK(\"http://x\",\"y\")";
    QTest::newRow("plus") << "+1" << "'+1";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\t=1" << "'\t=1";
    QTest::newRow("carriage return") << "\r=1" << "'\r=1";
}

// Titles a spreadsheet would run as formulas come back as text, with the
// leading quote that keeps them so; the others come back as they were.
void TestSetlist::csvCellsReadBackAsText()
{
    QFETCH(QString, title);
    QFETCH(QString, cell);
    Setlist setlist;
    // The title is the second field of this row, which becomes the second line of the CSV, after
    // the header.
    setlist.rows.append({0, title, 1000, false});
    // An RFC 4180 reader: the second line's second field.
    const QString csv = QString::fromUtf8(setlist.toCsv());
    QStringList fields;
    QString field;
    bool quoted = false;
    int lines = 0;
    for (int i = 0; i < csv.size() && lines < 2; ++i) {
        const QChar c = csv[i];
        // Inside quotes a doubled quote is one literal quote; this has to be tested before the
        // single quote below, which would end the quoted part.
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            fields << field;
            // A comma or line end inside quotes skips these branches and is kept as text by the
            // last one.
            field.clear();
        } else if (!quoted && c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            fields << field;
            field.clear();
            ++i;
            // The header's fields are thrown away; the loop stops after the next line, so the
            // total row is not read.
            if (++lines == 1)
                fields.clear();
        } else {
            field += c;
        }
    }
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields[1], cell);
}

QTEST_GUILESS_MAIN(TestSetlist)
#include "tst_setlist.moc"
