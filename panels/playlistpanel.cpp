#include "panels/playlistpanel.h"

#include "check/librarycheck.h"
#include "library/libraryoperations.h"
#include "library/namerules.h"
#include "library/playlistorder.h"
#include "library/songbatch.h"
#include "library/targetfolder.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "panels/foldertree.h"
#include "songs/filekind.h"
#include "widgets/checkqel.h"
#include "widgets/filedialog.h"
#include "widgets/mtreeview.h"
#include "widgets/playlistmodel.h"
#include "widgets/setlistprint.h"
#include "widgets/workdialog.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

PlaylistPanel::PlaylistPanel(DriveWork *work, QWidget *parent)
    : QWidget(parent)
    , m_work(work)
{
    m_tree = new MTreeView;
    m_tree->setObjectName(QStringLiteral("playlistTree"));
    // Several songs may be picked (Ctrl, Shift) to be dragged together; the
    // pressed one is the one the editors show.
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Songs are dragged to reorder them or into another playlist; the panel
    // does the moving (the model would move files without our numbering).
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    m_viewport = m_tree->viewport();
    m_viewport->installEventFilter(this);
    // Every row is one line high: the tree need not measure each.
    m_tree->setUniformRowHeights(true);
    // The caption order fixes the action values the panel reports.
    m_buttons = new FileButton(this, {QStringLiteral("ADD PLAYLIST"), QStringLiteral("ADD SONG"),
                                      QStringLiteral("DELETE"), QStringLiteral("CHECK ALL")});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tree);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("playlistTotals"));
    column->addWidget(m_totals);
    column->addWidget(m_buttons);
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    m_fitTimer->setInterval(100);
    connect(m_fitTimer, &QTimer::timeout, this, [this] {
        if (m_tree->model() == m_model)
            fitColumns();
    });
    relist();
    createActions();
    connect(m_tree, &QAbstractItemView::pressed, this, &PlaylistPanel::pressed);
    connect(m_tree, &QTreeView::expanded, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(m_buttons, &FileButton::sigPress, this, &PlaylistPanel::slFileSystem);
    // Rows that show what a change touched are read again, never trusted
    // from what was read before.
    connect(m_work->session(), &DriveSession::changed, this, [this](const QStringList &paths) {
        // Every job tells, this one's own reads too: only changes count.
        if (paths.isEmpty())
            return;
        m_model->forgetSummaries(paths);
        updateTotals();
    });
}

void PlaylistPanel::updateTotals()
{
    const QString playlist = m_work->root().isEmpty() ? QString() : currentPlaylist();
    const quint64 ticket = ++m_totalsTicket;
    if (playlist.isEmpty()) {
        m_totals->clear();
        return;
    }
    // Read on the drive's worker; the window never waits for it.
    const QString root = m_work->root();
    m_work->session()->submit(
        [root, playlist](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            const Setlist setlist = Setlist::read(root, playlist, QDate());
            outcome.value = QStringLiteral("%1: %2").arg(setlist.name, setlist.summary());
            return outcome;
        },
        [this, ticket](const DriveSession::Outcome &outcome) {
            if (ticket == m_totalsTicket)
                m_totals->setText(outcome.result.isDone() ? outcome.value.toString() : QString());
        });
}

PlaylistPanel::~PlaylistPanel()
{
    m_viewport->removeEventFilter(this);
    // The tree goes with the panel; the model is ours alone.
    delete m_tree;
    delete m_model;
}

void PlaylistPanel::relist()
{
    // A fresh model lists the drive as it is now: a model keeps what it
    // once listed, and a drive unmounted and mounted again is not told to it.
    PlaylistModel *old = m_model;
    m_model = FolderTree::createModel<PlaylistModel>(FileKind::playlistNameFilters());
    m_model->setReadOnly(false);
    m_model->setDriveRoot(m_work->root());
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](QString path) {
        if (!path.endsWith(QLatin1Char('/')))
            path.append(QLatin1Char('/'));
        if (path == m_work->root())
            narrow();
    });
    // Fitted when songs are read and rows listed, a few times a second at most.
    connect(m_model, &PlaylistModel::summariesRead, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(m_model, &PlaylistModel::loudnessMeasured, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(m_model, &QAbstractItemModel::rowsInserted, m_fitTimer, QOverload<>::of(&QTimer::start));
    if (old) {
        m_tree->setModel(m_empty);
        old->deleteLater();
    }
}

void PlaylistPanel::narrow()
{
    FolderTree::narrow(m_tree, m_model, m_work->root(), QStringLiteral("PLAYLIST"));
}

void PlaylistPanel::showDrive(const QString &root)
{
    m_buttons->setSongActionsEnabled(false);
    m_model->setDriveRoot(root);
    // A tree given another model lays out its columns anew.
    if (FolderTree::showRoot(m_tree, m_model, root))
        applyColumns();
}

void PlaylistPanel::showNothing(QAbstractItemModel *empty)
{
    m_empty = empty;
    m_tree->setModel(empty);
}

void PlaylistPanel::setDriveEnabled(bool enabled)
{
    m_tree->setEnabled(enabled);
    m_buttons->setEnabled(enabled);
}

void PlaylistPanel::setEditorLinks(bool shows, bool hasLink1, bool hasLink2)
{
    m_editorShows = shows;
    m_editorHasLink1 = hasLink1;
    m_editorHasLink2 = hasLink2;
}

void PlaylistPanel::pressed(const QModelIndex &index)
{
    const QString path = m_model->filePath(index);
    m_buttons->setSongActionsEnabled(!FileKind::isPlaylistFolder(m_work->root(), path));
    updateTotals();
    emit songPressed(m_model->fileInfo(index).isFile() ? path : QString());
}

void PlaylistPanel::showCurrentAgain()
{
    pressed(m_tree->currentIndex());
}

bool PlaylistPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only drags onto the tree; nothing of it is touched otherwise (it may
    // be in the middle of being destroyed).
    const QEvent::Type type = event->type();
    const bool drag =
        type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave || type == QEvent::Drop;
    if (drag && watched == m_viewport)
        return songDragEvent(event);
    return QWidget::eventFilter(watched, event);
}

QString PlaylistPanel::currentSongPath() const
{
    // Asked of the drive, not of the model's cache: the file may have gone.
    const QString path = m_model->filePath(m_tree->currentIndex());
    return QFileInfo(path).isFile() ? path : QString();
}

void PlaylistPanel::reselectSong(const QString &path)
{
    const QModelIndex index = path.isEmpty() ? QModelIndex() : m_model->index(path);
    if (index.isValid() && m_model->fileInfo(index).isFile()) {
        m_tree->setCurrentIndex(index);
        m_buttons->setSongActionsEnabled(true);
    } else {
        emit songGone();
    }
}

void PlaylistPanel::addSong(const QString &folder)
{
    FileDialog dialog;
    dialog.setText(QStringLiteral("%1.qel").arg(
        NameRules::nextNumber(QDir(folder).entryInfoList(), QStringLiteral("(\\d+).qel"), QStringLiteral("0"))));
    dialog.setInputMask(QStringLiteral("00.qel"));
    dialog.setWindowTitle(QStringLiteral("Add file"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString song = folder + QLatin1Char('/') + dialog.text();
    if (QFileInfo(song).isFile()) {
        Asker::tell(QStringLiteral("A song with this name already exists. Action canceled"));
        return;
    }
    m_tree->expand(m_tree->currentIndex());
    if (Asker::reportFailure(QStringLiteral("The song was not created."),
                      m_work->runOnDrive([song](const ChosenDrive &drive) { return LibraryOperations::createSongFile(drive, song); },
                                 {song})))
        selectSong(song);
}

void PlaylistPanel::slFileSystem(FileButton::Action action)
{
    const QString drive = m_work->root();
    switch (action) {
    case FileButton::AddPlaylist: {
        if (const auto name = Asker::folderName(drive + QLatin1String("PLAYLIST/"))) {
            const QString name_ = *name;
            if (Asker::reportFailure(QStringLiteral("The playlist was not created."),
                              m_work->runOnDrive([name_](const ChosenDrive &drive) {
                                  return LibraryOperations::createPlaylistFolder(drive, name_);
                              })))
                showEntry(drive + QLatin1String("PLAYLIST/") + *name);
        }
        break;
    }
    case FileButton::AddSong: {
        const QString path = m_model->filePath(m_tree->currentIndex());
        if (path.isEmpty())
            return;
        // With a song current, the new one goes into its playlist.
        addSong(TargetFolder::folderOf(path));
        break;
    }
    case FileButton::Delete: {
        const QString path = m_model->filePath(m_tree->currentIndex());
        if (path.isEmpty())
            return;
        Asker::deleteAfterAsking([this] { return m_work->driveIsThere(); }, path, m_model->isDir(m_tree->currentIndex()),
                          {QStringLiteral("Delete playlist?"), QStringLiteral("Are you sure you want to delete the playlist?"),
                           QStringLiteral("The playlist was not deleted.")},
                          {QStringLiteral("Delete song?"), QStringLiteral("Are you sure you want to delete the song?"),
                           QStringLiteral("The song was not deleted.")},
                          [this, path](const QString &failure) { m_work->deleteWithUndo(path, failure); });
        pressed(m_tree->currentIndex());
        break;
    }
    case FileButton::CheckAll: {
        // The walk runs in the background; Cancel opens no result.
        auto result = std::make_shared<LibraryCheck::Result>();
        WorkDialog progress(QStringLiteral("Checking the songs"));
        const bool finished = progress.run(*m_work->session(), [drive, result](const DriveSession::Context &context) {
            JobProgress &report = context.progress;
            *result = LibraryCheck::run(drive, [&](int tested, int total) {
                if (tested % 20 == 0)
                    report.report(tested, total, QStringLiteral("%1 of %2 files checked").arg(tested).arg(total));
                return !report.cancelled();
            });
            return DriveSession::Outcome();
        }).result.isDone();
        if (!finished || result->stopped)
            break;
        m_checkQel = new CheckQel(drive, *result);
        m_checkQel->setAttribute(Qt::WA_DeleteOnClose);
        m_checkQel->exec();
        break;
    }
    }
}

QStringList PlaylistPanel::draggedSongs(const QMimeData *mime) const
{
    // Song files of this drive's playlists only.
    const QString drive = m_work->root();
    QStringList songs;
    for (const QUrl &url : mime->urls()) {
        const QFileInfo song(url.toLocalFile());
        if (!url.isLocalFile() || !song.isFile() || PlaylistOrder::numberOf(song.fileName()) < 0
            || !FileKind::isPlaylistFolder(drive, QFileInfo(song.path()).path()))
            return {};
        songs.append(song.filePath());
    }
    // In the order they play: by playlist, then by number.
    std::sort(songs.begin(), songs.end(), [](const QString &a, const QString &b) {
        const QFileInfo x(a);
        const QFileInfo y(b);
        if (x.path() != y.path())
            return x.path() < y.path();
        return PlaylistOrder::numberOf(x.fileName()) < PlaylistOrder::numberOf(y.fileName());
    });
    return songs;
}

QStringList PlaylistPanel::draggedAudio(const QMimeData *mime) const
{
    // WAV files and audio folders of this drive's SONGS only: their songs
    // are made.
    const QString songs = m_work->root() + QLatin1String("SONGS/");
    QStringList audio;
    for (const QUrl &url : mime->urls()) {
        const QString path = url.toLocalFile();
        if (!url.isLocalFile() || !path.startsWith(songs)
            || !(FileKind::isWavFile(QFileInfo(path).fileName()) || QFileInfo(path).isDir()))
            return {};
        audio.append(path);
    }
    return audio;
}

PlaylistPanel::SongPlace PlaylistPanel::songPlaceAt(const QPoint &position) const
{
    // From what the model keeps: asked at every move of the pointer, this
    // must not look at the drive.
    SongPlace place;
    const QModelIndex index = m_tree->indexAt(position);
    if (!index.isValid())
        return place;
    const QFileInfo entry(m_model->filePath(index));
    const QString drive = m_work->root();
    if (m_model->isDir(index) && FileKind::isPlaylistFolder(drive, entry.path())) {
        place.playlist = entry.filePath(); // onto a playlist: at its end
        place.row = index;
        return place;
    }
    if (!m_model->isDir(index) && PlaylistOrder::numberOf(entry.fileName()) >= 0
        && FileKind::isPlaylistFolder(drive, QFileInfo(entry.path()).path())) {
        // Onto a song: before it, or after it from its lower half on.
        const QRect rect = m_tree->visualRect(index);
        place.after = position.y() > rect.center().y();
        place.playlist = entry.path();
        place.song = entry.fileName();
        place.row = index;
    }
    return place;
}

bool PlaylistPanel::songDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!draggedSongs(drag->mimeData()).isEmpty() || !draggedAudio(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool takes = !draggedSongs(drag->mimeData()).isEmpty() || !draggedAudio(drag->mimeData()).isEmpty();
        const SongPlace place = takes ? songPlaceAt(FolderTree::dropPosition(drag)) : SongPlace();
        if (place.playlist.isEmpty()) {
            drag->ignore();
            m_tree->clearDropMark();
            return true;
        }
        drag->acceptProposedAction();
        m_tree->setDropMark(place.row, place.song.isEmpty() ? MTreeView::IntoRow
                                               : place.after     ? MTreeView::BelowRow
                                                                 : MTreeView::AboveRow);
        return true;
    }
    case QEvent::DragLeave:
        m_tree->clearDropMark();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        m_tree->clearDropMark();
        const QStringList songs = draggedSongs(drop->mimeData());
        const QStringList audio = songs.isEmpty() ? draggedAudio(drop->mimeData()) : QStringList();
        const SongPlace place = songs.isEmpty() && audio.isEmpty() ? SongPlace() : songPlaceAt(FolderTree::dropPosition(drop));
        if (place.playlist.isEmpty())
            return true;
        if (!audio.isEmpty()) {
            // WAV files or audio folders: a song for each file, at the end.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            QTimer::singleShot(0, this, [this, audio, playlist = place.playlist] { addSongs(audio, playlist); });
            return true;
        }
        // Ctrl copies; otherwise the songs move. The drag is told "copied"
        // either way, so that nothing on its side removes a thing.
        const bool copy = FolderTree::dropModifiers(drop) & Qt::ControlModifier;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        QTimer::singleShot(0, this, [this, songs, place, copy] { placeSongs(songs, place, copy); });
        return true;
    }
    default:
        return false;
    }
}

void PlaylistPanel::placeSongs(const QStringList &songs, const SongPlace &place, bool copy)
{
    const QString playlist = place.playlist;
    const bool reordering =
        !copy && std::all_of(songs.cbegin(), songs.cend(), [&](const QString &song) {
            return QFileInfo(song).path() == QFileInfo(playlist).filePath();
        });
    QStringList names;
    QVector<DriveAction::Steps> steps;
    if (!reordering) {
        // Into the playlist, at its end first.
        auto placedBack = std::make_shared<QStringList>();
        const OperationResult result = m_work->run(
            copy ? QStringLiteral("Copying the songs") : QStringLiteral("Moving the songs"),
            [=](const DriveSession::Context &context) {
                DriveSession::Outcome outcome;
                outcome.result = PlaylistOrder::transfer(context.drive, songs, playlist, copy, placedBack.get());
                outcome.changed = songs + *placedBack;
                return outcome;
            }).result;
        const QStringList placed = *placedBack;
        const bool done = Asker::reportFailure(copy ? QStringLiteral("The songs were not copied.")
                                             : QStringLiteral("The songs were not moved."),
                                        result);
        for (const QString &path : placed)
            names.append(QFileInfo(path).fileName());
        if (!done || names.isEmpty()) {
            pressed(m_tree->currentIndex());
            return;
        }
        steps.append({[songs, placed, copy](const ChosenDrive &drive) {
                          // Copies are removed; moved songs go back where they were.
                          OperationResult result;
                          for (int i = placed.size() - 1; i >= 0 && result.isDone(); --i)
                              result = copy ? LibraryOperations::remove(drive, placed[i])
                                            : LibraryOperations::rename(drive, placed[i], songs[i]);
                          return result;
                      },
                      [songs, placed, copy](const ChosenDrive &drive) {
                          OperationResult result;
                          for (int i = 0; i < placed.size() && result.isDone(); ++i)
                              result = copy ? LibraryOperations::copyFile(drive, songs[i], placed[i])
                                            : LibraryOperations::rename(drive, songs[i], placed[i]);
                          return result;
                      }});
    } else {
        for (const QString &song : songs)
            names.append(QFileInfo(song).fileName());
    }

    // Then where they were dropped: the rest keep their order around them.
    const QStringList order = PlaylistOrder::songs(playlist);
    const int at = order.indexOf(place.song);
    const int before = at < 0 ? order.size() : at + (place.after ? 1 : 0);
    QStringList rest;
    int insertAt = 0;
    for (int i = 0; i < order.size(); ++i) {
        if (names.contains(order[i]))
            continue;
        if (i < before)
            ++insertAt;
        rest.append(order[i]);
    }
    if (!reordering && place.song.isEmpty())
        insertAt = rest.size(); // onto the playlist: they stay at its end
    QStringList wanted = rest;
    for (int i = 0; i < names.size(); ++i)
        wanted.insert(insertAt + i, names[i]);
    const int first = order.isEmpty() ? 0 : PlaylistOrder::numberOf(order.first());
    PlaylistOrder::NameChanges changes;
    const bool renumbered = wanted == order || renumber(playlist, wanted, &changes);
    if (!changes.isEmpty())
        steps.append(renumbering(playlist, changes));
    QStringList guarded = songs + QStringList(playlist) + PlaylistPanel::renumbered(playlist, changes);
    if (!copy && !reordering && !names.isEmpty()) {
        // The playlists the songs left close the gaps they leave, in the
        // same undo step.
        QStringList sources;
        for (const QString &song : songs) {
            if (!sources.contains(QFileInfo(song).path()))
                sources << QFileInfo(song).path();
        }
        for (const QString &source : sources) {
            PlaylistOrder::NameChanges closed;
            if (renumber(source, {}, &closed) && !closed.isEmpty()) {
                steps.append(renumbering(source, closed));
                guarded += PlaylistPanel::renumbered(source, closed);
            }
        }
    }
    if (!steps.isEmpty())
        m_work->push(copy ? QStringLiteral("Copy Songs") : QStringLiteral("Move Songs"), steps,
                     songs + QStringList(playlist), guarded);
    if (!renumbered) {
        pressed(m_tree->currentIndex());
        return;
    }
    const QString moved = wanted == order ? names.first() : PlaylistOrder::nameFor(first + insertAt);
    selectSong(QDir(playlist).filePath(moved));
}

void PlaylistPanel::createActions()
{
    const auto add = [this](QWidget *tree, const QString &text, const QKeySequence &keys,
                            const std::function<void()> &work) {
        auto *action = new QAction(text, tree);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        tree->addAction(action);
        connect(action, &QAction::triggered, this, work);
        return action;
    };
    m_moveUpAction = add(m_tree, QStringLiteral("Move Up"), QKeySequence(Qt::ALT | Qt::Key_Up),
                         [this] { moveSong(-1); });
    m_moveDownAction = add(m_tree, QStringLiteral("Move Down"), QKeySequence(Qt::ALT | Qt::Key_Down),
                           [this] { moveSong(+1); });
    m_closeGapsAction = add(m_tree, QStringLiteral("Close Gaps"), QKeySequence(), [this] { closeGaps(); });
    m_playFromHereAction = add(m_tree, QStringLiteral("Play from Here"), QKeySequence(Qt::Key_Return),
                               [this] { playFromHere(); });
    m_playFromHereAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The Delete key does what DELETE does, with its questions, where DELETE
    // may be pressed.
    add(m_tree, QStringLiteral("Delete"), QKeySequence::Delete, [this] {
        if (m_buttons->songActionsEnabled())
            slFileSystem(FileButton::Delete);
    });
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &PlaylistPanel::showPlaylistMenu);
}

void PlaylistPanel::playFromHere()
{
    const QString song = currentSongPath();
    if (!song.isEmpty() && FileKind::isSongFileName(song))
        emit playFromHereWanted(song);
}

void PlaylistPanel::setPlayingSong(const QString &path)
{
    m_model->setPlayingSong(path);
    m_fitTimer->start(); // the mark takes room in the title's column
}

void PlaylistPanel::showPlaylistMenu(const QPoint &position)
{
    const QString path = m_model->filePath(m_tree->currentIndex());
    const QString playlist = currentPlaylist();
    const QStringList songs = PlaylistOrder::songs(playlist);
    const int at = songs.indexOf(QFileInfo(path).fileName());
    const bool isSong = !playlist.isEmpty() && QFileInfo(path).isFile() && at >= 0;
    m_moveUpAction->setEnabled(isSong && at > 0);
    m_moveDownAction->setEnabled(isSong && at + 1 < songs.size());
    m_closeGapsAction->setEnabled(!songs.isEmpty());

    QMenu menu;
    m_playFromHereAction->setEnabled(isSong);
    menu.addAction(m_playFromHereAction);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Add Playlist..."), this, [this] { slFileSystem(FileButton::AddPlaylist); });
    menu.addAction(QStringLiteral("Add Song..."), this, [this] { slFileSystem(FileButton::AddSong); })
        ->setEnabled(m_buttons->songActionsEnabled());
    menu.addAction(QStringLiteral("Add Songs from WAV Files..."), this, [this] { pickSongs(); })
        ->setEnabled(m_buttons->songActionsEnabled());
    menu.addAction(QStringLiteral("Rename Playlist..."), this, [this] { renamePlaylist(); })->setEnabled(!playlist.isEmpty());
    menu.addAction(QStringLiteral("Duplicate Playlist"), this, [this] { duplicatePlaylist(); })
        ->setEnabled(!playlist.isEmpty());
    menu.addSeparator();
    menu.addAction(m_moveUpAction);
    menu.addAction(m_moveDownAction);
    menu.addAction(m_closeGapsAction);
    menu.addSeparator();
    const bool shown = isSong && m_editorShows;
    menu.addAction(QStringLiteral("Clear T2 Link"), this, [this] { emit clearLinksWanted(false); })
        ->setEnabled(shown && m_editorHasLink2);
    menu.addAction(QStringLiteral("Clear Both Links"), this, [this] { emit clearLinksWanted(true); })
        ->setEnabled(shown && (m_editorHasLink1 || m_editorHasLink2));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Make Click..."), this, [this, path] { emit makeClickWanted(path); })
        ->setEnabled(isSong && FileKind::isSongFileName(path));
    menu.addAction(QStringLiteral("Match T1's Rate"), this, [this, path] { emit matchRateWanted(path); })
        ->setEnabled(isSong && FileKind::isSongFileName(path));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete"), this, [this] { slFileSystem(FileButton::Delete); })
        ->setEnabled(m_buttons->songActionsEnabled());
    menu.addAction(QStringLiteral("Show in File Manager"), this, [path] { FolderTree::revealInFileManager(path); })
        ->setEnabled(!path.isEmpty());
    menu.exec(m_tree->viewport()->mapToGlobal(position));
    // The keys check for themselves where the song may go.
    for (QAction *action : {m_moveUpAction, m_moveDownAction, m_closeGapsAction})
        action->setEnabled(true);
}

void PlaylistPanel::pickSongs()
{
    QFileDialog picker(nullptr, QStringLiteral("Add Songs from WAV Files"), m_work->root() + QLatin1String("SONGS"),
                       QStringLiteral("WAV files (*.wav *.WAV)"));
    picker.setFileMode(QFileDialog::ExistingFiles);
    if (picker.exec() == QDialog::Accepted)
        addSongs(picker.selectedFiles());
}

void PlaylistPanel::addSongs(const QStringList &wavs, QString playlist)
{
    if (playlist.isEmpty())
        playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    // A song links files on the drive only.
    QStringList onDrive;
    QStringList elsewhere;
    for (const QString &wav : wavs)
        (wav.startsWith(m_work->root() + QLatin1String("SONGS/")) ? onDrive : elsewhere) << wav;
    if (!elsewhere.isEmpty()) {
        QStringList names;
        for (const QString &wav : elsewhere)
            names << QDir::toNativeSeparators(wav);
        Asker::tell(QStringLiteral("A song links WAV files on the drive only. Copy these onto the drive first "
                                   "(ADD WAV), then make their songs:\n  %1")
                        .arg(names.join(QStringLiteral("\n  "))));
    }
    if (onDrive.isEmpty())
        return;
    auto songs = std::make_shared<QVector<SongBatch::Song>>();
    const OperationResult result =
        m_work->run(QStringLiteral("Making the songs"), [=](const DriveSession::Context &context) {
                  DriveSession::Outcome outcome;
                  // An audio folder gives its WAV files, in name order.
                  QStringList files;
                  for (const QString &path : onDrive) {
                      if (!QFileInfo(path).isDir()) {
                          files << path;
                          continue;
                      }
                      QDir folder(path);
                      folder.setSorting(QDir::Name | QDir::IgnoreCase);
                      for (const QFileInfo &file : folder.entryInfoList(QDir::Files))
                          if (FileKind::isWavFile(file.fileName()))
                              files << file.filePath();
                  }
                  *songs = SongBatch::plan(context.drive.root(), playlist, files);
                  outcome.result = SongBatch::make(context.drive, *songs);
                  outcome.changed = QStringList(playlist);
                  return outcome;
              }).result;
    if (!Asker::reportFailure(QStringLiteral("The songs were not made."), result))
        return;
    const QVector<SongBatch::Song> made = *songs;
    QStringList paths;
    for (const SongBatch::Song &song : made)
        paths << song.path;
    // One step takes the whole batch back.
    m_work->push(made.size() == 1 ? QStringLiteral("Add Song") : QStringLiteral("Add %1 Songs").arg(made.size()),
                 {{[made](const ChosenDrive &drive) { return SongBatch::unmake(drive, made); },
                   [made](const ChosenDrive &drive) { return SongBatch::make(drive, made); }}},
                 paths + QStringList(playlist), paths);
    if (!paths.isEmpty())
        selectSong(paths.first());
}

std::optional<Setlist> PlaylistPanel::currentSetlist()
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty()) {
        Asker::tell(QStringLiteral("Choose a playlist first: its setlist is printed or exported."));
        return std::nullopt;
    }
    // The songs' files are read where the drive is read: on its worker.
    auto setlist = std::make_shared<Setlist>();
    const QString root = m_work->root();
    const OperationResult read =
        m_work->run(QStringLiteral("Reading the playlist"), [=](const DriveSession::Context &) {
                  *setlist = Setlist::read(root, playlist, QDate::currentDate());
                  return DriveSession::Outcome();
              }).result;
    if (!Asker::reportFailure(QStringLiteral("The setlist was not read."), read))
        return std::nullopt;
    return *setlist;
}

bool PlaylistPanel::exportSetlistTo(const QString &path, bool large)
{
    const std::optional<Setlist> setlist = currentSetlist();
    if (!setlist)
        return false;
    bool written = false;
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        written = SetlistPrint::writePdf(*setlist, path, large);
    } else {
        QSaveFile file(path);
        const QByteArray bytes =
            path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? setlist->toCsv() : setlist->toText();
        written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written)
        Asker::tell(QStringLiteral("The setlist was not saved: %1 cannot be written.").arg(QDir::toNativeSeparators(path)));
    return written;
}

void PlaylistPanel::exportSetlist(bool large)
{
    const QString playlist = currentPlaylist();
    const QString name = playlist.isEmpty() ? QStringLiteral("Setlist") : QFileInfo(playlist).fileName();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Setlist"), QDir::home().filePath(name + QLatin1String(".pdf")),
        QStringLiteral("PDF (*.pdf);;Plain text (*.txt);;CSV (*.csv)"));
    if (!path.isEmpty())
        exportSetlistTo(path, large);
}

void PlaylistPanel::printSetlist(bool large)
{
    const std::optional<Setlist> setlist = currentSetlist();
    if (!setlist)
        return;
    QPrinter printer;
    printer.setDocName(setlist->name);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Setlist"));
    if (dialog.exec() == QDialog::Accepted)
        SetlistPrint::render(*setlist, &printer, large);
}

void PlaylistPanel::renamePlaylist()
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    const QString old = QFileInfo(playlist).fileName();
    FileDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Rename Playlist"));
    dialog.setText(old);
    dialog.setAcceptText(QStringLiteral("RENAME"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.text().trimmed();
    if (name.isEmpty() || name == old)
        return;
    if (!NameRules::isFolderName(name) || !NameRules::isValidName(name)) {
        Asker::tell(QStringLiteral("Wrong folder name. Action canceled"), Asker::refusedNames({name}));
        return;
    }
    // Songs link files in SONGS, never a playlist: a rename breaks no link.
    const QString to = QFileInfo(playlist).dir().filePath(name);
    const auto rename = [](const QString &from, const QString &into) {
        return [from, into](const ChosenDrive &drive) { return LibraryOperations::rename(drive, from, into); };
    };
    if (!Asker::reportFailure(QStringLiteral("The playlist was not renamed."),
                              m_work->runOnDrive(rename(playlist, to), {playlist, to})))
        return;
    m_work->push(QStringLiteral("Rename Playlist %1").arg(old), {{rename(to, playlist), rename(playlist, to)}},
                 {playlist, to});
    showEntry(to);
}

void PlaylistPanel::duplicatePlaylist()
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    auto made = std::make_shared<QString>();
    auto placed = std::make_shared<QStringList>();
    const auto duplicate = [playlist, made, placed](const ChosenDrive &drive) {
        // "Friday copy", "Friday copy 2"… : the first name that is free.
        const QDir parent = QFileInfo(playlist).dir();
        QString name = QFileInfo(playlist).fileName() + QLatin1String(" copy");
        for (int number = 2; QFileInfo::exists(parent.filePath(name)); ++number)
            name = QFileInfo(playlist).fileName() + QStringLiteral(" copy %1").arg(number);
        OperationResult result = LibraryOperations::createPlaylistFolder(drive, name);
        QStringList songs;
        for (const QString &song : PlaylistOrder::songs(playlist))
            songs << QDir(playlist).filePath(song);
        placed->clear();
        if (result.isDone()) {
            *made = parent.filePath(name);
            result = PlaylistOrder::transfer(drive, songs, *made, true, placed.get());
        }
        return result;
    };
    // Taken back: the copies made, then the folder once empty; anything put
    // in it since stays.
    const auto remove = [made, placed](const ChosenDrive &drive) {
        OperationResult result;
        for (int i = placed->size() - 1; i >= 0 && result.isDone(); --i)
            result = LibraryOperations::remove(drive, placed->at(i));
        if (result.isDone() && QDir(*made).isEmpty())
            result = LibraryOperations::remove(drive, *made);
        return result;
    };
    const OperationResult result = m_work->runOnDrive(duplicate, {QFileInfo(playlist).path()});
    if (!result.isDone()) {
        if (!made->isEmpty())
            (void)m_work->runOnDrive(remove);
        Asker::reportFailure(QStringLiteral("The playlist was not duplicated."), result);
        return;
    }
    const QString copy = *made;
    m_work->push(QStringLiteral("Duplicate Playlist %1").arg(QFileInfo(playlist).fileName()), {{remove, duplicate}},
                 {copy}, *placed + QStringList(copy));
    showEntry(copy);
}

QString PlaylistPanel::currentPlaylist() const
{
    return TargetFolder::playlist(m_work->root(), m_model->filePath(m_tree->currentIndex()));
}

void PlaylistPanel::moveSong(int step)
{
    const QString playlist = currentPlaylist();
    const QString name = QFileInfo(currentSongPath()).fileName();
    QStringList order = PlaylistOrder::songs(playlist);
    const int from = order.indexOf(name);
    const int to = from + step;
    if (playlist.isEmpty() || from < 0 || to < 0 || to >= order.size())
        return;
    const int first = PlaylistOrder::numberOf(order.first());
    order.move(from, to);
    PlaylistOrder::NameChanges changes;
    if (renumber(playlist, order, &changes)) {
        m_work->push(step < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"), {renumbering(playlist, changes)},
                     {}, renumbered(playlist, changes));
        selectSong(QDir(playlist).filePath(PlaylistOrder::nameFor(first + to)));
    } else
        pressed(m_tree->currentIndex()); // shows what is under that name now
}

void PlaylistPanel::closeGaps()
{
    const QString playlist = currentPlaylist();
    const QStringList order = PlaylistOrder::songs(playlist);
    if (order.isEmpty())
        return;
    const int at = order.indexOf(QFileInfo(currentSongPath()).fileName());
    const int first = PlaylistOrder::numberOf(order.first());
    PlaylistOrder::NameChanges changes;
    if (!renumber(playlist, order, &changes)) {
        pressed(m_tree->currentIndex());
        return;
    }
    if (!changes.isEmpty())
        m_work->push(QStringLiteral("Close Gaps"), {renumbering(playlist, changes)}, {},
                     renumbered(playlist, changes));
    if (at >= 0)
        selectSong(QDir(playlist).filePath(PlaylistOrder::nameFor(first + at)));
}

bool PlaylistPanel::renumber(const QString &folder, const QStringList &order, PlaylistOrder::NameChanges *done)
{
    // A renumbering is finished once begun: no Cancel.
    auto made = std::make_shared<PlaylistOrder::NameChanges>();
    const OperationResult result =
        m_work->run(QStringLiteral("Renumbering the songs"), [=](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // No order given: the songs as they stand, gaps closed (listed here,
            // where the drive is read).
            const QStringList wanted = order.isEmpty() ? PlaylistOrder::songs(folder) : order;
            outcome.result = PlaylistOrder::reorder(context.drive, folder, wanted, made.get());
            outcome.changed = QStringList(folder);
            return outcome;
        }).result;
    *done = *made;
    return Asker::reportFailure(QStringLiteral("The songs were not renumbered."), result);
}

DriveAction::Steps PlaylistPanel::renumbering(const QString &folder, const PlaylistOrder::NameChanges &changes) const
{
    return {[folder, changes](const ChosenDrive &drive) {
                return PlaylistOrder::renameSongs(drive, folder, PlaylistOrder::inverse(changes));
            },
            [folder, changes](const ChosenDrive &drive) { return PlaylistOrder::renameSongs(drive, folder, changes); }};
}

QStringList PlaylistPanel::renumbered(const QString &folder, const PlaylistOrder::NameChanges &changes)
{
    QStringList paths;
    for (const auto &change : changes)
        paths.append(QDir(folder).filePath(change.second));
    return paths;
}

void PlaylistPanel::showEntry(const QString &path)
{
    const QModelIndex index = m_model->index(path);
    if (!index.isValid())
        return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    pressed(index);
}

void PlaylistPanel::selectSong(const QString &path)
{
    const QModelIndex index = m_model->index(path);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    pressed(index);
}

void PlaylistPanel::applyColumns()
{
    FolderTree::setColumns(m_tree);
    // What each song holds, in columns right after its number: the title
    // first, as a setlist reads.
    QHeaderView *header = m_tree->header();
    for (int column = PlaylistModel::TitleColumn; column < PlaylistModel::ColumnCount; ++column)
        header->moveSection(header->visualIndex(column), 1 + column - PlaylistModel::TitleColumn);
    fitColumns();
}

void PlaylistPanel::fitColumns()
{
    // The names and the song's columns as wide as what they show now; the
    // user may still drag a border until the next songs are read.
    m_tree->resizeColumnToContents(0);
    for (int column = PlaylistModel::TitleColumn; column < PlaylistModel::ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
}
