#include "drive/filewalk.h"

#include <QDir>
#include <QFileInfo>

QStringList FileWalk::listFiles(const QString &folder, int *unreadable, bool hidden)
{
    const QDir dir(folder);
    QStringList paths;
    const QDir::Filters more = hidden ? QDir::Hidden | QDir::System : QDir::Filters();
    const QStringList files = dir.entryList(QDir::Files | more, QDir::Unsorted);
    for (const QString &name : files)
        paths << dir.absolutePath() + QLatin1Char('/') + name;

    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | more, QDir::Unsorted);
    // A folder that vanished or cannot be read lists as empty: tell it apart.
    if (unreadable && files.isEmpty() && folders.isEmpty() && !(dir.exists() && dir.isReadable()))
        ++*unreadable;
    for (const QString &name : folders) {
        QDir sub = dir;
        if (!sub.cd(name)) {
            if (unreadable)
                ++*unreadable;
            continue;
        }
        const QStringList below = listFiles(sub.absolutePath(), unreadable, hidden);
        for (const QString &path : below)
            paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}
