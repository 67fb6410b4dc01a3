/*
 * Opens the sound output through SDL and lets its callback pull frames from one shared mixer. The
 * first call to mixer() builds the device: open() starts SDL audio, makes a mixer at the rate the
 * device runs at, gives it the device lock and only then lets playback run. If that fails, the
 * constructor tries again with the silent driver.
 */
#define SDL_MAIN_HANDLED
#include "audio/audiodevice.h"

#include "audio/audiolog.h"
#include "audio/audiomixer.h"

#include <SDL.h>

namespace {

constexpr int PreferredRate = 48000;

void SDLCALL renderCallback(void *user, Uint8 *stream, int bytes)
{
    auto *mixer = static_cast<AudioMixer *>(user);
    // A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    mixer->render(reinterpret_cast<float *>(stream), bytes / int(2 * sizeof(float)));
}

} // namespace

AudioMixer &AudioDevice::mixer()
{
    static AudioDevice device;
    return *device.m_mixer;
}

AudioDevice::AudioDevice()
{
    // SDL must not take over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetMainReady();
    if (!open()) {
        qCWarning(lcAudio).noquote() << "audio: no output device (" << SDL_GetError()
                             << "); previews play silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open())
            qCWarning(lcAudio).noquote() << "audio: the silent driver failed too:" << SDL_GetError();
    }
    // With both attempts failed, callers still get a mixer to add channels to, though nothing
    // renders it.
    if (!m_mixer)
        m_mixer = std::make_unique<AudioMixer>(PreferredRate, AudioMixer::RealTime);
}

AudioDevice::~AudioDevice()
{
    // Closing the device ends the callbacks while the mixer still exists; m_mixer is freed only
    // after this body.
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioDevice::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want = {};
    want.freq = PreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = renderCallback;
    // The mixer needs to exist before the callback can run; its rate is set
    // once the device tells which one it took.
    auto mixer = std::make_unique<AudioMixer>(PreferredRate, AudioMixer::RealTime);
    want.userdata = mixer.get();
    SDL_AudioSpec have = {};
    // We resample ourselves, so the device may pick its own rate; SDL only
    // converts the sample format.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0)
        return false;
    if (have.freq != PreferredRate) {
        // The first device holds a pointer to the first mixer, so it is closed before that mixer
        // is replaced.
        SDL_CloseAudioDevice(device);
        mixer = std::make_unique<AudioMixer>(have.freq, AudioMixer::RealTime);
        want.freq = have.freq;
        want.userdata = mixer.get();
        // No changes are allowed this time, so the device keeps to the rate the new mixer was
        // built with.
        const SDL_AudioDeviceID again = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (again == 0)
            return false;
        m_device = again;
    } else {
        m_device = device;
    }
    const SDL_AudioDeviceID id = m_device;
    // SDL opens a device paused, so the lock and m_mixer are in place before the first callback.
    // The lambdas hold a copy of the id and don't depend on this object.
    mixer->setLock([id] { SDL_LockAudioDevice(id); }, [id] { SDL_UnlockAudioDevice(id); });
    m_mixer = std::move(mixer);
    qCDebug(lcAudio).noquote() << "audio:" << SDL_GetCurrentAudioDriver() << m_mixer->rate() << "Hz";
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}
