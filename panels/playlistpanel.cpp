/*
 * Shows the drive's playlists and songs as a tree and turns presses, menu actions and drops into
 * requests. Changes to playlists and songs are handed to m_work->document(), while slower reads
 * and setlist writes go to m_work->session(), whose jobs run on a worker and give their outcome to
 * a second callback. Most requests start from the tree's current index: currentPlaylist and
 * currentSongPath turn it into paths, and updateActions enables the actions by it. The panel must
 * therefore call updateActions again whenever the current row, the drive or the editors' links
 * change. The fit timer and the buttons have to exist before the model and the actions, which are
 * wired to them.
 */
#include "panels/playlistpanel.h"

#include "check/librarycheck.h"
#include "drive/drivefile.h"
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
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

PlaylistPanel::PlaylistPanel(DriveWork *work, QWidget *parent)
    : DriveTreePanel(work, QStringLiteral("playlistTree"), QStringLiteral("PLAYLIST"), parent)
{
    // Several songs may be picked (Ctrl, Shift) to be dragged together; the
    // pressed one is the one the editors show.
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Songs are dragged to reorder them or into another playlist; the panel
    // does the moving (the model would move files without our numbering).
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    // A scroll area receives its drags on the viewport, the widget really under the pointer, so it
    // has to accept drops as well as the tree.
    m_tree->viewport()->setAcceptDrops(true);
    // The caption order fixes the action values the panel reports.
    m_buttons = new FileButton(this, {tr("ADD PLAYLIST"), tr("ADD SONG"), tr("DELETE"), tr("CHECK ALL")});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tree);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("playlistTotals"));
    column->addWidget(m_totals);
    column->addWidget(m_buttons);
    setButtons(m_buttons);
    // Made before the model, because makeModel connects the model's signals to this timer and a
    // null receiver would leave them unconnected.
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    // Starting a running timer begins its wait again, so a burst of rows is fitted once: signals
    // at 0, 40 and 90 ms give one fit at about 190 ms.
    m_fitTimer->setInterval(100);
    connect(m_fitTimer, &QTimer::timeout, this, [this] {
        // The tree can be showing another model when the timer fires, and the column numbers used
        // by fitColumns mean something only for m_model.
        if (m_tree->model() == m_model)
            fitColumns();
    });
    relist();
    // Ends in updateActions, which reads the tree, the model and the buttons, so it comes after
    // they are set up.
    createActions();
    // Opening a playlist brings longer names and titles into view, which may need wider columns
    // than the closed tree did.
    connect(m_tree, &QTreeView::expanded, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(m_buttons, &FileButton::sigPress, this, &PlaylistPanel::slFileSystem);
    // Rows that show what a change touched are read again, never trusted
    // from what was read before.
    connect(m_work->session(), &DriveSession::changed, this, [this](const QStringList &paths) {
        // Every job tells, this one's own reads too: only changes count.
        if (paths.isEmpty())
            return;
        // The summaries are dropped before the totals are asked for again. updateTotals submits a
        // read of its own, and without the return above the signal for that read would start
        // another one, without end.
        model()->forgetSummaries(paths);
        updateTotals();
    });
    // After a delete, the editors show whatever entry is current now.
    connect(m_work->document(), &DriveDocument::deleted, this, [this](const QString &path) {
        // The root ends in a slash, as here and elsewhere names are joined to it directly. The
        // slash after PLAYLIST keeps out a neighbour whose name merely begins the same way.
        if (path.startsWith(m_work->root() + QLatin1String("PLAYLIST/")))
            showCurrentAgain();
    });
}

// Shows the name and summary of the current playlist under the tree. The old text stays until the
// new one has been read, so the label does not flicker while the user moves through the songs.
void PlaylistPanel::updateTotals()
{
    const QString playlist = m_work->root().isEmpty() ? QString() : currentPlaylist();
    // Raised on each call, also when there is no playlist to read. If read 4 is still running when
    // the user leaves the playlist, this call makes the ticket 5 and clears the label, and the
    // late answer carrying 4 is dropped instead of filling it again.
    const quint64 ticket = ++m_totalsTicket;
    if (playlist.isEmpty()) {
        m_totals->clear();
        return;
    }
    // Read on the drive's worker; the window never waits for it.
    const QString root = m_work->root();
    // The first callback runs on the worker and so gets copies of the two paths rather than the
    // panel, whose current row may change meanwhile. The second one receives what it returns.
    m_work->session()->submit(
        [root, playlist](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            // An invalid date is passed, since this setlist is read for its name and summary;
            // withCurrentSetlist passes today's for the one that is printed or exported.
            const Setlist setlist = Setlist::read(root, playlist, QDate());
            outcome.value = QStringLiteral("%1: %2").arg(setlist.name, setlist.summary());
            return outcome;
        },
        [this, ticket](const DriveSession::Outcome &outcome) {
            if (ticket == m_totalsTicket)
                m_totals->setText(outcome.result.isDone() ? outcome.value.toString() : QString());
        });
}

PlaylistPanel::~PlaylistPanel() = default;

QString PlaylistPanel::emptyFolderText() const
{
    return tr("No playlists yet: Add Playlist makes one; then drop WAV files on it, or use Add Songs from "
              "WAV Files.");
}

// The cast is unchecked and holds because makeModel creates a PlaylistModel; a change of type
// there has to be made here too.
PlaylistModel *PlaylistPanel::model() const
{
    return static_cast<PlaylistModel *>(m_model);
}

QFileSystemModel *PlaylistPanel::makeModel()
{
    auto *model = FolderTree::createModel<PlaylistModel>(FileKind::playlistNameFilters());
    // Qt's file system model is read-only unless told otherwise. Writable, it could move dropped
    // files by itself, so dragEvent has to handle the drops before the tree does.
    model->setReadOnly(false);
    model->setDriveRoot(m_work->root());
    // Fitted when songs are read and rows listed, a few times a second at most.
    connect(model, &PlaylistModel::summariesRead, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(model, &PlaylistModel::loudnessMeasured, m_fitTimer, QOverload<>::of(&QTimer::start));
    connect(model, &QAbstractItemModel::rowsInserted, m_fitTimer, QOverload<>::of(&QTimer::start));
    return model;
}

// The model is told the new root before the tree is pointed at it, so rows listed from then on
// belong to the drive the model knows.
void PlaylistPanel::showDrive(const QString &root)
{
    model()->setDriveRoot(root);
    // A tree given another model lays out its columns anew.
    if (FolderTree::showRoot(m_tree, m_model, root))
        applyColumns();
    updateActions();
}

// The three flags are kept because updateActions also runs for reasons that have nothing to do
// with the editors, such as a press in the tree, and needs them again then.
void PlaylistPanel::setEditorLinks(bool shows, bool hasLink1, bool hasLink2)
{
    m_editorShows = shows;
    m_editorHasLink1 = hasLink1;
    m_editorHasLink2 = hasLink2;
    updateActions();
}

// The actions and the totals go by the tree's current index, not by the index given here, so the
// row has to be current already when this is called. The signal alone is built from the argument.
void PlaylistPanel::pressed(const QModelIndex &index)
{
    const QString path = m_model->filePath(index);
    updateActions();
    updateTotals();
    emit songPressed(m_model->fileInfo(index).isFile() ? path : QString());
}

// With no current row the index is invalid, its path is empty, and songPressed goes out with an
// empty path just as it does for a folder.
void PlaylistPanel::showCurrentAgain()
{
    pressed(m_tree->currentIndex());
}

QString PlaylistPanel::currentSongPath() const
{
    // As the model last listed it: an entry gone since is told by what is
    // done with it, on the drive's worker.
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() && !m_model->isDir(index) ? m_model->filePath(index) : QString();
}

// An empty path, a path the model does not list and a path that turns out to be a folder all end
// in songGone, and the current row is then left as it is.
void PlaylistPanel::reselectSong(const QString &path)
{
    const QModelIndex index = path.isEmpty() ? QModelIndex() : FolderTree::listedIndex(m_model, m_work->root(), path);
    if (index.isValid() && !m_model->isDir(index)) {
        m_tree->setCurrentIndex(index);
        updateActions();
    } else {
        emit songGone();
    }
}

void PlaylistPanel::addSong(const QString &folder)
{
    // The next free number, from the playlist as the drive holds it.
    listThen(folder, [this, folder](const QFileInfoList &entries) {
        // Runs after the folder has been read, so the number offered comes from the files there
        // and not from rows the model may have yet to update.
        FileDialog dialog;
        dialog.setText(
            QStringLiteral("%1.qel").arg(NameRules::nextNumber(entries, QStringLiteral("(\\d+).qel"), QStringLiteral("0"))));
        // In Qt's mask language a 0 is a digit that may be left out and the other characters here
        // are fixed. A name thus has two digits at most, and 99 is the highest number that can be
        // typed.
        dialog.setInputMask(QStringLiteral("00.qel"));
        dialog.setWindowTitle(tr("Add file"));
        dialog.setPrompt(tr("New song in %1:").arg(QDir(m_work->root()).relativeFilePath(folder)));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // With a playlist current this opens it so that the new song can be seen; with a song
        // current it has no effect, a song having no rows below it.
        m_tree->expand(m_tree->currentIndex());
        m_work->document()->createSong(folder + QLatin1Char('/') + dialog.text());
    });
}

// The buttons and the menu actions both come through here, so a deletion by key asks the same
// questions as one by button. The action values depend on the order of the captions given in the
// constructor.
void PlaylistPanel::slFileSystem(FileButton::Action action)
{
    const QString drive = m_work->root();
    switch (action) {
    case FileButton::AddPlaylist: {
        listThen(drive + QLatin1String("PLAYLIST"), [this](const QFileInfoList &entries) {
            if (const auto name = Asker::folderName(entries, tr("New playlist in PLAYLIST:")))
                m_work->document()->createPlaylist(*name);
        });
        break;
    }
    case FileButton::AddSong: {
        const QModelIndex current = m_tree->currentIndex();
        // With nothing current the index is invalid and its path is empty, which the test below
        // catches before a folder is worked out from it.
        const QString path = m_model->filePath(current);
        if (path.isEmpty())
            return;
        // With a song current, the new one goes into its playlist.
        addSong(TargetFolder::folderOf(path, m_model->isDir(current)));
        break;
    }
    case FileButton::Delete: {
        const QString path = m_model->filePath(m_tree->currentIndex());
        if (path.isEmpty())
            return;
        deleteAfterAsking(
            path,
            {tr("Delete playlist?"), tr("Are you sure you want to delete the playlist?"),
             tr("The playlist was not deleted.")},
            {tr("Delete song?"), tr("Are you sure you want to delete the song?"), tr("The song was not deleted.")},
            [this] { pressed(m_tree->currentIndex()); });
        break;
    }
    case FileButton::CheckAll: {
        // The walk runs on the drive's worker; Cancel opens no result.
        auto result = std::make_shared<LibraryCheck::Result>();
        // Both callbacks share the result: the worker fills it in, and the second callback reads
        // it once the job has ended, so the two do not touch it at the same time.
        WorkDialog::start(
            tr("Checking the songs"), *m_work->session(),
            [drive, result](const DriveSession::Context &context) {
                JobProgress &report = context.progress;
                *result = LibraryCheck::run(drive, [&](int tested, int total) {
                    // Progress is told at every twentieth file, at 20 and 40 of 45 for instance,
                    // to spare the window needless updates. Cancelling is still looked at on each
                    // call, so it need not wait for the next report.
                    if (tested % 20 == 0)
                        report.report(tested, total, tr("%1 of %2 files checked").arg(tested).arg(total));
                    return !report.cancelled();
                });
                return DriveSession::Outcome();
            },
            [self = QPointer<PlaylistPanel>(this), drive, result](const DriveSession::Outcome &outcome) {
                // The panel may be gone by now, the job may have failed or been stopped, or
                // another drive may have been chosen. In the last case the result would speak of
                // files that the tree no longer shows.
                if (!self || !outcome.result.isDone() || result->stopped || drive != self->m_work->root())
                    return;
                self->m_checkQel = new CheckQel(drive, *result);
                // The dialog deletes itself once closed, and m_checkQel, being a QPointer, turns
                // null by itself rather than pointing at a deleted object.
                self->m_checkQel->setAttribute(Qt::WA_DeleteOnClose);
                self->m_checkQel->exec();
            });
        break;
    }
    }
}

// All or nothing: a single entry that is no song of these playlists empties the list, so a mixed
// drag is refused as a whole and not carried out in part.
QStringList PlaylistPanel::draggedSongs(const QMimeData *mime) const
{
    // Song files of this drive's playlists only.
    const QString drive = m_work->root();
    QStringList songs;
    for (const QUrl &url : mime->urls()) {
        // By name alone: the drag moves over the tree, which must not wait
        // on the drive; what is not a song is refused where it is moved.
        const QFileInfo song(url.toLocalFile());
        // A song lies exactly two levels below the root. For PLAYLIST/Friday/03.qel, path() gives
        // the folder Friday, and the path() of that gives PLAYLIST, which is what gets tested; a
        // file lying deeper or directly in PLAYLIST fails.
        if (!url.isLocalFile() || PlaylistOrder::numberOf(song.fileName()) < 0
            || !FileKind::isPlaylistFolder(drive, QFileInfo(song.path()).path()))
            return {};
        songs.append(song.filePath());
    }
    // In the order they play: by playlist, then by number.
    std::sort(songs.begin(), songs.end(), [](const QString &a, const QString &b) {
        // Compared as numbers and not as text, since 10.qel would sort before 2.qel by its
        // characters although song 2 plays first.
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
    // are made. By name alone: anything but a WAV file is taken for a
    // folder, and looked at where the songs are made.
    const QString songs = m_work->root() + QLatin1String("SONGS/");
    QStringList audio;
    for (const QUrl &url : mime->urls()) {
        const QString path = url.toLocalFile();
        // Since the prefix ends in a slash, the SONGS folder itself, given without one, is
        // refused. One foreign entry refuses the whole drag, as in draggedSongs.
        if (!url.isLocalFile() || !path.startsWith(songs))
            return {};
        audio.append(path);
    }
    return audio;
}

// The position is in the viewport's coordinates, the ones indexAt and visualRect use. The place
// comes back with an empty playlist, meaning nowhere, for blank space, for PLAYLIST itself and for
// any other row that is neither a playlist nor a numbered song in one.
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
        // For a row 20 pixels high starting at 40, the rectangle ends at 59 and its centre is 49:
        // a pointer at 49 still means before the song, one at 50 means after it.
        place.after = position.y() > rect.center().y();
        place.playlist = entry.path();
        place.song = entry.fileName();
        place.row = index;
    }
    return place;
}

// Returning true says the event has been dealt with here, even where the drag was refused; false
// leaves other events to their usual handling.
bool PlaylistPanel::dragEvent(QEvent *event)
{
    switch (event->type()) {
    // Judged by what is carried and not by where the pointer is. Qt sends no further moves to a
    // widget that refused the enter, so refusing over an unsuitable row would block the whole
    // drag.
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
        // The content is tested again at each move, and the row is looked up only when it can be
        // taken. This runs often, which is why none of the helpers it calls may wait for the
        // drive.
        const SongPlace place = takes ? songPlaceAt(FolderTree::dropPosition(drag)) : SongPlace();
        if (place.playlist.isEmpty()) {
            drag->ignore();
            // Without this the mark of the last suitable row would stay behind while the pointer
            // is over a place that takes nothing.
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
        // Songs must come from PLAYLIST and audio from SONGS, and each list is all or nothing, so
        // at most one of the two holds anything.
        const QStringList songs = draggedSongs(drop->mimeData());
        const QStringList audio = songs.isEmpty() ? draggedAudio(drop->mimeData()) : QStringList();
        const SongPlace place = songs.isEmpty() && audio.isEmpty() ? SongPlace() : songPlaceAt(FolderTree::dropPosition(drop));
        if (place.playlist.isEmpty())
            return true;
        if (!audio.isEmpty()) {
            // WAV files or audio folders: a song for each file, at the end.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // After the drag has ended: making them may tell something.
            QTimer::singleShot(0, this, [this, audio, playlist = place.playlist] { addSongs(audio, playlist); });
            return true;
        }
        // Ctrl copies; otherwise the songs move. The drag is told "copied"
        // either way, so that nothing on its side removes a thing.
        const bool copy = FolderTree::dropModifiers(drop) & Qt::ControlModifier;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The songs go in playing order, as draggedSongs sorted them, whatever order the user
        // picked them in. An empty place.song means the end of the playlist.
        m_work->document()->placeSongs(songs, place.playlist, place.song, place.after, copy);
        return true;
    }
    default:
        return false;
    }
}

// Called once, from the constructor. The actions look up the current row when they are triggered
// and not here, so they need no rebuilding when the selection or the drive changes.
void PlaylistPanel::createActions()
{
    m_playFromHereAction
        = addTreeAction(tr("Play from Here"), QKeySequence(Qt::Key_Return), [this] { playFromHere(); });
    // Replaces the single key given above with two: Return on the main keys and Enter on the
    // number pad are different keys to Qt.
    m_playFromHereAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_addPlaylistAction
        = addTreeAction(tr("Add Playlist..."), QKeySequence(), [this] { slFileSystem(FileButton::AddPlaylist); });
    m_addSongAction = addTreeAction(tr("Add Song..."), QKeySequence(), [this] { slFileSystem(FileButton::AddSong); });
    m_addSongsAction = addTreeAction(tr("Add Songs from WAV Files..."), QKeySequence(), [this] { pickSongs(); });
    m_renamePlaylistAction = addTreeAction(tr("Rename Playlist..."), QKeySequence(), [this] { renamePlaylist(); });
    m_duplicatePlaylistAction
        = addTreeAction(tr("Duplicate Playlist"), QKeySequence(), [this] { duplicatePlaylist(); });
    m_moveUpAction = addTreeAction(tr("Move Up"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveSong(-1); });
    m_moveDownAction = addTreeAction(tr("Move Down"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveSong(+1); });
    m_closeGapsAction = addTreeAction(tr("Close Gaps"), QKeySequence(), [this] { closeGaps(); });
    m_clearT2Action = addTreeAction(tr("Clear T2 Link"), QKeySequence(), [this] { emit clearLinksWanted(false); });
    m_clearBothAction = addTreeAction(tr("Clear Both Links"), QKeySequence(), [this] { emit clearLinksWanted(true); });
    m_makeClickAction
        = addTreeAction(tr("Make Click..."), QKeySequence(), [this] { emit makeClickWanted(currentSongPath()); });
    m_matchRateAction
        = addTreeAction(tr("Match T1's Rate"), QKeySequence(), [this] { emit matchRateWanted(currentSongPath()); });
    // Levels fixed on the song: the current song's T1, or every T1 of the
    // current playlist.
    const auto levelled = [this] {
        // Evaluated when an action fires. A folder row stands for the whole playlist and a file
        // row for its one song, and updateActions has to enable the two level actions by the same
        // distinction.
        const QModelIndex current = m_tree->currentIndex();
        return m_model->isDir(current) ? currentPlaylist() : currentSongPath();
    };
    // This entry only opens its menu and has nothing to trigger itself, so it is made directly and
    // not through addTreeAction.
    m_loudnessAction = new QAction(tr("Bring to Loudness"), this);
    // Owned by the panel, because QAction::setMenu does not take ownership of the menu it is
    // given.
    auto *targets = new QMenu(this);
    for (const double target : {-14.0, -16.0, -18.0, -23.0}) {
        // The sign is a typographic minus put before the positive value: -14.0 is shown as 14
        // behind that sign, without decimals. The signal still carries the negative number.
        targets->addAction(QString::fromUtf8("\u2212%1 LUFS").arg(-target), this,
                           [this, levelled, target] { emit loudnessWanted(levelled(), target); });
    }
    m_loudnessAction->setMenu(targets);
    m_fixClippingAction
        = addTreeAction(tr("Fix Clipping"), QKeySequence(), [this, levelled] { emit fixClippingWanted(levelled()); });
    // The Delete key does what DELETE does, with its questions.
    m_deleteAction = addTreeAction(tr("Delete"), QKeySequence::Delete, [this] { slFileSystem(FileButton::Delete); });
    m_revealAction = addTreeAction(tr("Show in File Manager"), QKeySequence(), [this] {
        FolderTree::revealInFileManager(m_model->filePath(m_tree->currentIndex()));
    });
    updateActions();
}

// The menu receives the same action objects the panel keeps, not copies, so one call of
// updateActions is enough for whatever menu they were added to.
void PlaylistPanel::addActionsTo(QMenu *menu) const
{
    menu->addAction(m_playFromHereAction);
    menu->addSeparator();
    menu->addActions({m_addPlaylistAction, m_addSongAction, m_addSongsAction, m_renamePlaylistAction,
                      m_duplicatePlaylistAction});
    menu->addSeparator();
    menu->addActions({m_moveUpAction, m_moveDownAction, m_closeGapsAction});
    menu->addSeparator();
    menu->addActions({m_clearT2Action, m_clearBothAction});
    menu->addSeparator();
    menu->addActions({m_makeClickAction, m_matchRateAction});
    menu->addSeparator();
    menu->addActions({m_loudnessAction, m_fixClippingAction});
    menu->addSeparator();
    menu->addActions({m_deleteAction, m_revealAction});
}

// Works out everything anew from the current row, the model's listing and the editors' flags, and
// changes nothing but the enabled states, so it can be called as often as needed.
void PlaylistPanel::updateActions()
{
    const bool drive = driveEnabled();
    const QModelIndex current = drive ? m_tree->currentIndex() : QModelIndex();
    const QString path = current.isValid() ? m_model->filePath(current) : QString();
    const QString playlist = current.isValid() ? currentPlaylist() : QString();
    const QStringList songs = playlist.isEmpty() ? QStringList() : listedSongs(playlist);
    // This is the place in playing order, not the number in the file name. With songs 01, 03 and
    // 07, song 03 is at 1 and can move both ways, while 07 is at 2 and cannot move down, as 2 + 1
    // is not below 3. A folder gives -1, which counts as no song.
    const int at = m_model->isDir(current) ? -1 : songs.indexOf(QFileInfo(path).fileName());
    const bool isSong = at >= 0;
    // ADD SONG and DELETE act on the entry current, never on PLAYLIST itself.
    const bool onEntry = !path.isEmpty() && !FileKind::isPlaylistFolder(m_work->root(), path);
    m_buttons->setSongActionsEnabled(onEntry);
    m_addPlaylistAction->setEnabled(drive);
    m_addSongAction->setEnabled(onEntry);
    // Needs a playlist to add to, while ADD SONG only needs an entry whose folder can be worked
    // out.
    m_addSongsAction->setEnabled(onEntry && !playlist.isEmpty());
    m_deleteAction->setEnabled(onEntry);
    // The PLAYLIST folder itself may be shown in the file manager, so this asks for a path and not
    // for onEntry.
    m_revealAction->setEnabled(!path.isEmpty());
    for (QAction *action : {m_renamePlaylistAction, m_duplicatePlaylistAction, m_closeGapsAction})
        action->setEnabled(!playlist.isEmpty());
    m_playFromHereAction->setEnabled(isSong);
    m_moveUpAction->setEnabled(isSong && at > 0);
    m_moveDownAction->setEnabled(isSong && at + 1 < songs.size());
    // Being listed is not enough for these two: the name has to be a song file's as well, the same
    // test playFromHere makes before it emits.
    m_makeClickAction->setEnabled(isSong && FileKind::isSongFileName(path));
    m_matchRateAction->setEnabled(isSong && FileKind::isSongFileName(path));
    // Either one song or a playlist's folder row, matching what the levelled function in
    // createActions hands on. A folder outside the playlists has no playlist and leaves both
    // actions disabled.
    const bool levelled = (isSong && FileKind::isSongFileName(path)) || (!playlist.isEmpty() && m_model->isDir(current));
    m_loudnessAction->setEnabled(levelled);
    m_fixClippingAction->setEnabled(levelled);
    // The Clear actions work on what the editors show, so a current song alone does not enable
    // them. Clearing T2 needs a second link; clearing both is worthwhile as soon as either is
    // there.
    const bool shown = isSong && m_editorShows;
    m_clearT2Action->setEnabled(shown && m_editorHasLink2);
    m_clearBothAction->setEnabled(shown && (m_editorHasLink1 || m_editorHasLink2));
}

// Tests the song itself because it is public and can be called without going through the action
// and its enabled state.
void PlaylistPanel::playFromHere()
{
    const QString song = currentSongPath();
    if (!song.isEmpty() && FileKind::isSongFileName(song))
        emit playFromHereWanted(song);
}

void PlaylistPanel::setPlayingSong(const QString &path)
{
    model()->setPlayingSong(path);
    m_fitTimer->start(); // the mark takes room in the title's column
}

void PlaylistPanel::pickSongs()
{
    // The dialog opens in SONGS, but the user can walk out of it to any folder. What is picked
    // elsewhere is sorted out in addSongs.
    QFileDialog picker(nullptr, tr("Add Songs from WAV Files"), m_work->root() + QLatin1String("SONGS"),
                       tr("WAV files (*.wav *.WAV)"));
    picker.setFileMode(QFileDialog::ExistingFiles);
    if (picker.exec() == QDialog::Accepted)
        addSongs(picker.selectedFiles());
}

void PlaylistPanel::addSongs(const QStringList &wavs, QString playlist)
{
    // A playlist given by the caller wins: songs dropped on a row belong to that row's playlist,
    // which need not be the current one.
    if (playlist.isEmpty())
        playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    // A song links files on the drive only.
    QStringList onDrive;
    QStringList elsewhere;
    // Picks one of the two lists for each file and keeps the order within it. With two files from
    // SONGS and one from elsewhere, the one is named in a message and the two still become songs.
    for (const QString &wav : wavs)
        (wav.startsWith(m_work->root() + QLatin1String("SONGS/")) ? onDrive : elsewhere) << wav;
    if (!elsewhere.isEmpty()) {
        QStringList names;
        for (const QString &wav : elsewhere)
            names << QDir::toNativeSeparators(wav);
        Asker::tell(tr("A song links WAV files on the drive only. Copy these onto the drive first "
                       "(ADD WAV), then make their songs:\n  %1")
                        .arg(names.join(QStringLiteral("\n  "))));
    }
    if (onDrive.isEmpty())
        return;
    m_work->document()->addSongs(playlist, onDrive);
}

// Returns before the setlist is read and calls then later. It is not called when no playlist is
// current, when the read fails or when the panel is gone by then, so nothing after a call may
// count on the setlist being there.
void PlaylistPanel::withCurrentSetlist(const std::function<void(const Setlist &setlist)> &then)
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty()) {
        Asker::tell(tr("Choose a playlist first: its setlist is printed or exported."));
        return;
    }
    // The songs' files are read where the drive is read: on its worker.
    auto setlist = std::make_shared<Setlist>();
    const QString root = m_work->root();
    m_work->session()->submit(
        [=](const DriveSession::Context &) {
            *setlist = Setlist::read(root, playlist, QDate::currentDate());
            return DriveSession::Outcome();
        },
        [self = QPointer<PlaylistPanel>(this), setlist, then](const DriveSession::Outcome &outcome) {
            // A failed read is told to the user here, and the setlist is handed on only after a
            // successful one. The shared pointer has kept it alive between the two callbacks.
            if (self && Asker::reportFailure(tr("The setlist was not read."), outcome.result))
                then(*setlist);
        });
}

// The flag is set before the question is asked and left alone on a refusal, so it means something
// only when true is returned. Callers start it at false.
bool PlaylistPanel::mayWriteSetlistTo(const QString &path, bool *onTheDrive)
{
    const QString root = m_work->root();
    switch (Setlist::targetOf(root, path)) {
    case Setlist::Target::Refused:
        Asker::tell(tr("A setlist is not saved in SONGS or PLAYLIST: there it would be taken for a song, or "
                       "take the place of a file a song plays. Choose a folder outside them."),
                    QDir::toNativeSeparators(path));
        return false;
    case Setlist::Target::OnTheDrive:
        *onTheDrive = true;
        return Asker::confirm(tr("Save on the drive?"),
                              tr("Save the setlist on the drive %1, beside its SONGS and PLAYLIST folders?")
                                  .arg(QDir::toNativeSeparators(root)),
                              QDir::toNativeSeparators(path));
    case Setlist::Target::Anywhere:
        break;
    }
    *onTheDrive = false;
    return true;
}

void PlaylistPanel::exportSetlistTo(const QString &path, bool large, const std::function<void(bool written)> &done)
{
    // The place is settled before the songs are read, so a refused or declined path costs no read
    // and done learns of it at once. The flag travels by value to the later write.
    bool onTheDrive = false;
    if (!mayWriteSetlistTo(path, &onTheDrive)) {
        if (done)
            done(false);
        return;
    }
    withCurrentSetlist([self = QPointer<PlaylistPanel>(this), path, large, done, onTheDrive](const Setlist &setlist) {
        if (self)
            self->saveSetlist(setlist, path, large, onTheDrive, done);
    });
}

void PlaylistPanel::saveSetlist(const Setlist &setlist, const QString &path, bool large, bool onTheDrive,
                                const std::function<void(bool written)> &done)
{
    // The ending decides without regard to case: Friday.PDF becomes a PDF, and a name with another
    // ending or none at all gets plain text.
    const QByteArray bytes = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? SetlistPrint::pdf(setlist, large)
                             : path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? setlist.toCsv()
                                                                                          : setlist.toText();
    // Shared by both ways of writing, so a failure is told alike in each. It holds the path and
    // done by value and not the panel, and so still works if the panel is gone when the worker
    // answers.
    const auto told = [path, done](bool written) {
        if (!written)
            Asker::tell(tr("The setlist was not saved: %1 cannot be written.").arg(QDir::toNativeSeparators(path)));
        if (done)
            done(written);
    };
    if (!onTheDrive) {
        QSaveFile file(path);
        // The order of the tests matters. QSaveFile writes beside the target and replaces it at
        // commit, so a failed open or a short write stops before that and leaves an existing file
        // as it was.
        told(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit());
        return;
    }
    // On the drive: written where the drive is written, on its worker.
    m_work->session()->submit(
        [path, bytes](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // The permission to write is asked first; when it is denied, its result is the outcome
            // and the file is not touched.
            outcome.result = context.drive.checkWrite(path);
            if (outcome.result.isDone())
                outcome.result = DriveFile::writeWhole(path, context.drive.root(), bytes);
            return outcome;
        },
        [told](const DriveSession::Outcome &outcome) { told(outcome.result.isDone()); });
}

void PlaylistPanel::exportSetlist(bool large)
{
    const QString playlist = currentPlaylist();
    // Suggests the playlist's own name, so Friday is offered as Friday.pdf in the home folder.
    const QString name = playlist.isEmpty() ? tr("Setlist") : QFileInfo(playlist).fileName();
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Export Setlist"), QDir::home().filePath(name + QLatin1String(".pdf")),
                                       tr("PDF (*.pdf);;Plain text (*.txt);;CSV (*.csv)"));
    if (!path.isEmpty())
        exportSetlistTo(path, large);
}

void PlaylistPanel::printSetlist(bool large)
{
    // The print dialog opens only after the setlist has been read, so some time and other events
    // may lie between the request and the dialog; hence the test that the panel still exists.
    withCurrentSetlist([self = QPointer<PlaylistPanel>(this), large](const Setlist &setlist) {
        if (!self)
            return;
        QPrinter printer;
        printer.setDocName(setlist.name);
        QPrintDialog dialog(&printer, self);
        dialog.setWindowTitle(tr("Print Setlist"));
        if (dialog.exec() != QDialog::Accepted || !self)
            return;
        // Printed to a file: the same places as an export.
        const QString file = printer.outputFileName();
        bool onTheDrive = false;
        // A printer that prints on paper has no output file name. No question is asked then,
        // onTheDrive stays false and the setlist is drawn on the printer.
        if (!file.isEmpty() && !self->mayWriteSetlistTo(file, &onTheDrive))
            return;
        // A file on the drive is not drawn by the printer, which would write it from the window's
        // thread. saveSetlist makes the bytes and lets the worker write them.
        if (onTheDrive)
            self->saveSetlist(setlist, file, large, true);
        else
            SetlistPrint::render(setlist, &printer, large);
    });
}

void PlaylistPanel::renamePlaylist()
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    const QString old = QFileInfo(playlist).fileName();
    FileDialog dialog;
    dialog.setWindowTitle(tr("Rename Playlist"));
    dialog.setText(old);
    dialog.setAcceptText(tr("RENAME"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Blanks around the name are dropped before comparing, so the old name with a space typed
    // after it counts as unchanged and nothing is renamed.
    const QString name = dialog.text().trimmed();
    if (name.isEmpty() || name == old)
        return;
    // Both rules have to hold: the name must do as a folder name and pass the general check of
    // names. The refused name is shown along with the message.
    if (!NameRules::isFolderName(name) || !NameRules::isValidName(name)) {
        Asker::tell(tr("Wrong folder name. Action canceled"), Asker::refusedNames({name}));
        return;
    }
    // Songs link files in SONGS, never a playlist: a rename breaks no link.
    m_work->document()->renamePlaylist(playlist, name);
}

void PlaylistPanel::duplicatePlaylist()
{
    const QString playlist = currentPlaylist();
    if (playlist.isEmpty())
        return;
    m_work->document()->duplicatePlaylist(playlist);
}

// The model tells whether the row is a folder or a file, which decides whether the path itself or
// the folder around it is taken as the playlist.
QString PlaylistPanel::currentPlaylist() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? TargetFolder::playlist(m_work->root(), m_model->filePath(current), m_model->isDir(current))
                             : QString();
}

// The ends of the playlist are not tested here. updateActions disables Move Up on the first song
// and Move Down on the last, and a disabled action ignores its key too.
void PlaylistPanel::moveSong(int step)
{
    const QString song = currentSongPath();
    if (!song.isEmpty() && !currentPlaylist().isEmpty())
        m_work->document()->moveSong(song, step);
}

void PlaylistPanel::closeGaps()
{
    const QString playlist = currentPlaylist();
    // A song's file name is its number, so renumbering may rename the current one. It is passed
    // along for that reason, and is empty when the playlist's own row is current.
    if (!playlist.isEmpty())
        m_work->document()->closeGaps(playlist, currentSongPath());
}

// The order matters to updateActions, which tells the first and the last song by their place in
// this list. Taken from the model, it does not make the window wait for the drive.
QStringList PlaylistPanel::listedSongs(const QString &playlist) const
{
    QStringList names;
    for (const QFileInfo &entry : FolderTree::listed(m_model, playlist))
        names.append(entry.fileName());
    return PlaylistOrder::ordered(names);
}

void PlaylistPanel::selectSong(const QString &path)
{
    showEntry(path);
}

void PlaylistPanel::applyColumns()
{
    FolderTree::setColumns(m_tree);
    // What each song holds, in columns right after its number: the title
    // first, as a setlist reads.
    QHeaderView *header = m_tree->header();
    // The title goes to place 1, the next column to place 2 and so on, the name staying at 0.
    // moveSection wants the place a column has now, which earlier moves may have shifted, so
    // visualIndex is asked again each time. Going upwards leaves the columns already placed where
    // they are.
    for (int column = PlaylistModel::TitleColumn; column < PlaylistModel::ColumnCount; ++column)
        header->moveSection(header->visualIndex(column), 1 + column - PlaylistModel::TitleColumn);
    fitColumns();
}

void PlaylistPanel::fitColumns()
{
    // The names and the song's columns as wide as what they show now; the
    // user may still drag a border until the next songs are read.
    m_tree->resizeColumnToContents(0);
    // Starts at the title: the file system model's own columns between the name and the title are
    // not fitted.
    for (int column = PlaylistModel::TitleColumn; column < PlaylistModel::ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
}
