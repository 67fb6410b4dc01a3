/*
 * Synthesises a metronome track as mono samples. render() asks clicks() where the clicks fall and
 * copies a ready-made sound to each of those frames. clicks() follows a list of beat frames when
 * the settings hold one, and otherwise counts out a steady grid from offsetMs and bpm; fromMidi()
 * fills that list from a tempo map. tapTempo() stands apart and turns tap times into a tempo.
 * Nothing is kept between calls.
 */
#include "audio/clickmaker.h"

#include <QtMath> // M_PI, which MinGW and MSVC do not define by default

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

constexpr double ClickSeconds = 0.03;

// One click of the sound, at peak level, its accent a fifth higher.
std::vector<float> clickSound(ClickMaker::Sound sound, bool accented, int rate, double level)
{
    const int length = std::max(1, int(ClickSeconds * rate));
    std::vector<float> samples(size_t(length), 0.0f);
    const double pitch = (sound == ClickMaker::Sound::Beep ? 1000.0 : sound == ClickMaker::Sound::Tick ? 3000.0 : 1600.0)
                         * (accented ? 1.5 : 1.0);
    const double decay = sound == ClickMaker::Sound::Beep ? 0.012 : sound == ClickMaker::Sound::Tick ? 0.002 : 0.005;
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        // The attack factor is i / 8, so the sound starts from silence at sample 0 and reaches its
        // full envelope at sample 8; a sudden start would add a crack of its own.
        const double envelope = std::exp(-t / decay) * std::min(1.0, t * rate / 8.0); // 8 frames of attack
        samples[size_t(i)] = float(level * envelope * std::sin(2.0 * M_PI * pitch * t));
    }
    return samples;
}

} // namespace

ClickMaker::Settings ClickMaker::fromMidi(const MidiTempoMap &map, double offsetMs, int rate, qint64 frames,
                                          Settings base)
{
    // Old beats go first: if the map yields none, the result falls back to the fixed grid of base,
    // at the new offset.
    base.beats.clear();
    base.downbeats.clear();
    base.offsetMs = offsetMs;
    if (rate <= 0)
        return base;
    // The song's end in the MIDI's own time: a 10 s song with an offset of 2000 ms needs beats up
    // to 8 s.
    const QVector<MidiTempoMap::Beat> beats = map.beats(double(frames) / rate - offsetMs / 1000.0);
    if (beats.isEmpty())
        return base;
    base.bpm = beats.first().bpm;
    base.beatsPerBar = beats.first().numerator;
    for (const MidiTempoMap::Beat &beat : beats) {
        // Both lists grow together, since clicks() trusts downbeats only when it is as long as
        // beats. A beat at 1.5 s with an offset of 500 ms lands on frame 88200 at 44100 Hz.
        base.beats.push_back(std::llround((offsetMs / 1000.0 + beat.seconds) * rate));
        base.downbeats.push_back(beat.downbeat);
    }
    return base;
}

QVector<ClickMaker::Click> ClickMaker::clicks(const Settings &settings, int rate, qint64 frames)
{
    QVector<Click> found;
    if (rate <= 0 || frames <= 0 || settings.beatsPerBar <= 0)
        return found;
    const int perBar = settings.beatsPerBar;
    if (!settings.beats.empty()) {
        // Beats found in the song; the count-in at the tempo of its first beats.
        const std::vector<qint64> &beats = settings.beats;
        const double interval = beats.size() >= 2 ? double(beats[1] - beats[0]) : rate * 60.0 / settings.bpm;
        // k counts the beats left before the first one. With one bar of four, k = 4 opens the bar
        // and is accented, and 3, 2 and 1 are plain.
        for (int k = settings.countInBars * perBar; k > 0; --k) {
            const qint64 frame = std::llround(double(beats[0]) - k * interval);
            if (frame >= 0)
                found.append({frame, settings.accent && k % perBar == 0});
        }
        const bool barsGiven = settings.downbeats.size() == beats.size();
        for (size_t i = 0; i < beats.size(); ++i) {
            const bool downbeat = barsGiven ? bool(settings.downbeats[i]) : i % size_t(perBar) == 0;
            // A beat outside the song is skipped but still counted by i, so the accents after it
            // stay on their bars.
            if (beats[i] >= 0 && beats[i] < frames)
                found.append({beats[i], settings.accent && downbeat});
        }
        return found;
    }
    if (settings.bpm <= 0)
        return found;
    // Each click from the first beat and its number, never by adding up
    // intervals: no error grows over a long song.
    const double interval = rate * 60.0 / settings.bpm;
    const double first = settings.offsetMs * rate / 1000.0;
    // The count-in is the same grid continued to negative beat numbers. At 120 bpm, 48000 Hz and
    // an offset of 500 ms, beat 0 is on frame 24000, beat -1 on frame 0, and earlier ones are
    // dropped.
    const qint64 from = -qint64(settings.countInBars) * perBar;
    for (qint64 k = from;; ++k) {
        const qint64 frame = std::llround(first + double(k) * interval);
        if (frame >= frames)
            break;
        if (frame < 0)
            continue; // no room before the song's start
        // The remainder of a negative number is negative in C++: -1 % 4 is -1, which this turns
        // into 3, the last beat of its bar.
        const qint64 inBar = ((k % perBar) + perBar) % perBar;
        found.append({frame, settings.accent && inBar == 0});
    }
    return found;
}

std::vector<float> ClickMaker::render(const Settings &settings, int rate, qint64 frames)
{
    std::vector<float> track(size_t(std::max<qint64>(frames, 0)), 0.0f);
    const double peak = std::pow(10.0, settings.levelDb / 20.0);
    const std::vector<float> accented = clickSound(settings.sound, true, rate, peak);
    // Plain clicks have half the accented amplitude, about 6 dB less. Without accents each click
    // is a plain one, so they get the full peak.
    const std::vector<float> plain = clickSound(settings.sound, false, rate, settings.accent ? peak / 2 : peak);
    for (const Click &click : clicks(settings, rate, frames)) {
        const std::vector<float> &sound = click.accented ? accented : plain;
        for (size_t i = 0; i < sound.size() && click.frame + qint64(i) < frames; ++i)
            track[size_t(click.frame) + i] = sound[i]; // a click cuts the tail of the one before
    }
    return track;
}

QString ClickMaker::soundName(Sound sound)
{
    switch (sound) {
    case Sound::Wood:
        return QCoreApplication::translate("ClickMaker", "Wood");
    case Sound::Beep:
        return QCoreApplication::translate("ClickMaker", "Beep");
    case Sound::Tick:
        return QCoreApplication::translate("ClickMaker", "Tick");
    }
    return QString();
}

double ClickMaker::tapTempo(const std::vector<double> &taps, int last)
{
    // The taps since the last pause of over two seconds, at most the last ones.
    size_t start = taps.size();
    // Walks back from the newest tap, which the first test lets in without a gap to check. Taps at
    // 0, 5, 5.5 and 6 s stop at the 5 s one.
    while (start > 0 && (start == taps.size() || taps[start] - taps[start - 1] <= 2.0))
        --start;
    if (taps.size() - start > size_t(last))
        start = taps.size() - size_t(last);
    if (taps.size() - start < 2)
        return 0.0;
    // The average interval is the span over one less than the taps: 5, 5.5 and 6 s give two
    // intervals in 1 s, so 120. Taps all at one time give 0 instead of a division by zero.
    const double span = taps.back() - taps[start];
    return span > 0 ? 60.0 * double(taps.size() - start - 1) / span : 0.0;
}
