#include "panels/drivetreepanel.h"

#include "panels/drivework.h"
#include "panels/foldertree.h"
#include "widgets/mtreeview.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>

DriveTreePanel::DriveTreePanel(DriveWork *work, const QString &treeName, const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_work(work)
    , m_tree(new MTreeView)
    , m_folder(folder)
{
    m_tree->setObjectName(treeName);
    m_viewport = m_tree->viewport();
    m_viewport->installEventFilter(this);
    // Every row is one line high: the tree need not measure each.
    m_tree->setUniformRowHeights(true);
    connect(m_tree, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        m_pendingEntry.clear();
        pressed(index);
    });
    connect(m_work->document(), &DriveDocument::selectWanted, this, [this](const QString &path) {
        if (path.startsWith(m_work->root() + m_folder + QLatin1Char('/')))
            showEntry(path);
    });
}

DriveTreePanel::~DriveTreePanel()
{
    m_viewport->removeEventFilter(this);
    // The tree goes with the panel; the model is ours alone.
    delete m_tree;
    delete m_model;
}

void DriveTreePanel::relist()
{
    // A fresh model lists the drive as it is now: a model keeps what it
    // once listed, and a drive unmounted and mounted again is not told to it.
    QFileSystemModel *old = m_model;
    m_model = makeModel();
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](QString path) {
        if (!path.endsWith(QLatin1Char('/')))
            path.append(QLatin1Char('/'));
        if (path == m_work->root())
            narrow();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_pendingEntry.isEmpty() && FolderTree::listedIndex(m_model, m_work->root(), m_pendingEntry).isValid())
            showEntry(m_pendingEntry);
    });
    if (old) {
        m_tree->setModel(m_empty);
        old->deleteLater();
    }
}

void DriveTreePanel::narrow()
{
    if (FolderTree::narrow(m_tree, m_model, m_work->root(), m_folder))
        narrowed();
}

void DriveTreePanel::showNothing(QAbstractItemModel *empty)
{
    m_empty = empty;
    m_tree->setModel(empty);
}

void DriveTreePanel::setDriveEnabled(bool enabled)
{
    m_tree->setEnabled(enabled);
    if (m_buttonRow)
        m_buttonRow->setEnabled(enabled);
}

void DriveTreePanel::showEntry(const QString &path)
{
    const QModelIndex index = FolderTree::listedIndex(m_model, m_work->root(), path);
    if (!index.isValid()) {
        // A change just made on the drive: shown once the model lists it.
        m_pendingEntry = path;
        const QModelIndex folder = FolderTree::listedIndex(m_model, m_work->root(), QFileInfo(path).path());
        if (folder.isValid())
            m_tree->expand(folder);
        return;
    }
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
