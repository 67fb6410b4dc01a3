#ifndef AUDIOMIXER_H
#define AUDIOMIXER_H

#include <array>
#include <atomic>
#include <functional>
#include <vector>

class AudioChannel;

// Sums the playing channels into stereo float frames at one rate. The audio
// device renders it from its own thread; tests and benchmarks render it
// directly. Changes to the set of channels, seeks and joint pauses happen
// inside lock()/unlock(), which the device maps to its own lock.
class AudioMixer
{
public:
    enum Timing {
        // Rendered whenever the caller likes (tests, benchmarks): a render
        // waits for the tracks' reads, so what it gives is always the same.
        Offline,
        // Rendered by the sound card: a render never waits for the disk. A
        // track whose next frames are not read yet is silent meanwhile and
        // holds its place.
        RealTime,
    };

    explicit AudioMixer(int rate, Timing timing = Offline);

    int rate() const { return m_rate; }
    Timing timing() const { return m_timing; }

    // Fills frames stereo frames (overwriting out). Allocates nothing.
    void render(float *out, int frames);

    // False when every slot is taken.
    bool add(AudioChannel *channel);
    // Also drops a cued join the channel is part of.
    void remove(AudioChannel *channel);

    // A join without a gap: on the output frame where leader ends, the
    // channels of ending end with it and those of starting (paused until
    // then) begin. One join at a time; call with the mixer locked.
    void cue(AudioChannel *leader, const std::vector<AudioChannel *> &ending,
             const std::vector<AudioChannel *> &starting);
    void uncue();
    // Whether the join cued after leader has been made.
    bool hasJoined(const AudioChannel *leader) const { return leader && m_joined.load() == leader; }

    void lock();
    void unlock();
    void setLock(std::function<void()> lock, std::function<void()> unlock);

    static constexpr int MaxChannels = 16;

private:
    int m_rate;
    Timing m_timing;
    struct Cue {
        AudioChannel *leader = nullptr;
        std::array<AudioChannel *, 4> ending{};
        std::array<AudioChannel *, 4> starting{};
    };
    // Mixes one block with the cued join, if its leader ends in it; which
    // channels it mixed, so the rest of the block leaves them out.
    void joinInBlock(float *out, int frames, bool wait, std::array<const AudioChannel *, 9> &mixed);

    std::array<std::atomic<AudioChannel *>, MaxChannels> m_channels{};
    Cue m_cue;
    std::atomic<const AudioChannel *> m_joined{nullptr};
    std::vector<float> m_scratch;
    std::function<void()> m_lock;
    std::function<void()> m_unlock;
};

#endif
