#ifndef SOUNDANALYSIS_H
#define SOUNDANALYSIS_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <limits>

// What a WAV file holds, at a glance, from one read of the whole file: its
// peaks (for a waveform overview), its integrated loudness (EBU R128, in
// LUFS) and its true peak (in dBTP).
struct SoundAnalysis {
    static constexpr int PeakCount = 2048; // buckets over the whole file
    static constexpr double Silent = -std::numeric_limits<double>::infinity();

    bool ok = false;
    int rate = 0;
    qint64 frames = 0;
    // The lowest and highest sample of each bucket (channels mixed):
    // minima at even places, maxima at odd ones; empty for no frames.
    QVector<float> peaks;
    bool measured = false; // loudness and true peak were measured
    double lufs = Silent;
    double truePeakDb = Silent;

    // Reads the file (safe on any thread); loudness too when asked. A read
    // that cancel stops is not ok.
    static SoundAnalysis analyse(const QString &path, bool loudness, const std::atomic_bool *cancel = nullptr);

    // Kept between runs in this form; an unknown form reads as not ok.
    QByteArray toBytes() const;
    static SoundAnalysis fromBytes(const QByteArray &bytes);

    // The buckets where the sound rises past half its highest peak: the
    // beats of a click track.
    QVector<int> onsets() const;

    // Whether its true peak goes above -1 dBTP, where converters clip.
    bool clips() const { return measured && truePeakDb > -1.0; }

    // The gain (dB) that brings it to targetLufs without its true peak
    // going above ceilingDbtp; 0 when there is nothing to measure by.
    double gainTo(double targetLufs, double ceilingDbtp = -1.0) const;

    // Whether it is shorter than one block of the loudness measure.
    bool tooShortToMeasure() const;

    // "−14.2 LUFS"; empty when not measured, "silent" for silence, "too
    // short to measure" under 0.4 s.
    QString loudnessText() const;
};

#endif
