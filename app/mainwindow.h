#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "check/drivereport.h"

#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class AudioPanel;
class ClickWork;
class DriveReportDialog;
class DriveDocument;
class QMenu;
class QTimer;
class DriveSession;
class DriveBox;
class DriveSpare;
class LevelWork;
class DriveWork;
class PlaylistPanel;
class Player;
class Rehearsal;
class QAction;
class QFileSystemModel;
class QLabel;
class QSplitter;
class QStandardItemModel;
class QUndoStack;
class SongEditor;
class Volume;

// The window's debug output (drive and tree handling); switch it off with
// the rule "vorbly.app.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The one window: it lays out the drive box, the drive line, the panels
// (the playlist side, the audio side, the song editor) and the players,
// holds the menus, and routes between them. What acts on the drive lives in
// the panels and the drive session.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void slFileReload(QString path);
    void fileReload(QFileSystemModel *model);
    void driveChange(QString drive);
    void slPlayBackTrackPressed();
    void slClickPressed();
    // A WAV file dropped on T1's or T2's editor: linked like "add link".
    void linkDroppedWav(int track, const QString &path);
    void save();

private:
    // File > Open Drive Folder: the folder joins the drive box, at the top,
    // and is chosen.
    void createMenus();
    void addLanguageMenu(QMenu *file);
    void openDriveFolder();
    // Saves the current song without its T2 link, or without both.
    void clearLinks(bool both);

    // Drive > Check Drive: the drive report, walked in the background.
    void checkDrive();
    // Drive > Prepare This Drive...: the device's folders and a first playlist.
    void prepareDrive();
    // Makes the file (or, where the tree lists no such file, its folder)
    // current in its tree, as if pressed.
    void openEntry(const QString &path);
    // Safely Remove's second step, once everything is written out.
    void unmountFlushed(const QString &root);
    // The drive report's dialog for a walk of drive.
    void showDriveReport(const QString &drive, const DriveReport &report);
    // The report's Remove: a leftover, or an empty song (after asking);
    // done learns whether it is gone.
    void removeFinding(const DriveReport::Finding &finding, const std::function<void(bool removed)> &done);
    void removeEmptySong(const QString &path, bool stillEmpty, const std::function<void(bool removed)> &done);
    // Drive > Safely Remove: stops everything that reads or writes the
    // drive, writes out what the system holds for it and unmounts it; until
    // it is chosen again (or plugged in again), nothing touches it.
    void safelyRemove();

protected:
    // Remembers the window's place and size for the next start.
    void closeEvent(QCloseEvent *event) override;
    // When the current drive is gone: a line above the trees says so, the
    // trees are empty, nothing can act on the drive and the players stop.
    void updateDriveState();
    // The two file-system models, made anew (the old ones go).
    void createModels();
    // The panels and trees, which act on the drive.
    void enableDriveParts(bool enabled);
    // Undo and Redo, with what they would take back, while they can.
    void updateUndoActions();
    // A column of the window: a tree's panel above, what works on its
    // choice below, with a border the user moves.
    static QSplitter *columnSplitter(const QString &name, QWidget *tree, QWidget *below);

    // Back in the window: songs shown are read again, since another program
    // may have changed them or the files they link in the meantime.
    void changeEvent(QEvent *event) override;

private:
    DriveBox *m_driveBox;
    QSplitter *m_sidesSplitter;    // between the playlist side and the audio side
    QSplitter *m_playlistSplitter; // under the playlist tree
    QSplitter *m_audioSplitter;    // under the audio tree
    PlaylistPanel *m_playlistPanel;
    AudioPanel *m_audioPanel;
    ClickWork *m_clickWork;
    SongEditor *m_songEditor;
    Player *m_wavPlayer;
    Player *m_songPlayer;
    Rehearsal *m_rehearsal; // plays a playlist through on the song player
    Volume *m_wavVolume;
    Volume *m_t1Volume;
    Volume *m_t2Volume;
    // The drive report stays open beside the window while rows are opened;
    // it goes when its drive is no longer the one worked on.
    QPointer<DriveReportDialog> m_driveReport;
    QUndoStack *m_undoStack;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QLabel *m_driveGoneLine;
    QStandardItemModel *m_noDrive; // what the trees show while the drive is gone
    // The drive chosen, whether it is there, and the worker that changes it.
    DriveSession *m_session;
    DriveDocument *m_document;
    QTimer *m_busyDelay; // how long a change runs before the drive line says so
    DriveWork *m_work; // the session, undo and waiting, as the panels share them
    bool m_driveGone = false; // as the window shows it: the trees empty, nothing may touch it
    bool m_choosing = false;  // the window itself is choosing a drive
    QAction *m_checkDriveAction = nullptr;
    QAction *m_safelyRemoveAction = nullptr;
    QAction *m_prepareAction = nullptr;
    DriveSpare *m_spare = nullptr; // Copy This Drive To..., Compare With...
    LevelWork *m_levelWork = nullptr; // Bring to Loudness, Fix Clipping
};

#endif
