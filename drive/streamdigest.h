#ifndef STREAMDIGEST_H
#define STREAMDIGEST_H

#include <QtGlobal>

// A 64-bit digest of a stream of bytes, the same however the stream is cut
// into pieces: to compare what was written to a drive with what is read
// back from it. Not for telling apart files made to collide (it is no
// cryptographic hash), but a changed, lost or misplaced byte changes it;
// fast enough (several GB/s) that reading back costs no more than the read.
class StreamDigest
{
public:
    void add(const char *data, qint64 size);
    quint64 result() const;

private:
    void block(const unsigned char *data);

    quint64 m_lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
    unsigned char m_pending[32] = {};
    int m_pendingSize = 0;
    quint64 m_total = 0;
};

#endif
