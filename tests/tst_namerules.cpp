/*
 * Checks which names the rules accept, how refused ones are reshaped, how a batch of files gets
 * distinct names and how the next number in a folder is found. The tables for NameRules call its
 * functions directly. The NamePlan tests work a level higher: make() proposes an entry for each
 * source file and target folder, and problem() then judges a name typed for one entry against the
 * whole plan. Only nextNumber needs real files, which it makes in a temporary folder for each row.
 */
#include "library/nameplan.h"
#include "library/namerules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestNameRules : public QObject
{
    Q_OBJECT
private slots:
    void isValidName_data();
    void isValidName();
    void reservedNames();
    void fittingName_data();
    void fittingName();
    void batchPlan();
    void editedNames_data();
    void editedNames();
    void nextNumber_data();
    void nextNumber();
};

void TestNameRules::isValidName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Backing.wav" << true;
    QTest::newRow("con.wav") << "con.wav" << false;
    // The device check takes the part before the first dot, whatever its case, and needs all of it
    // to match: "Con.Backing.wav" is refused, while "console.wav", "COM10.wav" and "my.con.wav"
    // pass.
    QTest::newRow("Con.Backing.wav") << "Con.Backing.wav" << false;
    QTest::newRow("lpt0.mid") << "lpt0.mid" << false;
    QTest::newRow("NUL without extension") << "NUL" << false;
    QTest::newRow("com9.wav") << "com9.wav" << false;
    QTest::newRow("console.wav") << "console.wav" << true;
    QTest::newRow("COM10.wav") << "COM10.wav" << true;
    QTest::newRow("my.con.wav") << "my.con.wav" << true;
    QTest::newRow("accented e") << QString::fromUtf8("Café.wav") << false;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Песня.wav") << false;
    QTest::newRow("tab") << "a\tb.wav" << false;
    QTest::newRow("specials") << "A b-c_(1)!.wav" << true;
    QTest::newRow("DEL passes") << QString("a") + QChar(0x7F) + ".wav" << true;
    // Passing here is not enough for a file name: NamePlan::problem refuses both slashes itself,
    // as the "../x.wav" row of editedNames_data shows.
    QTest::newRow("slash passes the character test") << "a/b.wav" << true;
    QTest::newRow("backslash passes the character test") << "a\\b.wav" << true;
    QTest::newRow("sharp s") << QString::fromUtf8("Straße.wav") << true;
    // An empty name passes too, so a caller must test for it separately.
    QTest::newRow("empty") << "" << true;
    const QString forbidden = "<>:\"|?*";
    // One row for each forbidden character; the character goes into the row's name to tell which
    // one failed.
    for (const QChar c : forbidden)
        QTest::addRow("forbidden %c", c.toLatin1()) << QString("Song") + c + ".wav" << false;
}

void TestNameRules::isValidName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(NameRules::isValidName(name), valid);
}

void TestNameRules::reservedNames()
{
    const QStringList names = NameRules::reservedNames();
    // Four plain names, CON, PRN, AUX and NUL, and ten each of COM and LPT, numbered 0 to 9.
    QCOMPARE(names.size(), 24);
    QVERIFY(names.contains("COM0") && names.contains("LPT9") && names.contains("AUX"));
    QVERIFY(!names.contains("COM10"));
}

void TestNameRules::fittingName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fitting");
    QTest::newRow("fits already") << "Song 1 - live.wav" << "Song 1 - live.wav";
    QTest::newRow("French") << QString::fromUtf8("Noël à Paris, café.flac") << "Noel a Paris, cafe.flac";
    // "Straße.wav" alone passes isValidName, but once a name has to be mapped, its ß is spelled
    // out along with the rest.
    QTest::newRow("German") << QString::fromUtf8("Über die Straße.wav") << "Uber die Strasse.wav";
    QTest::newRow("Nordic") << QString::fromUtf8("Ærø Øst.wav") << "AEro Ost.wav";
    QTest::newRow("Polish") << QString::fromUtf8("Łódź.wav") << "Lodz.wav";
    QTest::newRow("Russian") << QString::fromUtf8("Жизнь и щука.wav") << "Zhizn i shchuka.wav";
    // The case of a letter that becomes several follows its neighbours: Ж gives "Zh" in "Жизнь"
    // but "ZH" here.
    QTest::newRow("Russian in capitals") << QString::fromUtf8("ЖАРА.wav") << "ZHARA.wav";
    QTest::newRow("Ukrainian") << QString::fromUtf8("Київ, Євген.wav") << "Kiiv, Ievgen.wav";
    QTest::newRow("Greek") << QString::fromUtf8("Ψυχή της Αθήνας.wav") << "Psychi tis Athinas.wav";
    // The space before the star would be left standing before the dot, so it goes as well; in the
    // next row the two spaces around the dropped emoji become one.
    QTest::newRow("a symbol dropped") << QString::fromUtf8("Tournée ★.wav") << "Tournee.wav";
    QTest::newRow("emoji dropped") << QString::fromUtf8("🎸 Riff 🎸 Two.wav") << "Riff Two.wav";
    QTest::newRow("characters FAT refuses") << "a<b>c:d|e?f*g\"h.wav" << "abcdefgh.wav";
    QTest::newRow("a ligature") << QString::fromUtf8("ﬁnal.wav") << "final.wav";
    QTest::newRow("typographic quotes and dash") << QString::fromUtf8("Don’t – Stop.wav") << "Don't - Stop.wav";
    // The underscore goes before the first dot, not before the ending, because that is the part
    // compared with the device names.
    QTest::newRow("a device name") << QString::fromUtf8("CON.wav") << "CON_.wav";
    QTest::newRow("a device name before a dot") << QString::fromUtf8("aux.live.wav") << "aux_.live.wav";
    // With nothing left before the ending the result is empty, not ".wav".
    QTest::newRow("nothing left") << QString::fromUtf8("★★.wav") << "";
    QTest::newRow("a folder") << QString::fromUtf8("Tournée ★") << "Tournee";
}

// A name that breaks the rule becomes one close to it that keeps it.
void TestNameRules::fittingName()
{
    QFETCH(QString, name);
    QFETCH(QString, fitting);
    QCOMPARE(NameRules::fittingName(name), fitting);
    // An empty result is left out because isValidName accepts an empty name, so the check would
    // prove nothing.
    if (!fitting.isEmpty())
        QVERIFY(NameRules::isValidName(fitting));
}

// A batch's names: fitting names where the rule refuses the file's own,
// converted files as WAV files, and names that meet after the mapping (as
// FAT compares them) told apart; a name typed in the plan is checked.
void TestNameRules::batchPlan()
{
    const QVector<QPair<QString, QString>> placements{
        {"/in/Café.wav", "/d/SONGS/A"}, {"/in/Cafe.wav", "/d/SONGS/A"}, {"/in/CAFÉ.flac", "/d/SONGS/A"},
        {"/in/Cafe.wav", "/d/SONGS/B"}, {"/in/★.wav", "/d/SONGS/A"},   {"/in/Plain.mp3", "/d/SONGS/A"}};
    const QVector<NamePlan::Entry> plan = NamePlan::make(placements, true);
    QStringList names;
    for (const NamePlan::Entry &entry : plan)
        names << entry.name + (entry.renamed() ? " (renamed)" : "") + (entry.convert ? " (converted)" : "");
    // Earlier entries keep the plain name: "Café.wav" takes "Cafe.wav", so the file really called
    // that becomes number 2, and "CAFÉ.flac" number 3, as case is ignored. The same name in folder
    // B meets nothing. The star file's name is empty, and "Plain.wav" does not count as renamed,
    // since only its ending changed by conversion.
    QCOMPARE(names, (QStringList{"Cafe.wav (renamed)", "Cafe (2).wav (renamed)", "CAFE (3).wav (renamed) (converted)",
                                 "Cafe.wav", " (renamed)", "Plain.wav (converted)"}));
    // Told apart by a number: the second and third, not the first.
    QVERIFY(!plan[0].numbered && plan[1].numbered && plan[2].numbered && !plan[3].numbered);
    QCOMPARE(NamePlan::problem(plan, 4, ""), QStringLiteral("\"★.wav\" has no name on the drive: type one, or leave it out."));
    // The file will be converted, so its source's own ending is refused.
    QVERIFY(NamePlan::problem(plan, 5, "Plain.mp3").contains("must end in .wav"));
}

// A name typed in the plan passes the rule the proposed ones follow, and
// its refusal says the true reason.
void TestNameRules::editedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // after "cannot be named …: "; empty: taken
    const QString space = "a name may not begin or end with a space or end with a dot.";
    QTest::newRow("fits") << "Star.wav" << "";
    QTest::newRow("a dot at the end") << "x3." << space;
    QTest::newRow("a dot after the ending") << "x4.wav." << space;
    QTest::newRow("a space at the end") << "Star.wav " << space;
    QTest::newRow("a space before the ending") << " .wav" << space;
    QTest::newRow("no name before the ending") << ".wav" << "it needs a name before its ending.";
    QTest::newRow("a device") << "CON.wav" << "CON is the name of a device on Windows, which no file may take.";
    QTest::newRow("a device before the first dot")
        << "lpt1.live.wav" << "LPT1 is the name of a device on Windows, which no file may take.";
    QTest::newRow("a letter it cannot read")
        << QString::fromUtf8("Stär.wav")
        << "the device reads only Latin letters, digits and signs other than <>:\"|?*.";
    QTest::newRow("a path") << "../x.wav" << "a name cannot hold / or \\.";
    // A leading * marks words to look for in the message instead of the whole reason. "Café.wav"
    // is proposed as "Cafe.wav", which this name matches when case is ignored.
    QTest::newRow("taken by another of the batch") << "cafe.WAV" << "*would both be";
}

void TestNameRules::editedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QVector<NamePlan::Entry> plan =
        NamePlan::make({{"/in/Café.wav", "/d/SONGS/A"}, {QString::fromUtf8("/in/★.wav"), "/d/SONGS/A"}}, true);
    // Entry 1 is the star file, which has no proposed name of its own; entry 0 is there to be
    // collided with.
    const QString found = NamePlan::problem(plan, 1, name);
    if (problem.startsWith('*'))
        QVERIFY2(found.contains(problem.mid(1)), qPrintable(found));
    else if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QCOMPARE(found, QString::fromUtf8("\"★.wav\" cannot be named \"%1\": %2").arg(name, problem));
    // A file of that very name is proposed as it is only when the rule takes it.
    const QVector<NamePlan::Entry> own = NamePlan::make({{"/in/" + name, "/d/SONGS/A"}}, false);
    // Rows marked * count as accepted here: this plan holds a single file, so there is no other
    // name to meet.
    QCOMPARE(own.first().name == name, problem.isEmpty() || problem.startsWith('*'));
}

void TestNameRules::nextNumber_data()
{
    QTest::addColumn<QStringList>("entries"); // "name/" makes a folder; null: no folder at all
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("next");
    const QString folders = "default(\\d+)";
    const QString songs = "(\\d+).qel";
    QTest::newRow("no folder") << QStringList() << folders << "" << "";
    QTest::newRow("empty folder") << QStringList{} << folders << "" << "";
    // Entries without a match give 0, whereas a folder with no entries gives the fallback, as the
    // rows above show.
    QTest::newRow("one unrelated folder") << QStringList{"My Set/"} << folders << "" << "0";
    QTest::newRow("numeric maximum") << QStringList{"default/", "default3/", "default10/"} << folders << "" << "11";
    QTest::newRow("leading zeros") << QStringList{"default007/"} << folders << "" << "8";
    QTest::newRow("match inside the name") << QStringList{"xdefault5y/"} << folders << "" << "6";
    QTest::newRow("case counts") << QStringList{"Default9/"} << folders << "" << "0";
    // Numbers are kept in 16 bits: 40000 becomes 40000 - 65536 = -25536, which is below 2, so the
    // answer is 2 + 1 = 3.
    QTest::newRow("16-bit wrap never raises") << QStringList{"default40000/", "default2/"} << folders << "" << "3";
    // Adding one to 32767, the largest 16-bit value, wraps to the smallest.
    QTest::newRow("maximum wraps") << QStringList{"default32767/"} << folders << "" << "-32768";
    QTest::newRow("too large for 32 bits counts 0") << QStringList{"default99999999999/"} << folders << "" << "1";
    // The highest number plus one, 7 + 1; the gap from 2 to 6 is not filled.
    QTest::newRow("songs with a gap") << QStringList{"00.qel", "01.qel", "07.qel"} << songs << "0" << "8";
    QTest::newRow("empty playlist") << QStringList{} << songs << "0" << "0";
    // The pattern need not cover the whole name, so what follows ".qel" does not matter.
    QTest::newRow("backup file counts") << QStringList{"5.qel.bak"} << songs << "0" << "6";
    QTest::newRow("dot matches any character") << QStringList{"12xqel"} << songs << "0" << "13";
    QTest::newRow("dot matches a line feed") << QStringList{"4\nqel"} << songs << "0" << "5";
    // The pattern's \d accepts digits of other scripts, but the conversion to a number does not,
    // so the match counts as 0 and the next is 1.
    QTest::newRow("any script's digits match, read as 0") << QStringList{"\u0663.qel"} << songs << "0" << "1";
    QTest::newRow("files and folders alike") << QStringList{"3.qel/", "1.qel"} << songs << "0" << "4";
}

void TestNameRules::nextNumber()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, pattern);
    QFETCH(QString, fallback);
    QFETCH(QString, next);
    QTemporaryDir dir;
    QString folder = dir.filePath("folder");
    // The row's name decides, because its data equals that of "empty folder". If the row is
    // renamed, this branch is skipped and an empty folder is tested in its place.
    if (QTest::currentDataTag() == QLatin1String("no folder")) {
        folder = dir.filePath("missing");
    } else {
        QVERIFY(QDir().mkpath(folder));
        for (const QString &entry : entries) {
            if (entry.endsWith('/'))
                QVERIFY(QDir(folder).mkdir(entry.chopped(1)));
            else
                QVERIFY(QFile(folder + '/' + entry).open(QIODevice::WriteOnly));
        }
    }
    // Without a filter, the list of an existing folder also holds "." and "..". The "empty folder"
    // row still expects the fallback, so these two must not count as entries.
    QCOMPARE(NameRules::nextNumber(QDir(folder).entryInfoList(), pattern, fallback), next);
}

QTEST_GUILESS_MAIN(TestNameRules)
#include "tst_namerules.moc"
