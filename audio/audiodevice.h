#ifndef AUDIODEVICE_H
#define AUDIODEVICE_H

#include <memory>

class AudioMixer;

// The program's one audio output, opened at first use and kept open: every
// engine mixes its tracks into its mixer. Without a usable sound card it
// falls back to SDL's silent "dummy" driver, which still keeps time.
class AudioDevice
{
public:
    static AudioMixer &mixer();

    ~AudioDevice();

private:
    AudioDevice();
    bool open();

    unsigned int m_device = 0;
    std::unique_ptr<AudioMixer> m_mixer;
};

#endif
