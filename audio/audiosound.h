#ifndef AUDIOSOUND_H
#define AUDIOSOUND_H

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct sf_private_tag;
struct soxr;

// A WAV file decoded a block ahead of the player on a thread of its own,
// from its bytes in memory or straight from the file as it plays, and
// resampled to the output rate as it is read. Reading and seeking are not
// thread-safe: the mixer does both under the device lock.
class AudioSound
{
public:
    // Null when the bytes are no playable sound file.
    static std::unique_ptr<AudioSound> fromMemory(const QByteArray &bytes, int outputRate);
    // Reads the file as it plays, a block at a time: Play need not wait for
    // the whole file, memory does not grow with its length, and files of any
    // size the format allows play. Null when it is no playable WAV file (or
    // no regular file). A file that stops reading (a pulled drive) ends the
    // sound there.
    static std::unique_ptr<AudioSound> fromFile(const QString &path, int outputRate);
    ~AudioSound();

    AudioSound(const AudioSound &) = delete;
    AudioSound &operator=(const AudioSound &) = delete;

    qint64 frames() const { return m_frames; }
    int rate() const { return m_rate; }
    int outputRate() const { return m_outputRate; }
    quint32 lengthMs() const;

    // Fills up to count stereo frames at the output rate and returns how many
    // it wrote. Without wait it never waits for the disk: fewer frames come
    // back at the end of the sound or while the reader has not caught up
    // (atEnd() tells which). With wait, fewer come only at the end.
    // Allocates nothing.
    int read(float *stereo, int count, bool wait);
    // True once every frame has been given out.
    bool atEnd() const { return m_resampler ? m_flushed : m_decoded; }
    // Continues from the given frame (in the file's own frames).
    void seek(qint64 frame);
    // Waits up to timeoutMs until the first block from the current place is
    // read (or the sound has ended); false on timeout.
    bool waitUntilReady(int timeoutMs);

    // Largest block that read() may be asked for at once.
    static constexpr int BlockFrames = 1024;

private:
    AudioSound();
    // Opens the decoder on the given byte source; false when it is no
    // playable WAV file.
    bool open(void *io, void *source, int outputRate);
    int decode(float *stereo, int count, bool wait);

    struct Memory {
        const char *data = nullptr;
        qint64 size = 0;
        qint64 pos = 0;
    };

    QByteArray m_bytes; // shares the caller's bytes; keeps them alive
    Memory m_memory;
    std::unique_ptr<class QFile> m_source; // the file read as it plays
    sf_private_tag *m_file = nullptr;
    soxr *m_resampler = nullptr;
    int m_channels = 0;
    int m_rate = 0;
    int m_outputRate = 0;
    qint64 m_frames = 0;
    std::unique_ptr<class AudioReader> m_reader;
    qint64 m_freshAt = 0; // where the reader began, while nothing is taken since
    std::vector<float> m_input; // one block of stereo input to the resampler
    int m_inputPos = 0;
    int m_inputLen = 0;
    bool m_decoded = false;   // the file has no more frames
    bool m_flushed = false;   // the resampler has given out its last frames

    friend struct AudioSoundIo;
};

#endif
