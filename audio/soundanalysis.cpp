/*
 * Reads a sound file into a peak overview, an integrated loudness and a true peak, and turns those
 * figures into onsets, a gain, text and bytes. analyse() takes the file's shape from its header,
 * cuts a long file into adjoining stretches and has readPart() fill one Part for each, every
 * thread writing to its own Part alone. Once the threads are joined, the peaks are merged bucket
 * by bucket and the loudness states are evaluated together; one failed or cancelled part discards
 * the whole result. The other methods work from the finished fields and never open the file.
 */
#include "audio/soundanalysis.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QThread>

#include <ebur128.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Cancel is looked at once per block: at 48 kHz, every 1.4 s of sound or so.
constexpr int BlockFrames = 65536;
constexpr qint64 MinSecondsPerPart = 60; // shorter files are read whole, on one thread
// Written first and checked first: a change to the fields or their order needs a new mark, or
// older bytes would be read into the wrong fields.
constexpr quint32 FormMark = 0x564c4131; // "VLA1"

struct SndCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};
struct StateCloser {
    void operator()(ebur128_state *state) const { ebur128_destroy(&state); }
};

} // namespace

namespace {

// One stretch of the file, read on a thread of its own.
struct Part {
    // The stretch runs from from up to, but not including, to.
    qint64 from = 0;
    qint64 to = 0;
    // Null unless loudness was asked for.
    std::unique_ptr<ebur128_state, StateCloser> state;
    // Sized for the whole file, not just this stretch, so that parts merge place by place.
    QVector<float> peaks;
    // Set only at the end of readPart(): every early return leaves it false.
    bool ok = false;
};

void readPart(const QString &path, const SF_INFO &shape, qint64 frames, Part &part, const std::atomic_bool *cancel)
{
    // Each part opens the file for itself, since a SNDFILE has a single read position. The 0 given
    // to sf_open_fd() leaves the descriptor to QFile, and sound, declared later, is closed before
    // file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    SF_INFO info = {};
    std::unique_ptr<SNDFILE, SndCloser> sound(sf_open_fd(file.handle(), SFM_READ, &info, 0));
    // The file may have changed since analyse() read its header, and the loudness state was set up
    // for that channel count and rate.
    if (!sound || info.channels != shape.channels || info.samplerate != shape.samplerate)
        return;
    if (part.from > 0 && sf_seek(sound.get(), part.from, SEEK_SET) != part.from)
        return;
    const int channels = info.channels;
    std::vector<float> block(size_t(BlockFrames) * size_t(channels));
    qint64 at = part.from;
    // The next bucket's first frame: no division per frame.
    int bucket = frames > 0 ? int(at * SoundAnalysis::PeakCount / frames) : 0;
    // With 2048000 frames a bucket holds 1000: a part from frame 1024000 starts in bucket 1024,
    // and the next one begins at frame 1025000.
    qint64 nextBucket = frames > 0 ? (qint64(bucket) + 1) * frames / SoundAnalysis::PeakCount : 0;
    while (at < part.to) {
        if (cancel && cancel->load())
            return;
        const sf_count_t want = std::min<qint64>(BlockFrames, part.to - at);
        const sf_count_t got = sf_readf_float(sound.get(), block.data(), want);
        if (got <= 0)
            break;
        if (part.state && ebur128_add_frames_float(part.state.get(), block.data(), size_t(got)) != EBUR128_SUCCESS)
            return;
        // Takes the bucket up where the last block left it, as one bucket may span several blocks.
        float low = part.peaks.isEmpty() ? 0.0f : part.peaks[2 * bucket];
        float high = part.peaks.isEmpty() ? 0.0f : part.peaks[2 * bucket + 1];
        const float scale = 1.0f / float(channels);
        for (sf_count_t i = 0; i < got && frames > 0; ++i, ++at) {
            if (at >= nextBucket) {
                part.peaks[2 * bucket] = low;
                part.peaks[2 * bucket + 1] = high;
                // Should the file yield more frames than its header gave, the surplus stays in the
                // last bucket instead of running past the array.
                bucket = std::min(bucket + 1, SoundAnalysis::PeakCount - 1);
                nextBucket = (qint64(bucket) + 1) * frames / SoundAnalysis::PeakCount;
                low = part.peaks[2 * bucket];
                high = part.peaks[2 * bucket + 1];
            }
            const float *frame = block.data() + size_t(i) * size_t(channels);
            float sum = frame[0];
            for (int c = 1; c < channels; ++c)
                sum += frame[c];
            // The mean of the channels, so opposite samples cancel: 0.5 and -0.5 draw as 0.
            const float value = sum * scale;
            low = std::min(low, value);
            high = std::max(high, value);
        }
        if (!part.peaks.isEmpty()) {
            part.peaks[2 * bucket] = low;
            part.peaks[2 * bucket + 1] = high;
        }
    }
    part.ok = true;
}

} // namespace

SoundAnalysis SoundAnalysis::analyse(const QString &path, bool loudness, const std::atomic_bool *cancel)
{
    SoundAnalysis result;
    SF_INFO info = {};
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return result;
        std::unique_ptr<SNDFILE, SndCloser> sound(sf_open_fd(file.handle(), SFM_READ, &info, 0));
        if (!sound || info.channels <= 0 || info.samplerate <= 0)
            return result;
    }
    result.rate = info.samplerate;
    // No frames by the header leaves the peaks empty, but the data is still read to its end, so
    // loudness can be measured.
    result.frames = std::max<qint64>(info.frames, 0);
    const qint64 frames = result.frames;

    // A long file is read in stretches on every core: loudness adds up
    // across them (each stretch's filters settle within milliseconds, a
    // difference far under a tenth of a LU for stretches of minutes).
    const int cores = std::max(1, std::min(8, QThread::idealThreadCount()));
    // Five minutes at 48 kHz are 14400000 frames, or 5 parts of 2880000 if there are as many
    // cores. Two minutes or less stay one part.
    const int count = frames > qint64(info.samplerate) * MinSecondsPerPart * 2
                          ? int(std::min<qint64>(cores, frames / (qint64(info.samplerate) * MinSecondsPerPart)))
                          : 1;
    std::vector<Part> parts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Part &part = parts[size_t(i)];
        part.from = frames * i / count;
        // Each part ends where the next begins. The last has no end of its own and reads until the
        // data stops, whatever length the header gave.
        part.to = i + 1 == count ? std::numeric_limits<qint64>::max() : frames * (i + 1) / count;
        if (frames > 0)
            part.peaks.fill(0.0f, 2 * PeakCount);
        if (loudness) {
            part.state.reset(ebur128_init(unsigned(info.channels), unsigned(info.samplerate),
                                          EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
            if (!part.state)
                return result;
            // A mono track sounds from both sides, as the device plays it.
            if (info.channels == 1)
                ebur128_set_channel(part.state.get(), 0, EBUR128_DUAL_MONO);
        }
    }
    std::vector<std::thread> threads;
    // Part 0 is left for the calling thread. The others hold references to info and parts, so
    // parts must not grow and every thread must be joined before either goes away.
    for (int i = 1; i < count; ++i)
        threads.emplace_back(readPart, path, std::cref(info), frames, std::ref(parts[size_t(i)]), cancel);
    readPart(path, info, frames, parts[0], cancel);
    for (std::thread &thread : threads)
        thread.join();
    // Also drops a complete read if cancel was set just after its last block.
    if (cancel && cancel->load())
        return SoundAnalysis();
    for (const Part &part : parts) {
        if (!part.ok)
            return SoundAnalysis();
    }

    if (frames > 0) {
        result.peaks = parts[0].peaks;
        for (size_t p = 1; p < parts.size(); ++p) {
            for (int i = 0; i < 2 * PeakCount; i += 2) {
                // Both places start at 0 in every part, so a part that never reached a bucket does
                // not alter it, and a bucket cut by a boundary gets the extremes of both sides.
                result.peaks[i] = std::min(result.peaks[i], parts[p].peaks[i]);
                result.peaks[i + 1] = std::max(result.peaks[i + 1], parts[p].peaks[i + 1]);
            }
        }
    }
    if (loudness) {
        std::vector<ebur128_state *> states;
        for (Part &part : parts)
            states.push_back(part.state.get());
        double lufs = Silent;
        // Integrated loudness is gated over the whole programme, so the parts' blocks are judged
        // together; averaging a loudness per part would give another figure. Silence gives minus
        // infinity, which is kept as Silent.
        if (ebur128_loudness_global_multiple(states.data(), states.size(), &lufs) == EBUR128_SUCCESS)
            result.lufs = std::isfinite(lufs) ? lufs : Silent;
        double peak = 0.0;
        for (ebur128_state *state : states) {
            for (int c = 0; c < info.channels; ++c) {
                double channelPeak = 0.0;
                if (ebur128_true_peak(state, unsigned(c), &channelPeak) == EBUR128_SUCCESS)
                    peak = std::max(peak, channelPeak);
            }
        }
        // The peak is linear, with 1.0 as full scale: 1.0 becomes 0 dB and 0.5 about -6 dB.
        result.truePeakDb = peak > 0.0 ? 20.0 * std::log10(peak) : Silent;
        result.measured = true;
    }
    result.ok = true;
    return result;
}

// Marks only the step from below to above half the highest peak. With a highest peak of 0.8,
// bucket levels of 0.1, 0.5, 0.8, 0.3, 0.6 give buckets 1 and 4. Two beats with no quieter bucket
// between them count as one; silence or no peaks gives none.
QVector<int> SoundAnalysis::onsets() const
{
    QVector<int> found;
    float highest = 0.0f;
    for (int i = 0; i + 1 < peaks.size(); i += 2)
        highest = std::max({highest, -peaks[i], peaks[i + 1]});
    if (highest <= 0.0f)
        return found;
    bool above = false;
    for (int bucket = 0; 2 * bucket + 1 < peaks.size(); ++bucket) {
        const bool now = std::max(-peaks[2 * bucket], peaks[2 * bucket + 1]) > highest / 2;
        if (now && !above)
            found.append(bucket);
        above = now;
    }
    return found;
}

// At 48 kHz the limit is 19200 frames: 19199 are too short, 19200 are not.
bool SoundAnalysis::tooShortToMeasure() const
{
    // Loudness is measured over blocks of 400 ms: a shorter file has none.
    return rate > 0 && frames < qint64(rate) * 400 / 1000;
}

// The ceiling only ever lowers the gain. From -20 LUFS with a true peak of -3 dB, a target of -14
// asks for 6 dB, but a ceiling of -1 allows 2.
double SoundAnalysis::gainTo(double targetLufs, double ceilingDbtp) const
{
    if (!measured || !std::isfinite(lufs))
        return 0.0;
    double gain = targetLufs - lufs;
    if (std::isfinite(truePeakDb))
        gain = std::min(gain, ceilingDbtp - truePeakDb);
    return gain;
}

// The stream version is pinned so that the bytes do not depend on the Qt in use. Order and types
// must match fromBytes(), hence the qint32 for rate.
QByteArray SoundAnalysis::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << FormMark << ok << qint32(rate) << frames << measured << lufs << truePeakDb << peaks;
    return bytes;
}

SoundAnalysis SoundAnalysis::fromBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 mark = 0;
    SoundAnalysis result;
    qint32 rate = 0;
    in >> mark;
    if (mark != FormMark)
        return SoundAnalysis();
    in >> result.ok >> rate >> result.frames >> result.measured >> result.lufs >> result.truePeakDb >> result.peaks;
    result.rate = rate;
    // Peaks must be absent or complete, since code that walks them relies on pairs and on the full
    // bucket count.
    if (in.status() != QDataStream::Ok || (!result.peaks.isEmpty() && result.peaks.size() != 2 * PeakCount))
        return SoundAnalysis();
    // The cache is a file like any other and may be damaged: a figure no WAV
    // file can have reads as not ok, so the file is measured again.
    const auto level = [](double db) { return db == Silent || (db >= -200.0 && db <= 60.0); };
    // NaN fails every comparison, so it is refused as well; minus infinity passes only as Silent.
    // Only a result that claims to be ok is held to this.
    const bool sane = rate > 0 && rate <= 10000000 && result.frames >= 0 && level(result.lufs) && level(result.truePeakDb)
        && std::all_of(result.peaks.cbegin(), result.peaks.cend(), [](float v) { return v >= -16.0f && v <= 16.0f; });
    if (result.ok && !sane)
        return SoundAnalysis();
    return result;
}

// Silence and a file under one block both leave lufs infinite, so the length decides which of the
// two is said.
QString SoundAnalysis::loudnessText() const
{
    if (!measured)
        return QString();
    if (!std::isfinite(lufs))
        return tooShortToMeasure() ? QCoreApplication::translate("SoundAnalysis", "too short to measure")
                                   : QCoreApplication::translate("SoundAnalysis", "silent");
    // A true minus sign, as figures are printed.
    return QString::number(lufs, 'f', 1).replace(QLatin1Char('-'), QChar(0x2212))
        + QCoreApplication::translate("SoundAnalysis", " LUFS");
}
