#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "app/driveaction.h"
#include "check/drivereport.h"
#include "drive/chosendrive.h"
#include "library/drivesession.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"
#include "widgets/filebutton.h"
#include "widgets/wavbutton.h"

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

class CheckQel;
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
    void filePressed(QModelIndex index);
    void qelClicked(QModelIndex index);
    void driveChange(QString drive);
    void slPlayBackTrackPressed();
    void slClickPressed();
    void save();
    void slFileSystem(FileButton::Action action);
    void slFileSystemWav(WavButton::Action action);

private:
    void updateSongFiles();
    // The song file current in the playlist-side tree; empty when the
    // current entry is no file.
    QString currentSongPath() const;
    // Saves the current song with these contents, once its links can be
    // stored and the file is as it was shown; shows why when it cannot.
    // Whether it was saved.
    bool saveSongAs(bool playNext, const QString &track1, const QString &track2);
    // Empties and disables both editors: nothing they could show would be
    // saved.
    void clearEditors();
    // Makes the song file at path current again after the trees were
    // re-rooted; clears the editors when it cannot.
    void reselectSong(const QString &path);
    // DELETE on the audio side is off while SONGS itself is current.
    void updateAudioActions();
    // The link to the file current in the audio-side tree, or an empty
    // string when that is no regular file.
    QString linkToCurrentAudioFile() const;
    // Asks for the name of a new folder in base; none when the user
    // cancelled or the name was refused.
    std::optional<QString> askFolderName(const QString &base);
    // Asks for a song file name and makes an empty song file in folder.
    void addSong(const QString &folder);
    // The folder that ADD WAV and ADD MIDI copy into; empty for none.
    QString copyTarget() const;
    // Lets the user pick a file matching filter and copies it into target.
    void copyInto(const QString &target, const QStringList &filters, bool audio);
    // Copies each file into its folder: each through the name rule and the
    // Replace? question first, then all of them in the background, with
    // progress. With audio, FLAC, AIFF, Ogg and MP3 files become WAV files.
    using Placement = QPair<QString, QString>; // a source file, the folder it goes to
    void copyFiles(const QVector<Placement> &placements, bool audio);
    // The MIDI rule, unless the user opted out for this run.
    void showMidiHint();
    // Files and folders dropped on an audio folder: folders become audio
    // folders of their own, and every WAV, MIDI or other audio file goes in.
    void dropFiles(const QList<QUrl> &urls, const QString &target);

    // Songs dragged within the playlist tree: where they would land.
    struct SongPlace {
        QString playlist; // empty: nowhere
        QString song;     // the song they go before or after; empty: the end
        bool after = false;
        QModelIndex row;  // the row to mark
    };
    bool audioDragEvent(QEvent *event);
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
    void showAudioMenu(const QPoint &position);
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
    // changed: what the steps touch, read again after each undo and redo.
    void pushAction(const QString &text, const QVector<DriveAction::Steps> &steps, const QStringList &changed = {});
    // Runs job on the drive session's worker while the window waits for it,
    // painted; after a moment a progress dialog titled title shows.
    DriveSession::Outcome runJob(const QString &title, DriveSession::Job job, bool cancellable = false);
    // Whether the chosen drive is still there, asked of the drive in order
    // after what is queued for it.
    bool driveIsThere();
    // One operation on the chosen drive, the same way.
    OperationResult runOnDrive(const DriveAction::Step &step, const QStringList &changed = {});
    // After an undo or redo: says what failed, and shows the drive as it is.
    void afterUndo(const QString &what, const OperationResult &result);
    // Moves a deleted entry to this run's trash on the drive, where undo
    // finds it; the trash is emptied when the editor ends.
    void deleteWithUndo(const QString &path, const QString &failure);
    // Makes the song file at path current and shows it in the editors.
    void selectSong(const QString &path);
    // Makes a new entry current in its tree, in view, as if pressed.
    void showNewEntry(MTreeView *tree, const QString &path);
    // Saves the current song without its T2 link, or without both.
    void clearLinks(bool both);
    // What this run deleted still takes room on the drive, for undo. Whether
    // a copy of bytes needs that room; if so, undo forgets now and the copy
    // empties the trash first.
    bool trashNeedsEmptying(qint64 bytes);
    // Renames the current WAV file or audio folder and the songs linking it.
    void renameAudioEntry();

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
    // Drops from the desktop onto the SONGS tree.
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
    QFileSystemModel *m_audioModel;
    PlaylistModel *m_playlistModel;
    MTreeView *m_audioTree;
    QWidget *m_audioViewport; // where files are dropped
    QWidget *m_playlistViewport; // where songs are dragged
    MTreeView *m_playlistTree;
    PlayBackTrack *m_playBackTrack;
    ClickTrack *m_clickTrack;
    FileButton *m_fileButton;
    WavButton *m_wavButton;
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
    bool m_driveGone = false; // as the window shows it: the trees empty, nothing may touch it
    bool m_choosing = false;  // the window itself is choosing a drive
    bool m_listing = false;   // the volumes are being listed
    bool m_listAgain = false; // and have changed again meanwhile
    QAction *m_checkDriveAction = nullptr;
    QAction *m_safelyRemoveAction = nullptr;
    QAction *m_moveUpAction;
    QAction *m_moveDownAction;
    QAction *m_closeGapsAction;
    // The song file the editors show, as it was read or last saved: a save
    // over a file that has changed since would undo another program's edit.
    QString m_shownSongPath;
    SongFile::Content m_shownSong;
    // The MIDI rule is shown before ADD MIDI until the user opts out; for
    // this run only.
    bool m_dontShowMidiHint = false;
};

#endif
