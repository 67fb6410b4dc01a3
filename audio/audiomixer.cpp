/*
 * Sums up to sixteen channels into one clamped stereo stream and switches between groups of them
 * on an exact frame. render works block by block: a cued join goes first and notes which channels
 * it mixed, then the remaining slots are added. The cue is plain data shared with the rendering
 * thread, hence the need to hold the lock around cue, uncue and remove; the slots themselves are
 * atomic.
 */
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
        // The scratch buffer holds one block, so longer requests are split: 2500 frames become
        // 1024, 1024 and 452.
        const int block = std::min(frames - done, AudioSound::BlockFrames);
        // Nine entries hold the leader, four ending and four starting channels.
        std::array<const AudioChannel *, 9> mixed{};
        if (m_cue.leader)
            joinInBlock(out + 2 * done, block, m_timing == Offline, mixed);
        for (auto &slot : m_channels) {
            AudioChannel *channel = slot.load();
            if (channel && std::find(mixed.cbegin(), mixed.cend(), channel) == mixed.cend())
                channel->mixInto(out + 2 * done, m_scratch.data(), block, m_timing == Offline);
        }
        done += block;
    }
    // A hostile file may hold huge or non-numbers samples: never pass them on.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::isfinite(out[i]) ? std::clamp(out[i], -1.0f, 1.0f) : 0.0f;
}

// Does nothing while the leader is paused or already finished; the cue then stays. If the leader
// gives 300 of 1024 frames and ends, the ending channels get 300 frames too and the starting ones
// fill the other 724. A leader that ends exactly on a block's edge is noticed in the next block,
// with end at 0, so the starting channels get that whole block.
void AudioMixer::joinInBlock(float *out, int frames, bool wait, std::array<const AudioChannel *, 9> &mixed)
{
    AudioChannel *leader = m_cue.leader;
    if (!leader->isPaused() && !leader->isFinished()) {
        const int end = leader->mixInto(out, m_scratch.data(), frames, wait);
        mixed[0] = leader;
        if (!leader->isFinished())
            return;
        // The leader ended after end frames of this block: the others end
        // there too, and the next ones take over on that very frame.
        size_t n = 1;
        for (AudioChannel *channel : m_cue.ending) {
            if (!channel)
                continue;
            channel->mixInto(out, m_scratch.data(), end, wait);
            channel->finish();
            mixed[n++] = channel;
        }
        // These channels need a slot from add() as well: the cue is dropped below, and later
        // blocks mix only what is in the slots.
        for (AudioChannel *channel : m_cue.starting) {
            if (!channel)
                continue;
            channel->setPaused(false);
            channel->mixInto(out + 2 * end, m_scratch.data(), frames - end, wait);
            mixed[n++] = channel;
        }
        m_joined.store(leader);
        m_cue = Cue();
    }
}

void AudioMixer::uncue()
{
    m_cue = Cue();
    m_joined.store(nullptr);
}

void AudioMixer::cue(AudioChannel *leader, const std::vector<AudioChannel *> &ending,
                     const std::vector<AudioChannel *> &starting)
{
    uncue();
    m_cue.leader = leader;
    // Each list takes at most four channels; entries past the fourth are not copied.
    std::copy_n(ending.cbegin(), std::min(ending.size(), m_cue.ending.size()), m_cue.ending.begin());
    std::copy_n(starting.cbegin(), std::min(starting.size(), m_cue.starting.size()), m_cue.starting.begin());
}

bool AudioMixer::add(AudioChannel *channel)
{
    for (auto &slot : m_channels) {
        AudioChannel *empty = nullptr;
        // The exchange succeeds only on an empty slot, so a taken one is never overwritten.
        if (slot.compare_exchange_strong(empty, channel))
            return true;
    }
    return false;
}

void AudioMixer::remove(AudioChannel *channel)
{
    const auto in = [channel](const std::array<AudioChannel *, 4> &list) {
        return std::find(list.cbegin(), list.cend(), channel) != list.cend();
    };
    if (channel && (m_cue.leader == channel || in(m_cue.ending) || in(m_cue.starting)))
        m_cue = Cue();
    // Forgotten here so that a later channel at the same address is not reported as joined.
    if (m_joined.load() == channel)
        m_joined.store(nullptr);
    for (auto &slot : m_channels) {
        AudioChannel *expected = channel;
        slot.compare_exchange_strong(expected, nullptr);
    }
}

void AudioMixer::lock()
{
    // Without setLock, as when rendering offline, locking does nothing.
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
