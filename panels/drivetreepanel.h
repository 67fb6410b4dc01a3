#ifndef DRIVETREEPANEL_H
#define DRIVETREEPANEL_H

#include "panels/asker.h"

#include <QFileInfoList>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <functional>

class DriveWork;
class MTreeView;
class QAbstractItemModel;
class QAction;
class QFileSystemModel;
class QMenu;
class QModelIndex;
class QTimer;

// What the two sides share: a tree of one folder of the drive (PLAYLIST or
// SONGS) over a model of its own, drags onto the tree, the keys of the
// tree, the entry to make current once the model lists it, and the way the
// tree follows the drive (listed anew, emptied while the drive is gone).
class DriveTreePanel : public QWidget
{
    Q_OBJECT
public:
    ~DriveTreePanel() override;

    MTreeView *tree() const { return m_tree; }

    // A fresh model, listing the drive as it is now (the old one goes).
    void relist();
    // Hides every entry of the drive root but the side's folder, once it is
    // listed.
    void narrow();
    // While the drive is gone: the tree shows this empty model.
    void showNothing(QAbstractItemModel *empty);
    void setDriveEnabled(bool enabled);
    // Makes the entry current, in view, as if pressed; an entry the model
    // does not list yet (just made) once it does.
    void showEntry(const QString &path);

    // The side's actions in the order its menus show them: the tree's
    // context menu and the window's menu of the side hold the same objects
    // as the keys and the buttons.
    virtual void addActionsTo(QMenu *menu) const = 0;
    // Enables each action from what the panel holds (the current entry as
    // the model lists it, the drive shown): nothing on the drive is read.
    virtual void updateActions() = 0;
    // What the tree offers while the drive lacks its folder.
    void setPrepareAction(QAction *prepare) { m_prepare = prepare; }

protected:
    // folder: the drive's folder the side shows ("PLAYLIST", "SONGS").
    DriveTreePanel(DriveWork *work, const QString &treeName, const QString &folder, QWidget *parent);

    // The side's model, made for relist().
    virtual QFileSystemModel *makeModel() = 0;
    // After the tree was narrowed to the side's folder.
    virtual void narrowed() {}
    // The sentence the tree shows while the side's folder holds nothing.
    virtual QString emptyFolderText() const = 0;
    // An entry pressed, or made current as if pressed.
    virtual void pressed(const QModelIndex &index) = 0;
    // A drag entering, moving over, leaving or dropped on the tree.
    virtual bool dragEvent(QEvent *event) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // An action of the tree: its keys work while the tree has the focus, and
    // the same object goes on the menus.
    QAction *addTreeAction(const QString &text, const QKeySequence &keys, const std::function<void()> &work);
    // Lists folder on the drive's worker, then hands what it holds to ask
    // (a name prompt), unless another drive was chosen meanwhile.
    void listThen(const QString &folder, const std::function<void(const QFileInfoList &entries)> &ask);
    // DELETE: looks on the drive's worker whether the entry is still there
    // (and what it is), asks the question for a folder or a file, and
    // queues the delete; an entry gone with the drive is told so, unasked.
    // done runs once it is decided, whatever was decided.
    void deleteAfterAsking(const QString &path, const Asker::Question &forFolder, const Asker::Question &forFile,
                           const std::function<void()> &done = {});
    // The side's buttons, enabled with the drive.
    void setButtons(QWidget *buttons) { m_buttonRow = buttons; }
    // Whether the drive's entries may be acted on now (a drive shown and
    // not set aside while it is gone).
    bool driveEnabled() const;

    DriveWork *m_work;
    MTreeView *m_tree;
    QWidget *m_viewport; // where drags land
    QFileSystemModel *m_model = nullptr;

private:
    // Shows the entry waited for, once the model lists it.
    void showPendingEntry();
    // The tree's context menu: the side's actions, enabled afresh.
    void showMenu(const QPoint &position);
    // Says in the tree when the drive has no folder of the side, or the
    // folder nothing, once the model has listed them.
    void updateEmptyState();

    QString m_folder;
    QPointer<QAbstractItemModel> m_empty;
    QWidget *m_buttonRow = nullptr;
    QString m_pendingEntry; // to make current once the model lists it
    QTimer *m_actionsTimer; // enables the actions again once rows stop coming
    QAction *m_prepare = nullptr;
    bool m_rootListed = false;   // the model has listed the drive's root
    bool m_folderListed = false; // and the side's folder
};

#endif
