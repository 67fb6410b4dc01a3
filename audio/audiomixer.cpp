#include "audio/audiomixer.h"

#include "audio/audiochannel.h"
#include "audio/audiosound.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer(int rate, Timing timing)
    : m_rate(rate)
    , m_timing(timing)
    , m_scratch(static_cast<size_t>(AudioSound::BlockFrames) * 2)
{
}

void AudioMixer::render(float *out, int frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    for (int done = 0; done < frames;) {
        const int block = std::min(frames - done, AudioSound::BlockFrames);
        for (auto &slot : m_channels) {
            if (AudioChannel *channel = slot.load())
                channel->mixInto(out + 2 * done, m_scratch.data(), block, m_timing == Offline);
        }
        done += block;
    }
    // A hostile file may hold huge or non-numbers samples: never pass them on.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::isfinite(out[i]) ? std::clamp(out[i], -1.0f, 1.0f) : 0.0f;
}

bool AudioMixer::add(AudioChannel *channel)
{
    for (auto &slot : m_channels) {
        AudioChannel *empty = nullptr;
        if (slot.compare_exchange_strong(empty, channel))
            return true;
    }
    return false;
}

void AudioMixer::remove(AudioChannel *channel)
{
    for (auto &slot : m_channels) {
        AudioChannel *expected = channel;
        slot.compare_exchange_strong(expected, nullptr);
    }
}

void AudioMixer::lock()
{
    if (m_lock)
        m_lock();
}

void AudioMixer::unlock()
{
    if (m_unlock)
        m_unlock();
}

void AudioMixer::setLock(std::function<void()> lock, std::function<void()> unlock)
{
    m_lock = std::move(lock);
    m_unlock = std::move(unlock);
}
