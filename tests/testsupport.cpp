/*
 * Helpers that let tests compare files, build WAV headers, measure their own process and start
 * outside programs. They keep no state between calls. snapshot reads through readBytes, so a file
 * that cannot be opened still gets a line, with the hash of the Unreadable marker.
 */
#include "tests/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <fstream>
#include <string>
#include <unistd.h>
#endif
#ifdef Q_OS_UNIX
#include <utime.h>
#endif

const QByteArray TestSupport::Unreadable = "<unreadable>";

QByteArray TestSupport::readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : Unreadable;
}

QStringList TestSupport::snapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString line = QDir(root).relativeFilePath(path);
        // The lock of the editor that has the drive, there while it runs.
        if (line == QLatin1String(".vorbly-editor.lock"))
            continue;
        // A folder is listed by path alone, a file with its MD5, as in "SONGS" and "SONGS/a.wav"
        // plus 32 hex digits. Equal snapshots thus mean the same names and contents; times are not
        // compared.
        if (it.fileInfo().isFile())
            line += QLatin1Char(' ') + QCryptographicHash::hash(readBytes(path), QCryptographicHash::Md5).toHex();
        entries << line;
    }
    // QDirIterator promises no order, so two snapshots compare only once sorted.
    entries.sort();
    return entries;
}

// Builds the 44-byte PCM header, its numbers little-endian. The RIFF size leaves out the first 8
// bytes, hence 36 plus the data. Two channels at 44100 Hz and 16 bits give 176400 bytes a second
// and 4 bytes a frame.
QByteArray TestSupport::wavHeader(int channels, int rate, int bits, quint32 dataBytes)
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

bool TestSupport::setModified(const QString &path, const QDateTime &time)
{
#ifdef Q_OS_UNIX
    utimbuf times;
    // Whole seconds only: milliseconds are dropped, and the access time is set to the same value.
    times.actime = time_t(time.toSecsSinceEpoch());
    times.modtime = times.actime;
    return utime(QFile::encodeName(path).constData(), &times) == 0;
#else
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
#endif
}

long TestSupport::residentBytes()
{
    long resident = 0;
#ifdef Q_OS_LINUX
    long pages = 0;
    // The second figure in statm is the resident size in pages; the first is read only to get past
    // it. Elsewhere the result stays 0.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    resident *= sysconf(_SC_PAGESIZE);
#endif
    return resident;
}

long long TestSupport::bytesRead()
{
#ifdef Q_OS_LINUX
    std::ifstream io("/proc/self/io");
    std::string key;
    long long bytes = 0;
    // rchar is a running total for the process that also counts reads served from the page cache,
    // so compare two calls to measure one piece of work.
    while (io >> key >> bytes) {
        if (key == "rchar:")
            return bytes;
    }
#endif
    return 0;
}

QProcessEnvironment TestSupport::withRenameShim(const QString &shim, const QString &how, int after)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), shim);
    // The value of how is part of the variable's name: "KILL" with 3 sets
    // VORBLY_KILL_AFTER_RENAMES=3.
    environment.insert(QStringLiteral("VORBLY_%1_AFTER_RENAMES").arg(how), QString::number(after));
    // AddressSanitizer stops a program when another library is loaded ahead of its runtime, as a
    // preloaded one is. The check is turned off and options already set are kept.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':'))
                           + QStringLiteral("verify_asan_link_order=0"));
    return environment;
}

bool TestSupport::holdLock(QProcess &holder, const QString &lockFile)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        return false;
    // The lock is flock's own, not sleep's: killing flock lets it go.
    holder.start(flock, {QStringLiteral("-x"), QStringLiteral("-o"), lockFile, QStringLiteral("sleep"),
                         QStringLiteral("60")});
    return holder.waitForStarted();
}

bool TestSupport::pdfText(const QString &pdf, QString *text)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext is not installed; text is written only on success.
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode() != 0)
        return false;
    *text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    return true;
}
