#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <QtMath> // M_PI, which MinGW and MSVC do not define by default

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz and 60 about 261.6 Hz.
double noteHz(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// One stereo frame of a four-bar-loop pop groove at time t (seconds).
void musicFrame(double t, std::minstd_rand &noise, double &left, double &right)
{
    static const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const double beat = t * 2.0; // 120 BPM
    // A bar is 4 beats or 2 s, and the loop repeats after 8 s: t = 5 gives beat 10, 10 / 4 = 2.5,
    // so bar 2. t must not be negative, or the index could fall below zero.
    const int bar = static_cast<int>(beat / 4.0) % 4;
    const double inBeat = beat - std::floor(beat);
    const double inEighth = beat * 2.0 - std::floor(beat * 2.0);

    double pad = 0.0;
    for (int n : chords[bar]) {
        const double f = noteHz(n);
        pad += std::sin(2 * Pi * f * t) + 0.3 * std::sin(4 * Pi * f * t * 1.003);
    }
    pad *= 0.08;

    const double bassHz = noteHz(chords[bar][0] - 24);
    const double bass = 0.25 * std::sin(2 * Pi * bassHz * t) * std::exp(-3.0 * inBeat);

    // Kick on every beat: a falling sine with a fast decay.
    const double kickT = inBeat / 2.0;
    const double kick = 0.45 * std::sin(2 * Pi * (50.0 + 90.0 * std::exp(-kickT * 30.0)) * kickT)
                        * std::exp(-kickT * 12.0);

    // Hi-hat on every eighth: short bursts of noise.
    const double white = std::uniform_real_distribution<double>(-1.0, 1.0)(noise);
    const double hat = 0.06 * white * std::exp(-inEighth / 2.0 * 60.0);

    left = pad * 1.1 + bass + kick + hat * 0.6;
    right = pad * 0.9 + bass + kick + hat * 1.0;
}

// A decaying sine burst of 40 ms from each beat, then silence. At t = 0.52 the beat is 1.04, so
// index is 1 and since is 0.02 s: still sounding, at 1000 Hz.
double clickSample(double t)
{
    const double beat = t * 2.0;
    const int index = static_cast<int>(std::floor(beat));
    const double since = (beat - index) / 2.0; // seconds since the beat
    if (since > 0.04)
        return 0.0;
    const double hz = (index % 4 == 0) ? 1600.0 : 1000.0;
    return std::sin(2 * Pi * hz * since) * std::exp(-since * 120.0);
}

} // namespace

bool DriveMaker::makeFolder(const QString &path)
{
    return QDir().mkpath(path);
}

bool DriveMaker::writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile creates the file but not its folder. A failure here shows up in open() below.
    makeFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

bool DriveMaker::writeWav(const QString &path, const Wav &wav)
{
    makeFolder(QFileInfo(path).absolutePath());
    SF_INFO info = {};
    info.samplerate = wav.rate;
    info.channels = wav.channels;
    info.format = (wav.container ? wav.container : SF_FORMAT_WAV) | (wav.format ? wav.format : SF_FORMAT_PCM_16);
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;

    // Made once for the whole file: musicFrame() draws one number per frame, and a generator
    // restarted for each frame would turn the noise into a constant.
    std::minstd_rand noise(7);
    // The lead comes on top of seconds: 0.5 s + 1 s at 44100 Hz is 66150 frames, written as 16
    // blocks of 4096 and one of 614.
    const sf_count_t frames = static_cast<sf_count_t>(std::llround((wav.lead + wav.seconds) * wav.rate));
    std::vector<double> block;
    bool ok = true;
    for (sf_count_t start = 0; start < frames && ok; start += 4096) {
        const sf_count_t count = std::min<sf_count_t>(4096, frames - start);
        block.assign(static_cast<size_t>(count * wav.channels), 0.0);
        for (sf_count_t i = 0; i < count; ++i) {
            // Time counts from the end of the lead, so a sound starts at its own t = 0 and the
            // lead has t < 0.
            const double t = static_cast<double>(start + i) / wav.rate - wav.lead;
            double left = 0.0;
            double right = 0.0;
            if (t < 0.0) {
                // silence
            } else if (wav.marker && start + i == std::llround(wav.lead * wav.rate)) {
                // The level multiplication below turns this into 1.0, as in 2.0 * 0.5, so level
                // must not be 0 here. The pulse replaces the sound for this one frame.
                left = right = 1.0 / wav.level;
            } else switch (wav.sound) {
            case Sound::Music:
                musicFrame(t, noise, left, right);
                break;
            case Sound::Click:
                left = right = clickSample(t);
                break;
            case Sound::Tone:
                left = right = std::sin(2 * Pi * 440.0 * t);
                break;
            }
            for (int c = 0; c < wav.channels; ++c) {
                // Even channels take left and odd ones right, so a mono file gets the left mix
                // alone.
                const double v = (c % 2 == 0) ? left : right;
                block[static_cast<size_t>(i * wav.channels + c)] = std::clamp(v * wav.level, -1.0, 1.0);
            }
        }
        ok = sf_writef_double(file, block.data(), count) == count;
    }
    // sf_close() stands first so that the file is closed even when a write failed.
    return sf_close(file) == 0 && ok;
}

bool DriveMaker::writeWavSamples(const QString &path, int rate, int channels,
                                 const std::vector<double> &samples, int format)
{
    makeFolder(QFileInfo(path).absolutePath());
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (format ? format : SF_FORMAT_PCM_16);
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Samples that do not fill a last frame are left out: 7 stereo samples make 3 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_double(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

bool DriveMaker::writeHits(const QString &path, int rate, double seconds, const std::vector<double> &hits)
{
    std::vector<double> sound(size_t(std::max(0.0, seconds * rate)), 0.0);
    for (const double hit : hits) {
        // A hit before 0 moves to 0. Values are assigned, not added, so where hits overlap the
        // later one in the list wins. The noise is arithmetic on the frame number: frame 1 gives
        // 7919 % 200 = 119, hence 0.19 before scaling and decay.
        const size_t at = size_t(std::llround(std::max(0.0, hit) * rate));
        // 40 ms of noise, fading in 5 ms steps.
        for (size_t i = 0; i < size_t(rate / 25) && at + i < sound.size(); ++i)
            sound[at + i] = 0.8 * std::exp(-double(i) / (rate / 200.0)) * (double((at + i) * 7919 % 200) / 100.0 - 1.0);
    }
    return writeWavSamples(path, rate, 1, sound);
}

bool DriveMaker::writeMidi(const QString &path)
{
    // The track is built first because its chunk header needs the finished length.
    QByteArray track;
    auto event = [&track](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track.append(static_cast<char>(b));
    };
    event({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // tempo: 120 BPM
    const int notes[] = {60, 64, 67, 72};
    for (int note : notes) {
        event({0x00, 0x90, note, 0x60});       // note on
        // Delta times hold 7 bits per byte, with the top bit set on all but the last: 83 60 is 3 *
        // 128 + 96 = 480.
        event({0x83, 0x60, 0x80, note, 0x40}); // a quarter later (480 ticks): note off
    }
    event({0x00, 0xFF, 0x2F, 0x00}); // end of track

    QByteArray midi("MThd", 4);
    // Big-endian: a 6-byte body with format 0, 1 track and 0x01E0 = 480 ticks to the quarter,
    // which the note lengths above rely on.
    const char header[] = {0, 0, 0, 6, 0, 0, 0, 1, 0x01, static_cast<char>(0xE0)};
    // The explicit size matters: an append of a plain C string would stop at the first zero byte.
    midi.append(header, sizeof header);
    midi.append("MTrk", 4);
    const quint32 size = static_cast<quint32>(track.size());
    const char length[] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                           static_cast<char>(size >> 8), static_cast<char>(size)};
    midi.append(length, sizeof length);
    midi.append(track);
    return writeFile(path, midi);
}

bool DriveMaker::writeDemoDrive(const QString &root, double seconds)
{
    const QDir drive(root);
    Wav backing;
    backing.sound = Sound::Music;
    backing.seconds = seconds;
    backing.level = 0.8;

    Wav click;
    click.sound = Sound::Click;
    click.rate = 48000;
    click.channels = 1;
    click.format = SF_FORMAT_PCM_24;
    click.seconds = seconds;
    click.level = 0.7;

    Wav other;
    other.sound = Sound::Tone;
    other.seconds = seconds / 2;
    other.level = 0.3;

    bool ok = writeWav(drive.filePath(QStringLiteral("SONGS/Demo/Backing.wav")), backing)
              && writeWav(drive.filePath(QStringLiteral("SONGS/Demo/Click.wav")), click)
              && writeMidi(drive.filePath(QStringLiteral("SONGS/Demo/Backing.mid")))
              && writeWav(drive.filePath(QStringLiteral("SONGS/Other/Tone.wav")), other);

    const QString playlist = drive.filePath(QStringLiteral("PLAYLIST/default/"));
    // Each line is a path from the drive's root, track 1 before the click. Nothing above writes
    // Missing.wav, which gives song 02 its dead link.
    ok = ok && writeFile(playlist + QStringLiteral("00.qel"),
                         "/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n")
         && writeFile(playlist + QStringLiteral("01.qel"), QByteArray())
         && writeFile(playlist + QStringLiteral("02.qel"),
                      "/SONGS/Demo/Missing.wav\n/SONGS/Demo/Click.wav\n")
         && makeFolder(drive.filePath(QStringLiteral("System Volume Information")));
    return ok;
}

namespace {

// Adds a drum hit at a time (seconds): a decaying sine at pitch, or noise.
void addHit(std::vector<float> &samples, int rate, std::mt19937 &noise, double at, double pitch, double decay,
            float level, bool noisy)
{
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    // at must not be negative, as it becomes an unsigned index. Whatever would reach beyond the
    // buffer is cut off.
    const size_t start = size_t(std::llround(at * rate));
    for (size_t i = 0; i < size_t(0.25 * rate) && start + i < samples.size(); ++i) {
        const double t = double(i) / rate;
        const float body = noisy ? white(noise) : float(std::sin(2.0 * M_PI * pitch * t));
        // Added, so that overlapping hits mix. decay is the time in seconds to fall to 1/e: with
        // 0.05, five of them fit into the 0.25 s limit, leaving under 1%.
        samples[start + i] += level * float(std::exp(-t / decay)) * body;
    }
}

void addChord(std::vector<float> &samples, int rate)
{
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / rate;
        samples[i] += 0.15f * float(std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 277.2 * t)
                                    + std::sin(2 * M_PI * 329.6 * t));
    }
}

} // namespace

std::vector<float> DriveMaker::drumSong(int rate, double bpm, double seconds, bool tonal, double swing,
                                        std::vector<qint64> *beats)
{
    std::vector<float> samples(size_t(seconds * rate), 0.0f);
    std::mt19937 noise(7);
    const auto hit = [&](double at, double pitch, double decay, float level, bool noisy) {
        addHit(samples, rate, noise, at, pitch, decay, level, noisy);
    };
    const double beat = 60.0 / bpm;
    int k = 0;
    // The last beat needs 0.3 s of room: at 120 BPM in 2 s, beats fall at 0.5, 1.0 and 1.5 s, and
    // 2.0 fails the test. bpm must be above zero.
    for (double at = 0.5; at + 0.3 < seconds; at += beat, ++k) {
        // beats must point to a vector; it is appended to, not cleared.
        beats->push_back(std::llround(at * rate));
        hit(at, 60.0, 0.08, k % 4 == 0 ? 0.9f : 0.7f, false);
        if (k % 2 == 1)
            hit(at, 0.0, 0.05, 0.4f, true);
        hit(at, 0.0, 0.01, 0.15f, true);
        // At 120 BPM a swing of 1/3 puts this hat 0.25 * 4/3 = 0.333 s after the beat, on its last
        // triplet.
        hit(at + beat / 2 * (1.0 + swing), 0.0, 0.01, 0.12f, true);
    }
    if (tonal)
        addChord(samples, rate);
    return samples;
}

std::vector<float> DriveMaker::grooveSong(int rate, double bpm, double seconds, Groove groove,
                                          std::vector<qint64> *beats)
{
    struct Hit {
        double beat; // within the bar
        char drum;   // k(ick), s(nare), h(at)
    };
    // A dotted riff's pattern takes two bars of four.
    const int beatsPerBar = groove == Groove::Waltz        ? 3
                            : groove == Groove::FiveFour   ? 5
                            : groove == Groove::DottedRiff ? 8
                                                           : 4;
    const auto drums = [groove]() -> std::vector<Hit> {
        switch (groove) {
        case Groove::HalfTime:
            return {{0, 'k'}, {2.5, 'k'}, {2, 's'}};
        case Groove::Tresillo:
            return {{0, 'k'}, {1.5, 'k'}, {3, 'k'}, {1, 's'}, {3, 's'}};
        case Groove::Waltz:
            return {{0, 'k'}, {1, 's'}, {2, 's'}};
        case Groove::FiveFour:
            return {{0, 'k'}, {3, 'k'}, {2, 's'}, {4, 's'}};
        case Groove::FourFloor:
            return {{0, 'k'}, {1, 'k'}, {2, 'k'}, {3, 'k'}};
        case Groove::Disco:
            return {{0, 'k'}, {1, 'k'}, {2, 'k'}, {3, 'k'}, {1, 's'}, {3, 's'}};
        case Groove::DottedRiff:
            return {{0, 'k'}, {1.5, 'k'}, {3, 'k'}, {4.5, 'k'}, {6, 'k'}, {1, 's'}, {3, 's'}, {5, 's'}, {7, 's'}};
        default:
            return {{0, 'k'}, {2, 'k'}, {1, 's'}, {3, 's'}};
        }
    };
    std::vector<Hit> bar = drums();
    const bool offBeatsOnly = groove == Groove::FourFloor || groove == Groove::Disco;
    const std::vector<double> hats = groove == Groove::Shuffle    ? std::vector<double>{0.0, 2.0 / 3.0}
                                     : groove == Groove::Triplets ? std::vector<double>{0.0, 1.0 / 3.0, 2.0 / 3.0}
                                     : offBeatsOnly               ? std::vector<double>{0.5}
                                                                  : std::vector<double>{0.0, 0.5};
    for (int b = 0; b < beatsPerBar; ++b) {
        for (const double within : hats)
            bar.push_back({b + within, 'h'});
    }
    std::vector<float> samples(size_t(seconds * rate), 0.0f);
    std::mt19937 noise(7);
    const double beat = 60.0 / bpm;
    for (double start = 0.5; start + beatsPerBar * beat + 0.3 < seconds; start += beatsPerBar * beat) {
        for (int b = 0; b < beatsPerBar; ++b)
            beats->push_back(std::llround((start + b * beat) * rate));
        for (const Hit &h : bar) {
            const double at = start + h.beat * beat;
            if (h.drum == 'k')
                addHit(samples, rate, noise, at, 60.0, 0.08, 0.9f, false);
            else if (h.drum == 's')
                addHit(samples, rate, noise, at, 0.0, 0.05, 0.5f, true);
            else
                addHit(samples, rate, noise, at, 0.0, 0.01, 0.15f, true);
        }
    }
    addChord(samples, rate);
    return samples;
}
