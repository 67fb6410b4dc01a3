/*
 * Shows one folder of the drive in a tree, and keeps the selection, the actions and the empty-tree
 * message in step with a file model that lists in its own time. relist() makes a model and waits:
 * directoryLoaded sets the listed flags and narrows the tree, and arriving rows retry the entry
 * waited for. relist() does not itself give the tree the new model, so code that depends on it
 * compares m_tree->model() with m_model. Looks at the drive for prompts and deletes run on the
 * session's worker, and their answers count only while root() is unchanged.
 */
#include "panels/drivetreepanel.h"

#include "panels/drivework.h"
#include "panels/foldertree.h"
#include "widgets/mtreeview.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QTimer>

#include <memory>

DriveTreePanel::DriveTreePanel(DriveWork *work, const QString &treeName, const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_work(work)
    , m_tree(new MTreeView)
    , m_folder(folder)
    , m_actionsTimer(new QTimer(this))
{
    m_tree->setObjectName(treeName);
    m_viewport = m_tree->viewport();
    m_viewport->installEventFilter(this);
    // Every row is one line high: the tree need not measure each.
    m_tree->setUniformRowHeights(true);
    // A press by the user drops the entry waited for; otherwise rows listed later would move the
    // selection away from what was just chosen.
    connect(m_tree, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        m_pendingEntry.clear();
        pressed(index);
    });
    // Rows coming and going change where the current song may move.
    m_actionsTimer->setSingleShot(true);
    // Each row signal restarts the timer, so a burst of them leads to one update once the event
    // loop is free again.
    m_actionsTimer->setInterval(0);
    connect(m_actionsTimer, &QTimer::timeout, this, [this] {
        updateActions();
        updateEmptyState();
    });
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &DriveTreePanel::showMenu);
    // The slash after the folder keeps a path in SONGS2 from matching SONGS. The code here and
    // below counts on root() ending in a slash.
    connect(m_work->document(), &DriveDocument::selectWanted, this, [this](const QString &path) {
        if (path.startsWith(m_work->root() + m_folder + QLatin1Char('/')))
            showEntry(path);
    });
}

DriveTreePanel::~DriveTreePanel()
{
    // Comes first: deleting the tree can still send events to its viewport, and dragEvent() has no
    // implementation left once the derived panel is destroyed.
    m_viewport->removeEventFilter(this);
    // The tree goes with the panel; the model is ours alone.
    delete m_tree;
    // After the tree, so that the view does not lose its model while still showing it.
    delete m_model;
}

void DriveTreePanel::relist()
{
    // A fresh model lists the drive as it is now: a model keeps what it
    // once listed, and a drive unmounted and mounted again is not told to it.
    QFileSystemModel *old = m_model;
    m_model = makeModel();
    // Both flags speak of the current model. Left true, they would let updateEmptyState() judge a
    // model that has listed nothing yet.
    m_rootListed = false;
    m_folderListed = false;
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](QString path) {
        // The signal may give "/mnt/d" where root() is "/mnt/d/"; with the slash added the two
        // compare equal. A root such as "E:/" has it already.
        if (!path.endsWith(QLatin1Char('/')))
            path.append(QLatin1Char('/'));
        if (path == m_work->root()) {
            m_rootListed = true;
            narrow();
        } else if (path == m_work->root() + m_folder + QLatin1Char('/')) {
            m_folderListed = true;
        }
        // Tried after loads as well as insertions, since an entry several folders down needs a
        // listing for each level.
        showPendingEntry();
        updateEmptyState();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DriveTreePanel::showPendingEntry);
    for (const auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, rowsChanged, m_actionsTimer, QOverload<>::of(&QTimer::start));
    if (old) {
        // The tree lets go of the old model before that is deleted; a null m_empty just leaves the
        // tree without one. deleteLater() waits for the event loop, so relist() may run inside a
        // signal of the old model.
        m_tree->setModel(m_empty);
        old->deleteLater();
    }
    updateEmptyState(); // nothing is said of a drive not listed yet
}

void DriveTreePanel::updateEmptyState()
{
    // Both keep these values unless the listing proves something, so the same call also clears a
    // message that no longer holds.
    QString text;
    bool missing = false;
    const QString root = m_work->root();
    // Until the tree shows this model and the root is listed, having no rows means "not known
    // yet", not "folder missing".
    if (!root.isEmpty() && m_model && m_tree->model() == m_model && m_rootListed) {
        // From what the model has listed: nothing on the drive is read here.
        bool found = false;
        const QModelIndex top = m_model->index(QDir::cleanPath(root));
        for (int row = 0; top.isValid() && row < m_model->rowCount(top); ++row) {
            const QModelIndex child = m_model->index(row, 0, top);
            found = found || (m_model->isDir(child) && m_model->fileName(child) == m_folder);
        }
        if (!found) {
            missing = true;
            text = tr("This drive has no %1 folder. Prepare This Drive makes the SONGS and PLAYLIST "
                      "folders the device reads, and a first playlist.")
                       .arg(m_folder);
        } else if (m_folderListed && m_model->rowCount(m_model->index(root + m_folder)) == 0) {
            text = emptyFolderText();
        }
    }
    m_tree->setEmptyState(text, missing ? m_prepare : nullptr);
}

void DriveTreePanel::showPendingEntry()
{
    if (!m_pendingEntry.isEmpty())
        showEntry(m_pendingEntry);
}

void DriveTreePanel::narrow()
{
    // narrowed() is held back while the model has no index for the drive root, so an override can
    // count on the narrowing having been done.
    if (FolderTree::narrow(m_tree, m_model, m_work->root(), m_folder))
        narrowed();
}

void DriveTreePanel::showNothing(QAbstractItemModel *empty)
{
    // Kept for relist(), which puts the tree back on it while one model replaces another.
    m_empty = empty;
    m_tree->setModel(empty);
    updateEmptyState(); // a drive gone is said so above the trees, not here
}

void DriveTreePanel::setDriveEnabled(bool enabled)
{
    m_tree->setEnabled(enabled);
    if (m_buttonRow)
        m_buttonRow->setEnabled(enabled);
    // Last, so that an updateActions() which asks driveEnabled() sees the tree's new state.
    updateActions();
}

bool DriveTreePanel::driveEnabled() const
{
    return !m_work->root().isEmpty() && m_tree->isEnabled() && m_tree->model() == m_model;
}

void DriveTreePanel::showMenu(const QPoint &position)
{
    updateActions();
    QMenu menu;
    addActionsTo(&menu);
    // A scroll area reports the position in viewport coordinates, so the viewport maps it, not the
    // tree.
    menu.exec(m_viewport->mapToGlobal(position));
}

void DriveTreePanel::showEntry(const QString &path)
{
    const QModelIndex index = FolderTree::listedIndex(m_model, m_work->root(), path);
    if (!index.isValid()) {
        // A change just made on the drive: shown once the model lists it.
        // The nearest folder above it that is listed is opened: its rows
        // come, and with them the next folder down.
        m_pendingEntry = path;
        // For /mnt/d/SONGS/A/x.wav with only SONGS listed, A is tried and passed over, then SONGS
        // is expanded and fetched. When its rows arrive, showPendingEntry() comes back here and
        // opens A, and the round after that finds x.wav.
        for (QString above = QFileInfo(path).path(); above.size() >= m_work->root().size();
             above = QFileInfo(above).path()) {
            const QModelIndex folder = FolderTree::listedIndex(m_model, m_work->root(), above);
            if (!folder.isValid())
                continue;
            m_tree->expand(folder);
            if (m_model->canFetchMore(folder))
                m_model->fetchMore(folder);
            break;
        }
        return;
    }
    // path may be a reference to m_pendingEntry itself, passed by showPendingEntry(), so from here
    // on only index is used.
    m_pendingEntry.clear();
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    pressed(index);
}

bool DriveTreePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only drags onto the tree; nothing of it is touched otherwise (it may
    // be in the middle of being destroyed).
    const QEvent::Type type = event->type();
    const bool drag =
        type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave || type == QEvent::Drop;
    if (drag && watched == m_viewport)
        return dragEvent(event);
    return QWidget::eventFilter(watched, event);
}

QAction *DriveTreePanel::addTreeAction(const QString &text, const QKeySequence &keys, const std::function<void()> &work)
{
    auto *action = new QAction(text, m_tree);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    m_tree->addAction(action);
    connect(action, &QAction::triggered, this, work);
    return action;
}

void DriveTreePanel::listThen(const QString &folder, const std::function<void(const QFileInfoList &entries)> &ask)
{
    const QString root = m_work->root();
    // Shared by both lambdas: the worker fills it and the completion reads it afterwards. A folder
    // that does not exist gives an empty list, just as an empty one does.
    auto entries = std::make_shared<QFileInfoList>();
    m_work->session()->submit(
        [folder, entries](const DriveSession::Context &) {
            *entries = QDir(folder).entryInfoList();
            return DriveSession::Outcome();
        },
        [this, root, ask, entries](const DriveSession::Outcome &outcome) {
            // A failed job does not call ask either, so no prompt appears on a listing that was
            // not made.
            if (outcome.result.isDone() && root == m_work->root())
                ask(*entries);
        });
}

void DriveTreePanel::deleteAfterAsking(const QString &path, const Asker::Question &forFolder,
                                       const Asker::Question &forFile, const std::function<void()> &done)
{
    enum Found { Gone, DriveGone, File, Folder };
    const QString root = m_work->root();
    const QModelIndex listed = FolderTree::listedIndex(m_model, root, path);
    // Taken now as a plain bool: rows may come and go before the worker answers, and the index
    // would be stale by then.
    const bool isFolder = listed.isValid() && m_model->isDir(listed);
    m_work->session()->submit(
        [path](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            const QFileInfo entry(path);
            // The order decides. A link to a folder counts as Folder; a dangling link fails
            // exists() but is still a File that can be deleted. Only when nothing is found does
            // the connection tell Gone from DriveGone.
            outcome.value = entry.isDir()                               ? Folder
                            : entry.exists() || entry.isSymLink()      ? File
                            : context.drive.isConnected()             ? Gone
                                                                      : DriveGone;
            return outcome;
        },
        [this, root, path, isFolder, forFolder, forFile, done](const DriveSession::Outcome &outcome) {
            // A job that failed brought no finding, and is handled as if the drive had gone.
            const int found = outcome.result.isDone() ? outcome.value.toInt() : DriveGone;
            if (root == m_work->root()) {
                // A folder as the drive says, else as the tree listed it.
                const bool folder = found == Folder || (found != File && isFolder);
                // With the drive pulled out before the look, found is DriveGone; if the tree had
                // listed a folder, forFolder's failure text is the one reported.
                const Asker::Question &question = folder ? forFolder : forFile;
                if (found == DriveGone)
                    Asker::reportFailure(question.failure, OperationResult::failed(OperationResult::DriveGone, path));
                else if (found != Gone && Asker::confirm(question.title, question.text))
                    m_work->document()->deleteEntry(path, question.failure);
            }
            // Outside the root check, so done also runs when another drive was chosen meanwhile,
            // or when the entry was already gone and nothing was asked.
            if (done)
                done();
        });
}
