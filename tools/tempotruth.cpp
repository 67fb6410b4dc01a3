#include "tools/tempotruth.h"

#include "songs/miditempomap.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Whether a file in a compound meter keeps the quarter as its beat. The
// beat is a dotted quarter only where the notes show the eighths it holds
// (on halves of a quarter) more than triplets of a quarter (mma writes its
// 6/8 grooves so: two quarters to a bar, its eighths on thirds). A file
// whose notes all fall on quarters shows no dotted quarter at all (mma's
// 6/8 grooves in "Time 6", a quarter to each eighth): its own tempo stands,
// as for any other file.
bool quarterIsTheBeat(const MidiTempoMap &midi)
{
    const qint64 quarter = midi.ticksPerQuarter;
    if (quarter < 24)
        return false;
    // Notes may be played a little off the grid.
    const auto near = [quarter](qint64 within, qint64 at) { return std::abs(within - at) <= quarter / 24; };
    int onThirds = 0;
    int onHalves = 0;
    for (const qint64 tick : midi.noteTicks) {
        const qint64 within = tick % quarter;
        onThirds += near(within, quarter / 3) || near(within, 2 * quarter / 3);
        onHalves += near(within, quarter / 2);
    }
    return onHalves <= onThirds;
}

// The tempo a song holds longest from its first note on, in microseconds
// a quarter, and the share of the song it holds (mma's songs start with
// half a second at its default 120 before their own tempo).
std::pair<double, double> mainTempo(const MidiTempoMap &midi)
{
    QMap<double, double> held; // microseconds a quarter: seconds
    const double start = midi.secondsAt(double(std::max<qint64>(0, midi.firstNoteTick)));
    const double end = midi.secondsAt(double(midi.endTick));
    for (int i = 0; i < midi.tempos.size(); ++i) {
        const double from = std::max(start, midi.secondsAt(double(midi.tempos[i].tick)));
        const double until =
            i + 1 < midi.tempos.size() ? std::min(end, midi.secondsAt(double(midi.tempos[i + 1].tick))) : end;
        if (until > from)
            held[midi.tempos[i].microsPerQuarter] += until - from;
    }
    std::pair<double, double> longest(midi.tempos.first().microsPerQuarter, 0.0);
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (it.value() > longest.second)
            longest = {it.key(), it.value()};
    }
    return {longest.first, end > start ? longest.second / (end - start) : 1.0};
}

} // namespace

double trueTempo(const MidiTempoMap &midi, double *share)
{
    if (share)
        *share = 0.0;
    if (!midi.ok || midi.beats().isEmpty() || midi.tempos.isEmpty())
        return 0.0;
    const MidiTempoMap::Beat first = midi.beats().first();
    const bool compound = first.denominator == 8 && first.numerator % 3 == 0 && first.numerator > 3;
    const auto [microsPerQuarter, held] = mainTempo(midi);
    if (share)
        *share = held;
    const double quarterBpm = 60e6 / microsPerQuarter;
    return compound && !quarterIsTheBeat(midi) ? quarterBpm * 2.0 / 3.0 : quarterBpm;
}

TempoAnswer judgeTempo(double found, double truth)
{
    if (found <= 0)
        return TempoAnswer::None;
    const auto near = [&](double factor) { return std::fabs(found - truth * factor) <= 0.02 * truth * factor; };
    if (near(1.0))
        return TempoAnswer::Exact;
    if (near(2.0) || near(0.5))
        return TempoAnswer::Octave;
    if (near(3.0) || near(1.0 / 3.0))
        return TempoAnswer::Third;
    return TempoAnswer::Wrong;
}
