// MIDI file bytes: read for their tempo map. Whatever the bytes, the reader
// ends, and a map read gives beats in order, each a finite time, bars that
// start at its first beat, and note starts in order.
#include "songs/miditempomap.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MidiTempoMap map = MidiTempoMap::parse(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!map.ok) {
        if (map.failure.isEmpty() || !map.beats().isEmpty())
            abort();
        return 0;
    }
    // A minute of beats at most, whatever the file's length.
    const QVector<MidiTempoMap::Beat> beats = map.beats(60.0);
    for (int i = 0; i < beats.size(); ++i) {
        if (!std::isfinite(beats[i].seconds) || beats[i].seconds < 0 || beats[i].seconds >= 60.0
            || (i > 0 && beats[i].seconds <= beats[i - 1].seconds) || !std::isfinite(beats[i].bpm))
            abort();
    }
    if (!beats.isEmpty() && !beats.first().downbeat)
        abort();
    const std::vector<double> notes = map.noteSeconds();
    for (size_t i = 1; i < notes.size(); ++i) {
        if (!(notes[i] >= notes[i - 1]))
            abort();
    }
    return 0;
}
