#ifndef MIDITEMPOMAP_H
#define MIDITEMPOMAP_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <vector>

// The tempo map of a Standard MIDI File (types 0 and 1): its tempo and
// time-signature events on the file's own clock (ticks per quarter note,
// or SMPTE frames and ticks per frame), turned into times, and the beats
// and bars they make. A song's backing track often comes with the MIDI
// file it was rendered from: its clicks then fall exactly on its beats.
struct MidiTempoMap {
    struct Tempo {
        qint64 tick = 0;
        double microsPerQuarter = 500000.0;
    };
    struct Meter {
        qint64 tick = 0;
        int numerator = 4;
        int denominator = 4; // the counted unit: 4 a quarter, 8 an eighth
    };
    struct Beat {
        double seconds = 0.0;
        bool downbeat = false; // the first beat of a bar
        int numerator = 4;     // the meter in force
        int denominator = 4;
        double bpm = 120.0; // the tempo in force, in the counted unit
    };

    bool ok = false;
    QString failure; // why not ok, in the program's words
    int format = 0;
    int ticksPerQuarter = 0;       // 0 with an SMPTE clock
    double smpteTicksPerSecond = 0; // 0 with a clock in quarters
    QVector<Tempo> tempos;          // sorted by tick, the first at tick 0
    QVector<Meter> meters;          // sorted by tick, the first at tick 0
    qint64 endTick = 0;             // where the last track ends
    qint64 firstNoteTick = -1;      // the first note played; -1 for none
    QVector<qint64> noteTicks;      // where notes start, each tick once, sorted
    bool drums = false;             // notes on channel 10, General MIDI's drums

    // Reads path: a regular file only, of at most 16 MB.
    static MidiTempoMap read(const QString &path);
    static MidiTempoMap parse(const QByteArray &bytes);

    // The time of a point on the file's clock, tempo changes followed.
    double secondsAt(double tick) const;
    // When its notes start, in seconds.
    std::vector<double> noteSeconds() const;
    // The tempo it starts at, in the counted unit of its first meter.
    double startBpm() const;
    // What it holds, as told: "120.00 BPM, 4/4, 1 tempo change, 2 meter
    // changes" (no change named where there is none).
    QString summary() const;
    // Every beat from the start until seconds (the song's end; the file's
    // own end when 0), one per counted unit of the meter in force; a bar
    // starts at each meter change and every numerator beats after. Past the
    // file's end the last tempo and meter go on.
    QVector<Beat> beats(double untilSeconds = 0.0) const;
};

#endif
