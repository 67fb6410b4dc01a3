#include "audio/tempodetector.h"

#include "songs/filekind.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <array>
#include <QtMath> // M_PI, which MinGW and MSVC do not define by default

#include <cmath>
#include <complex>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

namespace {

constexpr int EnvelopeRate = 8000;
constexpr int Window = 256;  // 32 ms
constexpr int Hop = 32;      // 4 ms: 250 envelope values a second
constexpr int Bands = 40;
constexpr int BandGroups = 3; // under 150 Hz (kick, bass), to 1.1 kHz (a snare's body), above (its noise, hats)
static_assert(std::tuple_size<decltype(TempoDetector::Heard::Bands::rises)>::value == BandGroups,
              "what is heard keeps every band group");
constexpr int ChromaWindow = 2048; // 256 ms: semitones apart from 110 Hz up
constexpr int ChromaHop = 512;      // 16 envelope hops
constexpr double HopsPerChroma = double(ChromaHop) / Hop;
constexpr double HopsPerSecond = double(EnvelopeRate) / Hop;
constexpr float SilentPeak = 0.001f; // -60 dBFS: below it throughout, a sound is silence
// The onset windows start this long before the sound, in the silence
// before it, so that the envelope's value at hop h is the rise of the
// window that ends a hop after h's time: a note rises at its own hop.
constexpr int Lead = Window - Hop;
// The windows that start before the sound's first sample, or at it: their
// rises are the sound's opening (see Onsets::openingHop()).
constexpr int OpeningHops = Lead / Hop + 1;
constexpr double OpeningOnBeat = 0.012; // seconds: the opening is where the beats found lead back to
constexpr int AttackHops = 3;       // 12 ms: the longest a beat's attack is looked back for (see onsetStart())
constexpr double AttackRise = 0.3;  // ... its rise at each of them to the most it rises
// The octave check's limits (see octaveCheck()).
constexpr double MidpointsAreBeats = 0.6; // of the beats' strength
constexpr double MidpointsAsStrong = 0.78; // ... or, with beats unlike, this
constexpr double BeatsAlike = 0.92;       // the weaker half of the beats to the stronger
constexpr double OffBeats = 0.7;          // every other beat weaker than this: off-beats, the tempo halved
constexpr double MostBpm = 200.0;         // the fastest tempo it doubles to
constexpr double LeastBpm = 50.0;         // the slowest tempo it halves to
constexpr double Misfit = 0.015;       // beats further off their period do not keep it (see misfit())
constexpr double MisfitsAlike = 0.002; // levels whose beats keep to their periods as closely (see steadierLevel())
constexpr double SlowBpm = 65.0;       // below, a beat has at most two notes to it (see slowBeatFits())
constexpr double FinestRepeats = 0.05; // the envelope's repeat that shows notes at a level: noise's is near 0
constexpr double NoRise = 1e-6;       // the envelope of silence, or of sounds that only fade
constexpr double LeastRises = 1.0;   // dB summed over the bands: a held tone's is 0.2, music's 5 and up
constexpr double SteadyBeat = 0.2;   // the envelope's repeat at some level of the beat: noise's is near 0.1
constexpr double UnsureOctave = 0.75; // below (one answer in four an octave or more off), the other octave is offered
constexpr double HalvesWeigh = 0.5;  // how much the half beats' repeat takes from a tempo's certainty
constexpr double ChordsChange = 0.12; // unlikeness of chroma: one held chord with drums gives under 0.1
constexpr double ChordsRepeat = 0.4; // the chord changes' autocorrelation that is a bar
constexpr double BeatsAreBars = 0.35; // ... at every beat found, for beats that are bars (see barFromChords())
constexpr double HalfBarsClearer = 0.05; // ... at two beats found over at one, for half bars (see barFromChords())
constexpr double HalfBarsFaster = 0.2;   // ... and more by this for each octave the double is above 120 BPM
constexpr double ThirdsClearer = 0.1;   // the envelope's repeat at a third of a period over its half: a bar of three
constexpr double HighestBpm = 260.0;
constexpr double LowestBpm = 40.0;
constexpr double FloorEnergy = 4e-5; // a full-scale sine gives about 4096 in its band
constexpr double KickAndSnareStrength = 0.2; // midpoints' onsets to the beats' (see kickAndSnare())
constexpr double KickAndSnareDiffer = 0.4;   // ... and how much more they differ in sound
constexpr double SnareBody = 0.5;            // ... and the snare's middle onsets to its high ones
constexpr double BeatsAsLoud = 0.7;          // the quietest beats' loudness to the loudest's (see kickAndSnare())
constexpr double QuietPlace = 0.3;           // onsets weaker than this at a place have no sound to speak of
constexpr double BassBpm = 95.0;    // below, a bass nearly as strong between the beats doubles them (see bassBetween())
constexpr double BassBetween = 0.6; // ... nearly as strong: the low onsets between the beats to those on them
constexpr double Backbeat = 0.4;     // every other beat's snare against the rest (see backbeatAtTwoThirds())
constexpr double BackbeatClearer = 1.5; // ... this many times its contrast on the beats found
constexpr double KickAlike = 0.2;    // ... while the kick alternates less than this
constexpr double Accent = 0.4;       // every other beat louder in every band group (see strongAndWeak())
constexpr double BarOfDotted = 0.3;  // the envelope's or chords' repeat at a bar of dotted beats (see dottedBar())
constexpr double BarClearer = 0.05;  // ... above their repeat at two, three or four of them
constexpr double LowKeeps = 0.45;    // the low group's repeat at two thirds of the period (see lowAtTwoThirds())
constexpr double LowKeepsMore = 0.3; // ... over its repeat at the period
constexpr double InSixteenths = 0.1; // the envelope's repeat at a third of a period over its half (see steadierLevel())
constexpr double Multiples = 0.5;    // how much a period's repeats at two and four periods count (see period())
constexpr double HalvesAsStrong = 0.87; // the share of the beats' strength that the half period's beats need
                                     // to be the beat (see strongestOctave())

void fft(std::vector<std::complex<double>> &a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * M_PI / double(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

int groupOf(int band)
{
    return band < 4 ? 0 : band < 20 ? 1 : 2;
}

double mel(double hz)
{
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}

// Triangular mel bands over the spectrum's bins.
std::vector<std::vector<double>> melBands()
{
    const int bins = Window / 2 + 1;
    std::vector<std::vector<double>> bands(Bands, std::vector<double>(bins, 0.0));
    const double top = mel(EnvelopeRate / 2.0);
    std::vector<double> edges;
    for (int i = 0; i < Bands + 2; ++i) {
        const double m = top * i / (Bands + 1);
        edges.push_back(700.0 * (std::pow(10.0, m / 2595.0) - 1.0));
    }
    for (int b = 0; b < Bands; ++b) {
        for (int k = 0; k < bins; ++k) {
            const double hz = double(k) * EnvelopeRate / Window;
            if (hz > edges[b] && hz < edges[b + 2])
                bands[b][k] = hz <= edges[b + 1] ? (hz - edges[b]) / (edges[b + 1] - edges[b])
                                                  : (edges[b + 2] - hz) / (edges[b + 2] - edges[b + 1]);
        }
    }
    return bands;
}

// The standard deviation of values about their mean (0 for none).
template <typename Value>
double deviationOf(const std::vector<Value> &values)
{
    if (values.empty())
        return 0.0;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    double sum = 0.0;
    for (const Value value : values)
        sum += (value - mean) * (value - mean);
    return std::sqrt(sum / double(values.size()));
}

// The onset-strength envelope of a sound at 8 kHz, made as the sound comes
// (a song need not be held whole): one value per hop, the sum over the mel
// bands of each band's rise in dB since the hop before. Beside it, the
// sound's chroma (its energy by pitch class) 16 hops apart, from which the
// chord changes are found.
class Onsets
{
public:
    Onsets()
        : m_bands(melBands())
        , m_hann(Window)
        , m_chromaHann(ChromaWindow)
        , m_previous(Bands, 10.0 * std::log10(FloorEnergy)) // before the sound, silence
        , m_previousMagnitude(Bands, 0.0)
        , m_spectrum(Window)
        , m_chromaSpectrum(ChromaWindow)
    {
        for (int i = 0; i < Window; ++i)
            m_hann[size_t(i)] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / Window);
        for (int i = 0; i < ChromaWindow; ++i)
            m_chromaHann[size_t(i)] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / ChromaWindow);
    }

    void add(const float *samples, size_t count)
    {
        m_pending.insert(m_pending.end(), samples, samples + count);
        const qint64 end = m_base + qint64(m_pending.size());
        while (m_nextWindow + Window <= end) {
            addWindow(m_pending.data() + (m_nextWindow - m_base));
            m_nextWindow += Hop;
        }
        while (m_nextChroma + ChromaWindow <= end) {
            addChroma(m_pending.data() + (m_nextChroma - m_base));
            m_nextChroma += ChromaHop;
        }
        // What every window to come has passed goes.
        const qint64 passed = std::min(m_nextWindow, m_nextChroma) - m_base;
        if (passed >= 16384) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(passed));
            m_base += passed;
        }
    }

    // The envelope high-passed (its local mean, about a third of a second,
    // taken off) and brought to unit deviation.
    std::vector<double> finish() { return normalised(m_envelope); }

    // The hop where a sound that starts with the file rises most as it comes
    // in, or -1 when the file starts in silence. Every band rises at once
    // from the silence before the file, far more than any note in the music
    // does, so the opening is kept out of the envelope; it is only a beat
    // where the beats found lead back to it.
    int openingHop() const { return m_openingRise >= LeastRises ? m_openingHop : -1; }

    // The band groups' rises in dB, each brought to unit deviation (what
    // sound starts), and their rises in magnitude (how loud it is).
    TempoDetector::Heard::Bands bands()
    {
        TempoDetector::Heard::Bands bands;
        for (size_t g = 0; g < size_t(BandGroups); ++g) {
            std::vector<double> rises(m_groupRises[g].begin(), m_groupRises[g].end());
            std::vector<float>().swap(m_groupRises[g]); // an hour's song holds several megabytes in each
            rises = normalised(rises, 0.0);
            bands.rises[g].assign(rises.begin(), rises.end());
            bands.louder[g] = std::move(m_groupLouder[g]);
        }
        return bands;
    }

    static std::vector<double> normalised(const std::vector<double> &envelope, double leastRises = LeastRises)
    {
        std::vector<double> smooth(envelope.size());
        double mean = 0.0;
        for (size_t i = 0; i < envelope.size(); ++i) {
            mean = 0.99 * mean + 0.01 * envelope[i];
            smooth[i] = envelope[i] - mean;
        }
        if (smooth.empty())
            return smooth;
        const double deviation = deviationOf(smooth);
        // A held tone or chord rises hardly at all: nothing starts, so
        // nothing beats (brought to unit deviation, its ripples would).
        if (deviation < leastRises)
            return {};
        for (double &value : smooth)
            value = deviation > 0 ? value / deviation : 0.0;
        return smooth;
    }

    // How much the harmony changes at each chroma frame: how unlike the
    // chroma of the quarter second before is to that of the quarter second
    // after (0: alike, 1: nothing in common).
    std::vector<double> chordChanges() const
    {
        constexpr int Side = 4;
        const int n = int(m_chroma.size());
        std::vector<double> changes(size_t(std::max(0, n)), 0.0);
        for (int t = Side; t + Side <= n; ++t) {
            std::array<double, 12> before = {}, after = {};
            for (int i = 0; i < Side; ++i) {
                for (int c = 0; c < 12; ++c) {
                    before[size_t(c)] += m_chroma[size_t(t - 1 - i)][size_t(c)];
                    after[size_t(c)] += m_chroma[size_t(t + i)][size_t(c)];
                }
            }
            double dot = 0.0, b = 0.0, a = 0.0;
            for (int c = 0; c < 12; ++c) {
                dot += before[size_t(c)] * after[size_t(c)];
                b += before[size_t(c)] * before[size_t(c)];
                a += after[size_t(c)] * after[size_t(c)];
            }
            changes[size_t(t)] = a > 0 && b > 0 ? 1.0 - dot / std::sqrt(a * b) : 0.0;
        }
        return changes;
    }

private:
    void addWindow(const float *samples)
    {
        for (int i = 0; i < Window; ++i)
            m_spectrum[size_t(i)] = m_hann[size_t(i)] * samples[i];
        fft(m_spectrum);
        double rise = 0.0;
        std::array<double, BandGroups> groupRises = {};
        std::array<double, BandGroups> groupLouder = {};
        for (int b = 0; b < Bands; ++b) {
            double energy = 0.0;
            for (int k = 0; k <= Window / 2; ++k)
                energy += m_bands[size_t(b)][size_t(k)] * std::norm(m_spectrum[size_t(k)]);
            // 80 dB below a full-scale sine: quieter is silence, whose
            // faint rises would count as much as a drum's.
            const double db = 10.0 * std::log10(std::max(energy, FloorEnergy));
            const double magnitude = std::sqrt(energy);
            const double bandRise = std::max(0.0, db - m_previous[size_t(b)]);
            rise += bandRise;
            const size_t group = size_t(groupOf(b));
            groupRises[group] += bandRise;
            groupLouder[group] += std::max(0.0, magnitude - m_previousMagnitude[size_t(b)]);
            m_previous[size_t(b)] = db;
            m_previousMagnitude[size_t(b)] = magnitude;
        }
        if (m_envelope.size() < size_t(OpeningHops)) {
            if (rise > m_openingRise) {
                m_openingRise = rise;
                m_openingHop = int(m_envelope.size());
            }
            rise = 0.0;
            groupRises = {};
            groupLouder = {};
        }
        m_envelope.push_back(rise);
        for (size_t g = 0; g < size_t(BandGroups); ++g) {
            m_groupRises[g].push_back(float(groupRises[g]));
            m_groupLouder[g].push_back(float(groupLouder[g]));
        }
    }

    // Pitch classes from 110 Hz to 1760 Hz, each bin's magnitude to the
    // class of its nearest semitone; each frame to unit length. Each bin
    // is the median of its last five frames (a third of a second): a chord
    // holds through them, a drum's hit does not, so drums that alternate
    // do not pass for chords that change.
    void addChroma(const float *samples)
    {
        for (int i = 0; i < ChromaWindow; ++i)
            m_chromaSpectrum[size_t(i)] = m_chromaHann[size_t(i)] * samples[i];
        fft(m_chromaSpectrum);
        const double binHz = double(EnvelopeRate) / ChromaWindow;
        const int low = int(110.0 / binHz);
        const int high = int(1760.0 / binHz);
        std::vector<double> magnitudes(size_t(high - low + 1));
        for (int k = low; k <= high; ++k)
            magnitudes[size_t(k - low)] = std::abs(m_chromaSpectrum[size_t(k)]);
        m_recent.push_back(std::move(magnitudes));
        if (m_recent.size() > size_t(HeldFrames))
            m_recent.pop_front();
        std::array<double, 12> chroma = {};
        std::array<double, HeldFrames> held = {};
        for (int k = low; k <= high; ++k) {
            for (size_t f = 0; f < m_recent.size(); ++f)
                held[f] = m_recent[f][size_t(k - low)];
            const auto middle = held.begin() + std::ptrdiff_t(m_recent.size() / 2);
            std::nth_element(held.begin(), middle, held.begin() + std::ptrdiff_t(m_recent.size()));
            const int semitone = int(std::lround(12.0 * std::log2(k * binHz / 440.0)));
            chroma[size_t(((semitone % 12) + 12) % 12)] += *middle;
        }
        double length = 0.0;
        for (const double value : chroma)
            length += value * value;
        length = std::sqrt(length);
        // Below the envelope's floor, a frame is silence: no harmony.
        for (double &value : chroma)
            value = length > 1e-3 ? value / length : 0.0;
        m_chroma.push_back(chroma);
    }

    static constexpr int HeldFrames = 5;
    std::vector<std::vector<double>> m_bands;
    std::vector<double> m_hann;
    std::vector<double> m_chromaHann;
    std::vector<double> m_previous;
    std::vector<double> m_previousMagnitude;
    std::vector<std::complex<double>> m_spectrum;
    std::vector<std::complex<double>> m_chromaSpectrum;
    std::vector<float> m_pending = std::vector<float>(Lead, 0.0f); // samples not yet past every window
    qint64 m_base = -Lead;        // the sound's sample at m_pending's start
    qint64 m_nextWindow = -Lead;  // where the next onset window starts
    qint64 m_nextChroma = 0;      // ... and the next chroma window
    std::vector<double> m_envelope;
    double m_openingRise = 0.0; // the strongest rise of the opening windows
    int m_openingHop = 0;       // ... and its hop
    std::array<std::vector<float>, BandGroups> m_groupRises;  // each hop's rise in dB, by band group
    std::array<std::vector<float>, BandGroups> m_groupLouder; // ... and in magnitude
    std::vector<std::array<double, 12>> m_chroma;
    std::deque<std::vector<double>> m_recent; // the last frames' magnitudes, 110 to 1760 Hz
};

// How likely a beat period (in hops) is, before listening: a log-normal
// around 120 BPM, 1.4 octaves wide.
double tempoWeight(double lag)
{
    const double octaves = std::log2(lag / (0.5 * HopsPerSecond));
    return std::exp(-0.5 * (octaves / 1.4) * (octaves / 1.4));
}

// The beat period (in envelope hops) the envelope repeats at most, weighted
// towards 120 BPM, refined between hops. A period counts its own repeat
// and, at half weight, those at two and four periods (after G. Percival and
// G. Tzanetakis, "Streamlined Tempo Estimation", 2014): a beat's multiples
// are its bar and half bar, which a period of one and a half beats (a
// dotted rhythm's) does not divide. Only the envelope's own peaks are
// candidates, so that the multiples do not pull the period off its repeat.
double period(const std::vector<double> &envelope)
{
    const int shortest = int(HopsPerSecond * 60.0 / 240.0);
    const int longest = int(HopsPerSecond * 60.0 / 40.0);
    const int maxLag = 4 * longest + 1;
    const int n = int(envelope.size());
    std::vector<double> correlation(size_t(maxLag + 2), 0.0);
    for (int lag = 1; lag <= maxLag + 1 && lag < n; ++lag) {
        double sum = 0.0;
        for (int i = lag; i < n; ++i)
            sum += envelope[size_t(i)] * envelope[size_t(i - lag)];
        correlation[size_t(lag)] = sum / (n - lag);
    }
    // A multiple's repeat within a hop of it: whole hops round the period.
    const auto near = [&correlation](int lag) {
        return std::max({correlation[size_t(lag - 1)], correlation[size_t(lag)], correlation[size_t(lag + 1)]});
    };
    int best = 0;
    double bestScore = -1e300;
    for (int lag = shortest; lag <= longest; ++lag) {
        const double here = correlation[size_t(lag)];
        if (here < correlation[size_t(lag - 1)] || here < correlation[size_t(lag + 1)])
            continue;
        const double score = tempoWeight(lag) * (here + Multiples * (near(2 * lag) + near(4 * lag)));
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    if (best <= 1)
        return 0.0;
    const double peak = correlation[size_t(best)];
    // Parabolic refinement between hops.
    const double a = correlation[size_t(best - 1)];
    const double c = correlation[size_t(best + 1)];
    const double denominator = a - 2 * peak + c;
    return best + (denominator != 0 ? 0.5 * (a - c) / denominator : 0.0);
}

// How much a signal repeats at a lag (in its own steps; between two steps,
// the larger): its autocorrelation there, its mean taken off, to that at
// lag 0. The signal must outlive it.
class Repeats
{
public:
    explicit Repeats(const std::vector<double> &values)
        : m_values(values)
    {
        if (!values.empty())
            m_mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
        m_zero = sum(0);
    }

    double at(double lag) const
    {
        if (m_zero <= 0 || lag < 0)
            return 0.0;
        return std::max(sum(int(std::floor(lag))), sum(int(std::ceil(lag)))) / m_zero;
    }

private:
    double sum(int step) const
    {
        const int n = int(m_values.size());
        if (step >= n)
            return 0.0;
        double total = 0.0;
        for (int i = step; i < n; ++i)
            total += (m_values[size_t(i)] - m_mean) * (m_values[size_t(i - step)] - m_mean);
        return total / (n - step);
    }

    const std::vector<double> &m_values;
    double m_mean = 0.0;
    double m_zero = 0.0;
};

// How steadily the envelope repeats at the beat or at two, three or four
// beats (a bar's pattern may repeat more clearly than its beats): its
// autocorrelation there, within 3 % either way, after smoothing over 28 ms
// (notes are played a little off the beat). Near 0.1 for noise or notes at
// random; from 0.3 for music with a beat.
double steadiness(const std::vector<double> &envelope, double beatPeriod)
{
    std::vector<double> smooth(envelope.size());
    double sum = 0.0;
    constexpr size_t Span = 7;
    for (size_t i = 0; i < envelope.size(); ++i) {
        sum += envelope[i];
        if (i >= Span)
            sum -= envelope[i - Span];
        smooth[i] = sum / double(std::min(i + 1, Span));
    }
    const Repeats repeats(smooth);
    double most = -1.0;
    for (const double beats : {1.0, 2.0, 3.0, 4.0}) {
        for (double lag = 0.97 * beats * beatPeriod; lag <= 1.03 * beats * beatPeriod; lag += 1.0)
            most = std::max(most, repeats.at(lag));
    }
    return most;
}

// Whether the harmony changes at all: one chord held, or drums alone,
// change the chroma far less than a change of chord does.
bool chordsChange(const std::vector<double> &changes)
{
    std::vector<double> sorted = changes;
    std::sort(sorted.begin(), sorted.end());
    return !sorted.empty() && sorted[sorted.size() * 99 / 100] >= ChordsChange;
}

// How sure a tempo is, from three signs that its level is right: chords
// that mark a bar of three or four of its beats rather than two, its half
// beats not repeating as clearly as its beats, and its thirds not repeating
// at all (beats that fall in three may as well be a waltz's bars or a
// compound meter's eighths). The score is mapped to the share of exact
// answers at that score on the evaluation set (fitted in order), so 0.8
// and over was exact on at least nine songs in ten.
double certainty(const Repeats &envelope, const Repeats &changes, bool harmonyChanges, double beatPeriod)
{
    double bar = 0.0;
    if (harmonyChanges) {
        const auto bars = [&](double beats) { return changes.at(beats * beatPeriod / HopsPerChroma); };
        bar = std::max(bars(3), bars(4)) - std::max(bars(2), 0.0);
    }
    const double score =
        bar - HalvesWeigh * envelope.at(beatPeriod / 2.0) - std::max(0.0, envelope.at(beatPeriod / 3.0));
    // Score, then share exact.
    static constexpr std::array<std::pair<double, double>, 7> Fitted = {
        {{-0.6, 0.25}, {-0.3, 0.4}, {-0.15, 0.6}, {0.05, 0.65}, {0.2, 0.8}, {0.5, 0.94}, {0.8, 0.97}}};
    if (score <= Fitted.front().first)
        return Fitted.front().second;
    for (size_t i = 1; i < Fitted.size(); ++i) {
        if (score <= Fitted[i].first) {
            const double along = (score - Fitted[i - 1].first) / (Fitted[i].first - Fitted[i - 1].first);
            return Fitted[i - 1].second + along * (Fitted[i].second - Fitted[i - 1].second);
        }
    }
    return Fitted.back().second;
}

// The beat period (in hops) made to fit the bar the harmony shows. Chords
// most often change on a bar's first beat, so the chord changes repeat every
// bar. Changes at every beat found (as clearly as a bar's), not at its
// halves and much less sixteen beats on, make each beat found a bar: the
// tempo is three times that (the envelope repeating at thirds of it clearly
// more than at quarters) or four times. Changes that repeat every two beats
// found, not more clearly at three (a waltz's bar) nor twice as clearly at
// four or eight, and not nearly as clearly at every one (a bass that goes
// from root to fifth and back changes the harmony heard on every beat, and
// so do a tune's arpeggio or a synth's stabs on every beat), put two beats
// found to a bar: those are half bars of four beats, and the tempo is
// double, where notes are played between the beats found (else the chords
// change twice a bar) and the beats found are not strong and weak in turn
// (see strongAndWeak()). Unless the notes fall on thirds of each beat found
// more clearly than on its halves: then each is a waltz's bar (its chords
// repeating every two bars), and the tempo is three times, or stays where
// that would be faster than the fastest. The faster the double is above
// 120 BPM, the clearer the repeat at two beats found must be over that at
// one: a tune's notes that repeat every two beats repeat the harmony heard
// there too.
// Changes that repeat only every eight beats found put eight to the bar: the
// tempo is half. (Set on the grooves, songs and tunes of the evaluation
// set.) A sound whose harmony hardly changes (one chord held, drums alone)
// keeps its period: its changes are the drums', which repeat at their
// pattern.
double barFromChords(const Repeats &envelope, const Repeats &changes, bool harmonyChanges, double beatPeriod,
                     bool strongAndWeak)
{
    if (!harmonyChanges)
        return beatPeriod;
    const auto bars = [&](double beats) { return changes.at(beats * beatPeriod / HopsPerChroma); };
    const double bpm = 60.0 * HopsPerSecond / beatPeriod;
    if (bars(1) >= BeatsAreBars && bars(1) >= 0.7 * std::max({bars(2), bars(3), bars(4)}) && bars(16) < bars(1) - 0.4
        && bars(0.5) < 0.3) {
        const double beats =
            envelope.at(beatPeriod / 3.0) > envelope.at(beatPeriod / 4.0) + 0.1 ? 3.0 : 4.0;
        if (bpm * beats <= HighestBpm)
            return beatPeriod / beats;
    }
    const double clearest = std::max({bars(2), bars(3), bars(4), bars(8)});
    if (bars(2) >= ChordsRepeat && bars(2) >= 0.5 * clearest && bars(2) >= bars(3)
        && bars(1) < bars(2) - HalfBarsClearer - HalfBarsFaster * std::max(0.0, std::log2(bpm * 2.0 / 120.0))
        && bpm * 2.0 <= HighestBpm
        && envelope.at(beatPeriod / 2.0) >= FinestRepeats && !strongAndWeak) {
        if (envelope.at(beatPeriod / 3.0) > envelope.at(beatPeriod / 2.0) + ThirdsClearer)
            return bpm * 3.0 <= HighestBpm ? beatPeriod / 3.0 : beatPeriod;
        return beatPeriod / 2.0;
    }
    if (bars(8) >= ChordsRepeat && std::max({bars(2), bars(3), bars(4)}) < 0.2 && bpm / 2.0 >= LowestBpm)
        return beatPeriod * 2.0;
    return beatPeriod;
}

// Whether a beat period (in hops) slower than 65 BPM may be the beat: only
// when the envelope does not repeat at a quarter of it. A slow song's beat
// holds two subdivisions at most; a fast one taken a bar at a time shows
// notes at every quarter of that bar.
bool slowBeatFits(const Repeats &envelope, double beatPeriod)
{
    return 60.0 * HopsPerSecond / beatPeriod >= SlowBpm || envelope.at(beatPeriod / 4.0) < FinestRepeats;
}

// The beats: the path through the envelope that collects the most onset
// strength while keeping its steps near the period.
std::vector<int> track(const std::vector<double> &envelope, double beatPeriod)
{
    const int n = int(envelope.size());
    const double tightness = 100.0;
    std::vector<double> score(static_cast<size_t>(n), 0.0);
    std::vector<int> from(size_t(n), -1);
    for (int t = 0; t < n; ++t) {
        double best = 0.0;
        int bestFrom = -1;
        const int earliest = std::max(0, t - int(std::round(2.0 * beatPeriod)));
        const int latest = t - int(std::round(beatPeriod / 2.0));
        for (int tau = earliest; tau <= latest; ++tau) {
            const double gap = std::log((t - tau) / beatPeriod);
            const double candidate = score[size_t(tau)] - tightness * gap * gap;
            if (bestFrom < 0 || candidate > best) {
                best = candidate;
                bestFrom = tau;
            }
        }
        score[size_t(t)] = envelope[size_t(t)] + (bestFrom >= 0 ? best : 0.0);
        from[size_t(t)] = bestFrom;
    }
    // The last beat: the best score within the last period.
    int last = n - 1;
    for (int t = std::max(0, n - int(beatPeriod)); t < n; ++t) {
        if (score[size_t(t)] > score[size_t(last)])
            last = t;
    }
    std::vector<int> beats;
    for (int t = last; t >= 0; t = from[size_t(t)])
        beats.push_back(t);
    std::reverse(beats.begin(), beats.end());
    return beats;
}

// The step of a straight line through values at 0, 1, 2...: the beats'
// own period, in the values' unit. Zero under four values.
template<typename Value>
double stepOf(const std::vector<Value> &values)
{
    const size_t count = values.size();
    if (count < 4)
        return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < count; ++i) {
        const double x = double(i);
        const double y = double(values[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (count * sxy - sx * sy) / (count * sxx - sx * sx);
}

// How far the beats' own period is from the period they were tracked at,
// as a share of it: beats that keep to it come within a hundredth, a
// pattern of long and short steps does not.
double misfit(const std::vector<int> &beats, double beatPeriod)
{
    return beats.size() < 4 ? 1.0 : std::fabs(stepOf(beats) / beatPeriod - 1.0);
}

// A beat period (in hops) and the beats tracked at it.
struct Level {
    double period = 0.0;
    std::vector<int> hops;
};

// The beats tracked at a period, where at least eight of them keep to it;
// else no beats.
Level keptAt(const std::vector<double> &envelope, double beatPeriod)
{
    std::vector<int> beats = track(envelope, beatPeriod);
    if (beats.size() < 8 || misfit(beats, beatPeriod) > Misfit)
        beats.clear();
    return {beatPeriod, std::move(beats)};
}

// The period the envelope repeats at most, or its half or double (a
// backbeat repeats every two beats, hats every half beat): the one whose
// beats hold the most onset strength each, weighted towards 120 BPM as the
// period was, wins: beats on weak off-beats lose. The half period's beats
// win at a little less than that (HalvesAsStrong): a bar's or a half bar's
// first beat is played stronger than the beats after it, most of all in
// music without drums, and the beats after it are beats all the same.
Level strongestOctave(const std::vector<double> &envelope, double beatPeriod)
{
    Level best{beatPeriod, {}};
    double bestGathered = -1e300;
    for (const double candidate : {beatPeriod, beatPeriod / 2.0, beatPeriod * 2.0}) {
        const double candidateBpm = 60.0 * HopsPerSecond / candidate;
        if (candidateBpm < 40.0 || candidateBpm > 240.0)
            continue;
        std::vector<int> beats = track(envelope, candidate);
        if (beats.empty())
            continue;
        double gathered = 0.0;
        for (int hop : beats)
            gathered += envelope[size_t(hop)];
        gathered = gathered / double(beats.size()) * tempoWeight(candidate);
        if (candidate < beatPeriod)
            gathered /= HalvesAsStrong;
        if (gathered > bestGathered) {
            bestGathered = gathered;
            best = {candidate, std::move(beats)};
        }
    }
    return best;
}

// An octave check on the beats found. A backbeat makes every other beat a
// little stronger. Beats all alike with midpoints nearly as strong, or
// midpoints as strong as the beats (stronger still the further double is
// from 120 BPM), are every other beat (the midpoints carry the backbeat):
// the tempo is double. Every other beat much weaker than its neighbours is
// an off-beat: the tempo is half, unless that is too slow for the notes
// heard between its beats (then the weaker beats are the bar's third, not
// its off-beats). (Set on generated drum songs; a song without drums keeps
// the tempo found.)
Level octaveCheck(const std::vector<double> &envelope, const Repeats &envelopeRepeats, Level level)
{
    const std::vector<int> &hops = level.hops;
    if (hops.size() < 8)
        return level;
    const auto at = [&envelope](double hop) {
        const int h = int(std::lround(hop));
        double most = 0.0;
        for (int i = std::max(0, h - 1); i <= std::min(int(envelope.size()) - 1, h + 1); ++i)
            most = std::max(most, envelope[size_t(i)]);
        return most;
    };
    double onBeats = 0.0, between = 0.0, even = 0.0, odd = 0.0;
    for (size_t i = 0; i < hops.size(); ++i) {
        onBeats += at(hops[i]);
        (i % 2 ? odd : even) += at(hops[i]);
        if (i + 1 < hops.size())
            between += at(0.5 * (hops[i] + hops[i + 1]));
    }
    onBeats /= double(hops.size());
    between /= double(hops.size() - 1);
    even /= double((hops.size() + 1) / 2);
    odd /= double(hops.size() / 2);
    const double chosen = level.period;
    const double bpm = 60.0 * HopsPerSecond / chosen;
    const double alike = std::max(even, odd) > 0 ? std::min(even, odd) / std::max(even, odd) : 1.0;
    // As much weaker as the weighting that chose the period makes double.
    const double away = std::min(1.0, tempoWeight(chosen / 2.0) / tempoWeight(chosen));
    const bool midpointsAreBeats = between >= MidpointsAreBeats * onBeats
                                   && (alike >= BeatsAlike || between * away >= MidpointsAsStrong * onBeats);
    double period = chosen;
    if (midpointsAreBeats && bpm * 2.0 <= MostBpm)
        period = chosen / 2.0;
    else if (alike < OffBeats && bpm / 2.0 >= LeastBpm && slowBeatFits(envelopeRepeats, chosen * 2.0))
        period = chosen * 2.0;
    if (period == chosen)
        return level;
    return {period, track(envelope, period)};
}

// Whether the sound was heard by band group, hop for hop with its envelope
// (a bench's kept hearing of an older kind was not).
bool heardByBand(const TempoDetector::Heard::Bands &bands, const std::vector<double> &envelope)
{
    for (size_t g = 0; g < size_t(BandGroups); ++g) {
        if (bands.rises[g].size() != envelope.size() || bands.louder[g].size() != envelope.size())
            return false;
    }
    return true;
}

// The beats taken in turns of a cycle: for a cycle of two, the even beats
// and the odd ones.
std::vector<std::vector<double>> inTurns(const std::vector<int> &hops, size_t cycle)
{
    std::vector<std::vector<double>> turns(cycle);
    for (size_t i = 0; i < hops.size(); ++i)
        turns[i % cycle].push_back(hops[i]);
    return turns;
}

// The places halfway between the beats.
std::vector<double> midpointsOf(const std::vector<int> &hops)
{
    std::vector<double> midpoints;
    for (size_t i = 0; i + 1 < hops.size(); ++i)
        midpoints.push_back(0.5 * (hops[i] + hops[i + 1]));
    return midpoints;
}

// The onsets at some places of the beats, by band group: the rises summed
// over a window's length around each (a sound's rise is spread over the
// windows that take it in), their mean over the places.
std::array<double, BandGroups> groupsAt(const std::array<std::vector<float>, BandGroups> &groups,
                                        const std::vector<double> &hops)
{
    constexpr int Spread = Window / Hop / 2;
    std::array<double, BandGroups> means = {};
    if (hops.empty())
        return means;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<float> &group = groups[g];
        for (const double hop : hops) {
            const int h = int(std::lround(hop));
            for (int i = std::max(0, h - Spread); i <= std::min(int(group.size()) - 1, h + Spread); ++i)
                means[g] += double(group[size_t(i)]);
        }
        means[g] /= double(hops.size());
    }
    return means;
}

double strengthOf(const std::array<double, BandGroups> &rises)
{
    return (rises[0] + rises[1] + rises[2]) / 3.0;
}

// What sound starts, from its rises by band group: how much more the low
// group rises than the others, to the rise of all (a kick's is high, a
// snare's or a hat's low). Zero where hardly anything starts.
double lownessOf(const std::array<double, BandGroups> &rises)
{
    const double strength = strengthOf(rises);
    return strength > QuietPlace ? (rises[0] - 0.5 * (rises[1] + rises[2])) / strength : 0.0;
}

// Whether the beats are all about as loud, in each band group: over cycles
// of two, three and five beats (a bar of four is two of two, one of six two
// of three), the quietest place of the cycle at BeatsAsLoud of the loudest
// or more. A waltz's kick and snares average out over every other beat,
// not over every third.
bool allAsLoud(const std::array<std::vector<float>, BandGroups> &louder, const std::vector<int> &hops)
{
    for (const size_t cycle : {2, 3, 5}) {
        std::array<double, BandGroups> least, most;
        least.fill(std::numeric_limits<double>::max());
        most.fill(0.0);
        for (const std::vector<double> &place : inTurns(hops, cycle)) {
            const auto loudness = groupsAt(louder, place);
            for (size_t g = 0; g < size_t(BandGroups); ++g) {
                least[g] = std::min(least[g], loudness[g]);
                most[g] = std::max(most[g], loudness[g]);
            }
        }
        for (size_t g = 0; g < size_t(BandGroups); ++g) {
            if (most[g] > 0 && least[g] < BeatsAsLoud * most[g])
                return false;
        }
    }
    return true;
}

// Drums that alternate a kick and a snare mark the beat: the kick on one
// beat, the snare on the next. Beats found at half the tempo fall all on
// the kick (or all on the snare), with the other between them. So the
// tempo is double where the midpoints hold onsets (a fifth of the beats'
// strength or more) of another sound than the beats' (their lowness
// differs from the beats' by 0.4 more than the two halves of the beats
// differ from each other), while the beats are all about as loud (see
// allAsLoud()). At the right tempo, a snare on every other beat makes
// those beats louder, and hats between the beats, whatever they sound
// like, leave them alike.
Level kickAndSnare(const std::vector<double> &envelope, const TempoDetector::Heard::Bands &bands, Level level)
{
    const std::vector<int> &hops = level.hops;
    const double bpm = 60.0 * HopsPerSecond / level.period;
    if (hops.size() < 8 || !heardByBand(bands, envelope) || 2.0 * bpm > HighestBpm)
        return level;
    const std::vector<std::vector<double>> halves = inTurns(hops, 2);
    const auto onBeats = groupsAt(bands.rises, std::vector<double>(hops.begin(), hops.end()));
    const auto between = groupsAt(bands.rises, midpointsOf(hops));
    const double beatsDiffer =
        std::fabs(lownessOf(groupsAt(bands.rises, halves[0])) - lownessOf(groupsAt(bands.rises, halves[1])));
    const double midpointsLowness = lownessOf(between);
    const double beatsLowness = lownessOf(onBeats);
    const double midpointsDiffer = std::fabs(midpointsLowness - beatsLowness);
    // The less low of the two sounds is the snare, whose body the middle
    // group hears: a hat's noise alone is no snare (a four-on-the-floor
    // kick with open hats between alternates too).
    const auto &snare = midpointsLowness < beatsLowness ? between : onBeats;
    if (!allAsLoud(bands.louder, hops) || strengthOf(between) < KickAndSnareStrength * strengthOf(onBeats)
        || midpointsDiffer - beatsDiffer < KickAndSnareDiffer || snare[1] < SnareBody * snare[2])
        return level;
    return {level.period / 2.0, track(envelope, level.period / 2.0)};
}

// How much louder the even beats are than the odd ones in a band group
// (see groupsAt()): the difference of the two halves to their sum (0:
// alike; negative: the odd ones louder).
double turnContrast(const std::array<std::vector<float>, BandGroups> &louder, const std::vector<int> &hops,
                    size_t group)
{
    const std::vector<std::vector<double>> halves = inTurns(hops, 2);
    const double even = groupsAt(louder, halves[0])[group];
    const double odd = groupsAt(louder, halves[1])[group];
    return even + odd > 0 ? (even - odd) / (even + odd) : 0.0;
}

// How much every other beat differs from the rest in a band group's
// loudness, whichever half is the louder.
double alternation(const std::array<std::vector<float>, BandGroups> &louder, const std::vector<int> &hops,
                   size_t group)
{
    return std::fabs(turnContrast(louder, hops, group));
}

// A snare's backbeat on the beats: the middle band group (a snare's body)
// loud on every other beat (Backbeat), while the low group (a kick, a bass)
// alternates little. An accent on every other click of a metronome, or a
// kick on 1 and 3, moves every band or the low one.
bool backbeat(const std::array<std::vector<float>, BandGroups> &louder, const std::vector<int> &hops)
{
    return alternation(louder, hops, 1) >= Backbeat && alternation(louder, hops, 0) < KickAlike;
}

// A bass that starts its notes between the beats found nearly as strongly
// as on them plays on every beat: a slow beat found with it (under 95 BPM)
// is every other beat, and the tempo is double. At a slow tempo a bass
// seldom plays each half beat as strongly as the beat. Nearly: a kick on
// the beats found adds to their low onsets alone (an oom-pah's tuba on
// every beat, its kick on 1 and 3). A snare's backbeat on the beats found
// (see backbeat()) over a low part alike on every beat (a double kick, a
// bass on every sixteenth) makes them beats already: doubled, the snare
// would fall on every fourth.
Level bassBetween(const std::vector<double> &envelope, const TempoDetector::Heard::Bands &bands, Level level)
{
    const std::vector<int> &hops = level.hops;
    const double bpm = 60.0 * HopsPerSecond / level.period;
    if (hops.size() < 8 || !heardByBand(bands, envelope) || bpm >= BassBpm)
        return level;
    const double onBeats = groupsAt(bands.rises, std::vector<double>(hops.begin(), hops.end()))[0];
    if (onBeats <= QuietPlace || groupsAt(bands.rises, midpointsOf(hops))[0] < BassBetween * onBeats
        || backbeat(bands.louder, hops))
        return level;
    return {level.period / 2.0, track(envelope, level.period / 2.0)};
}

// Beats that keep to the period only on average, in long and short steps,
// are not the pulse: a pattern of three and three and two eighths (a
// tresillo, a Charleston) repeats most at a dotted quarter. Two thirds, one
// and a half, a third and three times the period are tried, and of those
// whose beats keep to it (within the misfit allowed), the nearer levels
// (two thirds, one and a half) come first, unless a farther one keeps to
// its period more than twice as well: a riff of dotted quarters over
// eighths keeps to its eighths as well as to its quarters. Where the
// envelope repeats at a third of the period more than at its half, the
// period is three sixteenths (a riff in dotted eighths) and four thirds of
// it, a quarter, is among the nearer levels too.
Level steadierLevel(const std::vector<double> &envelope, const Repeats &repeats, Level level)
{
    const double was = level.period;
    std::array<Level, 2> kept; // the steadiest of the nearer levels, and of the farther
    std::array<double, 2> offs = {Misfit, Misfit};
    std::vector<double> factors = {2.0 / 3.0, 1.5, 1.0 / 3.0, 3.0};
    if (repeats.at(was / 3.0) > repeats.at(was / 2.0) + InSixteenths)
        factors.push_back(4.0 / 3.0);
    for (const double factor : factors) {
        const size_t farther = factor < 0.5 || factor > 2.0 ? 1 : 0;
        const double candidate = was * factor;
        const double candidateBpm = 60.0 * HopsPerSecond / candidate;
        if (candidateBpm < LowestBpm || candidateBpm > HighestBpm)
            continue;
        std::vector<int> beats = track(envelope, candidate);
        const double off = misfit(beats, candidate);
        // Two levels that keep to their periods alike (a riff's dotted
        // eighths fit both the beat and its double): the likelier tempo.
        const bool alike =
            off < Misfit && !kept[farther].hops.empty() && std::fabs(off - offs[farther]) < MisfitsAlike;
        if (alike ? tempoWeight(candidate) > tempoWeight(kept[farther].period) : off < offs[farther]) {
            offs[farther] = off;
            kept[farther] = {candidate, std::move(beats)};
        }
    }
    if (offs[0] < Misfit && offs[0] <= 2.0 * offs[1])
        return std::move(kept[0]);
    if (offs[1] < Misfit)
        return std::move(kept[1]);
    return level;
}

// Whether every other beat is the louder in every band group, by Accent of
// the two halves' sum or more: strong and weak beats in turn, as a bar's
// first and second beats (a kick and a snare together on 1 and 3 of a
// ballad in half time, a march's bass drum and cymbal), and not a bar's
// halves. Where a kick and a snare take turns, the bands differ.
bool strongAndWeak(const TempoDetector::Heard::Bands &bands, const std::vector<double> &envelope,
                   const std::vector<int> &hops)
{
    if (hops.size() < 8 || !heardByBand(bands, envelope))
        return false;
    int louderEven = 0;
    int louderOdd = 0;
    for (size_t g = 0; g < size_t(BandGroups); ++g) {
        const double contrast = turnContrast(bands.louder, hops, g);
        louderEven += contrast >= Accent;
        louderOdd += contrast <= -Accent;
    }
    return louderEven == BandGroups || louderOdd == BandGroups;
}

// A riff that keeps to three eighths can outweigh the beat under it, and the
// beat found is then a dotted one. The snare's backbeat tells: tracked at
// two thirds of the period, beats that keep to it and hold a backbeat (see
// backbeat()), half as clearly again as the beats found do
// (BackbeatClearer), are the beat: the tempo is one and a half times.
Level backbeatAtTwoThirds(const std::vector<double> &envelope, const TempoDetector::Heard::Bands &bands,
                          Level level)
{
    const double candidate = level.period * 2.0 / 3.0;
    if (level.hops.size() < 8 || !heardByBand(bands, envelope) || 60.0 * HopsPerSecond / candidate > HighestBpm)
        return level;
    Level kept = keptAt(envelope, candidate);
    if (kept.hops.empty())
        return level;
    if (!backbeat(bands.louder, kept.hops)
        || alternation(bands.louder, kept.hops, 1) < BackbeatClearer * alternation(bands.louder, level.hops, 1))
        return level;
    return kept;
}

// A beat of four in a bar found at a dotted quarter shows in its bar:
// the envelope, or the harmony's changes, repeat at eight thirds of the
// beat found (a bar of four quarters) or twice that, more clearly than at
// two, three or four of its beats, which a bar of beats found rightly
// repeats at, in two, three or four and in six or twelve eighths alike
// (chords that change every bar of a waltz repeat near five and a third of
// its beats, at two bars, and are told by their three). Tracked at two
// thirds, beats that keep to it are the beat: the tempo is one and a half
// times.
Level dottedBar(const std::vector<double> &envelope, const Repeats &repeats, const Repeats &changes,
                bool harmonyChanges, Level level)
{
    const double found = level.period;
    const double candidate = found * 2.0 / 3.0;
    if (level.hops.size() < 8 || 60.0 * HopsPerSecond / candidate > HighestBpm)
        return level;
    const auto barShows = [found](const auto &at) {
        const double dotted = std::max(at(found * 8.0 / 3.0), at(found * 16.0 / 3.0));
        const double beats = std::max({at(found * 2.0), at(found * 3.0), at(found * 4.0)});
        return dotted >= BarOfDotted && dotted >= beats + BarClearer;
    };
    const auto envelopeAt = [&repeats](double lag) { return repeats.at(lag); };
    const auto chordsAt = [&changes](double lag) { return changes.at(lag / HopsPerChroma); };
    if (!barShows(envelopeAt) && !(harmonyChanges && barShows(chordsAt)))
        return level;
    Level kept = keptAt(envelope, candidate);
    return kept.hops.empty() ? level : kept;
}

// A lead or a riff in dotted quarters can outweigh the beat under it
// (a game tune's loud lead over quiet drums; punk's eighths on guitar and
// snare alike) while the bass and the kick keep to the beat: the low band
// group's onsets repeat at two thirds of the period found (LowKeeps or
// more) and hardly at the period itself (LowKeepsMore less). A compound
// meter's bass keeps to its dotted beat, and an afro-cuban six-eight's bass
// plays across it on both levels. Tracked at two thirds, beats that keep
// to it are the beat: the tempo is one and a half times.
Level lowAtTwoThirds(const std::vector<double> &envelope, const TempoDetector::Heard::Bands &bands, Level level)
{
    const double candidate = level.period * 2.0 / 3.0;
    if (level.hops.size() < 8 || !heardByBand(bands, envelope) || 60.0 * HopsPerSecond / candidate > HighestBpm)
        return level;
    const std::vector<double> low(bands.rises[0].begin(), bands.rises[0].end());
    const Repeats lowRepeats(low);
    const double atCandidate = lowRepeats.at(candidate);
    if (atCandidate < LowKeeps || atCandidate < lowRepeats.at(level.period) + LowKeepsMore)
        return level;
    Level kept = keptAt(envelope, candidate);
    return kept.hops.empty() ? level : kept;
}

// Where the onset that rises most at a hop starts: a soft attack (a bass,
// a strummed chord, a sampled drum) rises over several hops as it comes
// into the window, the most some hops after it began; the hops just before
// that still rise by AttackRise of it or more, up to AttackHops of them.
int onsetStart(const std::vector<double> &envelope, int hop)
{
    const double peak = envelope[size_t(hop)];
    for (int back = 0; back < AttackHops && hop > 0 && envelope[size_t(hop - 1)] >= AttackRise * peak; ++back)
        --hop;
    return hop;
}

// Beats at the ends without an onset under them are the path running on
// past the music: dropped.
void trimEnds(const std::vector<double> &envelope, std::vector<int> &hops)
{
    if (hops.empty())
        return;
    double strength = 0.0;
    for (int hop : hops)
        strength += envelope[size_t(hop)] * envelope[size_t(hop)];
    const double threshold = 0.5 * std::sqrt(strength / double(hops.size()));
    while (!hops.empty() && envelope[size_t(hops.front())] < threshold)
        hops.erase(hops.begin());
    while (!hops.empty() && envelope[size_t(hops.back())] < threshold)
        hops.pop_back();
}

} // namespace

TempoDetector::Result TempoDetector::detect(const std::vector<float> &mono, int rate)
{
    Heard heard;
    heard.rate = rate;
    heard.frames = qint64(mono.size());
    if (rate <= 0 || mono.size() < size_t(rate) * 4)
        return decide(heard);
    const float loudest = std::accumulate(mono.begin(), mono.end(), 0.0f,
                                          [](float peak, float sample) { return std::max(peak, std::fabs(sample)); });
    // To 8 kHz, enough for the rises of drums and chords.
    std::vector<float> low(size_t(double(mono.size()) * EnvelopeRate / rate) + 16);
    size_t made = 0;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    if (soxr_oneshot(rate, EnvelopeRate, 1, mono.data(), mono.size(), nullptr, low.data(), low.size(), &made, nullptr,
                     &quality, nullptr))
        return decide(heard);
    Onsets onsets;
    onsets.add(low.data(), made);
    heard.envelope = onsets.finish();
    heard.changes = onsets.chordChanges();
    heard.bands = onsets.bands();
    heard.openingHop = onsets.openingHop();
    heard.loudest = loudest;
    return decide(heard);
}

namespace {

// What was heard from the first onset to the last, and the hop it starts at.
// Silence or a fading chord around the music holds no beat, yet it would
// make the envelope and the chords seem to repeat more clearly, and the
// more so the shorter the song: a song gets the same tempo however much
// silence its file holds before and after it.
struct Music {
    TempoDetector::Heard heard;
    int firstHop = 0;
};

Music musicOf(const TempoDetector::Heard &heard)
{
    const std::vector<double> &envelope = heard.envelope;
    size_t first = 0;
    size_t end = envelope.size();
    while (first < end && envelope[first] <= NoRise)
        ++first;
    while (end > first && envelope[end - 1] <= NoRise)
        --end;
    Music music;
    music.firstHop = int(first);
    music.heard.failure = heard.failure;
    music.heard.rate = heard.rate;
    music.heard.frames = heard.frames;
    music.heard.loudest = heard.loudest;
    const auto span = [](const auto &values, size_t from, size_t to) {
        to = std::min(to, values.size());
        from = std::min(from, to);
        return std::decay_t<decltype(values)>(values.begin() + std::ptrdiff_t(from),
                                              values.begin() + std::ptrdiff_t(to));
    };
    // What was heard came to unit deviation over the whole file: the music
    // comes to it over its own length.
    const auto toUnitDeviation = [](auto values) {
        const double deviation = deviationOf(values);
        if (deviation > 0) {
            for (auto &value : values)
                value = std::decay_t<decltype(value)>(value / deviation);
        }
        return values;
    };
    music.heard.envelope = toUnitDeviation(span(envelope, first, end));
    music.heard.changes = span(heard.changes, size_t(first / HopsPerChroma), size_t(std::ceil(end / HopsPerChroma)));
    for (size_t g = 0; g < size_t(BandGroups); ++g) {
        // A bench's kept hearing of an older kind may lack the band groups:
        // they stay as they are, and are not used (see heardByBand()).
        if (heard.bands.rises[g].size() == envelope.size() && heard.bands.louder[g].size() == envelope.size()) {
            music.heard.bands.rises[g] = toUnitDeviation(span(heard.bands.rises[g], first, end));
            music.heard.bands.louder[g] = span(heard.bands.louder[g], first, end);
        } else {
            music.heard.bands.rises[g] = heard.bands.rises[g];
            music.heard.bands.louder[g] = heard.bands.louder[g];
        }
    }
    return music;
}

} // namespace

TempoDetector::Result TempoDetector::decide(const Heard &whole)
{
    Result result;
    result.rate = whole.rate;
    result.frames = whole.frames;
    if (whole.failure != Failure::None) {
        result.failure = whole.failure;
        return result;
    }
    if (whole.rate <= 0 || whole.frames < qint64(whole.rate) * 4) {
        result.failure = Failure::TooShort; // no tempo to speak of
        return result;
    }
    // Silence (below -60 dBFS throughout) has no beat, whatever its
    // envelope's faint ripples repeat at.
    if (!(whole.loudest > SilentPeak) || whole.envelope.empty())
        return result;
    const Music music = musicOf(whole);
    const Heard &heard = music.heard;
    const std::vector<double> &envelope = heard.envelope;
    const std::vector<double> &changes = heard.changes;
    const int rate = heard.rate;
    if (envelope.empty())
        return result;
    const double beatPeriod = period(envelope);
    if (beatPeriod <= 0)
        return result;
    const Repeats envelopeRepeats(envelope);
    Level level = octaveCheck(envelope, envelopeRepeats, strongestOctave(envelope, beatPeriod));
    // The bar from the harmony (see barFromChords()).
    const Repeats changeRepeats(changes);
    const bool harmony = chordsChange(changes);
    const double barred = barFromChords(envelopeRepeats, changeRepeats, harmony, level.period,
                                        strongAndWeak(heard.bands, envelope, level.hops));
    if (barred != level.period)
        level = {barred, track(envelope, barred)};
    level = kickAndSnare(envelope, heard.bands, std::move(level));
    level = bassBetween(envelope, heard.bands, std::move(level));
    // However it was found, a beat too slow for the notes heard in it is
    // two beats (see slowBeatFits()).
    if (!slowBeatFits(envelopeRepeats, level.period))
        level = {level.period / 2.0, track(envelope, level.period / 2.0)};
    // Noise, or notes at no steady distance, repeat at no level of the
    // beat: no tempo is made up for them. The period was chosen where the
    // envelope repeats most, and notes at random repeat there by chance
    // too; so the repeat is looked for at two to eight beats, as a bar's
    // and a phrase's, where they have no reason to.
    if (steadiness(envelope, 2.0 * level.period) < SteadyBeat)
        return result;
    if (misfit(level.hops, level.period) > Misfit)
        level = steadierLevel(envelope, envelopeRepeats, std::move(level));
    level = backbeatAtTwoThirds(envelope, heard.bands, std::move(level));
    level = dottedBar(envelope, envelopeRepeats, changeRepeats, harmony, std::move(level));
    level = lowAtTwoThirds(envelope, heard.bands, std::move(level));
    trimEnds(envelope, level.hops);
    // A song that starts with its file, on a beat: the beats found lead back
    // to its opening, a period before the first of them. A first beat found
    // nearer the opening than that is the path's way in, off the beat: the
    // opening takes its place where the next one leads back to it.
    if (whole.openingHop >= 0 && !level.hops.empty()) {
        const auto leadsBack = [&](size_t i) {
            return std::fabs(music.firstHop + level.hops[i] - level.period - whole.openingHop)
                   <= OpeningOnBeat * HopsPerSecond;
        };
        size_t first = 0;
        if (!leadsBack(0) && level.hops.size() >= 2
            && music.firstHop + level.hops[0] - whole.openingHop < level.period / 2.0)
            first = 1;
        if (leadsBack(first)) {
            level.hops.erase(level.hops.begin(), level.hops.begin() + std::ptrdiff_t(first));
            result.beats.push_back(std::llround(whole.openingHop / HopsPerSecond * rate));
        }
    }
    for (int hop : level.hops) {
        hop = onsetStart(envelope, hop);
        const double seconds = (music.firstHop + hop) / HopsPerSecond;
        result.beats.push_back(std::llround(seconds * rate));
    }
    // The tempo from the beats' straight line: exact beyond the hop's size.
    const double step = stepOf(result.beats) / rate;
    result.bpm = step > 0 ? 60.0 / step : 60.0 * HopsPerSecond / level.period;
    result.confidence = certainty(envelopeRepeats, changeRepeats, harmony, level.period);
    // Unsure of the octave: the other one is offered beside it, on the
    // side of 120 BPM that the weighting towards it would have folded over.
    if (result.confidence < UnsureOctave) {
        const double other = result.bpm < 120.0 ? result.bpm * 2.0 : result.bpm / 2.0;
        if (other >= LowestBpm && other <= HighestBpm)
            result.otherBpm = other;
    }
    result.ok = true;
    result.failure = Failure::None;
    return result;
}

TempoDetector::Result TempoDetector::detectFile(const QString &path, const std::atomic_bool *cancel)
{
    const Heard heard = hearFile(path, cancel);
    if (heard.cancelled)
        return Result();
    return decide(heard);
}

TempoDetector::Alignment TempoDetector::alignFile(const QString &path, const std::vector<double> &noteSeconds,
                                                  double maxShift, const std::atomic_bool *cancel)
{
    Alignment alignment;
    const Heard heard = hearFile(path, cancel);
    if (heard.cancelled || heard.failure != Failure::None) {
        alignment.failure = heard.cancelled ? Failure::NoSteadyBeat : heard.failure;
        return alignment;
    }
    const std::vector<double> &envelope = heard.envelope;
    const int hops = int(envelope.size());
    // The first notes place the start (a minute or so of them is plenty).
    std::vector<int> notes;
    for (const double seconds : noteSeconds) {
        if (seconds >= 0 && notes.size() < 2000)
            notes.push_back(int(std::lround(seconds * HopsPerSecond)));
    }
    if (notes.empty() || !(heard.loudest > SilentPeak))
        return alignment;
    // Each note counts the strongest rise within a hop of it.
    const auto strength = [&](int at) {
        double best = 0.0;
        for (int h = std::max(0, at - 1); h <= std::min(hops - 1, at + 1); ++h)
            best = std::max(best, envelope[size_t(h)]);
        return best;
    };
    const int shifts = int(maxShift * HopsPerSecond);
    std::vector<double> scores;
    for (int shift = 0; shift <= shifts && shift < hops; ++shift) {
        double score = 0.0;
        for (const int note : notes) {
            if (note + shift < hops)
                score += strength(note + shift);
        }
        scores.push_back(score);
    }
    const auto best = std::max_element(scores.cbegin(), scores.cend());
    if (best == scores.cend() || *best <= 0.0)
        return alignment;
    // Music repeats: a bar later may match almost as well. The earliest
    // shift that matches nearly as well as the best is taken, as a MIDI file
    // most often starts with its sound.
    int bestShift = 0;
    while (scores[size_t(bestShift)] < 0.95 * *best)
        ++bestShift;
    alignment.ok = true;
    alignment.failure = Failure::None;
    alignment.seconds = bestShift / HopsPerSecond;
    return alignment;
}

TempoDetector::Heard TempoDetector::hearFile(const QString &path, const std::atomic_bool *cancel)
{
    Heard unread;
    QFile file;
    if (!FileKind::openRegularFile(file, path)) {
        unread.failure = QFileInfo::exists(path) ? Failure::NotAudio : Failure::Missing;
        return unread;
    }
    SF_INFO info = {};
    SNDFILE *sound = sf_open_fd(file.handle(), SFM_READ, &info, 0);
    unread.failure = Failure::NotAudio;
    if (!sound)
        return unread;
    // Streamed to 8 kHz as it is read: an hour of song takes the memory of
    // its envelope's rate, not of its own.
    soxr_error_t error = nullptr;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    const std::unique_ptr<soxr, decltype(&soxr_delete)> resampler(
        soxr_create(info.samplerate, EnvelopeRate, 1, &error, nullptr, &quality, nullptr), &soxr_delete);
    if (error || info.samplerate <= 0 || info.channels <= 0) {
        sf_close(sound);
        return unread;
    }
    Onsets onsets;
    constexpr sf_count_t Block = 65536;
    std::vector<float> block(size_t(Block) * size_t(info.channels));
    std::vector<float> mono(static_cast<size_t>(Block));
    std::vector<float> out(size_t(Block * EnvelopeRate / std::max(1, info.samplerate) + 64));
    const auto take = [&](const float *in, size_t count) {
        size_t used = 0;
        do {
            size_t took = 0;
            size_t made = 0;
            if (soxr_process(resampler.get(), in ? in + used : nullptr, count - used, &took, out.data(), out.size(),
                             &made))
                return false;
            onsets.add(out.data(), made);
            used += took;
            if (made == 0 && (!in || took == 0))
                break; // flushed, or nothing more to take
        } while (!in || used < count);
        return true;
    };
    qint64 frames = 0;
    float loudest = 0.0f;
    bool ok = true;
    for (;;) {
        if (cancel && cancel->load()) {
            sf_close(sound);
            Heard cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
        const sf_count_t got = sf_readf_float(sound, block.data(), Block);
        if (got <= 0)
            break;
        for (sf_count_t i = 0; i < got; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < info.channels; ++c)
                sum += block[size_t(i) * size_t(info.channels) + size_t(c)];
            mono[size_t(i)] = sum / float(info.channels);
            loudest = std::max(loudest, std::fabs(mono[size_t(i)]));
        }
        frames += got;
        if (!(ok = take(mono.data(), size_t(got))))
            break;
    }
    sf_close(sound);
    if (ok)
        ok = take(nullptr, 0);
    Heard heard;
    heard.envelope = ok ? onsets.finish() : std::vector<double>();
    if (ok) {
        heard.changes = onsets.chordChanges();
        heard.bands = onsets.bands();
        heard.openingHop = onsets.openingHop();
    }
    heard.rate = info.samplerate;
    heard.frames = frames;
    heard.loudest = ok ? loudest : 0.0f;
    return heard;
}

TempoDetector::Result TempoDetector::otherOctave(const Result &result)
{
    if (!result.ok || result.otherBpm <= 0 || result.beats.size() < 2)
        return result;
    Result other = result;
    other.bpm = result.otherBpm;
    other.otherBpm = result.bpm;
    other.beats.clear();
    if (result.otherBpm > result.bpm) {
        for (size_t i = 0; i < result.beats.size(); ++i) {
            other.beats.push_back(result.beats[i]);
            if (i + 1 < result.beats.size())
                other.beats.push_back((result.beats[i] + result.beats[i + 1]) / 2);
        }
    } else {
        for (size_t i = 0; i < result.beats.size(); i += 2)
            other.beats.push_back(result.beats[i]);
    }
    return other;
}

QString TempoDetector::failureText(Failure failure)
{
    switch (failure) {
    case Failure::None: break;
    case Failure::Missing:
        return QCoreApplication::translate("TempoDetector", "the file is missing");
    case Failure::NotAudio:
        return QCoreApplication::translate("TempoDetector", "it is not a sound file");
    case Failure::TooShort:
        return QCoreApplication::translate("TempoDetector", "it is shorter than four seconds");
    case Failure::NoSteadyBeat:
        return QCoreApplication::translate("TempoDetector", "no steady beat found");
    }
    return QString();
}
