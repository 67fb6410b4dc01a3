/*
 * Owns the sounds and the channels that play them, and looks up each pointer a caller passes in
 * before using it; one that is not in the lists is ignored or answered with null, 0 or false.
 * Channels point at sounds they do not own, so a channel leaves the mixer and is destroyed before
 * its sound goes. Changes that belong together are made under one hold of the mixer's lock, while
 * waits for a drive happen outside it.
 */
#include "audio/audiobackend.h"

#include "audio/audiochannel.h"
#include "audio/audiodevice.h"
#include "audio/audiomixer.h"
#include "audio/audiosound.h"

#include <algorithm>
#include <thread>

namespace {

// How long the window may wait for a drive's first block.
constexpr int ReadyTimeoutMs = 500;

template <typename T>
bool owns(const std::vector<std::unique_ptr<T>> &list, const T *item)
{
    // Only addresses are compared and the item is never dereferenced, so asking about a channel
    // that was already stopped is allowed.
    return item && std::any_of(list.begin(), list.end(), [item](const auto &p) { return p.get() == item; });
}

template <typename T>
void erase(std::vector<std::unique_ptr<T>> &list, const T *item)
{
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto &p) { return p.get() == item; }),
               list.end());
}

// Lets a sound go on a thread of its own: its reader may be waiting on a
// drive that hangs, and closing its file waits on that drive too. Stop
// returns at once; the sound ends when the drive answers.
void letGo(std::unique_ptr<AudioSound> sound)
{
    if (sound)
        std::thread([sound = std::move(sound)]() mutable { sound.reset(); }).detach();
}

} // namespace

AudioBackend::AudioBackend(AudioMixer *mixer)
    : m_mixer(mixer)
{
}

AudioBackend::~AudioBackend()
{
    // Without channels the mixer is not asked for, so a back end that never played does not open
    // the device just to be destroyed.
    if (!m_channels.empty()) {
        mixer().lock();
        for (const auto &channel : m_channels)
            mixer().remove(channel.get());
        mixer().unlock();
        m_channels.clear();
    }
    for (auto &sound : m_sounds)
        letGo(std::move(sound));
}

AudioMixer &AudioBackend::mixer()
{
    if (!m_mixer)
        m_mixer = &AudioDevice::mixer();
    return *m_mixer;
}

AudioSound *AudioBackend::createSound(const QByteArray &bytes)
{
    return keep(AudioSound::fromMemory(bytes, mixer().rate()));
}

AudioSound *AudioBackend::createSoundFromFile(const QString &path)
{
    return keep(AudioSound::fromFile(path, mixer().rate()));
}

AudioSound *AudioBackend::adopt(std::unique_ptr<AudioSound> sound)
{
    return keep(std::move(sound));
}

int AudioBackend::knownOutputRate() const
{
    // Reads the member directly, since mixer() would open the device.
    return m_mixer ? m_mixer->rate() : 0;
}

AudioSound *AudioBackend::keep(std::unique_ptr<AudioSound> sound)
{
    if (!sound)
        return nullptr;
    // When the vector grows, only the owning pointers move, so sound addresses handed out earlier
    // stay valid.
    m_sounds.push_back(std::move(sound));
    return m_sounds.back().get();
}

void AudioBackend::release(AudioSound *sound)
{
    if (!owns(m_sounds, sound))
        return;
    // A channel still playing this sound goes first.
    std::vector<AudioChannel *> users;
    // The channels are collected first because stop() erases from m_channels, which must not
    // happen while this loop walks it.
    for (const auto &channel : m_channels) {
        if (channel->sound() == sound)
            users.push_back(channel.get());
    }
    for (AudioChannel *channel : users)
        stop(channel);
    const auto found = std::find_if(m_sounds.begin(), m_sounds.end(), [sound](const auto &p) { return p.get() == sound; });
    // Ownership is taken out before the erase, so the erase drops an empty pointer and the sound
    // is not closed on this thread.
    std::unique_ptr<AudioSound> gone = std::move(*found);
    m_sounds.erase(found);
    letGo(std::move(gone));
}

quint32 AudioBackend::lengthMs(const AudioSound *sound) const
{
    return owns(m_sounds, sound) ? sound->lengthMs() : 0;
}

AudioChannel *AudioBackend::play(AudioSound *sound, bool paused)
{
    if (!owns(m_sounds, sound))
        return nullptr;
    auto channel = std::make_unique<AudioChannel>(sound);
    channel->setPaused(paused);
    // Rewinding and adding share one lock, so the mixer cannot start the channel before the sound
    // is back at 0. If the mixer refuses it, the channel is destroyed on return and never enters
    // m_channels.
    mixer().lock();
    sound->seek(0);
    const bool added = mixer().add(channel.get());
    mixer().unlock();
    if (!added)
        return nullptr;
    m_channels.push_back(std::move(channel));
    return m_channels.back().get();
}

void AudioBackend::stop(AudioChannel *channel)
{
    if (!owns(m_channels, channel))
        return;
    mixer().lock();
    // The mixer must let go of the channel before erase() destroys it, or it would be left with a
    // dangling pointer.
    mixer().remove(channel);
    mixer().unlock();
    erase(m_channels, channel);
}

std::vector<AudioChannel *> AudioBackend::owned(std::initializer_list<AudioChannel *> channels) const
{
    std::vector<AudioChannel *> list;
    for (AudioChannel *channel : channels) {
        if (owns(m_channels, channel))
            list.push_back(channel);
    }
    return list;
}

void AudioBackend::waitUntilReady(const std::vector<AudioChannel *> &channels) const
{
    // The waits run one after another, each with its own limit: three channels on a silent drive
    // can take 3 x 500 = 1500 ms. The outcome is not checked, so the caller goes on even if a
    // block is still missing.
    for (AudioChannel *channel : channels)
        channel->sound()->waitUntilReady(ReadyTimeoutMs);
}

void AudioBackend::setPaused(std::initializer_list<AudioChannel *> channels, bool paused)
{
    const std::vector<AudioChannel *> list = owned(channels);
    // Waiting comes before the lock, so a slow drive does not hold up the mixer for everything
    // else that uses it.
    if (!paused)
        waitUntilReady(list);
    mixer().lock();
    for (AudioChannel *channel : list)
        channel->setPaused(paused);
    mixer().unlock();
}

void AudioBackend::cue(AudioChannel *leader, std::initializer_list<AudioChannel *> ending,
                       std::initializer_list<AudioChannel *> starting)
{
    if (!owns(m_channels, leader))
        return;
    const std::vector<AudioChannel *> next = owned(starting);
    waitUntilReady(next);
    mixer().lock();
    mixer().cue(leader, owned(ending), next);
    mixer().unlock();
}

void AudioBackend::uncue()
{
    mixer().lock();
    mixer().uncue();
    mixer().unlock();
}

bool AudioBackend::hasJoined(const AudioChannel *leader) const
{
    // Tests m_mixer itself, so merely asking does not open the device.
    return owns(m_channels, leader) && m_mixer && m_mixer->hasJoined(leader);
}

bool AudioBackend::isPaused(const AudioChannel *channel) const
{
    return owns(m_channels, channel) && channel->isPaused();
}

bool AudioBackend::isPlaying(const AudioChannel *channel) const
{
    return owns(m_channels, channel) && !channel->isFinished();
}

void AudioBackend::setVolume(AudioChannel *channel, float gain)
{
    if (owns(m_channels, channel))
        channel->setGain(gain);
}

void AudioBackend::setPan(AudioChannel *channel, float pan)
{
    if (owns(m_channels, channel))
        channel->setPan(pan);
}

quint32 AudioBackend::positionMs(const AudioChannel *channel) const
{
    return owns(m_channels, channel) ? channel->positionMs() : 0;
}

void AudioBackend::setPositionMs(std::initializer_list<AudioChannel *> channels, quint32 ms)
{
    const std::vector<AudioChannel *> list = owned(channels);
    std::vector<bool> wasPaused;
    // The move takes two holds of the lock: the first pauses and seeks every channel, the second
    // restores them once the waiting in between is over.
    mixer().lock();
    for (AudioChannel *channel : list) {
        wasPaused.push_back(channel->isPaused());
        channel->setPaused(true);
        channel->seekMs(ms);
    }
    mixer().unlock();
    waitUntilReady(list);
    mixer().lock();
    // wasPaused has the same order as list: with one channel playing and one paused it holds
    // {false, true}, so the first resumes and the second stays paused.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->setPaused(wasPaused[i]);
    mixer().unlock();
}
