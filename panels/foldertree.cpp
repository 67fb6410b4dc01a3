/*
 * Roots a tree view at the drive, hides the rows beside one folder, and finds entries among the
 * rows a QFileSystemModel already holds. No state is kept here: each function works from the tree,
 * model and paths it is given. showRoot() comes before narrow(), because it gives the tree the
 * model and root whose rows narrow() hides; narrow() can then be repeated after each new listing.
 */
#include "panels/foldertree.h"

#include "widgets/mtreeview.h"

#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QUrl>

namespace {

// Both trees look at no more than this many entries of the drive root.
constexpr int MaxRootRows = 250;

} // namespace

QPoint FolderTree::dropPosition(const QDropEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

Qt::KeyboardModifiers FolderTree::dropModifiers(const QDropEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->modifiers();
#else
    return event->keyboardModifiers();
#endif
}

void FolderTree::setColumns(MTreeView *tree)
{
    // The tree needs its model by now: without one the header has no sections to size.
    tree->setColumnWidth(0, 250);
    tree->setColumnWidth(1, 0);
    tree->setColumnWidth(2, 70);
    tree->setColumnWidth(3, 70);
    tree->hideColumn(1);
}

bool FolderTree::showRoot(MTreeView *tree, QFileSystemModel *model, const QString &driveRoot)
{
    // Cleared even if the root turns out to be unknown. narrow() leaves a valid current entry
    // alone, so this is what lets it select the wanted folder.
    tree->setCurrentIndex(QModelIndex());
    const QModelIndex root = model->index(QDir::cleanPath(driveRoot));
    if (!root.isValid())
        return false;
    // Compared before setModel(), after which the two would be equal in any case.
    const bool fresh = tree->model() != model;
    tree->setModel(model);
    tree->setRootIndex(root);
    return fresh;
}

bool FolderTree::narrow(MTreeView *tree, QFileSystemModel *model, const QString &driveRoot, const QString &wanted)
{
    const QModelIndex root = model->index(QDir::cleanPath(driveRoot));
    if (!root.isValid())
        return false;
    for (int i = 0; i < MaxRootRows; ++i) {
        const QModelIndex child = model->index(i, 0, root);
        // A row past the last has no display text. With 12 entries the loop ends at i = 12, well
        // before the limit.
        if (model->data(child, Qt::DisplayRole).isNull())
            break;
        if (model->data(child, Qt::DisplayRole).toString() != wanted) {
            tree->setRowHidden(i, root, true);
        } else {
            tree->expand(child);
            // The root is listed again whenever an entry comes or goes there
            // (a plan or the trash): what the user chose stays chosen.
            if (!tree->currentIndex().isValid())
                tree->setCurrentIndex(child);
        }
    }
    return true;
}

void FolderTree::revealInFileManager(const QString &path)
{
    const QFileInfo entry(path);
    // An entry that no longer exists is not a folder either, so the folder that held it is opened.
    QDesktopServices::openUrl(QUrl::fromLocalFile(entry.isDir() ? entry.filePath() : entry.path()));
}

QFileInfoList FolderTree::listed(const QFileSystemModel *model, const QString &folder)
{
    QFileInfoList entries;
    const QModelIndex parent = model->index(folder);
    for (int row = 0; parent.isValid() && row < model->rowCount(parent); ++row)
        entries.append(model->fileInfo(model->index(row, 0, parent)));
    return entries;
}

QModelIndex FolderTree::listedIndex(const QFileSystemModel *model, const QString &driveRoot, const QString &path)
{
    // The empty root needs its own test, since every path starts with an empty string.
    if (driveRoot.isEmpty() || !path.startsWith(driveRoot))
        return {};
    QModelIndex index = model->index(driveRoot);
    const QStringList names = path.mid(driveRoot.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Below /mnt/d/, the path /mnt/d/SONGS/a.wav is walked as SONGS, then a.wav. A name not found
    // makes index invalid, and it stays so through the remaining names. A path equal to the root
    // has no names and gives the root's own index.
    for (const QString &name : names) {
        QModelIndex found;
        for (int row = 0; index.isValid() && row < model->rowCount(index) && !found.isValid(); ++row) {
            const QModelIndex child = model->index(row, 0, index);
            if (model->fileName(child) == name)
                found = child;
        }
        index = found;
    }
    return index;
}
