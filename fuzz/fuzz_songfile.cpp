// Song file bytes: read, write back, read again. The flag and the links must
// survive, and a second round trip must change nothing.
#include "songs/songfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QString path(const char *name)
{
    static const QString dir = QDir::tempPath() + QStringLiteral("/vorbly-fuzz-%1/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    return dir + QLatin1String(name);
}

QString chopped(QString link)
{
    if (link.endsWith(QLatin1Char('\n')))
        link.chop(1);
    return link;
}

bool same(const SongFile::Content &a, const SongFile::Content &b)
{
    return a.opened == b.opened && a.playNext == b.playNext && a.track1 == b.track1 && a.track2 == b.track2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(path("in.qel"));
        if (!file.open(QIODevice::WriteOnly))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const SongFile::Content first = SongFile::read(path("in.qel"));
    if (!first.opened || !SongFile::write(path("out.qel"), first.playNext, first.track1, first.track2).isDone())
        abort();
    const SongFile::Content second = SongFile::read(path("out.qel"));
    if (!second.opened || second.playNext != first.playNext)
        abort();
    // Bytes that the code page cannot hold come back as the codec replaces
    // them; every other link comes back as it was (a line feed may be added
    // to keep the two lines apart).
    const bool representable = !first.track1.contains(QChar(0xFFFD)) && !first.track2.contains(QChar(0xFFFD));
    if (representable && (chopped(first.track1) != chopped(second.track1) || first.track2 != second.track2))
        abort();
    if (!SongFile::write(path("again.qel"), second.playNext, second.track1, second.track2).isDone())
        abort();
    if (!same(SongFile::read(path("again.qel")), second))
        abort();
    return 0;
}
