/*
 * Parses a Standard MIDI File into a tempo map and turns its ticks into seconds and beats. read()
 * loads the bytes for parse(), which walks the chunks and lets readTrack() gather the tempo and
 * meter events of all tracks into two shared lists. settled() then orders those lists and makes
 * sure each has an entry at tick 0. The time queries build stretches of constant tempo from the
 * tempo list and look up the one a point falls in. They check ok first, because only a successful
 * parse leaves the lists filled.
 */
#include "songs/miditempomap.h"

#include "songs/filekind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 MaxBytes = 16 * 1024 * 1024;
constexpr int MaxBeats = 2000000; // some 10 hours at 200 BPM: no song is longer
constexpr int MaxNotes = 200000;  // enough to place a song's start by

// Reads big-endian numbers and variable-length quantities, never past the end.
class Reader
{
public:
    // Keeps a reference, so the byte array must outlive the reader. The end is exclusive, which
    // confines a track's reader to its own chunk.
    Reader(const QByteArray &bytes, int at, int end)
        : m_bytes(bytes)
        , m_at(at)
        , m_end(end)
    {
    }
    bool atEnd() const { return m_at >= m_end; }
    // Subtracting instead of adding count to the position keeps a large count from overflowing.
    bool has(int count) const { return count >= 0 && m_end - m_at >= count; }
    int position() const { return m_at; }
    int remaining() const { return m_end - m_at; }
    quint8 peek() const { return quint8(m_bytes[m_at]); }
    bool byte(quint8 *value)
    {
        if (!has(1))
            return false;
        *value = quint8(m_bytes[m_at++]);
        return true;
    }
    // The first byte is the highest: 01 E0 gives 480. On failure neither the value nor the
    // position changes.
    bool number(int size, quint32 *value)
    {
        if (!has(size))
            return false;
        *value = 0;
        for (int i = 0; i < size; ++i)
            *value = (*value << 8) | quint8(m_bytes[m_at++]);
        return true;
    }
    // At most four bytes, as the format allows (up to 0x0FFFFFFF).
    bool quantity(quint32 *value)
    {
        *value = 0;
        // Each byte gives seven bits, and its high bit says that another follows: 81 48 gives (1
        // << 7) | 0x48 = 200.
        for (int i = 0; i < 4; ++i) {
            quint8 next = 0;
            if (!byte(&next))
                return false;
            *value = (*value << 7) | (next & 0x7F);
            if (!(next & 0x80))
                return true;
        }
        // The fourth byte still announced another, so the quantity is malformed.
        return false;
    }
    bool skip(quint32 count)
    {
        // Compared unsigned before the cast, so a count above the int range is refused instead of
        // moving the position backwards.
        if (count > quint32(m_end - m_at))
            return false;
        m_at += int(count);
        return true;
    }

private:
    const QByteArray &m_bytes;
    int m_at;
    int m_end;
};

MidiTempoMap failed(const QString &why)
{
    // A fresh map keeps its default ok = false, so nothing gathered before the failure reaches the
    // caller.
    MidiTempoMap map;
    map.failure = why;
    return map;
}

QString damaged()
{
    return QCoreApplication::translate("MidiTempoMap", "The MIDI file is damaged: its events cannot be read.");
}

// One track's tempo, meter and first note; false when it cannot be read.
bool readTrack(Reader &track, MidiTempoMap &map, QVector<MidiTempoMap::Tempo> &tempos,
               QVector<MidiTempoMap::Meter> &meters)
{
    // Deltas of up to 28 bits add up over the track, which could overflow 32 bits.
    qint64 tick = 0;
    quint8 running = 0;
    while (!track.atEnd()) {
        quint32 delta = 0;
        if (!track.quantity(&delta))
            return false;
        tick += delta;
        quint8 status = track.peek();
        // A set high bit marks a new status byte, which is consumed. Otherwise the byte is already
        // the event's first data byte: it stays unread, and the last channel status applies again.
        if (status & 0x80)
            track.byte(&status);
        else if (running)
            status = running;
        else
            return false;
        if (status == 0xFF) {
            // Meta and system exclusive events end running status, so the next event must bring
            // its own status byte.
            running = 0;
            quint8 type = 0;
            quint32 length = 0;
            // Checking the length here means that the reads of tempo and meter bytes below cannot
            // fail.
            if (!track.byte(&type) || !track.quantity(&length) || length > quint32(track.remaining()))
                return false;
            const int at = track.position();
            if (type == 0x51 && length == 3) {
                quint32 micros = 0;
                track.number(3, &micros);
                if (micros < 1000)
                    return false; // over 60,000 BPM: no music's tempo
                tempos.append({tick, double(micros)});
            } else if (type == 0x58 && length >= 2) {
                quint8 numerator = 0;
                quint8 power = 0;
                track.byte(&numerator);
                track.byte(&power);
                if (numerator == 0 || numerator > 64 || power > 6)
                    return false;
                // The file stores the denominator as a power of two: 6 and 3 mean 6/8. The limit
                // of 6 allows denominators up to 64.
                meters.append({tick, numerator, 1 << power});
            }
            // Skips whatever the branches above left unread: all of an event of another type, or
            // the last two bytes of a four-byte meter event.
            if (!track.skip(length - quint32(track.position() - at)))
                return false;
            // Bytes after this event are ignored; parse() finds the next chunk by the chunk's
            // size, not by where this reader stopped.
            if (type == 0x2F)
                break; // the end of the track
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            running = 0;
            quint32 length = 0;
            if (!track.quantity(&length) || !track.skip(length))
                return false;
            continue;
        }
        if (status >= 0xF0)
            return false; // no other system message belongs in a file
        running = status;
        const int kind = status & 0xF0;
        quint8 first = 0;
        quint8 second = 0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two. Reading a wrong number would put every later event out of step.
        if (!track.byte(&first) || (kind != 0xC0 && kind != 0xD0 && !track.byte(&second)))
            return false;
        // A note-on with velocity 0 is a note-off by convention, so it starts no note.
        if (kind == 0x90 && second > 0) {
            // Channels are stored from 0, so 9 is channel 10.
            map.drums = map.drums || (status & 0x0F) == 9;
            // Tracks are read one after another but play together, so a later track may hold an
            // earlier note.
            if (map.firstNoteTick < 0 || tick < map.firstNoteTick)
                map.firstNoteTick = tick;
            // The cap counts the notes of all tracks together, before duplicates are removed. Past
            // it, drums and firstNoteTick are still kept up to date.
            if (map.noteTicks.size() < MaxNotes)
                map.noteTicks.append(tick);
        }
    }
    // Each track counts its ticks from 0, so the longest one sets the end.
    map.endTick = std::max(map.endTick, tick);
    return true;
}

// Sorted by tick, one per tick (the last written wins), the first at 0.
template <typename Event>
QVector<Event> settled(QVector<Event> events)
{
    // The sort must be stable: events on the same tick stay in the order they were read, which
    // lets the loop below keep the last one.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.tick < b.tick; });
    QVector<Event> kept;
    for (const Event &event : events) {
        if (!kept.isEmpty() && kept.last().tick == event.tick)
            kept.last() = event;
        else
            kept.append(event);
    }
    // A default event is 120 BPM or 4/4 at tick 0. With a single tempo event at tick 960, the
    // first 960 ticks thus run at 120 BPM. The result is never empty, and first() and the stretch
    // lookups depend on that.
    if (kept.isEmpty() || kept.first().tick > 0)
        kept.prepend(Event());
    return kept;
}

// Where the tempo changes, as time and as quarter notes both.
struct Stretch {
    double seconds;
    double quarters;
    // Holds until the next stretch begins; the last one has no end.
    double secondsPerQuarter;
};

// Each stretch starts where the one before it leads, so the tempos must already be sorted with the
// first at tick 0.
QVector<Stretch> stretchesOf(const MidiTempoMap &map)
{
    QVector<Stretch> stretches;
    for (const MidiTempoMap::Tempo &tempo : map.tempos) {
        const double perQuarter = tempo.microsPerQuarter / 1e6;
        if (stretches.isEmpty()) {
            stretches.append({0.0, 0.0, perQuarter});
            continue;
        }
        const Stretch &last = stretches.last();
        if (map.ticksPerQuarter > 0) {
            const double quarters = double(tempo.tick) / map.ticksPerQuarter;
            // On a clock in quarters, the tick fixes the quarters and the time is derived. With
            // 480 ticks per quarter and 0.5 seconds per quarter, a change at tick 960 lies at
            // quarter 2 and 1.0 second.
            stretches.append({last.seconds + (quarters - last.quarters) * last.secondsPerQuarter, quarters, perQuarter});
        } else {
            const double seconds = double(tempo.tick) / map.smpteTicksPerSecond;
            // On an SMPTE clock the tick fixes the time and the quarters are derived. At 1000
            // ticks a second and 0.5 seconds per quarter, a change at tick 3000 lies at 3 seconds
            // and quarter 6.
            stretches.append({seconds, last.quarters + (seconds - last.seconds) / last.secondsPerQuarter, perQuarter});
        }
    }
    return stretches;
}

// Found by halving: a file may hold a great many tempo changes.
const Stretch &stretchAtQuarter(const QVector<Stretch> &stretches, double quarters)
{
    // Starting at the second stretch means that after - 1 is at least the first, so the list must
    // not be empty. A point exactly on a change belongs to the new stretch.
    const auto after = std::upper_bound(stretches.cbegin() + 1, stretches.cend(), quarters,
                                        [](double value, const Stretch &stretch) { return value < stretch.quarters; });
    return *(after - 1);
}

double quartersAtTick(const MidiTempoMap &map, const QVector<Stretch> &stretches, double tick)
{
    // In this clock the tempo plays no part in the conversion; the search below serves SMPTE files
    // only.
    if (map.ticksPerQuarter > 0)
        return tick / map.ticksPerQuarter;
    const double seconds = tick / map.smpteTicksPerSecond;
    const auto after = std::upper_bound(stretches.cbegin() + 1, stretches.cend(), seconds,
                                        [](double value, const Stretch &stretch) { return value < stretch.seconds; });
    const Stretch &at = *(after - 1);
    return at.quarters + (seconds - at.seconds) / at.secondsPerQuarter;
}

double secondsAtQuarter(const QVector<Stretch> &stretches, double quarters)
{
    const Stretch &stretch = stretchAtQuarter(stretches, quarters);
    return stretch.seconds + (quarters - stretch.quarters) * stretch.secondsPerQuarter;
}

} // namespace

MidiTempoMap MidiTempoMap::read(const QString &path)
{
    QFile file;
    if (!FileKind::openRegularFile(file, path)) {
        const QFileInfo entry(path);
        return failed(!entry.exists() ? QCoreApplication::translate("MidiTempoMap", "The file is missing.")
                                      : QCoreApplication::translate("MidiTempoMap", "It is not a regular file."));
    }
    // One byte more than the limit is enough to tell that a file is too large without loading all
    // of it.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return failed(
            QCoreApplication::translate("MidiTempoMap", "The MIDI file is too large (over 16 MB) for a song."));
    return parse(bytes);
}

MidiTempoMap MidiTempoMap::parse(const QByteArray &bytes)
{
    // Fourteen bytes are the id, the length and three 16-bit fields, so the header reads below
    // cannot run short and their results go unchecked.
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return failed(QCoreApplication::translate("MidiTempoMap", "It is not a MIDI file."));
    Reader header(bytes, 4, bytes.size());
    quint32 length = 0;
    quint32 format = 0;
    quint32 tracks = 0;
    quint32 division = 0;
    header.number(4, &length);
    header.number(2, &format);
    header.number(2, &tracks);
    header.number(2, &division);
    // A header longer than 6 bytes is accepted, and its extra bytes are passed over when the first
    // chunk is located. The subtraction cannot wrap, as there are at least 14 bytes.
    if (length < 6 || length > quint32(bytes.size()) - 8)
        return failed(damaged());
    if (format == 2)
        return failed(QCoreApplication::translate(
            "MidiTempoMap", "It is a type 2 MIDI file (separate patterns), which has no one tempo map."));
    if (format > 2)
        return failed(
            QCoreApplication::translate("MidiTempoMap", "It is a MIDI file of a type this program does not know."));
    MidiTempoMap map;
    map.format = int(format);
    if (division & 0x8000) {
        // The high byte holds the frame rate as a negative number: 0xE7 is -25, so 25 frames a
        // second. With 40 ticks per frame that makes 1000 ticks a second.
        const int framesPerSecond = -int(qint8(quint8(division >> 8)));
        const int ticksPerFrame = int(division & 0xFF);
        if ((framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30)
            || ticksPerFrame == 0)
            return failed(damaged());
        // 29 stands for 29.97 frames a second (drop frame).
        map.smpteTicksPerSecond = (framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond) * ticksPerFrame;
    } else {
        map.ticksPerQuarter = int(division);
        if (map.ticksPerQuarter == 0)
            return failed(damaged());
    }

    QVector<Tempo> tempos;
    QVector<Meter> meters;
    int at = 8 + int(length);
    int read = 0;
    // Fewer than 8 bytes left cannot hold a chunk's id and size, so such a tail is ignored.
    while (at + 8 <= bytes.size()) {
        Reader chunk(bytes, at, bytes.size());
        quint32 size = 0;
        const QByteArray id = bytes.mid(at, 4);
        chunk.skip(4);
        chunk.number(4, &size);
        // Must come before the casts to int below: it keeps both the track's end and the next
        // position within the bytes.
        if (size > quint32(bytes.size() - at - 8))
            return failed(QCoreApplication::translate("MidiTempoMap", "The MIDI file is cut short."));
        // Chunks with another id are stepped over by their size.
        if (id == "MTrk") {
            Reader track(bytes, at + 8, at + 8 + int(size));
            if (!readTrack(track, map, tempos, meters))
                return failed(damaged());
            ++read;
        }
        at += 8 + int(size);
    }
    if (read == 0)
        return failed(QCoreApplication::translate("MidiTempoMap", "The MIDI file holds no tracks."));
    // Done only after the last track, since any track may carry tempo or meter events.
    map.tempos = settled(tempos);
    map.meters = settled(meters);
    // Each track's notes are in order but the tracks follow one another, and std::unique removes
    // only neighbouring duplicates.
    std::sort(map.noteTicks.begin(), map.noteTicks.end());
    map.noteTicks.erase(std::unique(map.noteTicks.begin(), map.noteTicks.end()), map.noteTicks.end());
    map.ok = true;
    return map;
}

double MidiTempoMap::secondsAt(double tick) const
{
    if (!ok)
        return 0.0;
    // SMPTE ticks are fixed lengths of time, so tempo changes do not matter here.
    if (ticksPerQuarter == 0)
        return tick / smpteTicksPerSecond;
    return secondsAtQuarter(stretchesOf(*this), tick / ticksPerQuarter);
}

std::vector<double> MidiTempoMap::noteSeconds() const
{
    std::vector<double> seconds;
    if (!ok)
        return seconds;
    // Built once for all notes, whereas calling secondsAt() for each would build the stretches
    // anew every time.
    const QVector<Stretch> stretches = stretchesOf(*this);
    for (const qint64 tick : noteTicks)
        seconds.push_back(ticksPerQuarter > 0 ? secondsAtQuarter(stretches, double(tick) / ticksPerQuarter)
                                              : double(tick) / smpteTicksPerSecond);
    return seconds;
}

double MidiTempoMap::startBpm() const
{
    // Microseconds per quarter become quarters a minute, then counted units: 500000 in 4/4 gives
    // 120, in 6/8 it gives 120 * 8 / 4 = 240.
    return ok ? 60e6 / tempos.first().microsPerQuarter * meters.first().denominator / 4.0 : 0.0;
}

QString MidiTempoMap::summary() const
{
    if (!ok)
        return QString();
    QString text = QCoreApplication::translate("MidiTempoMap", "%1 BPM, %2/%3")
                       .arg(QString::number(startBpm(), 'f', 2))
                       .arg(meters.first().numerator)
                       .arg(meters.first().denominator);
    const auto changes = [&text](int count, const char *one, const char *several) {
        if (count > 0)
            text += QCoreApplication::translate("MidiTempoMap", count == 1 ? one : several).arg(count);
    };
    // The first entry is the starting tempo, not a change, hence the minus one.
    changes(tempos.size() - 1, QT_TRANSLATE_NOOP("MidiTempoMap", ", %1 tempo change"),
            QT_TRANSLATE_NOOP("MidiTempoMap", ", %1 tempo changes"));
    changes(meters.size() - 1, QT_TRANSLATE_NOOP("MidiTempoMap", ", %1 meter change"),
            QT_TRANSLATE_NOOP("MidiTempoMap", ", %1 meter changes"));
    return text;
}

QVector<MidiTempoMap::Beat> MidiTempoMap::beats(double untilSeconds) const
{
    QVector<Beat> found;
    if (!ok)
        return found;
    const QVector<Stretch> stretches = stretchesOf(*this);
    const double until = untilSeconds > 0 ? untilSeconds : secondsAt(double(endTick));
    for (int m = 0; m < meters.size(); ++m) {
        const Meter &meter = meters[m];
        const double from = quartersAtTick(*this, stretches, double(meter.tick));
        // The last meter has no end of its own; its beats stop at the time limit or at MaxBeats.
        const double to = m + 1 < meters.size() ? quartersAtTick(*this, stretches, double(meters[m + 1].tick))
                                                : std::numeric_limits<double>::infinity();
        // One counted unit in quarters: 1 for a quarter, 0.5 for an eighth.
        const double step = 4.0 / meter.denominator;
        // Each beat from the meter's start and its number, never by adding
        // up steps: no error grows over a long song.
        for (qint64 k = 0;; ++k) {
            const double quarters = from + double(k) * step;
            // The next meter places its own downbeat at this point. The tolerance keeps a beat
            // that rounding puts just before it from being added twice.
            if (quarters >= to - 1e-9)
                break;
            const double seconds = secondsAtQuarter(stretches, quarters);
            // Beats come in rising time, so the first one past the limit ends the whole search,
            // later meters included.
            if (seconds >= until - 1e-9 || found.size() >= MaxBeats)
                return found;
            const double perQuarter = stretchAtQuarter(stretches, quarters).secondsPerQuarter;
            // k starts at 0 with each meter, so in 3/4 the downbeats are 0, 3, 6, and a meter
            // change in mid-bar cuts that bar short.
            found.append({seconds, k % meter.numerator == 0, meter.numerator, meter.denominator,
                          60.0 / perQuarter * meter.denominator / 4.0});
        }
    }
    return found;
}
