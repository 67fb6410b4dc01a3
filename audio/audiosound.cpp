/*
 * Turns a WAV, in memory or on disk, into stereo float frames at the output rate. Both factories
 * hand libsndfile a table of callbacks and a byte source; open then checks the format, creates a
 * resampler if the rates differ and starts the reader. From there frames go from the reader
 * through decode to read, by way of the resampler's input block when there is one. The end comes
 * in two stages, first the file's and then the resampler's, and seek resets both.
 */
#include "audio/audiosound.h"

#include "audio/audioreader.h"

#include "songs/filekind.h"

#include <QFile>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cstring>

// Callbacks through which libsndfile reads its bytes. The user pointer is a Memory for the first
// group and a QFile for the second, so each table must be opened with the matching source.
struct AudioSoundIo {
    using Memory = AudioSound::Memory;
    static sf_count_t length(void *user) { return static_cast<Memory *>(user)->size; }
    static sf_count_t seek(sf_count_t offset, int whence, void *user)
    {
        auto *m = static_cast<Memory *>(user);
        sf_count_t pos = offset;
        if (whence == SEEK_CUR)
            pos = m->pos + offset;
        else if (whence == SEEK_END)
            pos = m->size + offset;
        // The position just past the last byte is valid, as seeking to the end gives it; beyond
        // that the seek fails and pos stays as it was.
        if (pos < 0 || pos > m->size)
            return -1;
        m->pos = pos;
        return pos;
    }
    static sf_count_t read(void *ptr, sf_count_t count, void *user)
    {
        auto *m = static_cast<Memory *>(user);
        // Reads stop at the end of the bytes: with size 100 and pos 96, a request for 10 gives 4,
        // and the next one 0.
        const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, m->size - m->pos));
        if (n > 0)
            std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
        m->pos += n;
        return n;
    }
    // Fills the table's write entry; the file is opened for reading only.
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *user) { return static_cast<Memory *>(user)->pos; }

    // The same over a file, read a block at a time as the sound plays (on the
    // reader's thread).
    static sf_count_t fileLength(void *user) { return static_cast<QFile *>(user)->size(); }
    static sf_count_t fileSeek(sf_count_t offset, int whence, void *user)
    {
        auto *file = static_cast<QFile *>(user);
        sf_count_t pos = offset;
        if (whence == SEEK_CUR)
            pos = file->pos() + offset;
        else if (whence == SEEK_END)
            pos = file->size() + offset;
        return pos >= 0 && file->seek(pos) ? pos : -1;
    }
    static sf_count_t fileRead(void *ptr, sf_count_t count, void *user)
    {
        // A read error (a pulled drive) reads as the end of the file.
        return std::max<sf_count_t>(0, static_cast<QFile *>(user)->read(static_cast<char *>(ptr), count));
    }
    static sf_count_t fileTell(void *user) { return static_cast<QFile *>(user)->pos(); }
};

AudioSound::AudioSound() = default;

std::unique_ptr<AudioSound> AudioSound::fromMemory(const QByteArray &bytes, int outputRate)
{
    if (bytes.isEmpty() || outputRate <= 0)
        return nullptr;
    std::unique_ptr<AudioSound> sound(new AudioSound);
    sound->m_bytes = bytes;
    // Points into the member's bytes, not the caller's argument, so the data lives as long as the
    // sound.
    sound->m_memory.data = sound->m_bytes.constData();
    sound->m_memory.size = sound->m_bytes.size();
    // One table serves every sound, since what differs between them travels in the user pointer.
    static SF_VIRTUAL_IO io = {AudioSoundIo::length, AudioSoundIo::seek, AudioSoundIo::read,
                               AudioSoundIo::write, AudioSoundIo::tell};
    return sound->open(&io, &sound->m_memory, outputRate) ? std::move(sound) : nullptr;
}

std::unique_ptr<AudioSound> AudioSound::fromFile(const QString &path, int outputRate)
{
    if (outputRate <= 0)
        return nullptr;
    std::unique_ptr<AudioSound> sound(new AudioSound);
    sound->m_source = std::make_unique<QFile>();
    if (!FileKind::openRegularFile(*sound->m_source, path) || sound->m_source->size() == 0)
        return nullptr;
    static SF_VIRTUAL_IO io = {AudioSoundIo::fileLength, AudioSoundIo::fileSeek, AudioSoundIo::fileRead,
                               AudioSoundIo::write, AudioSoundIo::fileTell};
    return sound->open(&io, sound->m_source.get(), outputRate) ? std::move(sound) : nullptr;
}

bool AudioSound::open(void *io, void *source, int outputRate)
{
    SF_INFO info = {};
    // On a later failure m_file and m_resampler may already be set; the factory drops the sound,
    // and its destructor releases them.
    m_file = sf_open_virtual(static_cast<SF_VIRTUAL_IO *>(io), SFM_READ, &info, source);
    if (!m_file)
        return false;
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV && (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAVEX)
        return false;
    // The rate is a divisor in lengthMs and in the channel's position, so zero must not get
    // through.
    if (info.channels <= 0 || info.channels > 64 || info.samplerate <= 0 || info.frames < 0)
        return false;

    m_channels = info.channels;
    m_rate = info.samplerate;
    m_outputRate = outputRate;
    m_frames = info.frames;
    m_input.resize(static_cast<size_t>(BlockFrames) * 2);

    if (info.samplerate != outputRate) {
        soxr_error_t error = nullptr;
        const soxr_io_spec_t formats = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        // Two channels whatever the file has, because the reader has already turned its frames
        // into stereo.
        m_resampler = soxr_create(info.samplerate, outputRate, 2, &error, &formats, &quality, nullptr);
        if (error)
            return false;
    }
    // Comes last because the reader's thread starts using m_file at once; from here on only that
    // thread may read or seek it.
    m_reader = std::make_unique<AudioReader>(m_file, m_channels);
    return true;
}

AudioSound::~AudioSound()
{
    // The reader goes first: it reads the file until it is stopped.
    m_reader.reset();
    if (m_resampler)
        soxr_delete(m_resampler);
    // The byte source is a member and is destroyed after this body, so it is still there while the
    // file closes.
    if (m_file)
        sf_close(m_file);
}

quint32 AudioSound::lengthMs() const
{
    // 66150 frames at 44100 Hz give 1500 ms; lengths too great for 32 bits are capped.
    const qint64 ms = m_frames * 1000 / m_rate;
    return static_cast<quint32>(std::min<qint64>(ms, 0xFFFFFFFFLL));
}

// Takes frames at the file's rate and notes when the file has run out. A short count by itself
// doesn't mean the end, since the reader may just be behind.
int AudioSound::decode(float *stereo, int count, bool wait)
{
    if (m_decoded)
        return 0;
    const int got = m_reader->take(stereo, count, wait);
    // Once frames are taken, the reader is no longer at the place of the last seek, so a seek back
    // there has to be a real one.
    if (got > 0)
        m_freshAt = -1;
    if (got < count && m_reader->atEnd())
        m_decoded = true;
    return got;
}

int AudioSound::read(float *stereo, int count, bool wait)
{
    count = std::min(count, BlockFrames);
    if (!m_resampler)
        return decode(stereo, count, wait);

    int done = 0;
    while (done < count && !m_flushed) {
        // New input is fetched only when the last block is used up. What the resampler left over
        // stays between m_inputPos and m_inputLen for the next call.
        if (m_inputPos == m_inputLen && !m_decoded) {
            m_inputPos = 0;
            m_inputLen = decode(m_input.data(), BlockFrames, wait);
            if (m_inputLen == 0 && !m_decoded)
                break; // the reader has not caught up: go on next time
        }
        size_t used = 0;
        size_t made = 0;
        if (m_inputPos < m_inputLen) {
            soxr_process(m_resampler, m_input.data() + 2 * m_inputPos, size_t(m_inputLen - m_inputPos), &used,
                         stereo + 2 * done, size_t(count - done), &made);
            m_inputPos += int(used);
            if (used == 0 && made == 0)
                break; // no progress possible; never spin in the audio thread
        } else {
            // End of input: the resampler hands out what it still holds.
            soxr_process(m_resampler, nullptr, 0, nullptr, stereo + 2 * done, size_t(count - done), &made);
            // Only an empty answer shows that the resampler has nothing left, so atEnd() stays
            // false until then, even if the last frames are already out.
            if (made == 0)
                m_flushed = true;
        }
        done += int(made);
    }
    return done;
}

void AudioSound::seek(qint64 frame)
{
    // m_frames itself is allowed: it places the sound at its end, where nothing is left to read.
    frame = std::clamp<qint64>(frame, 0, m_frames);
    // A fresh sound already reads from there: keep what it has read ahead.
    if (frame == m_freshAt)
        return;
    m_reader->seek(frame);
    // Set again after each real seek, so repeating the same seek before anything is taken costs
    // nothing.
    m_freshAt = frame;
    m_decoded = false;
    m_flushed = false;
    m_inputPos = m_inputLen = 0;
    // Clears the samples held from the old place, which would otherwise sound after the seek, and
    // lets a flushed resampler take input again.
    if (m_resampler)
        soxr_clear(m_resampler);
}

bool AudioSound::waitUntilReady(int timeoutMs)
{
    return m_reader->waitUntilReady(timeoutMs);
}
