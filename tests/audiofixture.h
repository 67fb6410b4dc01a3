#ifndef AUDIOFIXTURE_H
#define AUDIOFIXTURE_H

#include "audio/myfmod.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// Writes short WAV files into a temporary folder and records what an engine
// reports, as "state1 1", "duration 500", "status 1" and so on.
class AudioFixture
{
public:
    // A tone of the given length; rate, channels and libsndfile subtype as given.
    QString tone(const QString &name, double seconds, int rate = 48000, int channels = 2, int format = 0);
    // A file from interleaved samples.
    QString samples(const QString &name, int rate, int channels, const std::vector<double> &data);
    // A file of raw bytes.
    QString bytes(const QString &name, const QByteArray &data);

    void record(MyFmod *engine);
    QStringList events;
    // Events of one kind ("state1", "status", ...) as numbers.
    QList<int> values(const QString &kind) const;

    QTemporaryDir dir;
};

#endif
