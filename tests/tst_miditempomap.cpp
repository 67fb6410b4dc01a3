/*
 * Builds small MIDI files byte by byte and checks what MidiTempoMap::parse makes of them. The
 * event helpers each give a delta time and a message, track() wraps their concatenation in a chunk
 * with its length, and header() goes in front. One table pairs such files with the beats, bars,
 * first note and summary expected; the other pairs broken files with words their failure must
 * contain. Each row is parsed afresh, so no state passes between rows.
 */
#include "songs/miditempomap.h"

#include <QtTest>

// A song's MIDI file read for its tempo map: tempo and meter changes on a
// clock in quarters or in SMPTE frames, turned into beats and bars; a
// damaged file says why and gives none.
class TestMidiTempoMap : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs beatsOfAFile once for each row made here; it finds this slot by the _data
    // ending, so the two names must change together.
    void beatsOfAFile_data();
    void beatsOfAFile();
    void damagedFilesSayWhy_data();
    void damagedFilesSayWhy();
};

namespace {

// The most significant byte comes first, as in MIDI's fixed-size numbers: bigEndian(480, 2) gives
// 01 E0. Bits above the given size are dropped.
QByteArray bigEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// MIDI's variable-length number: seven bits a byte, the high bit set on all but the last. It is
// built from the last byte backwards, so 480 gives 83 60, and 0 still gives its one byte.
QByteArray quantity(quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

QByteArray header(int format, int tracks, quint16 division)
{
    return "MThd" + bigEndian(6, 4) + bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2);
}

QByteArray track(const QByteArray &events)
{
    return "MTrk" + bigEndian(events.size(), 4) + events;
}

QByteArray tempo(quint32 delta, double bpm)
{
    // The file stores microseconds per quarter, not BPM: 120 gives 500000 exactly, while 90 gives
    // 666667, rounded from 666666.67.
    return quantity(delta) + QByteArray("\xFF\x51\x03", 3) + bigEndian(quint32(std::lround(60e6 / bpm)), 3);
}

QByteArray meter(quint32 delta, int numerator, int denominator)
{
    // The denominator is stored as a power of two, so 8 is written as 3. One that is no power of
    // two would be rounded up to the next.
    int power = 0;
    while ((1 << power) < denominator)
        ++power;
    return quantity(delta) + QByteArray("\xFF\x58\x04", 3) + char(numerator) + char(power) + QByteArray("\x18\x08", 2);
}

QByteArray note(quint32 delta)
{
    return quantity(delta) + QByteArray("\x90\x3C\x64", 3);
}

QByteArray end(quint32 delta)
{
    // The length must be given: without it the array would end before the zero byte.
    return quantity(delta) + QByteArray("\xFF\x2F\x00", 3);
}

} // namespace

void TestMidiTempoMap::beatsOfAFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("until"); // 0: the file's own end
    QTest::addColumn<QVector<double>>("seconds");
    QTest::addColumn<QString>("bars"); // x for a bar's first beat
    QTest::addColumn<qint64>("firstNote");
    QTest::addColumn<QString>("summary");

    // Delta times count from the event before, so this end lies eight quarters after the note, at
    // 4 s. The beat that would fall on the end itself is not listed.
    const QByteArray plain = header(0, 1, 480) + track(tempo(0, 120) + meter(0, 4, 4) + note(0) + end(8 * 480));
    QTest::newRow("type 0, 120 BPM, 4/4") << plain << 0.0 << QVector<double>{0, .5, 1, 1.5, 2, 2.5, 3, 3.5}
                                          << "x...x..." << qint64(0) << "120.00 BPM, 4/4";
    QTest::newRow("past the file's end, as it last went")
        << plain << 6.0 << QVector<double>{0, .5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5} << "x...x...x..." << qint64(0)
        << "120.00 BPM, 4/4";
    // Each track counts from tick 0. The tempo track ends at once, so the second one, 96 + 288 =
    // 384 ticks or four quarters long, sets the file's end.
    QTest::newRow("type 1: the tempo in a track of its own, 4/4 when no meter is given")
        << header(1, 2, 96) + track(tempo(0, 100) + end(0)) + track(note(96) + end(288))
        << 0.0 << QVector<double>{0, .6, 1.2, 1.8} << "x..." << qint64(96) << "100.00 BPM, 4/4";
    QTest::newRow("from 120 to 90 BPM at the second bar")
        << header(0, 1, 480) + track(tempo(0, 120) + note(0) + tempo(1920, 90) + end(1920))
        << 0.0 << QVector<double>{0, .5, 1, 1.5, 2, 2 + 2.0 / 3, 2 + 4.0 / 3, 4} << "x...x..." << qint64(0)
        << "120.00 BPM, 4/4, 1 tempo change";
    // A beat is the meter's denominator: 1440 ticks hold three quarters in 3/4 but six eighths of
    // 240 ticks in 6/8, each a quarter of a second. No note is written, hence -1.
    QTest::newRow("4/4, then 3/4, then 6/8 counted in eighths")
        << header(0, 1, 480) + track(tempo(0, 120) + meter(0, 4, 4) + meter(1920, 3, 4) + meter(1440, 6, 8) + end(1440))
        << 0.0 << QVector<double>{0, .5, 1, 1.5, 2, 2.5, 3, 3.5, 3.75, 4, 4.25, 4.5, 4.75} << "x...x..x....."
        << qint64(-1) << "120.00 BPM, 4/4, 2 meter changes";
    // 25 frames of 40 ticks: a tick is a millisecond, whatever the tempo.
    QTest::newRow("an SMPTE clock, the tempo halved after a second")
        << header(0, 1, quint16((0x100 - 25) << 8 | 40)) + track(tempo(0, 120) + tempo(1000, 60) + end(2000))
        << 0.0 << QVector<double>{0, .5, 1, 2} << "x..." << qint64(-1) << "120.00 BPM, 4/4, 1 tempo change";
    // Notes under running status, a system-exclusive message and an
    // unknown chunk between the tracks are read past.
    QTest::newRow("running status, system exclusive, an unknown chunk")
        << header(1, 2, 480) + track(tempo(0, 120) + end(0)) + "XTRA" + bigEndian(3, 4) + "abc"
               + track(quantity(0) + QByteArray("\xF0\x03\x7E\x7F\xF7", 5) + note(480)
                       + QByteArray("\x00\x40\x00\x83\x60\x3C\x64", 7) + end(480))
        << 0.0 << QVector<double>{0, .5, 1} << "x.." << qint64(480) << "120.00 BPM, 4/4";
}

void TestMidiTempoMap::beatsOfAFile()
{
    QFETCH(QByteArray, file);
    QFETCH(double, until);
    QFETCH(QVector<double>, seconds);
    QFETCH(QString, bars);
    QFETCH(qint64, firstNote);
    QFETCH(QString, summary);
    const MidiTempoMap map = MidiTempoMap::parse(file);
    QVERIFY2(map.ok, qPrintable(map.failure));
    QCOMPARE(map.firstNoteTick, firstNote);
    const QVector<MidiTempoMap::Beat> beats = map.beats(until);
    // A failed QCOMPARE leaves the function, so the loop below can index both lists by the same i.
    QCOMPARE(beats.size(), seconds.size());
    QString found;
    for (int i = 0; i < beats.size(); ++i) {
        QVERIFY2(std::fabs(beats[i].seconds - seconds[i]) < 1e-5, // the file holds microseconds
                 qPrintable(QStringLiteral("beat %1 at %2, not %3").arg(i).arg(beats[i].seconds).arg(seconds[i])));
        found += beats[i].downbeat ? 'x' : '.';
    }
    QCOMPARE(found, bars);
    QCOMPARE(map.summary(), summary);
}

void TestMidiTempoMap::damagedFilesSayWhy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure");
    const QByteArray good = track(tempo(0, 120) + note(0) + end(480));
    QTest::newRow("empty") << QByteArray() << "It is not a MIDI file.";
    // The first four letters are a MIDI file's, so this is refused as damaged and not as another
    // kind of file.
    QTest::newRow("text") << QByteArray("MThd is how it begins, but it is text") << "damaged";
    QTest::newRow("a WAV file") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << "It is not a MIDI file.";
    QTest::newRow("type 2") << header(2, 1, 480) + good << "type 2";
    QTest::newRow("no tracks") << header(0, 0, 480) << "holds no tracks";
    // The bytes are cut after the track's length was written, so the chunk promises three more
    // than there are.
    QTest::newRow("cut short") << (header(0, 1, 480) + good).chopped(3) << "cut short";
    // A variable-length number may take four bytes at most; here the fourth still announces
    // another.
    QTest::newRow("a length in five bytes")
        << header(0, 1, 480) + track(QByteArray("\x81\x81\x81\x81\x01\x90\x3C\x64", 8)) << "damaged";
    QTest::newRow("a tempo of nothing") << header(0, 1, 480) + track(QByteArray("\x00\xFF\x51\x03\x00\x00\x00", 7))
                                        << "damaged";
    // 3C has no high bit, so it is data, which needs a status from an earlier event.
    QTest::newRow("a note before any status") << header(0, 1, 480) + track(QByteArray("\x00\x3C\x64", 3)) << "damaged";
    // The event claims 7F, or 127, bytes and four follow.
    QTest::newRow("a meta event longer than its track")
        << header(0, 1, 480) + track(QByteArray("\x00\xFF\x01\x7F", 4) + "text") << "damaged";
    QTest::newRow("no clock") << header(0, 1, 0) + good << "damaged";
}

void TestMidiTempoMap::damagedFilesSayWhy()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    const MidiTempoMap map = MidiTempoMap::parse(file);
    QVERIFY(!map.ok);
    QVERIFY2(map.failure.contains(failure), qPrintable(map.failure));
    QVERIFY(map.beats().isEmpty());
}

QTEST_GUILESS_MAIN(TestMidiTempoMap)
#include "tst_miditempomap.moc"
