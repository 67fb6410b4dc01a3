#ifndef CLICKMAKER_H
#define CLICKMAKER_H

#include "songs/miditempomap.h"

#include <QString>
#include <QVector>

#include <vector>

// A click track made for a song: clicks on a fixed tempo grid (or on beats
// found in the song), the first of each bar accented, a count-in before the
// first beat where the song has room, rendered sample-accurately at the
// song's rate and to its length.
namespace ClickMaker {

// Built-in sounds, synthesised here (no samples of unknown origin).
enum class Sound { Wood, Beep, Tick };

struct Settings {
    double bpm = 120.0;       // clicks per minute, in the counted unit
    int beatsPerBar = 4;      // 6 for 6/8 counted in eighths
    double offsetMs = 0.0;    // where the first beat falls in the song
    int countInBars = 0;      // bars of clicks before the first beat
    bool accent = true;       // the bar's first beat higher and louder
    Sound sound = Sound::Wood;
    double levelDb = -3.0;    // the accented click's peak, dBFS
    // Beats found in the song (frames), followed instead of the grid when
    // given: a song whose tempo drifts.
    std::vector<qint64> beats;
    // With beats: which of them begin a bar (a MIDI file's meter, which may
    // change); empty: every beatsPerBar-th from the first.
    std::vector<bool> downbeats;
};

struct Click {
    qint64 frame = 0;
    bool accented = false;
};

// The clicks of a song's MIDI file: one on each of its beats, its bars
// accented, where the MIDI's start falls offsetMs into the sound; the
// count-in, sound and level of base kept. To the song's end.
Settings fromMidi(const MidiTempoMap &map, double offsetMs, int rate, qint64 frames, Settings base = {});

// Where the clicks fall in a song of frames frames at rate.
QVector<Click> clicks(const Settings &settings, int rate, qint64 frames);
// The click track itself: mono, frames long.
std::vector<float> render(const Settings &settings, int rate, qint64 frames);

// The sounds' names as shown: "Wood", "Beep", "Tick".
QString soundName(Sound sound);

// Tap tempo: the tempo of the last taps (seconds, in the order tapped),
// from the average of their intervals; a pause of over two seconds starts
// over. 0 until there are two taps.
double tapTempo(const std::vector<double> &taps, int last = 8);

} // namespace ClickMaker

#endif
