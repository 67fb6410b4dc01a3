#include "audio/audioreader.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

AudioReader::AudioReader(sf_private_tag *file, int channels)
    : m_file(file)
    , m_channels(channels)
    , m_ring(size_t(RingFrames) * 2)
{
    m_thread = std::thread([this] { run(); });
}

AudioReader::~AudioReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AudioReader::run()
{
    std::vector<float> raw(size_t(ReadFrames) * m_channels);
    std::vector<float> block(size_t(ReadFrames) * 2);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto hasWork = [this] {
            return m_stop || m_seekTo >= 0 || (!m_ended.load() && RingFrames - buffered() >= ReadFrames);
        };
        // The audio callback signals room without the lock, so a signal may
        // be missed; the timeout makes up for it long before the ring runs dry.
        m_wake.wait_for(lock, std::chrono::milliseconds(50), hasWork);
        if (m_stop)
            return;
        if (!hasWork())
            continue;
        const qint64 seekTo = std::exchange(m_seekTo, -1);
        const quint64 generation = m_generation;

        // The disk is read without the lock: a seek or a stop never waits for it.
        lock.unlock();
        const bool placed = seekTo < 0 || sf_seek(m_file, seekTo, SEEK_SET) >= 0;
        const sf_count_t got = placed ? std::max<sf_count_t>(0, sf_readf_float(m_file, raw.data(), ReadFrames)) : 0;
        // Stereo: mono goes to both sides; beyond two channels, the first two are kept.
        for (sf_count_t i = 0; i < got; ++i) {
            const float *frame = raw.data() + i * m_channels;
            block[2 * i] = frame[0];
            block[2 * i + 1] = m_channels > 1 ? frame[1] : frame[0];
        }
        lock.lock();

        if (generation != m_generation)
            continue; // a seek came in meanwhile: this block is from the old place
        const qint64 at = m_written.load();
        const size_t start = size_t(at % RingFrames);
        const size_t first = std::min<size_t>(size_t(got), size_t(RingFrames) - start);
        std::memcpy(m_ring.data() + 2 * start, block.data(), first * 2 * sizeof(float));
        std::memcpy(m_ring.data(), block.data() + 2 * first, (size_t(got) - first) * 2 * sizeof(float));
        m_written.store(at + got, std::memory_order_release);
        // A short read is the file's end, or a read that failed (a pulled
        // drive): either way nothing follows.
        if (got < ReadFrames)
            m_ended.store(true, std::memory_order_release);
        m_filled.notify_all();
    }
}

int AudioReader::take(float *stereo, int count, bool wait)
{
    if (wait) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_filled.wait(lock, [this, count] { return buffered() >= count || m_ended.load(); });
    }
    const qint64 read = m_read.load(std::memory_order_relaxed);
    const int n = int(std::min<qint64>(count, m_written.load(std::memory_order_acquire) - read));
    if (n <= 0)
        return 0;
    const size_t start = size_t(read % RingFrames);
    const size_t first = std::min<size_t>(size_t(n), size_t(RingFrames) - start);
    std::memcpy(stereo, m_ring.data() + 2 * start, first * 2 * sizeof(float));
    std::memcpy(stereo + 2 * first, m_ring.data(), (size_t(n) - first) * 2 * sizeof(float));
    m_read.store(read + n, std::memory_order_release);

    // Tell the reader once per block of room made. A caller that may wait
    // passes through the lock first, so that the signal cannot be missed.
    if (read / ReadFrames != (read + n) / ReadFrames) {
        if (wait) {
            std::lock_guard<std::mutex> lock(m_mutex);
        }
        m_wake.notify_one();
    }
    return n;
}

bool AudioReader::atEnd() const
{
    // The end flag first: once it is seen, every frame before it is counted.
    return m_ended.load(std::memory_order_acquire) && buffered() == 0;
}

void AudioReader::seek(qint64 frame)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_generation;
        m_seekTo = frame;
        m_read.store(m_written.load());
        m_ended.store(false);
    }
    m_wake.notify_all();
}

bool AudioReader::waitUntilReady(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_filled.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return buffered() > 0 || m_ended.load(); });
}
