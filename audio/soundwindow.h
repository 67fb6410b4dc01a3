#ifndef SOUNDWINDOW_H
#define SOUNDWINDOW_H

#include <QString>
#include <QVector>

#include <atomic>

// A stretch of a song read to the frame for a close look: T1's waveform in
// columns, where T1's sounds start (its onsets) and where T2's clicks
// start, both in T1's frames, so a click on its beat can be seen.
struct SoundWindow {
    bool ok = false;
    qint64 from = 0; // T1's frames shown: from, up to to
    qint64 to = 0;
    int rate = 0;           // T1's
    QVector<float> lows;    // per column, T1's lowest and highest sample (-1 to 1)
    QVector<float> highs;
    QVector<qint64> onsets; // T1's frames where a sound starts
    QVector<qint64> clicks; // T1's frames where a click of T2 starts

    // Reads frames from to to of t1 (and the same time of t2, which may be
    // empty or of another rate) in columns. Safe on any thread.
    static SoundWindow read(const QString &t1, const QString &t2, qint64 from, qint64 to, int columns,
                            const std::atomic_bool *cancel = nullptr);
    // Where sounds start in mono samples at rate: a rise of 6 dB over the
    // 20 ms before, to a quarter of a millisecond, at most one each 30 ms.
    static QVector<qint64> findOnsets(const std::vector<float> &mono, int rate);
    // Where clicks start in mono samples: the first frame that sounds after
    // 10 ms or more of silence.
    static QVector<qint64> findClicks(const std::vector<float> &mono, int rate);
};

#endif
