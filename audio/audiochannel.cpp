/*
 * Adds one sound's frames to a stereo mix and keeps its place. mixInto pulls frames at the output
 * rate into scratch, counts them and applies gain and pan; positionMs turns that count, added to
 * the frame of the last seek, back into file time.
 */
#include "audio/audiochannel.h"

#include "audio/audiosound.h"

#include <algorithm>

AudioChannel::AudioChannel(AudioSound *sound)
    : m_sound(sound)
{
}

quint32 AudioChannel::positionMs() const
{
    if (m_finished.load())
        return m_sound->lengthMs();
    // Output frames are scaled to file frames: with a 44100 Hz file, 48000 frames given out at
    // 48000 Hz count as 44100, one second past the start.
    const qint64 fileFrames = m_startFrame.load()
                              + m_outputFrames.load() * m_sound->rate() / m_sound->outputRate();
    const qint64 ms = std::min(fileFrames, m_sound->frames()) * 1000 / m_sound->rate();
    return static_cast<quint32>(std::min<qint64>(ms, 0xFFFFFFFFLL));
}

void AudioChannel::seekMs(quint32 ms)
{
    const qint64 frame = std::min<qint64>(qint64(ms) * m_sound->rate() / 1000, m_sound->frames());
    m_sound->seek(frame);
    m_startFrame.store(frame);
    m_outputFrames.store(0);
    m_finished.store(false);
}

int AudioChannel::mixInto(float *mix, float *scratch, int frames, bool wait)
{
    if (m_paused.load() || m_finished.load())
        return 0;
    const int got = m_sound->read(scratch, frames, wait);
    m_outputFrames.fetch_add(got);
    // A short read alone may only mean that the reader is behind, so the sound must also be at its
    // end.
    if (got < frames && m_sound->atEnd())
        m_finished.store(true);

    const float gain = m_gain.load();
    const float pan = m_pan.load();
    if (pan <= -1.0f || pan >= 1.0f) {
        // A full side takes the whole track, folded to one channel.
        const int side = pan < 0 ? 0 : 1;
        for (int i = 0; i < got; ++i)
            mix[2 * i + side] += gain * 0.5f * (scratch[2 * i] + scratch[2 * i + 1]);
        return got;
    }
    // Pan lowers the far side and leaves the near one at full gain: 0.5 gives left 0.5 and right
    // 1.0.
    const float left = gain * std::min(1.0f, 1.0f - pan);
    const float right = gain * std::min(1.0f, 1.0f + pan);
    for (int i = 0; i < got; ++i) {
        mix[2 * i] += left * scratch[2 * i];
        mix[2 * i + 1] += right * scratch[2 * i + 1];
    }
    return got;
}
