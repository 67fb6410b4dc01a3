#ifndef AUDIOBACKEND_H
#define AUDIOBACKEND_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class AudioChannel;
class AudioMixer;
class AudioSound;

// What the playback engine asks of an audio library: sounds made from WAV
// bytes in memory, played on channels that start paused, with gain, pan,
// pause, position and stop. Each engine has its own back end and its own
// sounds; all back ends share the mixer of the one output device.
class AudioBackend
{
public:
    // The mixer defaults to the output device's, opened when first needed
    // (opening a device can take long: it should not hold up the start).
    explicit AudioBackend(AudioMixer *mixer = nullptr);
    ~AudioBackend();

    AudioBackend(const AudioBackend &) = delete;
    AudioBackend &operator=(const AudioBackend &) = delete;

    // Null when the bytes are no playable WAV file. The bytes are shared,
    // not copied, and read while the sound plays.
    AudioSound *createSound(const QByteArray &bytes);
    // The same, read from the file as it plays.
    AudioSound *createSoundFromFile(const QString &path);
    // Owns a sound opened elsewhere (on another thread, at outputRate()).
    AudioSound *adopt(std::unique_ptr<AudioSound> sound);
    // The rate sounds are made for (the output device's); 0 while the device
    // is not yet opened (AudioDevice::mixer() opens it, from any thread).
    int knownOutputRate() const;
    void release(AudioSound *sound);
    quint32 lengthMs(const AudioSound *sound) const;

    // A new channel at position 0; null when the sound is null. A channel
    // started unpaused starts when its first block is read or soon after.
    AudioChannel *play(AudioSound *sound, bool paused);
    void stop(AudioChannel *channel);

    // Pauses or resumes the given channels on the same output frame. Resuming
    // first waits (briefly) for each sound's first block to be read, so that
    // all of them start sounding together.
    void setPaused(std::initializer_list<AudioChannel *> channels, bool paused);
    bool isPaused(const AudioChannel *channel) const;
    // True while the channel plays or is paused; false once it has finished.
    bool isPlaying(const AudioChannel *channel) const;

    void setVolume(AudioChannel *channel, float gain);
    void setPan(AudioChannel *channel, float pan);

    quint32 positionMs(const AudioChannel *channel) const;
    // Moves the given channels to the position together: they hold still
    // until each has read its first block there, and go on on the same frame.
    void setPositionMs(std::initializer_list<AudioChannel *> channels, quint32 ms);

    // The channels of starting (paused) begin on the output frame where
    // leader ends, and those of ending end there: two songs joined without
    // a gap. Waits (briefly) for the first blocks of starting.
    void cue(AudioChannel *leader, std::initializer_list<AudioChannel *> ending,
             std::initializer_list<AudioChannel *> starting);
    void uncue();
    // Whether the join cued after leader has been made.
    bool hasJoined(const AudioChannel *leader) const;

private:
    AudioMixer &mixer();
    // Waits for the first block of each channel's sound, up to a limit: a
    // drive that does not answer must not freeze the window.
    void waitUntilReady(const std::vector<AudioChannel *> &channels) const;
    std::vector<AudioChannel *> owned(std::initializer_list<AudioChannel *> channels) const;
    // Owns a new sound (null stays null).
    AudioSound *keep(std::unique_ptr<AudioSound> sound);

    AudioMixer *m_mixer;
    std::vector<std::unique_ptr<AudioSound>> m_sounds;
    std::vector<std::unique_ptr<AudioChannel>> m_channels;
};

#endif
