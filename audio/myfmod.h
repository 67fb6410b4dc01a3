#ifndef MYFMOD_H
#define MYFMOD_H

#include "audio/balanceregim.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <memory>

class AudioBackend;
class AudioChannel;
class AudioMixer;
class AudioSound;
class QTimer;

enum PlayStatus { Stopped, Playing, Paused };
Q_DECLARE_METATYPE(PlayStatus)

// Plays one WAV file, or the two tracks of a song together, for preview.
// Track 1 leads: status, length and seeking follow it, and its end ends the
// song. Progress is polled every 90 ms and sent in thousandths of the length.
class MyFmod : public QObject
{
    Q_OBJECT
public:
    // mixer: where the tracks play; the output device's by default.
    explicit MyFmod(QObject *parent = nullptr, AudioMixer *mixer = nullptr);
    ~MyFmod() override;

    PlayStatus play(QStringList files);
    // As play(), but tracks not yet playing are opened on a thread of their
    // own and start once they are open (changeStatus tells): a drive that
    // hangs holds that thread, never the caller. Stop, or a later call,
    // drops an open still under way.
    void playWhenOpen(const QStringList &files);
    void realVolume1(BalanceRegims::BalanceRegim regim, quint8 volume);
    void realVolume2(BalanceRegims::BalanceRegim regim, quint8 volume);
    void stop1();
    void stop2();
    void setPosition(uint progress);
    // Both tracks to this place of track 1, on one frame.
    void setPositionMs(quint32 ms);
    // Readies the next song, paused, to start on the output frame where
    // track 1 of the one playing ends (its track 2 ends there too): a join
    // without a gap. Its files are opened on a thread of their own, and
    // cued once they are open (hasCue() then says so). False when nothing
    // plays or its track 1 is no WAV file; a cue that cannot be made leaves
    // ended() to tell the end.
    bool cueNext(const QStringList &files);
    void uncueNext();
    bool hasCue() const { return m_next1.channel != nullptr; }
    // Where track 1 is, in milliseconds, and its length.
    quint32 positionMs1() const;
    quint32 lengthMs1() const;

signals:
    void changeDuration1(uint length);
    void changeState1(quint16 progress);
    void changeState2(quint16 progress);
    void changeStatus(PlayStatus status);
    // Track 1 played to its end (not stopped), and nothing was cued.
    void ended();
    // The cued song took over: on the frame where the last one ended, or,
    // when its files opened only after that end, as soon as they did.
    void joined();
    // The cued song's track 1 could not be opened (missing: its file is
    // not there): nothing is cued.
    void cueFailed(bool missing);
    // playWhenOpen() could not open track 1: nothing plays.
    void startFailed(bool missing);
    // playWhenOpen() waits for its files to open (true), or no longer does.
    void opening(bool waiting);

private slots:
    void slTimer();

private:
    struct Track {
        AudioChannel *channel = nullptr;
        AudioSound *sound = nullptr;
        quint32 lastPosition = 0;
    };

    // What a thread opened for playWhenOpen() or cueNext(), handed back to
    // the engine.
    struct Opened;
    // Reaches the engine from an opening thread while the engine lives.
    struct Opener;

    void startTrack(Track &track, int number, const QString &path);
    void startSound(Track &track, int number, AudioSound *sound);
    // Opens files on a thread of its own and hands them to deliver, with
    // the ticket, on the engine's thread.
    void openOnThread(const QStringList &files, quint64 ticket,
                      void (MyFmod::*deliver)(quint64, const std::shared_ptr<Opened> &));
    void startOpened(quint64 ticket, const std::shared_ptr<Opened> &opened);
    void cueOpened(quint64 ticket, const std::shared_ptr<Opened> &opened);
    // Lets go of what was opened and is not played.
    void release(const std::shared_ptr<Opened> &opened);
    // Drops an open under way; tells that the wait is over.
    void dropOpening();
    void stopTrack(Track &track);
    void applyVolume(Track &track, BalanceRegims::BalanceRegim regim, quint8 volume);
    // Returns whether the track reached its end.
    bool pollTrack(Track &track, bool zeroAtStart, void (MyFmod::*report)(quint16));
    bool isPlaying(const Track &track) const;
    // The cued song becomes the one playing.
    void promoteCue();
    // Track 1 played to its end and nothing follows.
    void endPlaying();

    std::unique_ptr<AudioBackend> m_backend;
    Track m_track1;
    Track m_track2;
    Track m_next1; // cued to follow
    Track m_next2;
    // The last level and side given for each track: a cued song gets them.
    BalanceRegims::BalanceRegim m_regim1 = BalanceRegims::Both;
    BalanceRegims::BalanceRegim m_regim2 = BalanceRegims::Both;
    quint8 m_volume1 = 100;
    quint8 m_volume2 = 100;
    QTimer *m_timer;
    std::shared_ptr<Opener> m_opener;
    quint64 m_openTicket = 0;
    bool m_opening = false;
    quint64 m_cueTicket = 0;
    bool m_cueOpening = false; // a cue's files are being opened
    bool m_lateCue = false;    // track 1 ended first: the cue starts once open
    std::shared_ptr<Opened> m_pendingCue; // opened before track 1 started
};

#endif
