#include "app/mainwindow.h"

#include "panels/asker.h"
#include "panels/audiopanel.h"
#include "panels/drivework.h"
#include "panels/songeditor.h"
#include "panels/foldertree.h"

#include "drive/driveroots.h"
#include "drive/drivespace.h"
#include "drive/driveeject.h"
#include "drive/drivewatcher.h"
#include "widgets/mtreeview.h"
#include "widgets/playlistmodel.h"
#include "widgets/player.h"
#include "widgets/volume.h"
#include "widgets/checkqel.h"
#include "check/drivereport.h"
#include "widgets/drivereportdialog.h"
#include "library/libraryoperations.h"
#include "library/linkrename.h"
#include "library/namerules.h"
#include "library/playlistorder.h"
#include "library/wavconverter.h"
#include "widgets/clicktrack.h"
#include "songs/filekind.h"
#include "widgets/playbacktrack.h"
#include "songs/songfile.h"
#include "widgets/dialog.h"
#include "widgets/filedialog.h"
#include "widgets/workdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QAction>
#include <QDesktopServices>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QCloseEvent>
#include <QSettings>
#include <QStandardItemModel>
#include <QUndoStack>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QVBoxLayout>

#include <thread>

Q_LOGGING_CATEGORY(lcApp, "vorbly.app")


MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("KVELT VORBLY QV-4 v.1.0.8a"));
    setMinimumSize(1050, 500);
    m_session = new DriveSession(this);
    m_undoStack = new QUndoStack(this);
    m_work = new DriveWork(m_session, m_undoStack, this);
    m_driveGoneLine = new QLabel;
    m_driveGoneLine->setObjectName(QStringLiteral("driveGoneLine"));
    m_driveGoneLine->hide();
    m_noDrive = new QStandardItemModel(this);

    m_driveBox = new QComboBox;
    m_driveBox->setObjectName(QStringLiteral("driveBox"));
    m_driveBox->addItems(DriveRoots::all(QCoreApplication::arguments()));

    m_playlistModel = nullptr;
    createModels();

    m_audioPanel = new AudioPanel(m_work);
    m_playlistTree = new MTreeView;
    m_playlistTree->setObjectName(QStringLiteral("playlistTree"));
    // Several songs may be picked (Ctrl, Shift) to be dragged together; the
    // pressed one is the one the editors show.
    m_playlistTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Songs are dragged to reorder them or into another playlist; the window
    // does the moving (the model would move files without our numbering).
    m_playlistTree->setDragEnabled(true);
    m_playlistTree->setAcceptDrops(true);
    m_playlistTree->viewport()->setAcceptDrops(true);
    m_playlistViewport = m_playlistTree->viewport();
    m_playlistViewport->installEventFilter(this);
    // Every row is one line high: the tree need not measure each.
    m_playlistTree->setUniformRowHeights(true);

    m_songEditor = new SongEditor(m_work);

    // The caption order fixes the action values the panels report.
    m_fileButton = new FileButton(this, {QStringLiteral("ADD PLAYLIST"), QStringLiteral("ADD SONG"),
                                         QStringLiteral("DELETE"), QStringLiteral("CHECK ALL")});

    m_wavPlayer = new Player;
    m_songPlayer = new Player;
    m_wavPlayer->setTitle(QStringLiteral("WAV Player"));
    m_songPlayer->setTitle(QStringLiteral("QEL Player"));
    // The song player tells itself apart by this name.
    m_songPlayer->setObjectName(QStringLiteral("qel"));

    m_wavVolume = new Volume(nullptr);
    m_t1Volume = new Volume(nullptr);
    m_t2Volume = new Volume(nullptr);
    m_wavVolume->setLabel(QStringLiteral("WAV"));
    m_t1Volume->setLabel(QStringLiteral("T1"));
    m_t2Volume->setLabel(QStringLiteral("T2"));

    // The drive folder opened last time comes first, while it is there.
    const QString last = QSettings().value(QStringLiteral("drive/lastFolder")).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        addDriveFolder(last);
    driveChange(m_driveBox->currentText());
    createTreeActions();
    createMenus();
    restoreGeometry(QSettings().value(QStringLiteral("window/geometry")).toByteArray());

    auto *playlistColumn = new QVBoxLayout;
    playlistColumn->addWidget(m_playlistTree);
    playlistColumn->addWidget(m_fileButton);
    playlistColumn->addWidget(m_songEditor);
    playlistColumn->addWidget(m_songPlayer);
    auto *audioColumn = new QVBoxLayout;
    audioColumn->addWidget(m_audioPanel);
    audioColumn->addWidget(m_wavPlayer);

    auto *mainRow = new QHBoxLayout;
    mainRow->addWidget(m_t1Volume);
    mainRow->addWidget(m_t2Volume);
    mainRow->addLayout(playlistColumn);
    mainRow->addLayout(audioColumn);
    mainRow->addWidget(m_wavVolume);

    auto *outer = new QVBoxLayout;
    outer->addWidget(m_driveBox);
    outer->addWidget(m_driveGoneLine);
    outer->addLayout(mainRow);

    auto *central = new QWidget;
    central->setLayout(outer);
    setCentralWidget(central);

    connect(m_audioPanel, &AudioPanel::filePressed, this, [this](const QString &path, bool linkable, bool isFile) {
        m_songEditor->setAddLinkEnabled(linkable);
        m_wavPlayer->setPlayable(isFile);
        m_wavPlayer->setFiles({path});
    });
    connect(m_audioPanel, &AudioPanel::songsChanged, this, [this] { qelClicked(m_playlistTree->currentIndex()); });
    connect(m_work, &DriveWork::undone, this, [this] { qelClicked(m_playlistTree->currentIndex()); });
    connect(m_playlistTree, SIGNAL(pressed(QModelIndex)), this, SLOT(qelClicked(QModelIndex)));
    connect(m_driveBox, SIGNAL(currentTextChanged(QString)), this, SLOT(driveChange(QString)));
    // Choosing the drive removed safely again takes it up again; choosing
    // the drive that took the place of the chosen one takes it up.
    connect(m_driveBox, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (m_driveBox->currentText() == m_session->root())
            m_session->chooseAgain();
    });
    connect(m_session, &DriveSession::stateChanged, this, &MainWindow::updateDriveState);
    connect(m_session, &DriveSession::answeringChanged, this, &MainWindow::updateDriveState);
    connect(m_session, &DriveSession::driveChosen, this, [this](const QString &root) {
        // What was undoable on the last drive stays as it is now.
        m_undoStack->clear();
        if (!m_choosing && root == m_driveBox->currentText() && !m_driveGone) {
            // A volume mounted onto the chosen folder: listed afresh.
            createModels();
            driveChange(root);
        }
    });
    // Rows that show what a change touched are read again, never trusted
    // from what was read before.
    connect(m_session, &DriveSession::changed, this, [this](const QStringList &paths) {
        if (!paths.isEmpty())
            m_playlistModel->forgetSummaries(paths);
    });
    m_driveWatcher = new DriveWatcher(this);
    connect(m_driveWatcher, &DriveWatcher::volumesChanged, this, &MainWindow::volumesChanged);
    connect(m_songEditor, &SongEditor::track1LinkWanted, this, &MainWindow::slPlayBackTrackPressed);
    connect(m_songEditor, &SongEditor::track2LinkWanted, this, &MainWindow::slClickPressed);
    connect(m_songEditor, &SongEditor::playNextClicked, this, &MainWindow::save);
    connect(m_songEditor, &SongEditor::filesChanged, m_songPlayer, &Player::setFiles);
    connect(m_songEditor, &SongEditor::playableChanged, m_songPlayer, &Player::setPlayable);
    connect(m_songEditor, &SongEditor::showAgainWanted, this, [this] { qelClicked(m_playlistTree->currentIndex()); });
    connect(m_fileButton, SIGNAL(sigPress(FileButton::Action)), this, SLOT(slFileSystem(FileButton::Action)));
    connect(m_wavVolume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_wavPlayer,
            SLOT(setBalance1(Balance::BalanceRegim, quint8)));
    connect(m_t1Volume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_songPlayer,
            SLOT(setBalance1(Balance::BalanceRegim, quint8)));
    connect(m_t2Volume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_songPlayer,
            SLOT(setBalance2(Balance::BalanceRegim, quint8)));

    applyColumns();

    // Levels and sides as the user left them last time, where kept.
    QSettings settings;
    for (Volume *volume : {m_wavVolume, m_t1Volume, m_t2Volume}) {
        const QString key = QStringLiteral("volumes/") + volume->label() + QLatin1Char('/');
        if (settings.contains(key + QLatin1String("level")))
            volume->restore(settings.value(key + QLatin1String("level")).toInt(),
                            settings.value(key + QLatin1String("left"), true).toBool(),
                            settings.value(key + QLatin1String("right"), true).toBool());
    }
    // Each player learns its starting level and balance before any Play.
    m_wavVolume->slChangeVolume();
    m_t1Volume->slChangeVolume();
    m_t2Volume->slChangeVolume();
}

MainWindow::~MainWindow()
{
    // Empties this run's trash on its worker, unless the drive hangs.
    delete m_session;
    m_playlistViewport->removeEventFilter(this);
    // The trees go with the central widget; the models are ours alone.
    delete takeCentralWidget();
    delete m_playlistModel;
}

void MainWindow::createModels()
{
    // Fresh models list the drive as it is now: a model keeps what it once
    // listed, and a drive unmounted and mounted again is not told to it.
    PlaylistModel *oldPlaylist = m_playlistModel;
    if (oldPlaylist)
        m_audioPanel->relist();
    m_playlistModel = FolderTree::createModel<PlaylistModel>(FileKind::playlistNameFilters());
    m_playlistModel->setReadOnly(false);
    m_playlistModel->setDriveRoot(m_session->root());
    connect(m_playlistModel, SIGNAL(directoryLoaded(QString)), this, SLOT(slFileReload(QString)));
    if (oldPlaylist) {
        m_playlistTree->setModel(m_noDrive);
        oldPlaylist->deleteLater();
    }
}

void MainWindow::applyColumns()
{
    FolderTree::setColumns(m_playlistTree);
    // What each song holds, in columns right after its name.
    const int widths[] = {110, 110, 50, 70};
    QHeaderView *header = m_playlistTree->header();
    for (int column = PlaylistModel::Track1Column; column < PlaylistModel::ColumnCount; ++column) {
        header->moveSection(header->visualIndex(column), 1 + column - PlaylistModel::Track1Column);
        m_playlistTree->setColumnWidth(column, widths[column - PlaylistModel::Track1Column]);
    }
}

void MainWindow::driveChange(QString drive)
{
    // The box tells its text again when other entries go; a drive that is
    // gone stays shown as gone.
    if (drive == m_session->root() && m_driveGone)
        return;
    // Only a new choice of drive is remembered anew: the re-rooting after
    // "add link" must not take a pulled drive's empty mount point for it.
    if (drive != m_session->root()) {
        if (m_driveReport)
            m_driveReport->close();
        if (m_driveGone) {
            m_driveGone = false;
            m_driveGoneLine->hide();
            enableDriveParts(true);
        }
        m_choosing = true;
        m_session->choose(drive);
        m_choosing = false;
    }
    m_fileButton->setSongActionsEnabled(false);
    m_playlistModel->setDriveRoot(drive);
    m_songEditor->setDrive(drive);

    m_audioPanel->showDrive(drive);
    // A tree given another model lays out its columns anew.
    if (FolderTree::showRoot(m_playlistTree, m_playlistModel, drive))
        applyColumns();
}

void MainWindow::slFileReload(QString path)
{
    if (path.lastIndexOf(QLatin1Char('/')) != path.size() - 1)
        path.append(QLatin1Char('/'));
    qCDebug(lcApp) << path << m_driveBox->currentText();
    if (path == m_driveBox->currentText()) {
        fileReload(m_audioPanel->model());
        fileReload(m_playlistModel);
    }
}

void MainWindow::fileReload(QFileSystemModel *model)
{
    if (model && model == m_playlistModel)
        FolderTree::narrow(m_playlistTree, m_playlistModel, m_driveBox->currentText(), QStringLiteral("PLAYLIST"));
    else if (model && model == m_audioPanel->model())
        m_audioPanel->narrow();
}



void MainWindow::qelClicked(QModelIndex index)
{
    const QString path = m_playlistModel->filePath(index);
    m_fileButton->setSongActionsEnabled(!FileKind::isPlaylistFolder(m_driveBox->currentText(), path));
    m_songEditor->show(m_playlistModel->fileInfo(index).isFile() ? path : QString());
}

void MainWindow::slPlayBackTrackPressed()
{
    const QString song = currentSongPath();
    m_songEditor->linkTrack1(song, m_audioPanel->linkToCurrentFile());
    driveChange(m_driveBox->currentText());
    // The re-rooting clears both trees; the song just edited stays current,
    // so that the next edit the editors show is saved to it.
    reselectSong(song);
}

void MainWindow::slClickPressed()
{
    m_songEditor->linkTrack2(currentSongPath(), m_audioPanel->linkToCurrentFile());
}

void MainWindow::save()
{
    m_songEditor->savePlayNext(currentSongPath());
}

QString MainWindow::currentSongPath() const
{
    // Asked of the drive, not of the model's cache: the file may have gone.
    const QString path = m_playlistModel->filePath(m_playlistTree->currentIndex());
    return QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::reselectSong(const QString &path)
{
    const QModelIndex index = path.isEmpty() ? QModelIndex() : m_playlistModel->index(path);
    if (index.isValid() && m_playlistModel->fileInfo(index).isFile()) {
        m_playlistTree->setCurrentIndex(index);
        m_fileButton->setSongActionsEnabled(true);
    } else if (m_songEditor->isShowing()) {
        m_songEditor->clear();
    }
}


void MainWindow::addSong(const QString &folder)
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
    m_playlistTree->expand(m_playlistTree->currentIndex());
    if (Asker::reportFailure(QStringLiteral("The song was not created."),
                      m_work->runOnDrive([song](const ChosenDrive &drive) { return LibraryOperations::createSongFile(drive, song); },
                                 {song})))
        selectSong(song);
}

void MainWindow::slFileSystem(FileButton::Action action)
{
    const QString drive = m_driveBox->currentText();
    switch (action) {
    case FileButton::AddPlaylist: {
        if (const auto name = Asker::folderName(drive + QLatin1String("PLAYLIST/"))) {
            const QString name_ = *name;
            if (Asker::reportFailure(QStringLiteral("The playlist was not created."),
                              m_work->runOnDrive([name_](const ChosenDrive &drive) {
                                  return LibraryOperations::createPlaylistFolder(drive, name_);
                              })))
                showNewEntry(m_playlistTree, drive + QLatin1String("PLAYLIST/") + *name);
        }
        break;
    }
    case FileButton::AddSong: {
        const QString path = m_playlistModel->filePath(m_playlistTree->currentIndex());
        if (path.isEmpty())
            return;
        // With a song current, the new one goes into its playlist.
        addSong(QFileInfo(path).isFile() ? QFileInfo(path).path() : path);
        break;
    }
    case FileButton::Delete: {
        const QString path = m_playlistModel->filePath(m_playlistTree->currentIndex());
        if (path.isEmpty())
            return;
        Asker::deleteAfterAsking([this] { return m_work->driveIsThere(); }, path, m_playlistModel->isDir(m_playlistTree->currentIndex()),
                          {QStringLiteral("Delete playlist?"), QStringLiteral("Are you sure you want to delete the playlist?"),
                           QStringLiteral("The playlist was not deleted.")},
                          {QStringLiteral("Delete song?"), QStringLiteral("Are you sure you want to delete the song?"),
                           QStringLiteral("The song was not deleted.")},
                          [this, path](const QString &failure) { m_work->deleteWithUndo(path, failure); });
        qelClicked(m_playlistTree->currentIndex());
        break;
    }
    case FileButton::CheckAll: {
        // The walk runs in the background; Cancel opens no result.
        auto result = std::make_shared<LibraryCheck::Result>();
        WorkDialog progress(QStringLiteral("Checking the songs"));
        const bool finished = progress.run(*m_session, [drive, result](const DriveSession::Context &context) {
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







bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only drags onto the tree; nothing of it is touched otherwise (it may
    // be in the middle of being destroyed).
    const QEvent::Type type = event->type();
    const bool drag =
        type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave || type == QEvent::Drop;
    if (drag && watched == m_playlistViewport)
        return songDragEvent(event);
    return QMainWindow::eventFilter(watched, event);
}


QStringList MainWindow::draggedSongs(const QMimeData *mime) const
{
    // Song files of this drive's playlists only.
    const QString drive = m_driveBox->currentText();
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

MainWindow::SongPlace MainWindow::songPlaceAt(const QPoint &position) const
{
    // From what the model keeps: asked at every move of the pointer, this
    // must not look at the drive.
    SongPlace place;
    const QModelIndex index = m_playlistTree->indexAt(position);
    if (!index.isValid())
        return place;
    const QFileInfo entry(m_playlistModel->filePath(index));
    const QString drive = m_driveBox->currentText();
    if (m_playlistModel->isDir(index) && FileKind::isPlaylistFolder(drive, entry.path())) {
        place.playlist = entry.filePath(); // onto a playlist: at its end
        place.row = index;
        return place;
    }
    if (!m_playlistModel->isDir(index) && PlaylistOrder::numberOf(entry.fileName()) >= 0
        && FileKind::isPlaylistFolder(drive, QFileInfo(entry.path()).path())) {
        // Onto a song: before it, or after it from its lower half on.
        const QRect rect = m_playlistTree->visualRect(index);
        place.after = position.y() > rect.center().y();
        place.playlist = entry.path();
        place.song = entry.fileName();
        place.row = index;
    }
    return place;
}

bool MainWindow::songDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!draggedSongs(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const SongPlace place = draggedSongs(drag->mimeData()).isEmpty() ? SongPlace() : songPlaceAt(drag->pos());
        if (place.playlist.isEmpty()) {
            drag->ignore();
            m_playlistTree->clearDropMark();
            return true;
        }
        drag->acceptProposedAction();
        m_playlistTree->setDropMark(place.row, place.song.isEmpty() ? MTreeView::IntoRow
                                               : place.after     ? MTreeView::BelowRow
                                                                 : MTreeView::AboveRow);
        return true;
    }
    case QEvent::DragLeave:
        m_playlistTree->clearDropMark();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        m_playlistTree->clearDropMark();
        const QStringList songs = draggedSongs(drop->mimeData());
        const SongPlace place = songs.isEmpty() ? SongPlace() : songPlaceAt(drop->pos());
        if (place.playlist.isEmpty())
            return true;
        // Ctrl copies; otherwise the songs move. The drag is told "copied"
        // either way, so that nothing on its side removes a thing.
        const bool copy = drop->keyboardModifiers() & Qt::ControlModifier;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        QTimer::singleShot(0, this, [this, songs, place, copy] { placeSongs(songs, place, copy); });
        return true;
    }
    default:
        return false;
    }
}

void MainWindow::placeSongs(const QStringList &songs, const SongPlace &place, bool copy)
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
            qelClicked(m_playlistTree->currentIndex());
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
    if (!steps.isEmpty())
        m_work->push(copy ? QStringLiteral("Copy Songs") : QStringLiteral("Move Songs"), steps,
                   songs + QStringList(playlist));
    if (!renumbered) {
        qelClicked(m_playlistTree->currentIndex());
        return;
    }
    const QString moved = wanted == order ? names.first() : PlaylistOrder::nameFor(first + insertAt);
    selectSong(QDir(playlist).filePath(moved));
}

void MainWindow::volumesChanged()
{
    // Is the chosen drive still there, or back? Asked of the drive at once.
    m_session->refresh();
    // Every volume is asked for its folders: off the window's thread, one
    // listing at a time, the latest change listed last.
    if (m_listing) {
        m_listAgain = true;
        return;
    }
    m_listing = true;
    QPointer<MainWindow> window(this);
    const QStringList arguments = QCoreApplication::arguments();
    std::thread([window, arguments] {
        const QStringList roots = DriveRoots::all(arguments);
        QMetaObject::invokeMethod(qApp, [window, roots] {
            if (window)
                window->volumesListed(roots);
        }, Qt::QueuedConnection);
    }).detach();
}

void MainWindow::volumesListed(const QStringList &roots)
{
    m_listing = false;
    if (std::exchange(m_listAgain, false))
        volumesChanged();
    const QString current = m_driveBox->currentText();
    // Gone volumes leave the box, but for the current drive: it is shown as
    // gone until it comes back.
    for (int i = m_driveBox->count() - 1; i >= 0; --i) {
        if (!roots.contains(m_driveBox->itemText(i)) && m_driveBox->itemText(i) != current)
            m_driveBox->removeItem(i);
    }
    const auto isDeviceDrive = [](const QString &root) {
        return QFileInfo(root + QLatin1String("SONGS")).isDir() || QFileInfo(root + QLatin1String("PLAYLIST")).isDir();
    };
    QString arrived;
    for (const QString &root : roots) {
        if (m_driveBox->findText(root) >= 0)
            continue;
        m_driveBox->addItem(root);
        if (arrived.isEmpty() && isDeviceDrive(root))
            arrived = root;
    }
    qCDebug(lcApp) << "volumes changed; new device drive:" << arrived;
    if (!arrived.isEmpty() && (m_driveGone || !isDeviceDrive(current)))
        m_driveBox->setCurrentText(arrived);
}

void MainWindow::updateDriveState()
{
    const DriveSession::State state = m_session->state();
    const QString drive = QDir::toNativeSeparators(m_session->root());
    const bool gone = state != DriveSession::Ready && state != DriveSession::NoDrive;
    const bool unplugNow = state == DriveSession::SafelyRemoved;
    QString line;
    if (unplugNow)
        line = QStringLiteral("The drive %1 can be unplugged now. To go on with it, choose it again in the drive box.").arg(drive);
    else if (state == DriveSession::OtherDrive)
        line = QStringLiteral("Another drive is at %1 now, not the one chosen. To work on it, choose it again in the drive box.").arg(drive);
    else if (gone)
        line = QStringLiteral("The drive %1 is not connected. Plug it in again to go on.").arg(drive);
    else if (!m_session->isAnswering())
        line = QStringLiteral("The drive does not answer.");
    m_driveGoneLine->setText(line);
    m_driveGoneLine->setStyleSheet(unplugNow ? QStringLiteral("color: #006000; font-weight: bold;")
                                             : QStringLiteral("color: #a00000; font-weight: bold;"));
    m_driveGoneLine->setVisible(!line.isEmpty());
    if (gone == m_driveGone)
        return;
    m_driveGone = gone;
    enableDriveParts(!gone);
    if (gone) {
        if (m_driveReport)
            m_driveReport->close();
        m_songPlayer->stop();
        m_wavPlayer->stop();
        m_songPlayer->setPlayable(false);
        m_wavPlayer->setPlayable(false);
        m_songEditor->clear();
        m_audioPanel->showNothing(m_noDrive);
        m_playlistTree->setModel(m_noDrive);
    } else {
        // Back: listed afresh and shown as when it was chosen.
        createModels();
        driveChange(m_driveBox->currentText());
    }
}

void MainWindow::enableDriveParts(bool enabled)
{
    for (QWidget *part : {static_cast<QWidget *>(m_fileButton), static_cast<QWidget *>(m_playlistTree)})
        part->setEnabled(enabled);
    m_audioPanel->setDriveEnabled(enabled);
    if (m_checkDriveAction) {
        m_checkDriveAction->setEnabled(enabled);
        m_safelyRemoveAction->setEnabled(enabled);
    }
    // Undo and redo act on the drive too; kept for when it is back.
    if (m_undoAction) {
        m_undoAction->setEnabled(enabled && m_undoStack->canUndo());
        m_redoAction->setEnabled(enabled && m_undoStack->canRedo());
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_playlistModel->forgetSummaries();
    QMainWindow::changeEvent(event);
}


void MainWindow::createTreeActions()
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
    m_moveUpAction = add(m_playlistTree, QStringLiteral("Move Up"), QKeySequence(Qt::ALT | Qt::Key_Up),
                         [this] { moveSong(-1); });
    m_moveDownAction = add(m_playlistTree, QStringLiteral("Move Down"), QKeySequence(Qt::ALT | Qt::Key_Down),
                           [this] { moveSong(+1); });
    m_closeGapsAction = add(m_playlistTree, QStringLiteral("Close Gaps"), QKeySequence(), [this] { closeGaps(); });
    // The Delete key does what DELETE does, with its questions, where DELETE
    // may be pressed.
    add(m_playlistTree, QStringLiteral("Delete"), QKeySequence::Delete, [this] {
        if (m_fileButton->songActionsEnabled())
            slFileSystem(FileButton::Delete);
    });
    m_playlistTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_playlistTree, &QWidget::customContextMenuRequested, this, &MainWindow::showPlaylistMenu);
}


void MainWindow::showPlaylistMenu(const QPoint &position)
{
    const QString path = m_playlistModel->filePath(m_playlistTree->currentIndex());
    const QString playlist = currentPlaylist();
    const QStringList songs = PlaylistOrder::songs(playlist);
    const int at = songs.indexOf(QFileInfo(path).fileName());
    const bool isSong = !playlist.isEmpty() && QFileInfo(path).isFile() && at >= 0;
    m_moveUpAction->setEnabled(isSong && at > 0);
    m_moveDownAction->setEnabled(isSong && at + 1 < songs.size());
    m_closeGapsAction->setEnabled(!songs.isEmpty());

    QMenu menu;
    menu.addAction(QStringLiteral("Add Playlist..."), this, [this] { slFileSystem(FileButton::AddPlaylist); });
    menu.addAction(QStringLiteral("Add Song..."), this, [this] { slFileSystem(FileButton::AddSong); })
        ->setEnabled(m_fileButton->songActionsEnabled());
    menu.addSeparator();
    menu.addAction(m_moveUpAction);
    menu.addAction(m_moveDownAction);
    menu.addAction(m_closeGapsAction);
    menu.addSeparator();
    const bool shown = isSong && m_songEditor->isShowing();
    menu.addAction(QStringLiteral("Clear T2 Link"), this, [this] { clearLinks(false); })
        ->setEnabled(shown && !m_songEditor->link2().isEmpty());
    menu.addAction(QStringLiteral("Clear Both Links"), this, [this] { clearLinks(true); })
        ->setEnabled(shown && !(m_songEditor->link1().isEmpty() && m_songEditor->link2().isEmpty()));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete"), this, [this] { slFileSystem(FileButton::Delete); })
        ->setEnabled(m_fileButton->songActionsEnabled());
    menu.addAction(QStringLiteral("Show in File Manager"), this, [path] { FolderTree::revealInFileManager(path); })
        ->setEnabled(!path.isEmpty());
    menu.exec(m_playlistTree->viewport()->mapToGlobal(position));
    // The keys check for themselves where the song may go.
    for (QAction *action : {m_moveUpAction, m_moveDownAction, m_closeGapsAction})
        action->setEnabled(true);
}


QString MainWindow::currentPlaylist() const
{
    const QString path = m_playlistModel->filePath(m_playlistTree->currentIndex());
    const QFileInfo entry(path);
    const QString folder = entry.isFile() ? entry.path() : path;
    return !folder.isEmpty() && FileKind::isPlaylistFolder(m_driveBox->currentText(), QFileInfo(folder).path())
               ? folder
               : QString();
}

void MainWindow::moveSong(int step)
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
        m_work->push(step < 0 ? QStringLiteral("Move Up") : QStringLiteral("Move Down"), {renumbering(playlist, changes)});
        selectSong(QDir(playlist).filePath(PlaylistOrder::nameFor(first + to)));
    } else
        qelClicked(m_playlistTree->currentIndex()); // shows what is under that name now
}

void MainWindow::closeGaps()
{
    const QString playlist = currentPlaylist();
    const QStringList order = PlaylistOrder::songs(playlist);
    if (order.isEmpty())
        return;
    const int at = order.indexOf(QFileInfo(currentSongPath()).fileName());
    const int first = PlaylistOrder::numberOf(order.first());
    PlaylistOrder::NameChanges changes;
    if (!renumber(playlist, order, &changes)) {
        qelClicked(m_playlistTree->currentIndex());
        return;
    }
    if (!changes.isEmpty())
        m_work->push(QStringLiteral("Close Gaps"), {renumbering(playlist, changes)});
    if (at >= 0)
        selectSong(QDir(playlist).filePath(PlaylistOrder::nameFor(first + at)));
}

bool MainWindow::renumber(const QString &folder, const QStringList &order, PlaylistOrder::NameChanges *done)
{
    // A renumbering is finished once begun: no Cancel.
    auto made = std::make_shared<PlaylistOrder::NameChanges>();
    const OperationResult result =
        m_work->run(QStringLiteral("Renumbering the songs"), [=](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.result = PlaylistOrder::reorder(context.drive, folder, order, made.get());
            outcome.changed = QStringList(folder);
            return outcome;
        }).result;
    *done = *made;
    return Asker::reportFailure(QStringLiteral("The songs were not renumbered."), result);
}

DriveAction::Steps MainWindow::renumbering(const QString &folder, const PlaylistOrder::NameChanges &changes) const
{
    return {[folder, changes](const ChosenDrive &drive) {
                return PlaylistOrder::renameSongs(drive, folder, PlaylistOrder::inverse(changes));
            },
            [folder, changes](const ChosenDrive &drive) { return PlaylistOrder::renameSongs(drive, folder, changes); }};
}

void MainWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open Drive Folder..."), this, &MainWindow::openDriveFolder, QKeySequence::Open);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), this, &QWidget::close, QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *undo = m_undoStack->createUndoAction(this, QStringLiteral("&Undo"));
    m_undoAction = undo;
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = m_undoStack->createRedoAction(this, QStringLiteral("&Redo"));
    m_redoAction = redo;
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    QMenu *drive = menuBar()->addMenu(QStringLiteral("&Drive"));
    m_checkDriveAction = drive->addAction(QStringLiteral("&Check Drive..."), this, &MainWindow::checkDrive);
    m_safelyRemoveAction = drive->addAction(QStringLiteral("Safely &Remove"), this, &MainWindow::safelyRemove);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"), this, [this] {
        QMessageBox::about(this, QStringLiteral("About"),
                           QStringLiteral("%1\nThe companion editor for the KVELT VORBLY QV-4.")
                               .arg(windowTitle()));
    });
}

void MainWindow::openDriveFolder()
{
    QFileDialog picker(nullptr);
    picker.setWindowTitle(QStringLiteral("Open Drive Folder"));
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    addDriveFolder(picker.selectedFiles().first());
    QSettings().setValue(QStringLiteral("drive/lastFolder"), m_driveBox->currentText());
}

void MainWindow::addDriveFolder(const QString &folder)
{
    QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const int at = m_driveBox->findText(root);
    if (at > 0)
        m_driveBox->removeItem(at);
    if (at != 0)
        m_driveBox->insertItem(0, root);
    m_driveBox->setCurrentIndex(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    for (const Volume *volume : {m_wavVolume, m_t1Volume, m_t2Volume}) {
        const QString key = QStringLiteral("volumes/") + volume->label() + QLatin1Char('/');
        settings.setValue(key + QLatin1String("level"), volume->level());
        settings.setValue(key + QLatin1String("left"), volume->isLeftOn());
        settings.setValue(key + QLatin1String("right"), volume->isRightOn());
    }
    QMainWindow::closeEvent(event);
}





void MainWindow::showNewEntry(MTreeView *tree, const QString &path)
{
    const QModelIndex index = m_playlistModel->index(path);
    if (tree != m_playlistTree || !index.isValid())
        return;
    tree->setCurrentIndex(index);
    tree->scrollTo(index);
    qelClicked(index);
}

void MainWindow::clearLinks(bool both)
{
    if (m_songEditor->clearLinks(currentSongPath(), both))
        qelClicked(m_playlistTree->currentIndex());
}


void MainWindow::selectSong(const QString &path)
{
    const QModelIndex index = m_playlistModel->index(path);
    m_playlistTree->setCurrentIndex(index);
    m_playlistTree->scrollTo(index);
    qelClicked(index);
}



void MainWindow::checkDrive()
{
    if (m_driveGone || m_session->root().isEmpty())
        return;
    const QString drive = m_session->root();
    auto walked = std::make_shared<DriveReport>();
    WorkDialog progress(QStringLiteral("Checking the drive"));
    const OperationResult result = progress.run(*m_session, [drive, walked](const DriveSession::Context &context) {
        JobProgress &work = context.progress;
        *walked = DriveReport::run(drive, [&](int done, int total) {
            if (done % 20 == 0)
                work.report(done, total, QStringLiteral("%1 of %2 files looked at").arg(done).arg(total));
            return !work.cancelled();
        });
        DriveSession::Outcome outcome;
        if (!context.drive.isConnected())
            outcome.result = OperationResult::failed(OperationResult::DriveGone, drive);
        return outcome;
    }).result;
    const DriveReport report = *walked;
    // Cancelled, or the drive went meanwhile (the window says so): no report.
    if (!result.isDone() || report.stopped || drive != m_session->root())
        return;
    if (m_driveReport)
        m_driveReport->close();
    m_driveReport = new DriveReportDialog(drive, report, this);
    m_driveReport->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_driveReport, &DriveReportDialog::openRequested, this, &MainWindow::openEntry);
    m_driveReport->setRemover([this, drive](const DriveReport::Finding &finding) {
        return drive == m_session->root() && removeFinding(finding);
    });
    m_driveReport->show();
}

bool MainWindow::removeFinding(const DriveReport::Finding &finding)
{
    if (m_driveGone)
        return false;
    if (finding.kind != DriveReport::EmptySong)
        return Asker::reportFailure(QStringLiteral("The file was not removed."),
                             m_work->runOnDrive([path = finding.path](const ChosenDrive &drive) {
                                 return LibraryOperations::remove(drive, path);
                             }));
    // Only while it is still empty, and deleted as DELETE deletes a song:
    // into the trash, undoable.
    if (QFileInfo(finding.path).size() != 0) {
        Asker::tell(QStringLiteral("The song file %1 is no longer empty: it was not deleted.")
                        .arg(QDir::toNativeSeparators(finding.path)));
        return false;
    }
    if (!Asker::confirm(QStringLiteral("Delete song?"), QStringLiteral("Are you sure you want to delete the empty song file %1?")
                                                     .arg(QFileInfo(finding.path).fileName())))
        return false;
    const bool shown = currentSongPath() == finding.path;
    m_work->deleteWithUndo(finding.path, QStringLiteral("The song was not deleted."));
    if (shown)
        m_songEditor->clear();
    return !QFileInfo::exists(finding.path);
}

void MainWindow::openEntry(const QString &path)
{
    if (m_driveGone)
        return;
    const QString root = m_session->root();
    const bool playlistSide = path.startsWith(root + QLatin1String("PLAYLIST/"));
    const QFileSystemModel *model =
        playlistSide ? static_cast<QFileSystemModel *>(m_playlistModel) : m_audioPanel->model();
    // Our hidden leftovers and files the tree's filters leave out: their folder.
    const QFileInfo entry(path);
    const bool listed = !entry.isHidden() && QDir::match(model->nameFilters(), entry.fileName());
    if (playlistSide)
        showNewEntry(m_playlistTree, listed ? path : entry.path());
    else
        m_audioPanel->showEntry(listed ? path : entry.path());
}

void MainWindow::safelyRemove()
{
    if (m_driveGone || m_session->root().isEmpty())
        return;
    const QString root = m_session->root();
    // Nothing of ours may hold a file open or write once it is flushed.
    m_songPlayer->stop();
    m_wavPlayer->stop();
    m_undoStack->clear(); // what was deleted goes for good: the trash is emptied
    // Emptying the trash, the flush of a slow stick and the disk service's
    // answer take their time: on the drive's worker, after what is queued
    // there, the window painted meanwhile. A flush cannot be taken back
    // halfway, so there is no Cancel.
    OperationResult flushed;
    {
        WorkDialog work(QStringLiteral("Safely Remove"));
        work.setCancelButton(nullptr);
        work.setLabelText(QStringLiteral("Writing everything out to the drive"));
        flushed = work.run(*m_session, [root](const DriveSession::Context &context) {
                          LibraryOperations::emptyTrash(context.drive, context.runId, false);
                          DriveSession::Outcome outcome;
                          outcome.result = DriveEject::flush(root);
                          return outcome;
                      }).result;
    }
    if (!Asker::reportFailure(QStringLiteral("The drive was not made safe to unplug."), flushed))
        return;
    // Off the drive from here on (the trees let go of it), then unmounted.
    m_session->setSafelyRemoved();
    auto unmounted = std::make_shared<DriveEject::Unmount>(DriveEject::Unmount::NoService);
    auto refusalText = std::make_shared<QString>();
    {
        WorkDialog work(QStringLiteral("Safely Remove"));
        work.setCancelButton(nullptr);
        work.setLabelText(QStringLiteral("Asking the system to unmount the drive"));
        work.run(*m_session, [root, unmounted, refusalText](const DriveSession::Context &) {
            *unmounted = DriveEject::unmount(root, refusalText.get());
            return DriveSession::Outcome();
        });
    }
    const QString refusal = *refusalText;
    switch (*unmounted) {
    case DriveEject::Unmount::Done:
        break;
    case DriveEject::Unmount::NoService:
        Asker::tell(QStringLiteral("Everything is written to the drive %1.\nEject it the system's way, then unplug it.")
                        .arg(QDir::toNativeSeparators(root)));
        break;
    case DriveEject::Unmount::Refused:
        Asker::tell(QStringLiteral("Everything is written to the drive %1, but the system did not unmount it:\n%2\n"
                                   "Close any program that uses it and eject it the system's way, then unplug it.")
                        .arg(QDir::toNativeSeparators(root), refusal));
        break;
    }
}
