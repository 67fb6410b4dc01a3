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
        if (event.startsWith(kind + QLatin1Char(' ')))
            list << event.section(QLatin1Char(' '), 1).toInt();
    }
    return list;
}

QByteArray AudioFixture::wavHeader(int channels, int rate, int bits, quint32 dataBytes)
{
    QByteArray h;
    auto u32 = [&h](quint32 v) {
        for (int i = 0; i < 4; ++i)
            h.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&h](quint16 v) {
        h.append(char(v & 0xFF));
        h.append(char(v >> 8));
    };
    h.append("RIFF");
    u32(36 + dataBytes);
    h.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(quint16(channels));
    u32(quint32(rate));
    u32(quint32(rate * channels * bits / 8));
    u16(quint16(channels * bits / 8));
    u16(quint16(bits));
    h.append("data");
    u32(dataBytes);
    return h;
}
