/*
 * Makes test files through DriveMaker in the fixture's temporary folder, which is removed with the
 * fixture, and keeps an engine's signals as text lines. record fills events in the order the
 * signals arrive, and values later picks the numbers of one kind out of them.
 */
#include "tests/audiofixture.h"

#include "tools/drivemaker.h"

#include <QDir>

QString AudioFixture::tone(const QString &name, double seconds, int rate, int channels, int format)
{
    DriveMaker::Wav wav;
    wav.seconds = seconds;
    wav.rate = rate;
    wav.channels = channels;
    wav.format = format;
    const QString path = dir.filePath(name);
    DriveMaker::writeWav(path, wav);
    return path;
}

QString AudioFixture::samples(const QString &name, int rate, int channels, const std::vector<double> &data)
{
    const QString path = dir.filePath(name);
    DriveMaker::writeWavSamples(path, rate, channels, data, 0x0006 /* float */);
    return path;
}

QString AudioFixture::bytes(const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    DriveMaker::writeFile(path, data);
    return path;
}

// The lambdas hold this fixture without a context object, so it must outlive the engine's last
// signal.
void AudioFixture::record(MyFmod *engine)
{
    QObject::connect(engine, &MyFmod::changeState1, [this](quint16 p) { events << QStringLiteral("state1 %1").arg(p); });
    QObject::connect(engine, &MyFmod::changeState2, [this](quint16 p) { events << QStringLiteral("state2 %1").arg(p); });
    QObject::connect(engine, &MyFmod::changeDuration1, [this](uint l) { events << QStringLiteral("duration %1").arg(l); });
    QObject::connect(engine, &MyFmod::changeStatus, [this](PlayStatus s) { events << QStringLiteral("status %1").arg(int(s)); });
}

QList<int> AudioFixture::values(const QString &kind) const
{
    QList<int> list;
    for (const QString &event : events) {
        // The added space keeps "state" from matching "state1 1"; what follows the first space is
        // the number, so "duration 500" gives 500.
        if (event.startsWith(kind + QLatin1Char(' ')))
            list << event.section(QLatin1Char(' '), 1).toInt();
    }
    return list;
}
