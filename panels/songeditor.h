#ifndef SONGEDITOR_H
#define SONGEDITOR_H

#include "drive/operationresult.h"
#include "songs/songfile.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class ClickTrack;
class DriveWork;
class PlayBackTrack;

// The song editor: the two track link editors of the song shown, and every
// save of it (add link, Play Next, clearing links), each over the song as
// it was shown and read back, undoable. The song to save is the one the
// playlist side has current, which the window hands in.
class SongEditor : public QWidget
{
    Q_OBJECT
public:
    explicit SongEditor(DriveWork *work, QWidget *parent = nullptr);

    PlayBackTrack *track1() const { return m_playBackTrack; }
    ClickTrack *track2() const { return m_clickTrack; }

    // Links resolve against this root.
    void setDrive(const QString &root);
    // Shows the song file at path, read from the drive; an empty path (a
    // folder, nothing) shows no song.
    void show(const QString &path);
    // Empties and disables both editors: nothing they could show would be
    // saved.
    void clear();
    // Whether a song is shown (and its editors may be used).
    bool isShowing() const;
    QString link1() const;
    QString link2() const;
    void setAddLinkEnabled(bool enabled);

    // The saves, to the song at songPath (the one current on the playlist
    // side; empty when none is), each queued on the drive's worker: the
    // editors show the change once it is saved, and are held until then.
    // Each says why when it cannot.
    void linkTrack1(const QString &songPath, const QString &link);
    void linkTrack2(const QString &songPath, const QString &link);
    // Play Next was clicked: the box keeps the new state only once saved.
    void savePlayNext(const QString &songPath);
    // Saves the song without its T2 link, or without both; then shows it
    // again.
    void clearLinks(const QString &songPath, bool both);

signals:
    // The two files the song shown plays, and whether both can play.
    void filesChanged(const QStringList &files);
    void playableChanged(bool playable);
    // "add link" pressed on T1 or T2, Play Next clicked: the window answers
    // with the song current on the playlist side.
    void track1LinkWanted();
    void track2LinkWanted();
    void playNextClicked();
    // The song changed on the drive since it was shown: show it again.
    void showAgainWanted();
    // A WAV file dropped on T1's or T2's editor (track 1 or 2): the window
    // links it to the song current on the playlist side.
    void wavDropped(int track, const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Queues the save; shown(saved) then updates the editors, unless another
    // song is shown by then.
    void saveAs(const QString &path, bool playNext, const QString &track1, const QString &track2,
                const std::function<void(bool saved)> &shown);
    // The save's answer: told, pushed for Undo, and shown.
    void saved(const QString &path, const SongFile::Content &before, const SongFile::Content &after,
               bool changedSince, const OperationResult &result, bool stillShown,
               const std::function<void(bool saved)> &shown);
    // No song to save to: said when the drive has gone (asked of the drive).
    void tellIfDriveGone(const QString &song);
    void tellFiles();

    DriveWork *m_work;
    QString m_root;
    PlayBackTrack *m_playBackTrack;
    ClickTrack *m_clickTrack;
    // The song file the editors show, as it was read or last saved: a save
    // over a file that has changed since would undo another program's edit.
    // Shows a song as read (off the window's thread).
    void showSong(const QString &path, const SongFile::Content &song, bool track1Resolves, bool track2Resolves);

    quint64 m_showTicket = 0; // the last song asked to be shown
    QString m_shownSongPath;
    SongFile::Content m_shownSong;
};

#endif
