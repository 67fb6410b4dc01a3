#ifndef AUDIOCHANNEL_H
#define AUDIOCHANNEL_H

#include <QtGlobal>

#include <atomic>

class AudioSound;

// One sound playing in the mixer. Gain, pan and pause are atomics that the
// audio thread reads; position and end are counted by the audio thread.
class AudioChannel
{
public:
    explicit AudioChannel(AudioSound *sound);

    AudioSound *sound() const { return m_sound; }

    void setGain(float gain) { m_gain.store(gain); }
    void setPan(float pan) { m_pan.store(pan); }
    void setPaused(bool paused) { m_paused.store(paused); }
    bool isPaused() const { return m_paused.load(); }
    bool isFinished() const { return m_finished.load(); }

    // Position in the file's own milliseconds; a finished channel reports
    // the sound's length.
    quint32 positionMs() const;
    // Moves to a position; call with the mixer locked.
    void seekMs(quint32 ms);

    // Adds up to frames stereo frames of this channel to mix; the scratch
    // buffer holds at least frames stereo frames. With wait, waits for the
    // sound's reads; without, plays what is read and holds its place while
    // the rest is not. Called with the mixer locked.
    // Returns how many frames it added (fewer at its end).
    int mixInto(float *mix, float *scratch, int frames, bool wait);
    // Ends the channel where it is, as if its sound had ended there.
    void finish() { m_finished.store(true); }

private:
    AudioSound *m_sound;
    std::atomic<float> m_gain{1.0f};
    std::atomic<float> m_pan{0.0f};
    std::atomic<bool> m_paused{true};
    std::atomic<bool> m_finished{false};
    std::atomic<qint64> m_startFrame{0}; // file frame where output began
    std::atomic<qint64> m_outputFrames{0}; // frames given out since then
};

#endif
