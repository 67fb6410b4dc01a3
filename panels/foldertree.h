#ifndef FOLDERTREE_H
#define FOLDERTREE_H

#include "widgets/fileicons.h"

#include <QFileSystemModel>
#include <QString>
#include <QStringList>

class MTreeView;
class QDropEvent;

// What the two folder trees share: their models, their columns, and how
// each is narrowed to its folder of the drive.
namespace FolderTree {

// A model of the computer's files (the drive's, once rooted there) that
// lists only names matching filters.
template <typename Model>
Model *createModel(const QStringList &filters)
{
    auto *model = new Model;
    model->setRootPath(QString());
    model->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    model->setIconProvider(FileIcons::instance());
    model->setNameFilters(filters);
    model->setNameFilterDisables(false);
    return model;
}

// Where a drag is over the tree's viewport, and the keys held, on Qt 5 and
// Qt 6 alike.
QPoint dropPosition(const QDropEvent *event);
Qt::KeyboardModifiers dropModifiers(const QDropEvent *event);

// Name 250 px, size hidden, kind and date 70 px.
void setColumns(MTreeView *tree);

// Roots tree at the drive root, once the model lists it; whether the tree
// was given the model anew (its columns are then laid out again).
bool showRoot(MTreeView *tree, QFileSystemModel *model, const QString &driveRoot);

// Once the model has loaded the drive root: hides every entry of the root
// but wanted, which is expanded and made current. Looks at no more than
// the first 250 entries. Whether it was done.
bool narrow(MTreeView *tree, QFileSystemModel *model, const QString &driveRoot, const QString &wanted);

// The entries the model holds under folder, as it last listed them: none
// is looked up on the drive.
QFileInfoList listed(const QFileSystemModel *model, const QString &folder);
// The row of the entry at path below the drive root, found among the rows
// the model already lists; invalid when it lists none there (yet). Unlike
// the model's own index(path), it never looks the path up on the drive.
QModelIndex listedIndex(const QFileSystemModel *model, const QString &driveRoot, const QString &path);
// Opens the folder of an entry in the desktop's file manager: the folder
// itself, or the one holding the file (a file is never opened).
void revealInFileManager(const QString &path);

} // namespace FolderTree

#endif
