/*
 * Digests a byte stream in blocks of 32 bytes, eight for each of four lanes, then folds the lanes,
 * the length and the leftover bytes into 64 bits. add() keeps what falls short of a block in
 * m_pending for the next call, so where the stream is cut does not matter. result() changes no
 * state: it may be asked midway and adding may go on.
 */
#include "drive/streamdigest.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint64 Prime1 = 0x9E3779B185EBCA87ull;
constexpr quint64 Prime2 = 0xC2B2AE3D27D4EB4Full;

// bits must be 1 to 63: a shift by 64 is undefined.
inline quint64 rotate(quint64 value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// One lane's step, as xxHash64 does it: every input bit spreads.
inline quint64 round(quint64 lane, quint64 word)
{
    return rotate(lane + word * Prime2, 31) * Prime1;
}

inline quint64 wordAt(const unsigned char *data)
{
    // Copied, as data may lie at any alignment.
    quint64 word;
    std::memcpy(&word, data, sizeof word);
    return word;
}

} // namespace

void StreamDigest::block(const unsigned char *data)
{
    for (int lane = 0; lane < 4; ++lane)
        m_lanes[lane] = round(m_lanes[lane], wordAt(data + 8 * lane));
}

void StreamDigest::add(const char *data, qint64 size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    m_total += quint64(size);
    // With 20 bytes pending and 50 added, 12 fill the block, 32 go straight from the input and 6
    // are left pending.
    if (m_pendingSize > 0) {
        const int taken = int(std::min<qint64>(size, 32 - m_pendingSize));
        std::memcpy(m_pending + m_pendingSize, bytes, size_t(taken));
        m_pendingSize += taken;
        bytes += taken;
        size -= taken;
        if (m_pendingSize < 32)
            return;
        block(m_pending);
        m_pendingSize = 0;
    }
    for (; size >= 32; bytes += 32, size -= 32)
        block(bytes);
    std::memcpy(m_pending, bytes, size_t(size));
    m_pendingSize = int(size);
}

quint64 StreamDigest::result() const
{
    quint64 digest = rotate(m_lanes[0], 1) + rotate(m_lanes[1], 7) + rotate(m_lanes[2], 12) + rotate(m_lanes[3], 18);
    for (const quint64 lane : m_lanes)
        digest = (digest ^ round(0, lane)) * Prime1 + Prime2;
    digest += m_total;
    for (int i = 0; i < m_pendingSize; ++i)
        digest = rotate(digest ^ (m_pending[i] * Prime1), 11) * Prime2;
    digest ^= digest >> 33;
    digest *= Prime2;
    digest ^= digest >> 29;
    return digest;
}
