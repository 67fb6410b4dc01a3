#include "audio/soundanalysis.h"

#include <QDataStream>
#include <QFile>

#include <ebur128.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int BlockFrames = 65536;
constexpr quint32 FormMark = 0x564c4131; // "VLA1"

struct SndCloser {
    void operator()(SNDFILE *file) const { sf_close(file); }
};
struct StateCloser {
    void operator()(ebur128_state *state) const { ebur128_destroy(&state); }
};

} // namespace

SoundAnalysis SoundAnalysis::analyse(const QString &path, bool loudness, const std::atomic_bool *cancel)
{
    SoundAnalysis result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    SF_INFO info = {};
    std::unique_ptr<SNDFILE, SndCloser> sound(sf_open_fd(file.handle(), SFM_READ, &info, 0));
    if (!sound || info.channels <= 0 || info.samplerate <= 0)
        return result;
    result.rate = info.samplerate;
    result.frames = info.frames;

    std::unique_ptr<ebur128_state, StateCloser> state;
    if (loudness) {
        state.reset(ebur128_init(unsigned(info.channels), unsigned(info.samplerate),
                                 EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
        if (!state)
            return result;
        // A mono track sounds from both sides, as the device plays it.
        if (info.channels == 1)
            ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO);
    }

    const qint64 frames = std::max<qint64>(info.frames, 0);
    if (frames > 0)
        result.peaks.fill(0.0f, 2 * PeakCount);
    std::vector<float> block(size_t(BlockFrames) * size_t(info.channels));
    qint64 at = 0;
    for (;;) {
        if (cancel && cancel->load())
            return SoundAnalysis();
        const sf_count_t got = sf_readf_float(sound.get(), block.data(), BlockFrames);
        if (got <= 0)
            break;
        if (state && ebur128_add_frames_float(state.get(), block.data(), size_t(got)) != EBUR128_SUCCESS)
            return SoundAnalysis();
        for (sf_count_t i = 0; i < got && frames > 0; ++i, ++at) {
            float sum = 0.0f;
            for (int c = 0; c < info.channels; ++c)
                sum += block[size_t(i) * size_t(info.channels) + size_t(c)];
            const float value = sum / float(info.channels);
            const int bucket = int(std::min<qint64>(at * PeakCount / frames, PeakCount - 1));
            result.peaks[2 * bucket] = std::min(result.peaks[2 * bucket], value);
            result.peaks[2 * bucket + 1] = std::max(result.peaks[2 * bucket + 1], value);
        }
    }
    if (state) {
        double lufs = Silent;
        if (ebur128_loudness_global(state.get(), &lufs) == EBUR128_SUCCESS)
            result.lufs = std::isfinite(lufs) ? lufs : Silent;
        double peak = 0.0;
        for (int c = 0; c < info.channels; ++c) {
            double channelPeak = 0.0;
            if (ebur128_true_peak(state.get(), unsigned(c), &channelPeak) == EBUR128_SUCCESS)
                peak = std::max(peak, channelPeak);
        }
        result.truePeakDb = peak > 0.0 ? 20.0 * std::log10(peak) : Silent;
        result.measured = true;
    }
    result.ok = true;
    return result;
}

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

double SoundAnalysis::gainTo(double targetLufs, double ceilingDbtp) const
{
    if (!measured || !std::isfinite(lufs))
        return 0.0;
    double gain = targetLufs - lufs;
    if (std::isfinite(truePeakDb))
        gain = std::min(gain, ceilingDbtp - truePeakDb);
    return gain;
}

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
    if (in.status() != QDataStream::Ok || (!result.peaks.isEmpty() && result.peaks.size() != 2 * PeakCount))
        return SoundAnalysis();
    return result;
}

QString SoundAnalysis::loudnessText() const
{
    if (!measured)
        return QString();
    if (!std::isfinite(lufs))
        return QStringLiteral("silent");
    // A true minus sign, as figures are printed.
    return QString::number(lufs, 'f', 1).replace(QLatin1Char('-'), QChar(0x2212)) + QStringLiteral(" LUFS");
}
