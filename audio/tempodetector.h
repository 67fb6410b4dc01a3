#ifndef TEMPODETECTOR_H
#define TEMPODETECTOR_H

#include <QString>

#include <array>
#include <atomic>
#include <vector>

// Finds a song's tempo and beats in its sound, as D. Ellis describes in
// "Beat Tracking by Dynamic Programming" (2007): an onset-strength envelope
// from a mel spectrogram's rises, the tempo from the envelope's
// autocorrelation (weighted towards 120 BPM), the beats by dynamic
// programming, and the tempo made exact from the beats found.
namespace TempoDetector {

// Why no tempo was found.
enum class Failure {
    None,
    Missing,     // the file is not there
    NotAudio,    // no sound file (text, a folder, a pipe)
    TooShort,    // under four seconds
    NoSteadyBeat // silence, or nothing that repeats
};

struct Result {
    bool ok = false;
    Failure failure = Failure::NoSteadyBeat;
    double bpm = 0.0;
    // 0 to 1: how likely the tempo is exact, as measured on real music (the
    // octave is where it goes wrong): 0.8 or more was exact nine times in ten.
    double confidence = 0.0;
    double otherBpm = 0.0;       // the other likely octave when unsure of it, else 0
    std::vector<qint64> beats;   // frames of the file, in order
    int rate = 0;
    qint64 frames = 0;
};

// What the finder hears in a sound, before it decides: the onset-strength
// envelope (250 values a second), how much the harmony changes (16 of
// those apart), and the sound's rate, length and loudest sample. Kept
// apart so that a bench can hear a set once and decide on it many times.
struct Heard {
    Failure failure = Failure::None;
    bool cancelled = false;
    std::vector<double> envelope;
    std::vector<double> changes;
    // The envelope by band group (under 150 Hz, to 1.1 kHz, above): the
    // rises in dB, each to unit deviation, and the rises in magnitude.
    struct Bands {
        std::array<std::vector<float>, 3> rises;
        std::array<std::vector<float>, 3> louder;
    };
    Bands bands;
    int openingHop = -1; // where a sound that starts with the file comes in (a hop), or -1
    int rate = 0;
    qint64 frames = 0;
    float loudest = 0.0f;
};
// A sound file heard, streamed; safe on any thread. Only a regular file is
// opened (a pipe would block).
Heard hearFile(const QString &path, const std::atomic_bool *cancel = nullptr);
// The tempo and beats of what was heard.
Result decide(const Heard &heard);

// The result at its other octave (otherBpm): its beats with midpoints
// added for double the tempo, every other one for half. Unchanged when
// there is no other octave.
Result otherOctave(const Result &result);

// From mono samples at rate (any rate: the envelope is taken at 8 kHz).
Result detect(const std::vector<float> &mono, int rate);
// From a sound file; safe on any thread. Only a regular file is opened (a
// pipe would block).
Result detectFile(const QString &path, const std::atomic_bool *cancel = nullptr);

// Where a song's MIDI file starts in its sound: the shift (0 to maxShift
// seconds) that puts the MIDI's note starts (noteSeconds) on the most onset
// strength of the sound file at path. Safe on any thread.
struct Alignment {
    bool ok = false;
    Failure failure = Failure::NoSteadyBeat; // NoSteadyBeat: nothing to match
    double seconds = 0.0;
};
Alignment alignFile(const QString &path, const std::vector<double> &noteSeconds, double maxShift = 10.0,
                    const std::atomic_bool *cancel = nullptr);

// Why, in words to follow "No tempo: ": "the file is missing" and the like.
QString failureText(Failure failure);

} // namespace TempoDetector

#endif
