#ifndef REHEARSAL_H
#define REHEARSAL_H

#include "library/playthrough.h"

#include <QWidget>

class DriveWork;
class Player;
class QLabel;
class QPushButton;

// Plays a playlist through on the song player, from a song on: Play Next
// songs go straight into the next one, other songs stop and wait until
// the user goes on (Space or Play). A line says what plays and what comes
// next; Previous and Next move through the set.
class Rehearsal : public QWidget
{
    Q_OBJECT
public:
    Rehearsal(DriveWork *work, Player *player, QWidget *parent = nullptr);

    // Reads the song's playlist (on the drive's worker) and plays from it.
    void playFrom(const QString &song);
    // Space: goes on after a song that waits, else as the Play button.
    void playOrPause();
    void next();
    void previous();
    // Whether a set is being played through.
    bool isActive() const { return m_active; }
    QString nowLine() const;

signals:
    // The song playing through the set; empty when none.
    void playing(const QString &song);
    // Play from Here was pressed: the window asks for the current song.
    void playFromHereClicked();

private:
    void start(int index, const QStringList &passed = {});
    // Cues the song that follows the current one when it is to join it.
    void cueFollowing();
    void onEnded();
    // The song to follow, or the one started, is found gone at its turn:
    // it is passed over and said, and the set goes on.
    void onCueFailed(bool missing);
    void onStartFailed(bool missing);
    // Notes of songs found gone since the last one started, and passed.
    QString takeNotes(const QStringList &passed);
    void onJoined();
    void onStatus();
    void finish(const QString &line);
    void updateLine();
    void updateButtons();

    DriveWork *m_work;
    Player *m_player;
    PlayThrough m_through;
    bool m_active = false;
    int m_cued = -1;         // the song cued to join, or -1
    QStringList m_cuedPassed; // songs passed over on the way to it
    QStringList m_gone;       // songs found gone since the last start
    int m_waiting = -1;      // the song waited at after a stop, or -1
    QString m_note;          // said after the line: songs passed over
    quint64 m_ticket = 0;    // which read of a playlist counts
    quint32 m_shownMs = 0;   // the player's clock
    QLabel *m_line;
    QPushButton *m_fromHere;
    QPushButton *m_previous;
    QPushButton *m_next;
};

#endif
