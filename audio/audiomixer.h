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
    void remove(AudioChannel *channel);

    void lock();
    void unlock();
    void setLock(std::function<void()> lock, std::function<void()> unlock);

    static constexpr int MaxChannels = 16;

private:
    int m_rate;
    Timing m_timing;
    std::array<std::atomic<AudioChannel *>, MaxChannels> m_channels{};
    std::vector<float> m_scratch;
    std::function<void()> m_lock;
    std::function<void()> m_unlock;
};

#endif
