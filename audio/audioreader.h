#ifndef AUDIOREADER_H
#define AUDIOREADER_H

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct sf_private_tag;

// Decodes an open sound file on a thread of its own, a block ahead of the
// player, into a ring of stereo frames at the file's rate. The audio callback
// only takes frames that are already there: it never waits for the disk.
// One side reads (take, seek), the reader thread writes; the reading side
// must not call take and seek at the same time.
class AudioReader
{
public:
    // Starts reading at the file's current frame. The file and what it reads
    // from must outlive the reader.
    AudioReader(sf_private_tag *file, int channels);
    ~AudioReader();

    AudioReader(const AudioReader &) = delete;
    AudioReader &operator=(const AudioReader &) = delete;

    // Copies up to count buffered frames out; with wait, waits for the reader
    // until count frames are there or the file has ended.
    int take(float *stereo, int count, bool wait);
    // True once every frame up to the file's end (or a failed read) has been
    // taken.
    bool atEnd() const;
    // Drops what is buffered and reads on from the given frame.
    void seek(qint64 frame);
    // Waits up to timeoutMs until frames or the end are there; false on timeout.
    bool waitUntilReady(int timeoutMs);

    // Frames decoded per read: a block the disk serves in one go.
    static constexpr int ReadFrames = 8192;
    // Frames buffered ahead (about 1.4 s at 48 kHz).
    static constexpr int RingFrames = 8 * ReadFrames;

private:
    void run();
    qint64 buffered() const { return m_written.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire); }

    sf_private_tag *m_file;
    int m_channels;
    std::vector<float> m_ring;
    std::atomic<qint64> m_written{0}; // frames put into the ring, in all
    std::atomic<qint64> m_read{0};    // frames taken out of it, in all
    std::atomic<bool> m_ended{false}; // no frames will follow the buffered ones

    // Guarded by m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;   // the reader has work (room, a seek, stop)
    std::condition_variable m_filled; // frames or the end arrived
    qint64 m_seekTo = -1;
    quint64 m_generation = 0; // counts seeks: a block read before one is stale
    bool m_stop = false;

    std::thread m_thread;
};

#endif
