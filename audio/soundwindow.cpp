/*
 * Reads a stretch of one sound file for display, with the places where its sounds start, and sets
 * the click starts of a second file beside them. read() has readMono() fetch the first file from
 * slightly before the window, folds the frames into columns and passes them to findOnsets(). It
 * then fetches the same time of the second file for findClicks() and converts the result to the
 * first file's frames. Both finders count from the start of the samples they are given, so read()
 * adds the stretch's start and drops what falls outside the window.
 */
#include "audio/soundwindow.h"

#include "songs/filekind.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr double ContextSeconds = 0.05;   // read before the window, so a sound's start there is seen as one
constexpr double SilentSample = 1e-3;     // -60 dBFS
constexpr double OnsetFloor = 1e-5;       // -50 dBFS, as energy per frame
constexpr double OnsetRise = 4.0;         // 6 dB
constexpr double BackgroundSeconds = 0.02;
constexpr double OnsetGapSeconds = 0.03;
constexpr double ClickQuietSeconds = 0.01;

// Mono frames of the sound file at path, from the frame first up to to
// (fewer at its end), where stretch gives both from the file's rate; the
// rate and the first frame read are told. False when it cannot be read.
bool readMono(const QString &path, const std::function<std::pair<qint64, qint64>(int rate)> &stretch,
              std::vector<float> *mono, int *rate, qint64 *start, const std::atomic_bool *cancel)
{
    QFile file;
    if (!FileKind::openRegularFile(file, path))
        return false;
    SF_INFO info = {};
    // The 0 leaves the descriptor to QFile, but sound is a plain pointer: each return from here on
    // has to close it first.
    SNDFILE *sound = sf_open_fd(file.handle(), SFM_READ, &info, 0);
    if (!sound)
        return false;
    *rate = info.samplerate;
    mono->clear();
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(sound);
        return false;
    }
    // The stretch depends on the rate, known only once the file is open; hence a function rather
    // than two numbers.
    const auto [first, to] = stretch(info.samplerate);
    const qint64 count = to - first;
    *start = first;
    if (first > 0 && sf_seek(sound, first, SEEK_SET) < 0) {
        sf_close(sound);
        return true; // a start past the end: nothing to show
    }
    constexpr sf_count_t Block = 16384;
    std::vector<float> block(size_t(Block) * size_t(info.channels));
    while (qint64(mono->size()) < count) {
        // Cancel is not a failure here: what was read so far is kept and the result is still true.
        if (cancel && cancel->load())
            break;
        const sf_count_t want = std::min<sf_count_t>(Block, count - qint64(mono->size()));
        const sf_count_t got = sf_readf_float(sound, block.data(), want);
        if (got <= 0)
            break;
        for (sf_count_t i = 0; i < got; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < info.channels; ++c)
                sum += block[size_t(i) * size_t(info.channels) + size_t(c)];
            mono->push_back(sum / float(info.channels));
        }
    }
    sf_close(sound);
    return true;
}

} // namespace

SoundWindow SoundWindow::read(const QString &t1, const QString &t2, qint64 from, qint64 to, int columns,
                              const std::atomic_bool *cancel)
{
    SoundWindow window;
    // Past this check span is above 0 and the divisions by columns are sound.
    if (from < 0 || to <= from || columns <= 0)
        return window;
    // T1, from a little before the window.
    int rate = 0;
    qint64 start = 0;
    std::vector<float> mono;
    // At 48 kHz the context is 2400 frames: a window from 48000 is read from 45600, one from 1000
    // is read from 0.
    const auto withContext = [from, to](int rate) {
        return std::make_pair(std::max<qint64>(0, from - qint64(ContextSeconds * rate)), to);
    };
    if (!readMono(t1, withContext, &mono, &rate, &start, cancel))
        return window;
    window.ok = true;
    window.from = from;
    window.to = to;
    window.rate = rate;
    const qint64 span = to - from;
    window.lows.fill(0.0f, columns);
    window.highs.fill(0.0f, columns);
    for (int c = 0; c < columns; ++c) {
        const qint64 first = from + span * c / columns;
        // At least one frame per column: 2 frames over 4 columns give frames 0, 0, 1, 1, so a
        // close zoom has no gaps.
        const qint64 last = std::max(first + 1, from + span * (c + 1) / columns);
        float low = 0.0f;
        float high = 0.0f;
        // Columns past the end of the file find no frames and stay at 0.
        for (qint64 f = first; f < last && f - start < qint64(mono.size()); ++f) {
            low = std::min(low, mono[size_t(f - start)]);
            high = std::max(high, mono[size_t(f - start)]);
        }
        window.lows[c] = low;
        window.highs[c] = high;
    }
    for (const qint64 onset : findOnsets(mono, rate)) {
        // Onsets in the context before the window are dropped here.
        if (start + onset >= from && start + onset < to)
            window.onsets.append(start + onset);
    }
    // T2 over the same time, on its own clock.
    int clickRate = 0;
    qint64 clickStart = 0;
    std::vector<float> clicks;
    // Begins at start rather than from, so that the clicks get the same context. With T1 at 48000
    // Hz and T2 at 44100, frames 45600 to 96000 become 41895 to 88201, the added 1 covering a last
    // frame cut by the rounding.
    const auto sameTime = [rate, start, to](int clickRate) {
        const auto onClock = [&](qint64 frame) { return qint64(std::floor(double(frame) * clickRate / rate)); };
        return std::make_pair(onClock(start), onClock(to) + 1);
    };
    // Without a readable T2 the window is still ok, just without clicks.
    if (t2.isEmpty() || !readMono(t2, sameTime, &clicks, &clickRate, &clickStart, cancel))
        return window;
    for (const qint64 click : findClicks(clicks, clickRate)) {
        // Back to T1's frames: in the example above, click 2205 is T2's frame 44100 and lands on
        // 48000.
        const qint64 frame = std::llround(double(clickStart + click) * rate / clickRate);
        if (frame >= from && frame < to)
            window.clicks.append(frame);
    }
    return window;
}

// Compares the energy of each short block with the mean of the blocks before it. A rise counts
// when it exceeds four times that mean plus a floor, which keeps faint ripples after silence from
// counting.
QVector<qint64> SoundWindow::findOnsets(const std::vector<float> &mono, int rate)
{
    QVector<qint64> onsets;
    if (rate <= 0)
        return onsets;
    // 12 frames at 48 kHz, 11 at 44.1 kHz, and never 0 at low rates. Frames left over after the
    // last whole block are not looked at.
    const qint64 sub = std::max(1, rate / 4000); // a quarter of a millisecond
    const size_t subs = mono.size() / size_t(sub);
    // Running sums of the energy per quarter millisecond, for the mean
    // over the 20 ms before each.
    std::vector<double> sums(subs + 1, 0.0);
    for (size_t j = 0; j < subs; ++j) {
        double energy = 0.0;
        for (qint64 i = 0; i < sub; ++i)
            energy += double(mono[j * size_t(sub) + size_t(i)]) * mono[j * size_t(sub) + size_t(i)];
        // sums[j] holds the energy of all blocks before j, so any stretch's energy is one
        // subtraction.
        sums[j + 1] = sums[j] + energy;
    }
    // At 48 kHz, 80 blocks of background and a gap of 120.
    const size_t back = std::max<size_t>(1, size_t(BackgroundSeconds * rate / double(sub)));
    const size_t gap = size_t(OnsetGapSeconds * rate / double(sub));
    const double floor = OnsetFloor * double(sub);
    size_t last = 0;
    bool any = false;
    // The first 20 ms serve only as background and can hold no onset; the 50 ms of context cover
    // them wherever the file has that much before the window.
    for (size_t j = back; j < subs; ++j) {
        const double background = (sums[j] - sums[j - back]) / double(back);
        const double energy = sums[j + 1] - sums[j];
        // The gap is longer than the background, so by its end a steady sound has become its own
        // background and is not reported again. any is needed because last is 0 before the first
        // onset.
        if (energy > OnsetRise * background + floor && (!any || j - last >= gap)) {
            onsets.append(qint64(j) * sub);
            last = j;
            any = true;
        }
    }
    return onsets;
}

// Counts the silent frames in a row and reports the first loud one after enough of them, 480 at 48
// kHz. The brief zero crossings inside a click reset nothing but their own count, so one click is
// reported once, however long it rings.
QVector<qint64> SoundWindow::findClicks(const std::vector<float> &mono, int rate)
{
    QVector<qint64> clicks;
    const qint64 quietFor = std::max<qint64>(1, qint64(ClickQuietSeconds * rate));
    qint64 quiet = quietFor; // the stretch starts as after silence
    for (size_t i = 0; i < mono.size(); ++i) {
        if (std::fabs(mono[i]) <= SilentSample) {
            ++quiet;
            continue;
        }
        if (quiet >= quietFor)
            clicks.append(qint64(i));
        quiet = 0;
    }
    return clicks;
}
