// WAV bytes into the audio back end: make a sound, play it into a mixer,
// seek, play on, release. Nothing may crash, hang or read out of bounds.
#include "audio/audiobackend.h"
#include "audio/audiomixer.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static AudioMixer mixer(48000);
    static std::vector<float> out(2 * 4096);
    AudioBackend backend(&mixer);
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    AudioSound *sound = backend.createSound(bytes);
    if (!sound)
        return 0;
    AudioChannel *channel = backend.play(sound, true);
    backend.setVolume(channel, 0.5f);
    backend.setPan(channel, size % 2 ? -1.0f : 0.0f);
    backend.setPaused({channel}, false);
    mixer.render(out.data(), 4096);
    const quint32 length = backend.lengthMs(sound);
    backend.setPositionMs({channel}, length / 2);
    mixer.render(out.data(), 4096);
    (void)backend.positionMs(channel);
    (void)backend.isPlaying(channel);
    backend.stop(channel);
    backend.release(sound);
    return 0;
}
