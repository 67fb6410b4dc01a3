#ifndef FILEWALK_H
#define FILEWALK_H

#include <QString>
#include <QStringList>

namespace FileWalk {

// Every file below folder, at any depth: a folder's own files first, then
// each sub-folder's, in the order the file system lists them. Links to
// folders are not followed (one may lead back to an ancestor). Folders that
// could not be read are counted in unreadable, when given. With hidden,
// hidden files and folders are listed too.
QStringList listFiles(const QString &folder, int *unreadable = nullptr, bool hidden = false);

} // namespace FileWalk

#endif
