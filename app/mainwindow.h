#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "widgets/driveaction.h"
#include "check/drivereport.h"
#include "drive/chosendrive.h"
#include "library/drivesession.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"
#include "widgets/filebutton.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include <memory>
#include <optional>

class AudioPanel;
class CheckQel;
class DriveWork;
class SongEditor;
class DriveReportDialog;
class ClickTrack;
class MTreeView;
class PlayBackTrack;
class PlaylistModel;
class Player;
class Volume;
class QAction;
class QComboBox;
class QLabel;
class QStandardItemModel;
class DriveWatcher;
class QUndoStack;
class QMimeData;
class QFileSystemModel;
class QThread;

// The window's debug output (drive and tree handling); switch it off with
// the rule "vorbly.app.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The one window: the drive box, the drive's SONGS and PLAYLIST folders side
// by side, and everything that acts on them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void slFileReload(QString path);
    void fileReload(QFileSystemModel *model);
    void qelClicked(QModelIndex index);
    void driveChange(QString drive);
    void slPlayBackTrackPressed();
    void slClickPressed();
    void save();
    void slFileSystem(FileButton::Action action);

private:
    // The song file current in the playlist-side tree; empty when the
    // current entry is no file.
    QString currentSongPath() const;
    // Makes the song file at path current again after the trees were
    // re-rooted; clears the editors when it cannot.
    void reselectSong(const QString &path);
    // Asks for a song file name and makes an empty song file in folder.
    void addSong(const QString &folder);

    // Songs dragged within the playlist tree: where they would land.
    struct SongPlace {
        QString playlist; // empty: nowhere
        QString song;     // the song they go before or after; empty: the end
        bool after = false;
        QModelIndex row;  // the row to mark
    };
    bool songDragEvent(QEvent *event);
    // The songs of this drive's playlists that a drag carries, in the order
    // they play; empty when it carries anything else.
    QStringList draggedSongs(const QMimeData *mime) const;
    SongPlace songPlaceAt(const QPoint &position) const;
    // Moves (or copies) the songs to the place, renumbering as needed.
    void placeSongs(const QStringList &songs, const SongPlace &place, bool copy);

    // Keys and context menus of the two trees.
    void createTreeActions();
    void showPlaylistMenu(const QPoint &position);
    // The playlist folder of the current playlist-side entry (the folder
    // itself or the song file's); empty when it is in none.
    QString currentPlaylist() const;
    // Moves the current song up (-1) or down (+1) in its playlist.
    void moveSong(int step);
    // Renumbers the current playlist without gaps.
    void closeGaps();
    // Gives the playlist's songs the numbers of order; whether it was done.
    // The renames made go into done.
    bool renumber(const QString &folder, const QStringList &order, PlaylistOrder::NameChanges *done);
    // The steps that take a renumbering back and make it again.
    DriveAction::Steps renumbering(const QString &folder, const PlaylistOrder::NameChanges &changes) const;

    // Edit > Undo and Redo: each change to the drive, once made, is pushed
    // with its way back.
    void createMenus();
    // File > Open Drive Folder: the folder joins the drive box, at the top,
    // and is chosen.
    void openDriveFolder();
    void addDriveFolder(const QString &folder);
    // Makes the song file at path current and shows it in the editors.
    void selectSong(const QString &path);
    // Makes a new entry current in its tree, in view, as if pressed.
    void showNewEntry(MTreeView *tree, const QString &path);
    // Saves the current song without its T2 link, or without both.
    void clearLinks(bool both);

    // Drive > Check Drive: the drive report, walked in the background.
    void checkDrive();
    // Makes the file (or, where the tree lists no such file, its folder)
    // current in its tree, as if pressed.
    void openEntry(const QString &path);
    // A leftover or an empty song removed from the drive report's row (an
    // empty song after asking, undoably); whether it is gone.
    bool removeFinding(const DriveReport::Finding &finding);
    // Drive > Safely Remove: stops everything that reads or writes the
    // drive, writes out what the system holds for it and unmounts it; until
    // it is chosen again (or plugged in again), nothing touches it.
    void safelyRemove();

protected:
    // Remembers the window's place and size for the next start.
    void closeEvent(QCloseEvent *event) override;
    // Songs dragged within the playlist tree.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The system's volumes changed: new ones join the drive box (a device
    // drive becomes current unless one is), and the current drive's coming
    // and going is shown.
    void volumesChanged();
    void volumesListed(const QStringList &roots);
    // When the current drive is gone: a line above the trees says so, the
    // trees are empty, nothing can act on the drive and the players stop.
    void updateDriveState();
    // The two file-system models, made anew (the old ones go).
    void createModels();
    // The trees' columns: the Parts' widths, the song columns after the name.
    void applyColumns();
    // The panels and trees, which act on the drive.
    void enableDriveParts(bool enabled);

    // Back in the window: songs shown are read again, since another program
    // may have changed them or the files they link in the meantime.
    void changeEvent(QEvent *event) override;

private:

    QComboBox *m_driveBox;
    PlaylistModel *m_playlistModel;
    AudioPanel *m_audioPanel;
    QWidget *m_playlistViewport; // where songs are dragged
    MTreeView *m_playlistTree;
    SongEditor *m_songEditor;
    FileButton *m_fileButton;
    Player *m_wavPlayer;
    Player *m_songPlayer;
    Volume *m_wavVolume;
    Volume *m_t1Volume;
    Volume *m_t2Volume;
    QPointer<CheckQel> m_checkQel;
    // The drive report stays open beside the window while rows are opened;
    // it goes when its drive is no longer the one worked on.
    QPointer<DriveReportDialog> m_driveReport;
    QUndoStack *m_undoStack;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    DriveWatcher *m_driveWatcher;
    QLabel *m_driveGoneLine;
    QStandardItemModel *m_noDrive; // what the trees show while the drive is gone
    // The drive chosen, whether it is there, and the worker that changes it.
    DriveSession *m_session;
    DriveWork *m_work; // the session, undo and waiting, as the panels share them
    bool m_driveGone = false; // as the window shows it: the trees empty, nothing may touch it
    bool m_choosing = false;  // the window itself is choosing a drive
    bool m_listing = false;   // the volumes are being listed
    bool m_listAgain = false; // and have changed again meanwhile
    QAction *m_checkDriveAction = nullptr;
    QAction *m_safelyRemoveAction = nullptr;
    QAction *m_moveUpAction;
    QAction *m_moveDownAction;
    QAction *m_closeGapsAction;
};

#endif
