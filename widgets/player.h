#ifndef PLAYER_H
#define PLAYER_H

#include "widgets/balance.h"
#include "audio/myfmod.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;
class Waveform;

// A preview panel: Play/Pause, Stop, a position slider and the elapsed time
// of track 1. The window hands it the paths to play, whether they may be
// played, and the level and balance of each track.
class Player : public QWidget
{
    Q_OBJECT
public:
    // mixer: where the engine plays; the output device's by default.
    explicit Player(QWidget *parent = nullptr, AudioMixer *mixer = nullptr);
    ~Player() override;

    void setTitle(const QString &title);
    void setFiles(const QStringList &files);
    void setPlayable(bool playable);
    // As the Stop button.
    void stop() { slStop(); }
    // As the Play button.
    void pressPlay() { slDoPlay(); }
    // Plays these files from their start, whatever played before.
    void playFiles(const QStringList &files);
    // Readies the next song to start on the frame where the one playing
    // ends; false when it cannot.
    bool cueNext(const QStringList &files);
    void uncueNext() { m_engine->uncueNext(); }
    PlayStatus status() const { return m_status; }
    // What the player shows and plays: the song playing, else the files
    // it was given.
    QStringList shownFiles() const { return m_status == Stopped ? m_files : m_playingFiles; }
    // An overview of the song above the controls (the song player's).
    void showWaveform();
    // A widget in the row under the controls (the panel's frame holds it).
    void addToSecondRow(QWidget *widget);
    // Both tracks to this part of track 1 (0 to 1), on one frame.
    void seekTo(double fraction);
    quint32 positionMs() const { return m_engine->positionMs1(); }
    quint32 lengthMs() const { return m_duration; }
    QStringList files() const { return m_files; }
    bool isPlayable() const { return m_playable; }
    // The level and balance last received for each track, which every Play
    // applies.
    Balance::BalanceRegim regim1() const { return m_regim1; }
    quint8 volume1() const { return m_volume1; }
    Balance::BalanceRegim regim2() const { return m_regim2; }
    quint8 volume2() const { return m_volume2; }

signals:
    void statusChanged(PlayStatus status);
    // Track 1 played to its end, and nothing was cued to follow.
    void ended();
    // The cued song took over (without a gap, unless it opened late).
    void joined();
    // The cued song's T1 could not be opened (missing: it is not there):
    // nothing is cued.
    void cueFailed(bool missing);
    // playFiles() could not open T1: nothing plays.
    void startFailed(bool missing);
    // Stop was pressed.
    void stoppedByUser();
    // shownFiles() changed.
    void shownFilesChanged();
    // Where track 1 is, a few times a second while it plays.
    void positionChanged(quint32 ms, quint32 lengthMs);

private slots:
    void slChangePosition(int position);
    void slChangeDuration(uint duration);
    void slDoPlay();
    void slStop();
    void setBalance1(Balance::BalanceRegim regim, quint8 volume);
    void setBalance2(Balance::BalanceRegim regim, quint8 volume);
    void slChangeState(quint16 progress);
    void slSliderPressed();
    void slSliderReleased();
    void slChangeStatus(PlayStatus status);

private:
    // Minutes and seconds, as "4:56".
    static QString clock(quint64 ms);

    QLabel *m_time;
    QLabel *m_unit;
    bool m_sliderHeld = false;
    std::unique_ptr<MyFmod> m_engine;
    QSlider *m_slider;
    QPushButton *m_play;
    QPushButton *m_stop;
    quint32 m_duration = 0;
    QStringList m_files;
    QGroupBox *m_group;
    Balance::BalanceRegim m_regim1 = Balance::Off;
    quint8 m_volume1 = 0;
    Balance::BalanceRegim m_regim2 = Balance::Off;
    quint8 m_volume2 = 0;
    bool m_playable = false;
    PlayStatus m_status = Stopped;
    QStringList m_playingFiles; // what play() was given last
    QStringList m_cuedFiles;    // what follows without a gap
    QVBoxLayout *m_groupLayout = nullptr;
    QHBoxLayout *m_secondRow = nullptr;
    Waveform *m_waveform = nullptr;
    quint16 m_progress = 0; // as last reported
    QTimer *m_waitShown = nullptr; // until a slow start says it waits
};

#endif
