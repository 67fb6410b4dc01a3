#include "check/librarycheck.h"

#include "songs/filekind.h"
#include "songs/songfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcCheck, "vorbly.check")
}

QStringList LibraryCheck::listFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    const QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : files)
        paths << dir.absolutePath() + QLatin1Char('/') + name;

    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : folders) {
        QDir sub = dir;
        if (!sub.cd(name))
            continue;
        const QStringList below = listFiles(sub.absolutePath());
        for (const QString &path : below)
            paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}

bool LibraryCheck::checkFile(const QString &driveRoot, const QString &path)
{
    if (!FileKind::isCheckedAsSong(path))
        return true;
    bool passes = true;
    SongFile::readEveryLine(path, [&](const QString &line) {
        // An empty line names the drive root itself, a folder: it fails.
        QString candidate = driveRoot + line;
        candidate.remove(QLatin1Char('\n'));
        candidate.remove(QLatin1Char('\r'));
        qCDebug(lcCheck) << candidate;
        passes = QFileInfo(candidate).isFile();
        return passes;
    });
    return passes;
}

QStringList LibraryCheck::brokenSongs(const QString &driveRoot)
{
    QStringList broken;
    const QStringList files = listFiles(driveRoot + QLatin1String("PLAYLIST"));
    for (const QString &path : files) {
        if (!checkFile(driveRoot, path))
            broken << path;
    }
    return broken;
}
