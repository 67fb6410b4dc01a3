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
    void realVolume1(BalanceRegims::BalanceRegim regim, quint8 volume);
    void realVolume2(BalanceRegims::BalanceRegim regim, quint8 volume);
    void stop1();
    void stop2();
    void setPosition(uint progress);

signals:
    void changeDuration1(uint length);
    void changeState1(quint16 progress);
    void changeState2(quint16 progress);
    void changeStatus(PlayStatus status);

private slots:
    void slTimer();

private:
    struct Track {
        AudioChannel *channel = nullptr;
        AudioSound *sound = nullptr;
        quint32 lastPosition = 0;
    };

    void startTrack(Track &track, int number, const QString &path);
    void stopTrack(Track &track);
    void applyVolume(Track &track, BalanceRegims::BalanceRegim regim, quint8 volume);
    // Returns whether the track reached its end.
    bool pollTrack(Track &track, bool zeroAtStart, void (MyFmod::*report)(quint16));
    bool isPlaying(const Track &track) const;

    std::unique_ptr<AudioBackend> m_backend;
    Track m_track1;
    Track m_track2;
    QTimer *m_timer;
};

#endif
