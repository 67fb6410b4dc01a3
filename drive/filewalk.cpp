#include "drive/filewalk.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// One read of each folder: its files first, then each sub-folder's.
void walk(const QString &folder, bool hidden, QStringList *paths, int *unreadable)
{
    const QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                  | (hidden ? QDir::Hidden | QDir::System : QDir::Filters());
    QDirIterator it(folder, filters);
    QStringList folders;
    bool listed = false;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        listed = true;
        if (!entry.isDir())
            paths->append(path);
        else if (!entry.isSymLink())
            folders.append(path);
    }
    // A folder that vanished or cannot be read lists as empty: tell it apart.
    if (unreadable && !listed) {
        const QFileInfo self(folder);
        if (!(self.isDir() && self.isReadable()))
            ++*unreadable;
    }
    for (const QString &below : qAsConst(folders))
        walk(below, hidden, paths, unreadable);
}

} // namespace

QStringList FileWalk::listFiles(const QString &folder, int *unreadable, bool hidden)
{
    QStringList paths;
    walk(QDir(folder).absolutePath(), hidden, &paths, unreadable);
    return paths;
}
