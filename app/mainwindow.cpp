/*
 * Builds the main window and connects the drive session, the document, the two trees, the song
 * editor and the players. A choice in the drive box runs through driveChange to the session, then
 * to the editor and both panels. The session's changes of state come back through
 * updateDriveState, which takes the drive off the window or shows it again. Both paths share
 * m_driveGone, and actions on the drive test it before they start. Long work goes to the session's
 * worker, which leaves its result in shared pointers or the outcome for a callback; callbacks that
 * touch the window hold it by QPointer, since it may be closed meanwhile.
 */
#include "app/mainwindow.h"

#include "language/language.h"

#include "panels/asker.h"
#include "panels/audiopanel.h"
#include "panels/clickwork.h"
#include "panels/drivespare.h"
#include "panels/drivework.h"
#include "panels/levelwork.h"
#include "panels/songeditor.h"
#include "panels/foldertree.h"
#include "panels/playlistpanel.h"
#include "panels/rehearsal.h"

#include "drive/drivespace.h"
#include "drive/driveeject.h"
#include "widgets/mtreeview.h"
#include "widgets/playlistmodel.h"
#include "widgets/player.h"
#include "widgets/volume.h"
#include "widgets/checkqel.h"
#include "check/drivereport.h"
#include "widgets/drivebox.h"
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
#include <QActionGroup>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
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
#include <QPointer>
#include <QVBoxLayout>


// Defined here once; main.cpp logs to the same category. Qt's logging rules switch it on and off
// by the quoted name.
Q_LOGGING_CATEGORY(lcApp, "vorbly.app")

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("KVELT VORBLY QV-4 v.1.0.8a"));
    setMinimumSize(1050, 500);
    m_session = new DriveSession(this);
    // The order counts: the document is built on the session, the undo stack comes from the
    // document, and the work object and panels below are built on these.
    m_document = new DriveDocument(m_session, this);
    m_undoStack = m_document->undoStack();
    m_work = new DriveWork(m_document, this);
    // A change that takes a while says so on the drive line; a quick one
    // shows nothing.
    m_busyDelay = new QTimer(this);
    m_busyDelay->setSingleShot(true);
    // In milliseconds. A change done in 250 ms stops the timer before it fires and is never
    // mentioned; one of two seconds is announced after the first 0.4.
    m_busyDelay->setInterval(400);
    m_driveGoneLine = new QLabel;
    m_driveGoneLine->setObjectName(QStringLiteral("driveGoneLine"));
    m_driveGoneLine->hide();
    // Stays empty. Both trees are given this model while the drive is gone, so that they hold on
    // to nothing of it.
    m_noDrive = new QStandardItemModel(this);

    // The volumes, and first the drive folder opened last time while it is
    // there; listed again off the window's thread as they change.
    m_driveBox = new DriveBox(QSettings().value(QStringLiteral("drive/lastFolder")).toString());

    m_playlistPanel = new PlaylistPanel(m_work);
    m_audioPanel = new AudioPanel(m_work);
    m_clickWork = new ClickWork(m_work, this);
    m_songEditor = new SongEditor(m_work);

    m_wavPlayer = new Player;
    m_songPlayer = new Player;
    m_wavPlayer->setTitle(tr("WAV Player"));
    m_songPlayer->setTitle(tr("QEL Player"));
    // The song player tells itself apart by this name.
    m_songPlayer->setObjectName(QStringLiteral("qel"));
    m_songPlayer->showWaveform();
    m_rehearsal = new Rehearsal(m_work, m_songPlayer);
    // The drives are passed as a function, not as a list, so each call reads the entries the box
    // has at that moment; volumes come and go while the window is open.
    m_spare = new DriveSpare(
        m_work,
        [this] {
            QStringList drives;
            for (int i = 0; i < m_driveBox->count(); ++i)
                drives << m_driveBox->itemText(i);
            return drives;
        },
        this);
    // Under the player's controls, in its frame: what plays through the set.
    m_songPlayer->addToSecondRow(m_rehearsal);

    m_wavVolume = new Volume(nullptr);
    m_t1Volume = new Volume(nullptr);
    m_t2Volume = new Volume(nullptr);
    // The labels are also part of the settings keys, as in "volumes/T1/level". A changed label
    // would no longer find the level kept under the old one.
    m_wavVolume->setLabel(QStringLiteral("WAV"));
    m_t1Volume->setLabel(QStringLiteral("T1"));
    m_t2Volume->setLabel(QStringLiteral("T2"));

    // The first drive is shown by a direct call, because the box's signal is connected only
    // further down. The editor and both panels must exist by now, as driveChange uses them.
    driveChange(m_driveBox->currentText());
    createMenus();

    // The trees take the room the editors and players leave, and the user
    // moves each border (between the sides, and under each tree) to taste.
    auto *songSide = new QWidget;
    auto *songColumn = new QVBoxLayout(songSide);
    songColumn->setContentsMargins(0, 0, 0, 0);
    songColumn->addWidget(m_songEditor);
    songColumn->addWidget(m_songPlayer);
    m_playlistSplitter = columnSplitter(QStringLiteral("playlistSplitter"), m_playlistPanel, songSide);
    m_audioSplitter = columnSplitter(QStringLiteral("audioSplitter"), m_audioPanel, m_wavPlayer);
    m_sidesSplitter = new QSplitter(Qt::Horizontal);
    m_sidesSplitter->setObjectName(QStringLiteral("sidesSplitter"));
    m_sidesSplitter->setChildrenCollapsible(false);
    m_sidesSplitter->addWidget(m_playlistSplitter);
    m_sidesSplitter->addWidget(m_audioSplitter);
    // The setlist, with its columns, gets the larger share at first.
    m_sidesSplitter->setStretchFactor(0, 2);
    m_sidesSplitter->setStretchFactor(1, 1);

    auto *mainRow = new QHBoxLayout;
    mainRow->addWidget(m_t1Volume);
    mainRow->addWidget(m_t2Volume);
    mainRow->addWidget(m_sidesSplitter, 1);
    mainRow->addWidget(m_wavVolume);

    auto *outer = new QVBoxLayout;
    outer->addWidget(m_driveBox);
    outer->addWidget(m_driveGoneLine);
    outer->addLayout(mainRow);

    auto *central = new QWidget;
    // The box, the line, the volumes and the splitters were made without a parent and become
    // children of this widget here. The destructor counts on that when it deletes the central
    // widget.
    central->setLayout(outer);
    setCentralWidget(central);
    {
        QSettings settings;
        // At the first start, room for a setlist's columns on a laptop's screen.
        if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray()))
            resize(1280, 720);
        // restoreState leaves a splitter as it is when given an empty array, so at a first start
        // the stretch factors decide the shares. The object names serve as the keys.
        for (QSplitter *splitter : {m_sidesSplitter, m_playlistSplitter, m_audioSplitter})
            splitter->restoreState(settings.value(QStringLiteral("window/") + splitter->objectName()).toByteArray());
    }

    connect(m_audioPanel, &AudioPanel::filePressed, this, [this](const QString &path, bool linkable, bool isFile) {
        m_songEditor->setAddLinkEnabled(linkable);
        // A pressed folder reaches the player as well, but with playing switched off first, so it
        // cannot be started.
        m_wavPlayer->setPlayable(isFile);
        m_wavPlayer->setFiles({path});
    });
    connect(m_audioPanel, &AudioPanel::songsChanged, this, [this] { m_playlistPanel->showCurrentAgain(); });
    connect(m_audioPanel, &AudioPanel::makeClickWanted, m_clickWork, &ClickWork::makeForWav);
    connect(m_playlistPanel, &PlaylistPanel::makeClickWanted, m_clickWork, &ClickWork::makeForSong);
    // matchRate also takes a callback, which the drive report uses. A direct connection would need
    // the signal to supply it, so a lambda makes the call without one; the two level fixes below
    // are connected the same way.
    connect(m_playlistPanel, &PlaylistPanel::matchRateWanted, m_clickWork,
            [this](const QString &song) { m_clickWork->matchRate(song); });
    connect(m_clickWork, &ClickWork::songChanged, this, [this] { m_playlistPanel->showCurrentAgain(); });
    m_levelWork = new LevelWork(m_work, this);
    connect(m_playlistPanel, &PlaylistPanel::loudnessWanted, m_levelWork,
            [this](const QString &path, double target) { m_levelWork->bringToLoudness(path, target); });
    connect(m_playlistPanel, &PlaylistPanel::fixClippingWanted, m_levelWork,
            [this](const QString &path) { m_levelWork->fixClipping(path); });
    connect(m_document, &DriveDocument::undone, this, [this] { m_playlistPanel->showCurrentAgain(); });
    // What the document tells and asks, over the window.
    connect(m_document, &DriveDocument::failed, this, &Asker::reportFailure);
    connect(m_document, &DriveDocument::told, this, [](const QString &text) { Asker::tell(text); });
    connect(m_document, &DriveDocument::trashIsFull, this, [this](const QString &path, const QString &failure) {
        if (Asker::confirm(tr("Delete for good?"),
                           tr("There is no room on the drive to keep \"%1\" for Undo.\n"
                              "Delete it for good? This cannot be undone.")
                               .arg(QFileInfo(path).fileName())))
            m_document->deleteForGood(path, failure);
    });
    connect(m_document, &DriveDocument::busyChanged, this, &MainWindow::updateUndoActions);
    connect(m_busyDelay, &QTimer::timeout, this, &MainWindow::updateDriveState);
    connect(m_document, &DriveDocument::busyChanged, this, [this](bool busy) {
        // The state is updated at once as well as when the timer fires. At the start the running
        // timer still holds the "Writing" line back; at the end this call takes the line away.
        if (busy)
            m_busyDelay->start();
        else
            m_busyDelay->stop();
        updateDriveState();
    });
    connect(m_undoStack, &QUndoStack::indexChanged, this, &MainWindow::updateUndoActions);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &MainWindow::updateUndoActions);
    connect(m_playlistPanel, &PlaylistPanel::songPressed, m_songEditor, &SongEditor::show);
    connect(m_playlistPanel, &PlaylistPanel::songGone, this, [this] {
        if (m_songEditor->isShowing())
            m_songEditor->clear();
    });
    connect(m_playlistPanel, &PlaylistPanel::clearLinksWanted, this, &MainWindow::clearLinks);
    connect(m_songEditor, &SongEditor::filesChanged, this, [this] {
        // The wish to clear links comes from the playlist panel, so it is told whether a song is
        // shown and which of its two links are set.
        m_playlistPanel->setEditorLinks(m_songEditor->isShowing(), !m_songEditor->link1().isEmpty(),
                                        !m_songEditor->link2().isEmpty());
    });
    // Connected by the text of the signature, which is looked up at run time: if driveChange were
    // renamed, this would still compile and only log a warning.
    connect(m_driveBox, SIGNAL(currentTextChanged(QString)), this, SLOT(driveChange(QString)));
    // Choosing the drive removed safely again takes it up again; choosing
    // the drive that took the place of the chosen one takes it up.
    connect(m_driveBox, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // The activated signal also comes when the user picks the entry that is already current,
        // while currentTextChanged stays silent then. That makes picking the same drive again
        // noticeable here.
        if (m_driveBox->currentText() == m_session->root())
            m_session->chooseAgain();
    });
    connect(m_session, &DriveSession::stateChanged, this, &MainWindow::updateDriveState);
    connect(m_session, &DriveSession::answeringChanged, this, &MainWindow::updateDriveState);
    connect(m_session, &DriveSession::anotherEditorChanged, this, &MainWindow::updateDriveState);
    connect(m_session, &DriveSession::driveChosen, this, [this](const QString &root) {
        // m_choosing is set while driveChange calls choose(). A driveChosen sent from inside that
        // call is left alone here, because driveChange goes on to show the drive itself.
        if (!m_choosing && root == m_driveBox->currentText() && !m_driveGone) {
            // A volume mounted onto the chosen folder: listed afresh.
            createModels();
            // The root is the session's own by now, so driveChange passes over choose() and only
            // points the editor and the fresh models at it.
            driveChange(root);
        }
    });
    connect(m_session, &DriveSession::recovered, this,
            [](const QStringList &messages) { Asker::tell(messages.join(QStringLiteral("\n\n"))); });
    // Is the chosen drive still there, or back? Asked of the drive at once.
    connect(m_driveBox, &DriveBox::volumesChanged, m_session, &DriveSession::refresh);
    connect(m_songEditor, &SongEditor::track1LinkWanted, this, &MainWindow::slPlayBackTrackPressed);
    connect(m_songEditor, &SongEditor::wavDropped, this, &MainWindow::linkDroppedWav);
    connect(m_songEditor, &SongEditor::track2LinkWanted, this, &MainWindow::slClickPressed);
    connect(m_songEditor, &SongEditor::playNextClicked, this, &MainWindow::save);
    connect(m_songEditor, &SongEditor::filesChanged, m_songPlayer, &Player::setFiles);
    // The rehearsal's button does not start it directly. It asks the playlist panel, and the
    // rehearsal starts on the panel's playFromHereWanted; the song being played is then handed
    // back to the panel.
    connect(m_rehearsal, &Rehearsal::playFromHereClicked, m_playlistPanel, &PlaylistPanel::playFromHere);
    connect(m_playlistPanel, &PlaylistPanel::playFromHereWanted, m_rehearsal, &Rehearsal::playFrom);
    connect(m_rehearsal, &Rehearsal::playing, m_playlistPanel, &PlaylistPanel::setPlayingSong);
    // Space plays and pauses wherever typing does not take it (a text
    // field takes the key before the shortcut).
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, m_rehearsal, &Rehearsal::playOrPause);
    connect(m_songEditor, &SongEditor::playableChanged, m_songPlayer, &Player::setPlayable);
    connect(m_songEditor, &SongEditor::showAgainWanted, this, [this] { m_playlistPanel->showCurrentAgain(); });
    connect(m_wavVolume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_wavPlayer,
            SLOT(setBalance1(Balance::BalanceRegim, quint8)));
    // Two volumes share the song player: T1 sets its first balance and T2 its second. The WAV
    // player has one volume and uses the first only.
    connect(m_t1Volume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_songPlayer,
            SLOT(setBalance1(Balance::BalanceRegim, quint8)));
    connect(m_t2Volume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), m_songPlayer,
            SLOT(setBalance2(Balance::BalanceRegim, quint8)));

    // Levels and sides as the user left them last time, where kept.
    QSettings settings;
    // Comes after the changeBalance connections, because the levels reach the players through
    // those signals. Sent any earlier, they would be lost.
    for (Volume *volume : {m_wavVolume, m_t1Volume, m_t2Volume}) {
        const QString key = QStringLiteral("volumes/") + volume->label() + QLatin1Char('/');
        // Without a kept level the volume stays at its own default. Where only a side is missing
        // from the settings, that side counts as on.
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

// The steps are ordered. The signals are cut first, so that no slot runs in a window half taken
// down. The panels are deleted here by hand because they were built on m_work, a child of the
// window that QObject deletes only after this body has run.
MainWindow::~MainWindow()
{
    // The document and its undo stack go after the window: they tell it
    // nothing more.
    m_document->disconnect(this);
    m_undoStack->disconnect(this);
    // Empties this run's trash on its worker, unless the drive hangs.
    delete m_session;
    // The panels, with their trees and models, go with the central widget.
    delete takeCentralWidget();
}

// Both callers go on to driveChange, which shows the drive in the fresh models.
void MainWindow::createModels()
{
    // Fresh models list the drive as it is now: a model keeps what it once
    // listed, and a drive unmounted and mounted again is not told to it.
    m_playlistPanel->relist();
    m_audioPanel->relist();
}

// Serves two cases. A new root closes what belonged to the old drive and is chosen in the session;
// the root already chosen is only shown again, as after linking track 1 or when the drive is back.
// The test for a gone drive comes first, so a repeated signal cannot fill the trees from a folder
// whose drive is missing.
void MainWindow::driveChange(QString drive)
{
    // The box tells its text again when other entries go; a drive that is
    // gone stays shown as gone.
    if (drive == m_session->root() && m_driveGone)
        return;
    // Only a new choice of drive is remembered anew: the re-rooting after
    // "add link" must not take a pulled drive's empty mount point for it.
    if (drive != m_session->root()) {
        // The open report lists findings by their paths on the drive being left.
        if (m_driveReport)
            m_driveReport->close();
        if (m_driveGone) {
            // Must be false before enableDriveParts runs, as that ends in updateUndoActions, which
            // reads it: still true, it would leave Undo and Redo disabled on the new drive.
            m_driveGone = false;
            m_driveBox->setCurrentGone(false);
            m_driveGoneLine->hide();
            enableDriveParts(true);
        }
        m_choosing = true;
        m_session->choose(drive);
        m_choosing = false;
    }
    m_songEditor->setDrive(drive);

    m_audioPanel->showDrive(drive);
    m_playlistPanel->showDrive(drive);
}

void MainWindow::slFileReload(QString path)
{
    // Drive roots carry a closing slash, so "/media/stick" becomes "/media/stick/" before it is
    // compared. For an empty path both sides are -1 and nothing is added, so it does not turn into
    // the root "/".
    if (path.lastIndexOf(QLatin1Char('/')) != path.size() - 1)
        path.append(QLatin1Char('/'));
    qCDebug(lcApp) << path << m_driveBox->currentText();
    if (path == m_driveBox->currentText()) {
        fileReload(m_audioPanel->model());
        fileReload(m_playlistPanel->model());
    }
}

void MainWindow::fileReload(QFileSystemModel *model)
{
    // The side is told by comparing pointers, so a null model, or one that belongs to neither
    // panel, changes nothing.
    if (model && model == m_playlistPanel->model())
        m_playlistPanel->narrow();
    else if (model && model == m_audioPanel->model())
        m_audioPanel->narrow();
}

void MainWindow::slPlayBackTrackPressed()
{
    // Read before driveChange runs: that clears the selection this path comes from, and there
    // would be nothing left to reselect.
    const QString song = m_playlistPanel->currentSongPath();
    m_songEditor->linkTrack1(song, m_audioPanel->linkToCurrentFile());
    driveChange(m_driveBox->currentText());
    // The re-rooting clears both trees; the song just edited stays current,
    // so that the next edit the editors show is saved to it.
    m_playlistPanel->reselectSong(song);
}

void MainWindow::linkDroppedWav(int track, const QString &path)
{
    const QString root = m_session->root();
    // The root ends in a slash. With the root "/media/stick/", the file "/media/stick/SONGS/a.wav"
    // goes on to be linked, while "/media/stick/a.wav" and "/media/stick/SONGS2/a.wav" are turned
    // down. The comparison minds upper and lower case.
    if (!path.startsWith(root + QLatin1String("SONGS/"))) {
        Asker::tell(tr("A song links WAV files on the drive only. Copy \"%1\" onto the drive first (ADD "
                       "WAV), then link it.")
                        .arg(QFileInfo(path).fileName()));
        return;
    }
    const QString song = m_playlistPanel->currentSongPath();
    const QString link = SongFile::linkTo(root, path);
    // Track 2 is linked without showing the drive anew, so the selection stays and the method can
    // end here. A number other than 2 is taken as track 1.
    if (track == 2) {
        m_songEditor->linkTrack2(song, link);
        return;
    }
    m_songEditor->linkTrack1(song, link);
    driveChange(m_driveBox->currentText());
    m_playlistPanel->reselectSong(song);
}

void MainWindow::slClickPressed()
{
    // Needs no reselecting, unlike the first track: the trees are not given their root again, so
    // the current song stays current.
    m_songEditor->linkTrack2(m_playlistPanel->currentSongPath(), m_audioPanel->linkToCurrentFile());
}

void MainWindow::save()
{
    m_songEditor->savePlayNext(m_playlistPanel->currentSongPath());
}

// Works in two parts. The line above the trees is written anew on every call, from the gravest
// condition down: a missing drive hides that it does not answer, which hides another editor's
// change. The trees, players and actions are touched only when the drive goes or comes back.
void MainWindow::updateDriveState()
{
    const DriveSession::State state = m_session->state();
    const QString drive = QDir::toNativeSeparators(m_session->root());
    // With no drive chosen nothing is missing, so NoDrive does not count as gone. SafelyRemoved
    // and OtherDrive do, although something may still be mounted at that path.
    const bool gone = state != DriveSession::Ready && state != DriveSession::NoDrive;
    const bool unplugNow = state == DriveSession::SafelyRemoved;
    QString line;
    if (unplugNow)
        line = tr("The drive %1 can be unplugged now. To go on with it, choose it again in the drive box.").arg(drive);
    else if (state == DriveSession::OtherDrive)
        line = tr("Another drive is at %1 now, not the one chosen. To work on it, choose it again in the drive box.")
                   .arg(drive);
    else if (gone)
        line = tr("The drive %1 is not connected. Plug it in again to go on.").arg(drive);
    else if (!m_session->isAnswering())
        line = tr("The drive does not answer.");
    else if (m_session->isAnotherEditorChanging())
        line = tr("Another editor is changing this drive: it is shown, not changed, until that change is "
                  "done.");
    // A warning goes before the note on writing, hence the test for an empty line. Busy with the
    // timer no longer active means that the delay has run out.
    const bool working = line.isEmpty() && m_document->isBusy() && !m_busyDelay->isActive();
    if (working)
        line = tr("Writing to the drive…");
    m_driveGoneLine->setText(line);
    m_driveGoneLine->setStyleSheet(unplugNow ? QStringLiteral("color: #006000; font-weight: bold;")
                                   : working ? QString()
                                             : QStringLiteral("color: #a00000; font-weight: bold;"));
    m_driveGoneLine->setVisible(!line.isEmpty());
    // Many signals lead here, and clearing or listing the trees must not be repeated for each. A
    // drive safely removed and then pulled out stays gone, for example: only the text changes.
    if (gone == m_driveGone)
        return;
    // Set before the calls below. When the drive is back, driveChange would return at its first
    // test if this were still true, and the trees would stay empty.
    m_driveGone = gone;
    m_driveBox->setCurrentGone(gone);
    enableDriveParts(!gone);
    if (gone) {
        if (m_driveReport)
            m_driveReport->close();
        m_songPlayer->stop();
        m_wavPlayer->stop();
        // Playing stays off until something is picked again: a press in the audio tree, or the
        // editor's playableChanged, sets it afresh.
        m_songPlayer->setPlayable(false);
        m_wavPlayer->setPlayable(false);
        m_songEditor->clear();
        m_audioPanel->showNothing(m_noDrive);
        m_playlistPanel->showNothing(m_noDrive);
    } else {
        // Back: listed afresh and shown as when it was chosen.
        createModels();
        driveChange(m_driveBox->currentText());
    }
}

void MainWindow::enableDriveParts(bool enabled)
{
    m_playlistPanel->setDriveEnabled(enabled);
    m_audioPanel->setDriveEnabled(enabled);
    // createMenus makes these three actions in one go, so testing one of them stands for all.
    if (m_checkDriveAction) {
        m_checkDriveAction->setEnabled(enabled);
        m_safelyRemoveAction->setEnabled(enabled);
        m_prepareAction->setEnabled(enabled);
    }
    if (m_spare)
        m_spare->setDriveReady(enabled);
    updateUndoActions();
}

void MainWindow::updateUndoActions()
{
    // Undo and redo act on the drive too: kept for when it is back, and
    // held while a change runs.
    if (!m_undoAction)
        return;
    const bool enabled = !m_driveGone && !m_document->isBusy();
    m_undoAction->setEnabled(enabled && m_undoStack->canUndo());
    m_redoAction->setEnabled(enabled && m_undoStack->canRedo());
    // The texts follow the stack alone. While the drive is gone or a change runs, the items are
    // disabled but still name the change they would act on.
    m_undoAction->setText(m_undoStack->canUndo() ? tr("&Undo %1").arg(m_undoStack->undoText()) : tr("&Undo"));
    m_redoAction->setText(m_undoStack->canRedo() ? tr("&Redo %1").arg(m_undoStack->redoText()) : tr("&Redo"));
}

void MainWindow::changeEvent(QEvent *event)
{
    // The event comes when the window loses the focus as well; the second test leaves only its
    // return. Another program may have changed songs in between, so summaries kept from before are
    // dropped.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_playlistPanel->model()->forgetSummaries();
    QMainWindow::changeEvent(event);
}

// Runs after the document, the panels and m_spare are made, since their actions and slots go into
// the menus. Until it has set m_undoAction, updateUndoActions returns without doing anything.
void MainWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    // Shortcuts set apart: Qt 6 retires addAction's form that takes one.
    file->addAction(tr("&Open Drive Folder..."), this, &MainWindow::openDriveFolder)->setShortcut(QKeySequence::Open);
    file->addSeparator();
    // One tick serves both printing and exporting. The lambdas keep the pointer and read the tick
    // when they are triggered; the window owns the action, so it outlives the menu items that use
    // it.
    QAction *large = new QAction(tr("Setlist in &Large Type"), this);
    large->setCheckable(true);
    file->addAction(tr("&Print Setlist..."), this, [this, large] { m_playlistPanel->printSetlist(large->isChecked()); })
        ->setShortcut(QKeySequence::Print);
    file->addAction(tr("&Export Setlist..."), this,
                    [this, large] { m_playlistPanel->exportSetlist(large->isChecked()); });
    file->addAction(large);
    file->addSeparator();
    // What copies and conversions bring each file's loudness to: as it was
    // recorded, or a target (its true peak kept at or below -1 dBTP). Kept
    // between runs.
    QMenu *loudness = file->addMenu(tr("Loudness of &Copies"));
    // An action group is exclusive by default, so ticking one loudness takes the tick off the
    // others.
    auto *levels = new QActionGroup(this);
    // Zero means as recorded, also when nothing has been kept yet. Comparing with == works here
    // because the kept value was written from the same list; a number that is not in the list
    // leaves no item ticked.
    const double kept = QSettings().value(QStringLiteral("import/targetLufs"), 0.0).toDouble();
    const QList<QPair<QString, double>> choices{{tr("As Recorded"), 0.0},
                                                {tr("−14 LUFS (streaming)"), -14.0},
                                                {QString::fromUtf8("\u221216 LUFS"), -16.0},
                                                {QString::fromUtf8("\u221218 LUFS"), -18.0},
                                                {QString::fromUtf8("\u221223 LUFS (EBU R 128)"), -23.0}};
    for (const auto &choice : choices) {
        QAction *action = loudness->addAction(choice.first);
        action->setCheckable(true);
        action->setChecked(choice.second == kept);
        levels->addAction(action);
        // Copied for the lambda: choice refers into a list that is gone by the time the user picks
        // an item.
        const double lufs = choice.second;
        connect(action, &QAction::triggered, this, [this, lufs] {
            QSettings().setValue(QStringLiteral("import/targetLufs"), lufs);
            // The panel takes no target as an empty optional. Picking -14 passes -14.0 on, while
            // As Recorded, kept as 0.0, becomes nullopt.
            m_audioPanel->setLoudnessTarget(lufs < 0 ? std::optional<double>(lufs) : std::nullopt);
        });
    }
    // Ticking an item by setChecked sends no triggered signal, so a target kept from the last run
    // has to be handed to the panel here.
    if (kept < 0)
        m_audioPanel->setLoudnessTarget(kept);
    addLanguageMenu(file);
    file->addSeparator();
    file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = new QAction(tr("&Undo"), this);
    connect(undo, &QAction::triggered, m_document, &DriveDocument::undo);
    m_undoAction = undo;
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = new QAction(tr("&Redo"), this);
    connect(redo, &QAction::triggered, m_document, &DriveDocument::redo);
    m_redoAction = redo;
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    // Each side's actions, the same objects as its keys, buttons and
    // context menu.
    m_playlistPanel->addActionsTo(menuBar()->addMenu(tr("&Playlist")));
    m_audioPanel->addActionsTo(menuBar()->addMenu(tr("&Audio")));
    QMenu *drive = menuBar()->addMenu(tr("&Drive"));
    m_prepareAction = drive->addAction(tr("&Prepare This Drive..."), this, &MainWindow::prepareDrive);
    m_prepareAction->setToolTip(tr("Makes the SONGS and PLAYLIST folders the device reads, and a first playlist"));
    // Both panels get the same action object, so enabling or disabling it in enableDriveParts
    // holds for them too.
    m_playlistPanel->setPrepareAction(m_prepareAction);
    m_audioPanel->setPrepareAction(m_prepareAction);
    m_checkDriveAction = drive->addAction(tr("&Check Drive..."), this, &MainWindow::checkDrive);
    drive->addSeparator();
    drive->addAction(m_spare->copyAction());
    drive->addAction(m_spare->compareAction());
    drive->addSeparator();
    m_safelyRemoveAction = drive->addAction(tr("Safely &Remove"), this, &MainWindow::safelyRemove);
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About"), this, [this] {
        QMessageBox::about(this, tr("About"),
                           tr("%1\nThe companion editor for the KVELT VORBLY QV-4.").arg(windowTitle()));
    });
}

// The language the window speaks: the system's, or one chosen here. The
// texts are read at the start, so the choice holds from the next start.
void MainWindow::addLanguageMenu(QMenu *file)
{
    QMenu *menu = file->addMenu(tr("&Language"));
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto *choices = new QActionGroup(this);
    const QString kept = Language::setting();
    // The first entry leaves the choice to the system. English is put in by hand, ahead of the
    // languages that Language::translations() lists.
    QStringList codes{QString(), QStringLiteral("en")};
    codes += Language::translations();
    for (const QString &code : codes) {
        QAction *action = menu->addAction(code.isEmpty() ? tr("As the System") : Language::nativeName(code));
        action->setCheckable(true);
        action->setChecked(code == kept);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [code] {
            // Picking the language already set would otherwise announce a change that is none.
            if (code == Language::setting())
                return;
            Language::setSetting(code);
            // The name goes through resolve(), so that choosing the system's language still names
            // the one it comes down to.
            Asker::tell(
                tr("The editor speaks %1 from its next start.").arg(Language::nativeName(Language::resolve(code))));
        });
    }
}

void MainWindow::openDriveFolder()
{
    QFileDialog picker(nullptr);
    picker.setWindowTitle(tr("Open Drive Folder"));
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    m_driveBox->addFolder(picker.selectedFiles().first());
    // Kept as the box writes it, not as the picker gave it, because the constructor hands this
    // text back to the box at the next start.
    QSettings().setValue(QStringLiteral("drive/lastFolder"), m_driveBox->currentText());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The keys have to match those the constructor reads, both for the window and for the volumes;
    // a key changed on one side only would silently bring back the defaults.
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    for (const QSplitter *splitter : {m_sidesSplitter, m_playlistSplitter, m_audioSplitter})
        settings.setValue(QStringLiteral("window/") + splitter->objectName(), splitter->saveState());
    for (const Volume *volume : {m_wavVolume, m_t1Volume, m_t2Volume}) {
        const QString key = QStringLiteral("volumes/") + volume->label() + QLatin1Char('/');
        settings.setValue(key + QLatin1String("level"), volume->level());
        settings.setValue(key + QLatin1String("left"), volume->isLeftOn());
        settings.setValue(key + QLatin1String("right"), volume->isRightOn());
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::clearLinks(bool both)
{
    m_songEditor->clearLinks(m_playlistPanel->currentSongPath(), both);
}

void MainWindow::prepareDrive()
{
    if (m_driveGone || m_session->root().isEmpty())
        return;
    // No value means the question was called off, and nothing is made. An empty name is an answer
    // too and becomes "default".
    if (const auto name = Asker::folderName({}, tr("First playlist in PLAYLIST:")))
        m_document->prepareDrive(name->isEmpty() ? QStringLiteral("default") : *name);
}

void MainWindow::checkDrive()
{
    if (m_driveGone || m_session->root().isEmpty())
        return;
    const QString drive = m_session->root();
    // Shared between the two callbacks: the worker fills it and the window reads it, both after
    // this method has returned, so a local report would be gone by then.
    auto walked = std::make_shared<DriveReport>();
    WorkDialog::start(
        tr("Checking the drive"), *m_session,
        [drive, walked](const DriveSession::Context &context) {
            JobProgress &work = context.progress;
            *walked = DriveReport::run(drive, [&](int done, int total) {
                // Reports at 0, 20, 40 files and so on, which spares the window an update for each
                // file. Cancelling is still looked at every time, and returning false asks the
                // walk to stop.
                if (done % 20 == 0)
                    work.report(done, total, tr("%1 of %2 files looked at").arg(done).arg(total));
                return !work.cancelled();
            });
            DriveSession::Outcome outcome;
            // A drive pulled out during the walk would make files look missing. Asked after the
            // walk, this turns such a run into a failure, and the callback then shows no report.
            if (!context.drive.isConnected())
                outcome.result = OperationResult::failed(OperationResult::DriveGone, drive);
            return outcome;
        },
        [self = QPointer<MainWindow>(this), drive, walked](const DriveSession::Outcome &outcome) {
            // Cancelled, or the drive went meanwhile (the window says so): no report.
            if (self && outcome.result.isDone() && !walked->stopped && drive == self->m_session->root())
                self->showDriveReport(drive, *walked);
        });
}

void MainWindow::showDriveReport(const QString &drive, const DriveReport &report)
{
    if (m_driveReport)
        m_driveReport->close();
    m_driveReport = new DriveReportDialog(drive, report, this);
    // The dialog deletes itself when closed, so other methods test m_driveReport before they use
    // it.
    m_driveReport->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_driveReport, &DriveReportDialog::openRequested, this, &MainWindow::openEntry);
    // After each fix the drive is read again, off the window's thread: a fix
    // may leave something new to report (an old click no song links).
    connect(m_driveReport, &DriveReportDialog::fixed, this, [this, drive] {
        auto walked = std::make_shared<DriveReport>();
        m_session->submit(
            [drive, walked](const DriveSession::Context &) {
                *walked = DriveReport::run(drive);
                return DriveSession::Outcome();
            },
            [self = QPointer<MainWindow>(this), drive, walked](const DriveSession::Outcome &outcome) {
                // While the drive was read again, the report may have been closed or another drive
                // chosen; the new findings are dropped then.
                if (self && self->m_driveReport && outcome.result.isDone() && drive == self->m_session->root())
                    self->m_driveReport->setReport(*walked);
            });
    });
    // Each of the four handlers remembers the drive the report was made for and acts only while
    // that one is chosen and connected, because the finding's path belongs to it.
    m_driveReport->setRemover([this, drive](const DriveReport::Finding &finding, const std::function<void(bool)> &done) {
        if (drive == m_session->root() && !m_driveGone)
            removeFinding(finding, done);
    });
    m_driveReport->setRateMatcher([this, drive](const DriveReport::Finding &finding, const std::function<void(bool)> &done) {
        if (drive == m_session->root() && !m_driveGone)
            m_clickWork->matchRate(finding.path, done);
    });
    m_driveReport->setLoudnessFixer([this, drive](const DriveReport::Finding &finding, const std::function<void(bool)> &done) {
        if (drive == m_session->root() && !m_driveGone)
            m_levelWork->bringToLoudness(finding.path, finding.playlistLufs, done);
    });
    m_driveReport->setClippingFixer([this, drive](const DriveReport::Finding &finding, const std::function<void(bool)> &done) {
        if (drive == m_session->root() && !m_driveGone)
            m_levelWork->fixClipping(finding.path, done);
    });
    m_driveReport->show();
}

// Two kinds of finding are removed here, each in its own way. A leftover is deleted directly on
// the worker, outside the undo stack; an empty song is looked at again, asked about and deleted
// through the document. Other kinds are passed over.
void MainWindow::removeFinding(const DriveReport::Finding &finding, const std::function<void(bool removed)> &done)
{
    if (finding.kind == DriveReport::Leftover) {
        WorkDialog::start(
            tr("Removing"), *m_session,
            [path = finding.path, size = finding.size](const DriveSession::Context &context) {
                DriveSession::Outcome outcome;
                outcome.result = LibraryOperations::removeLeftover(context.drive, path, size);
                outcome.changed = QStringList(path);
                return outcome;
            },
            [done](const DriveSession::Outcome &outcome) {
                // reportFailure gives true when there was no failure to report, which is what the
                // dialog is told as removed.
                done(Asker::reportFailure(tr("The file was not removed."), outcome.result));
            })
            ->setCancelButton(nullptr);
        return;
    }
    if (finding.kind != DriveReport::EmptySong)
        return;
    // Only while it is still empty (looked at on the worker), and deleted as
    // DELETE deletes a song: into the trash, undoable.
    const QString path = finding.path;
    m_session->submit(
        [path](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            outcome.value = QFileInfo(path).size() == 0;
            return outcome;
        },
        [self = QPointer<MainWindow>(this), path, done](const DriveSession::Outcome &outcome) {
            if (self)
                self->removeEmptySong(path, outcome.value.toBool(), done);
        });
}

// Runs back on the window's side, with the worker's answer on the size. It asks the user, hands
// the delete to the document, then queues a look at whether the file is gone.
void MainWindow::removeEmptySong(const QString &path, bool stillEmpty, const std::function<void(bool removed)> &done)
{
    if (!stillEmpty) {
        Asker::tell(tr("The song file %1 is no longer empty: it was not deleted.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!Asker::confirm(tr("Delete song?"),
                        tr("Are you sure you want to delete the empty song file %1?").arg(QFileInfo(path).fileName())))
        return;
    // Cleared before the delete: an editor still showing the song could save to the same path and
    // make the file anew.
    if (m_playlistPanel->currentSongPath() == path)
        m_songEditor->clear();
    m_document->deleteEntry(path, tr("The song was not deleted."));
    // The report takes the row away only once the song is gone: asked
    // after the delete, on the worker.
    m_session->submit(
        [path](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            // True means the file is still there. A look that failed leaves no value, which
            // toBool() reads as false, as if the song were gone; the callback therefore tests
            // isDone() as well.
            outcome.value = QFileInfo::exists(path);
            return outcome;
        },
        [done](const DriveSession::Outcome &outcome) { done(outcome.result.isDone() && !outcome.value.toBool()); });
}

void MainWindow::openEntry(const QString &path)
{
    if (m_driveGone)
        return;
    const QString root = m_session->root();
    // A path outside PLAYLIST is shown on the audio side.
    const bool playlistSide = path.startsWith(root + QLatin1String("PLAYLIST/"));
    // The two arms of the ?: need a common type, so the playlist's model is cast to its base
    // class; only the name filters are read from it.
    const QFileSystemModel *model =
        playlistSide ? static_cast<QFileSystemModel *>(m_playlistPanel->model()) : m_audioPanel->model();
    // Our hidden leftovers and files the tree's filters leave out: their folder.
    const QFileInfo entry(path);
    const bool listed = !entry.isHidden() && QDir::match(model->nameFilters(), entry.fileName());
    if (playlistSide)
        m_playlistPanel->showEntry(listed ? path : entry.path());
    else
        m_audioPanel->showEntry(listed ? path : entry.path());
}

// Goes in stages: the window lets go of its files, the worker empties the trash and flushes, and
// unmountFlushed marks the drive as removed and asks the system to unmount it. A failed flush ends
// it there, with the drive still in use.
void MainWindow::safelyRemove()
{
    if (m_driveGone || m_session->root().isEmpty())
        return;
    const QString root = m_session->root();
    // Nothing of ours may hold a file open or write once it is flushed.
    m_songPlayer->stop();
    m_wavPlayer->stop();
    m_undoStack->clear(); // what was deleted goes for good: the trash is emptied
    m_safelyRemoveAction->setEnabled(false); // once is enough while it runs
    // Emptying the trash, the flush of a slow stick and the disk service's
    // answer take their time: on the drive's worker, after what is queued
    // there, the window painted meanwhile. A flush cannot be taken back
    // halfway, so there is no Cancel.
    WorkDialog *flushing = WorkDialog::start(
        tr("Safely Remove"), *m_session,
        [root](const DriveSession::Context &context) {
            // Comes before the flush, so that the deletions are written out by it too.
            LibraryOperations::emptyTrash(context.drive, context.runId, false);
            DriveSession::Outcome outcome;
            outcome.result = DriveEject::flush(root);
            return outcome;
        },
        [self = QPointer<MainWindow>(this), root](const DriveSession::Outcome &outcome) {
            if (!self)
                return;
            // The menu item is given back only after a failure. After a success the drive counts
            // as gone, and enableDriveParts keeps the item disabled until the drive is taken up
            // again.
            if (Asker::reportFailure(tr("The drive was not made safe to unplug."), outcome.result))
                self->unmountFlushed(root);
            else
                self->m_safelyRemoveAction->setEnabled(!self->m_driveGone);
        });
    flushing->setCancelButton(nullptr);
    flushing->setLabelText(tr("Writing everything out to the drive"));
}

void MainWindow::unmountFlushed(const QString &root)
{
    // Off the drive from here on (the trees let go of it), then unmounted.
    m_session->setSafelyRemoved();
    // Starts as NoService, so if the worker's step does not get to run, the user is asked to eject
    // the drive the system's way rather than told nothing.
    auto unmounted = std::make_shared<DriveEject::Unmount>(DriveEject::Unmount::NoService);
    auto refusalText = std::make_shared<QString>();
    WorkDialog *unmounting = WorkDialog::start(
        tr("Safely Remove"), *m_session,
        [root, unmounted, refusalText](const DriveSession::Context &) {
            *unmounted = DriveEject::unmount(root, refusalText.get());
            return DriveSession::Outcome();
        },
        [root, unmounted, refusalText](const DriveSession::Outcome &) {
            switch (*unmounted) {
            // Needs no message, since the line above the trees already says that the drive can be
            // unplugged.
            case DriveEject::Unmount::Done:
                break;
            case DriveEject::Unmount::NoService:
                Asker::tell(tr("Everything is written to the drive %1.\nEject it the system's way, then "
                               "unplug it.")
                                .arg(QDir::toNativeSeparators(root)));
                break;
            case DriveEject::Unmount::Refused:
                // Both texts go into one arg() call. Filled in one after the other, a "%2" within
                // the path would be taken for the second place.
                Asker::tell(tr("Everything is written to the drive %1, but the system did not unmount "
                               "it:\n%2\nClose any program that uses it and eject it the system's way, "
                               "then unplug it.")
                                .arg(QDir::toNativeSeparators(root), *refusalText));
                break;
            }
        });
    unmounting->setCancelButton(nullptr);
    unmounting->setLabelText(tr("Asking the system to unmount the drive"));
}

// Stacks a tree over the part below it. Extra height goes to the tree, with stretch 1 against 0.
// The name becomes the settings key, as in "window/playlistSplitter", so it must differ between
// splitters and stay the same between runs. The splitter has no parent yet; adding it to the side
// splitter passes on its ownership.
QSplitter *MainWindow::columnSplitter(const QString &name, QWidget *tree, QWidget *below)
{
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(tree);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    return splitter;
}
