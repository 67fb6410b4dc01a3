#ifndef DRIVEMAKER_H
#define DRIVEMAKER_H

#include <QByteArray>
#include <QString>

#include <vector>

// Writes example drives: the demo drive a newcomer opens, and the small
// drives the tests build, so both agree on what a drive looks like.
namespace DriveMaker {

enum class Sound {
    Music,  // a short chord progression with bass and drums
    Click,  // 120 BPM clicks, the first of each bar accented
    Tone    // a plain 440 Hz sine
};

struct Wav {
    Sound sound = Sound::Tone;
    int rate = 44100;
    int channels = 2;
    int format = 0;      // a libsndfile SF_FORMAT_PCM_* / FLOAT / DOUBLE subtype; 0 = PCM 16
    int container = 0;   // a libsndfile major format (SF_FORMAT_FLAC, SF_FORMAT_AIFF, ...); 0 = WAV
    double seconds = 1.0;
    double level = 0.5;  // peak amplitude, 0..1
    double lead = 0.0;   // seconds of silence before the sound
    bool marker = false; // a one-frame full-scale pulse at the end of the lead
};

// Writes a WAV file (creating its folder); false when it could not be written.
bool writeWav(const QString &path, const Wav &wav);

// Writes a WAV file from interleaved samples (-1..1).
bool writeWavSamples(const QString &path, int rate, int channels, const std::vector<double> &samples,
                     int format = 0);

// A drum-like song of known tempo, mono at rate: a kick on every beat (the
// bar's first louder), a snare on 2 and 4, hats on the eighths (the
// off-beat ones late by swing, a part of the eighth), over a chord when
// tonal. The beats' frames go to beats.
std::vector<float> drumSong(int rate, double bpm, double seconds, bool tonal, double swing, std::vector<qint64> *beats);

// Drum patterns a band plays, each with a level besides the beat that a
// tempo finder may take for it.
enum class Groove {
    Rock,     // kick on 1 and 3, snare on 2 and 4, hats on the eighths
    HalfTime, // kick on 1 and the and of 3, snare on 3: kicks a beat and a half apart over the bar line
    Shuffle,  // rock with the hats on the first and third triplet of each beat
    Tresillo, // kick on eighths 1, 4 and 7 (three, three and two), snare on 2 and 4
    Triplets, // rock with hats on every triplet eighth
    Waltz,    // three beats to the bar: kick on 1, snare on 2 and 3
    FiveFour, // five beats to the bar: kick on 1 and 4, snare on 3 and 5
    FourFloor, // kick on every beat, hats on the off-beats only, no snare
    Disco,     // the same with a snare on 2 and 4
    DottedRiff // two bars of kicks three eighths apart (on 1, 2&, 4, then 1& and 3), rock's snare and hats
};

// A song of that groove over a held chord, mono at rate; the beats' frames
// go to beats.
std::vector<float> grooveSong(int rate, double bpm, double seconds, Groove groove, std::vector<qint64> *beats);

// Writes a mono WAV file of short, decaying noise hits at those times
// (seconds), silent between them.
bool writeHits(const QString &path, int rate, double seconds, const std::vector<double> &hits);

// Writes a small valid standard MIDI file (format 0, a few notes).
bool writeMidi(const QString &path);

// Writes raw bytes to a file, creating its folder.
bool writeFile(const QString &path, const QByteArray &bytes);

// Creates a folder and any missing parents.
bool makeFolder(const QString &path);

// Writes the complete demo drive into root (an existing or new folder):
// SONGS/Demo with a backing track, a click track and a MIDI file,
// SONGS/Other with one more WAV file, PLAYLIST/default with three songs
// (00 linked, 01 empty, 02 with a missing track 1), and an unrelated
// "System Volume Information" folder. seconds sets the tracks' length.
bool writeDemoDrive(const QString &root, double seconds = 12.0);

} // namespace DriveMaker

#endif
