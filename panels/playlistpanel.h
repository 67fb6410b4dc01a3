#ifndef PLAYLISTPANEL_H
#define PLAYLISTPANEL_H

#include "library/playlistorder.h"
#include "library/setlist.h"
#include "panels/drivetreepanel.h"
#include "widgets/filebutton.h"

#include <QModelIndex>
#include <QPointer>

#include <functional>

class QLabel;
class QTimer;
class CheckQel;
class DriveWork;
class PlaylistModel;
class QAction;
class QMimeData;

// The playlist side: the drive's PLAYLIST folder in a tree with each song's
// columns, its four buttons (ADD PLAYLIST, ADD SONG, DELETE, CHECK ALL), its
// actions (on its keys, its context menu and the window's Playlist menu),
// and songs dragged to reorder or move them. It owns its tree and model, and asks the
// drive document for every change, showing what the document selects.
class PlaylistPanel : public DriveTreePanel
{
    Q_OBJECT
public:
    explicit PlaylistPanel(DriveWork *work, QWidget *parent = nullptr);
    ~PlaylistPanel() override;

    PlaylistModel *model() const;
    FileButton *buttons() const { return m_buttons; }

    // The tree rooted at the drive root, narrowed to PLAYLIST once listed.
    void showDrive(const QString &root);
    // What the song editor shows, for the context menu's Clear entries.
    void setEditorLinks(bool shows, bool hasLink1, bool hasLink2);

    // The song file current in the tree, as the model lists it; empty when
    // the current entry is a folder or none. A song gone since is told by
    // what is done with it, on the drive's worker.
    QString currentSongPath() const;
    // Marks the song playing through the set (none for empty).
    void setPlayingSong(const QString &path);
    // Asks to play through from the current song, if a song is current.
    void playFromHere();
    // Makes the song file at path current again after the tree was
    // re-rooted; says songGone when it cannot.
    void reselectSong(const QString &path);
    // Makes the song file at path current and shows it in the editors (once
    // the model lists it).
    void selectSong(const QString &path);
    // Tells the current entry again, as if pressed (the drive changed).
    void showCurrentAgain();
    // Makes a song of each WAV file on the drive, in the order given, at the
    // end of the playlist (the one given, else the current one), each with
    // its click track as T2 where one is found by name; an audio folder
    // gives its WAV files. One undo step takes them all back.
    void addSongs(const QStringList &wavs, QString playlist = QString());
    // The current playlist under another name, or a copy of it with its
    // songs beside it ("Friday copy"); each undoable.
    void renamePlaylist();
    void duplicatePlaylist();
    // The current playlist's setlist: printed through Qt's print dialog, or
    // exported (PDF, plain text or CSV, by the file's ending), in large
    // type for a stage floor where asked.
    void printSetlist(bool large);
    void exportSetlist(bool large);
    // done, when given, learns whether it was written (once the songs are
    // read, on the drive's worker).
    void exportSetlistTo(const QString &path, bool large, const std::function<void(bool written)> &done = {});

    void addActionsTo(QMenu *menu) const override;
    void updateActions() override;

signals:
    // An entry was pressed or made current: the song file's path, or empty
    // for a folder or anything that is no file.
    void songPressed(const QString &path);
    // The song shown is no longer there to be current.
    void songGone();
    void clearLinksWanted(bool both);
    // Play the playlist through from this song (Enter, the menu).
    void playFromHereWanted(const QString &song);
    // Make Click, or Match T1's Rate, on a song.
    void makeClickWanted(const QString &song);
    void matchRateWanted(const QString &song);
    // Bring to Loudness and Fix Clipping, on a song or a playlist.
    void loudnessWanted(const QString &songOrPlaylist, double targetLufs);
    void fixClippingWanted(const QString &songOrPlaylist);

protected:
    QFileSystemModel *makeModel() override;
    QString emptyFolderText() const override;
    void pressed(const QModelIndex &index) override;
    // Songs dragged within the tree.
    bool dragEvent(QEvent *event) override;

private:
    // Songs dragged within the tree: where they would land.
    struct SongPlace {
        QString playlist; // empty: nowhere
        QString song;     // the song they go before or after; empty: the end
        bool after = false;
        QModelIndex row;  // the row to mark
    };

    void createActions();
    // The Parts' widths, the song columns after the name.
    void applyColumns();
    void fitColumns();
    void slFileSystem(FileButton::Action action);
    // Asks for a song file name and makes an empty song file in folder.
    void addSong(const QString &folder);
    // Asks for WAV files on the drive and makes a song of each.
    void pickSongs();
    // Whether a setlist may be written at path: refused (and told) in SONGS
    // and PLAYLIST, asked elsewhere on the drive (onTheDrive then set).
    bool mayWriteSetlistTo(const QString &path, bool *onTheDrive);
    // Writes the setlist at path (PDF, CSV or text by its ending): on the
    // drive's worker when it is on the drive.
    void saveSetlist(const Setlist &setlist, const QString &path, bool large, bool onTheDrive,
                     const std::function<void(bool written)> &done = {});
    // The current playlist's setlist, read on the drive's worker, then
    // handed to then; told why not.
    void withCurrentSetlist(const std::function<void(const Setlist &setlist)> &then);
    // Under the tree: how many songs the current playlist holds and how
    // long they last, read afresh after every change.
    void updateTotals();
    // The songs of this drive's playlists that a drag carries, in the order
    // they play; empty when it carries anything else.
    QStringList draggedSongs(const QMimeData *mime) const;
    // The WAV files and audio folders of the drive a drag carries.
    QStringList draggedAudio(const QMimeData *mime) const;
    SongPlace songPlaceAt(const QPoint &position) const;
    // The playlist folder of the current entry (the folder itself or the
    // song file's); empty when it is in none.
    QString currentPlaylist() const;
    // Moves the current song up (-1) or down (+1) in its playlist.
    void moveSong(int step);
    // Renumbers the current playlist without gaps.
    void closeGaps();
    // The songs of a playlist in the order they play, as the model lists
    // them.
    QStringList listedSongs(const QString &playlist) const;

    QLabel *m_totals = nullptr;
    QTimer *m_fitTimer = nullptr; // fits the columns once rows stop arriving
    quint64 m_totalsTicket = 0;
    FileButton *m_buttons;
    QAction *m_playFromHereAction = nullptr;
    QAction *m_addPlaylistAction = nullptr;
    QAction *m_addSongAction = nullptr;
    QAction *m_addSongsAction = nullptr;
    QAction *m_renamePlaylistAction = nullptr;
    QAction *m_duplicatePlaylistAction = nullptr;
    QAction *m_moveUpAction = nullptr;
    QAction *m_moveDownAction = nullptr;
    QAction *m_closeGapsAction = nullptr;
    QAction *m_clearT2Action = nullptr;
    QAction *m_clearBothAction = nullptr;
    QAction *m_makeClickAction = nullptr;
    QAction *m_matchRateAction = nullptr;
    QAction *m_loudnessAction = nullptr; // its menu holds the targets
    QAction *m_fixClippingAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_revealAction = nullptr;
    QPointer<CheckQel> m_checkQel;
    bool m_editorShows = false;
    bool m_editorHasLink1 = false;
    bool m_editorHasLink2 = false;
};

#endif
