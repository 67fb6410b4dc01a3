#ifndef TEMPOTRUTH_H
#define TEMPOTRUTH_H

// The tempo a song's MIDI file holds, and a tempo found judged against it:
// what the tempo benches and tests score by.

struct MidiTempoMap;

// The tempo of a song's beat that its MIDI file holds longest from its
// first note on (a dotted quarter in a compound meter whose notes show its
// eighths), and the share of the song it holds; 0 for a file without one.
double trueTempo(const MidiTempoMap &midi, double *share = nullptr);

// A tempo found against the true one: within 2 % of it (exact), of twice
// or half it (an octave off), of three times or a third, or none found
// (found 0).
enum class TempoAnswer { Exact, Octave, Third, Wrong, None };
TempoAnswer judgeTempo(double found, double truth);

#endif
