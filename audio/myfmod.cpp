/*
 * Plays a one- or two-track song and can join a second song to its end. Files are opened either
 * directly by play() or on a detached thread, which posts the result back to the engine's thread,
 * where startOpened() or cueOpened() takes it. Each such request carries a ticket; raising the
 * counter makes a result still on its way stale, and it is then released unplayed. Sounds start
 * paused, get their level, and are let go together so that both tracks stay in step. The timer
 * drives the rest: slTimer() reports progress, notices the end of track 1 and moves the cued song
 * into its place.
 */
#include "audio/myfmod.h"

#include "audio/audiobackend.h"
#include "audio/audiodevice.h"
#include "audio/audiomixer.h"
#include "audio/audiolog.h"
#include "audio/audiosound.h"
#include "songs/filekind.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <array>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Thousandths of the length, rounded down: 90000 of 180000 ms gives 500. The result is capped to
// what the signals' 16 bits hold.
quint16 progressOf(quint32 position, quint32 length)
{
    // 64-bit product: tracks past 71 minutes would overflow 32 bits. A length
    // of 0 counts as the end.
    const quint64 progress = length ? quint64(position) * 1000 / length : 1000;
    return static_cast<quint16>(std::min<quint64>(progress, 0xFFFF));
}

} // namespace

// Owns the sounds until the backend adopts them, so a result that is dropped with its event frees
// them too. sounds goes by the index in files; a null entry was no WAV file or could not be
// opened.
struct MyFmod::Opened {
    QStringList files;
    bool missing = false; // track 1's file is not there
    std::array<std::unique_ptr<AudioSound>, 2> sounds;
};

// Shared by the engine and its opening threads, so it outlives whichever goes first. The mutex
// guards engine, which is null once the engine is being destroyed.
struct MyFmod::Opener {
    std::mutex mutex;
    MyFmod *engine = nullptr;
};

MyFmod::MyFmod(QObject *parent, AudioMixer *mixer)
    : QObject(parent)
    , m_backend(std::make_unique<AudioBackend>(mixer))
{
    // Needed for PlayStatus to travel through queued signal connections.
    qRegisterMetaType<PlayStatus>("PlayStatus");
    m_timer = new QTimer;
    m_timer->setInterval(90);
    m_timer->start();
    connect(m_timer, SIGNAL(timeout()), this, SLOT(slTimer()));
    m_opener = std::make_shared<Opener>();
    m_opener->engine = this;
}

MyFmod::~MyFmod()
{
    {
        // Comes before all else: once engine is null under the lock, no opening thread can post to
        // this object any more. Events already posted are discarded by Qt along with their
        // receiver.
        std::lock_guard<std::mutex> lock(m_opener->mutex);
        m_opener->engine = nullptr;
    }
    delete m_timer;
    uncueNext();
    stopTrack(m_track1);
    stopTrack(m_track2);
}

// A paused track has to count as playing here: play() asks for the pause state only after this
// holds, and would otherwise start the song anew.
bool MyFmod::isPlaying(const Track &track) const
{
    return track.channel && m_backend->isPlaying(track.channel);
}

// Opens the files on the caller's thread. While track 1 plays, any non-empty list only toggles the
// pause, whichever files it names; an empty list starts nothing and just reports the status.
PlayStatus MyFmod::play(QStringList files)
{
    dropOpening();
    if (m_lateCue)
        uncueNext(); // between two songs of a chain: this one instead
    if (!files.isEmpty()) {
        if (isPlaying(m_track1)) {
            // Play on a playing song toggles the pause of both tracks together.
            const bool wasPaused = m_backend->isPaused(m_track1.channel);
            m_backend->setPaused({m_track1.channel, m_track2.channel}, !wasPaused);
            const PlayStatus status = wasPaused ? Playing : Paused;
            emit changeStatus(status);
            return status;
        }
        const bool start1 = FileKind::isWavFile(files.at(0));
        const bool start2 = files.size() >= 2 && FileKind::isWavFile(files.at(1));
        if (start1)
            startTrack(m_track1, 1, files.at(0));
        if (start2)
            startTrack(m_track2, 2, files.at(1));
        // Both tracks leave their pause on the same output frame.
        m_backend->setPaused({start1 ? m_track1.channel : nullptr, start2 ? m_track2.channel : nullptr}, false);
    }
    const PlayStatus status = isPlaying(m_track1) ? Playing : Stopped;
    emit changeStatus(status);
    return status;
}

void MyFmod::playWhenOpen(const QStringList &files)
{
    // Neither case has a file to open, so play() can answer at once.
    if (files.isEmpty() || isPlaying(m_track1)) {
        play(files);
        return;
    }
    // Ends an earlier wait first, so its opening(false) comes before the opening(true) of this
    // one.
    dropOpening();
    m_opening = true;
    emit opening(true);
    openOnThread(files, ++m_openTicket, &MyFmod::startOpened);
}

void MyFmod::openOnThread(const QStringList &files, quint64 ticket,
                          void (MyFmod::*deliver)(quint64, const std::shared_ptr<Opened> &))
{
    // Read here because the thread must not touch the engine or its backend: it captures only
    // copies and the shared opener. 0 sends the thread to ask the device itself.
    const int knownRate = m_backend->knownOutputRate();
    std::thread([opener = m_opener, files, knownRate, ticket, deliver] {
        // The output device, opened here the first time (that takes long).
        const int rate = knownRate ? knownRate : AudioDevice::mixer().rate();
        auto opened = std::make_shared<Opened>();
        opened->files = files;
        for (int i = 0; i < 2 && i < files.size(); ++i) {
            if (FileKind::isWavFile(files.at(i)))
                opened->sounds[i] = AudioSound::fromFile(files.at(i), rate);
        }
        // Tells a file that is gone from one that cannot be played. Checked on this thread because
        // even this question can hang with the drive.
        opened->missing = !files.isEmpty() && !opened->sounds[0] && !QFile::exists(files.at(0));
        // Their first blocks read here too: starting them then waits for
        // nothing on the caller's thread.
        for (const auto &sound : opened->sounds) {
            if (sound)
                sound->waitUntilReady(5000);
        }
        // Held until the event is posted, so the engine cannot be destroyed between the test and
        // the call.
        std::lock_guard<std::mutex> lock(opener->mutex);
        // An engine gone meanwhile drops its event with what was opened.
        if (opener->engine) {
            QMetaObject::invokeMethod(
                opener->engine, [opener, opened, ticket, deliver] { (opener->engine->*deliver)(ticket, opened); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void MyFmod::release(const std::shared_ptr<Opened> &opened)
{
    // Let go the way a stopped sound is, off this thread (its reader may
    // wait on a drive that hangs).
    for (auto &sound : opened->sounds)
        m_backend->release(m_backend->adopt(std::move(sound)));
}

void MyFmod::startOpened(quint64 ticket, const std::shared_ptr<Opened> &opened)
{
    // With ticket 5 on its way, stop1() raises the counter to 6, and the result of 5 ends here.
    if (ticket != m_openTicket || !m_opening) {
        release(opened); // dropped meanwhile
        return;
    }
    dropOpening();
    stopTrack(m_track1);
    stopTrack(m_track2);
    const bool start1 = FileKind::isWavFile(opened->files.at(0));
    const bool start2 = opened->files.size() >= 2 && FileKind::isWavFile(opened->files.at(1));
    // Noted before the sounds are moved out below, after which the entry is null in either case.
    const bool failed = start1 && !opened->sounds[0];
    if (start1)
        startSound(m_track1, 1, m_backend->adopt(std::move(opened->sounds[0])));
    if (start2)
        startSound(m_track2, 2, m_backend->adopt(std::move(opened->sounds[1])));
    // startSound() sets full level and centre, so the user's settings are put back while the
    // tracks are still paused and the first frame is already right.
    applyVolume(m_track1, m_regim1, m_volume1);
    applyVolume(m_track2, m_regim2, m_volume2);
    m_backend->setPaused({start1 ? m_track1.channel : nullptr, start2 ? m_track2.channel : nullptr}, false);
    emit changeStatus(isPlaying(m_track1) ? Playing : Stopped);
    if (failed)
        emit startFailed(opened->missing);
    // A next song opened before this one started is cued now.
    if (const std::shared_ptr<Opened> cue = std::exchange(m_pendingCue, nullptr))
        cueOpened(m_cueTicket, cue);
}

// The ticket is raised even when nothing is being opened, but opening(false) is sent only to end a
// wait that was announced.
void MyFmod::dropOpening()
{
    ++m_openTicket;
    if (!std::exchange(m_opening, false))
        return;
    emit opening(false);
}

void MyFmod::startTrack(Track &track, int number, const QString &path)
{
    stopTrack(track);
    // Read from the file as it plays: Play starts at once, whatever the
    // file's length. Only a regular file is opened (a pipe would block).
    startSound(track, number, m_backend->createSoundFromFile(path));
    qCDebug(lcAudio).noquote() << path;
}

// Leaves the track paused, so that the caller can start both on one frame. Only track 1 reports
// its length and progress, as the song follows it.
void MyFmod::startSound(Track &track, int number, AudioSound *sound)
{
    stopTrack(track);
    track.sound = sound;
    qCDebug(lcAudio).noquote() << QStringLiteral("%1.").arg(number) << (track.sound ? "sound created" : "not a playable WAV file");
    track.channel = m_backend->play(track.sound, true);
    m_backend->setVolume(track.channel, 1.0f);
    m_backend->setPan(track.channel, 0.0f);

    if (number == 1) {
        const quint32 length = m_backend->lengthMs(track.sound);
        qCDebug(lcAudio) << length;
        track.lastPosition = 1;
        emit changeState1(1);
        emit changeDuration1(length);
    }
}

// The channel goes before the sound it plays. Clearing both pointers marks the track as empty,
// which the channel tests elsewhere rely on; lastPosition is left to the caller.
void MyFmod::stopTrack(Track &track)
{
    m_backend->stop(track.channel);
    m_backend->release(track.sound);
    track.channel = nullptr;
    track.sound = nullptr;
}

void MyFmod::applyVolume(Track &track, BalanceRegims::BalanceRegim regim, quint8 volume)
{
    if (!isPlaying(track))
        return;
    // Off mutes the track but lets it run on, so it is still in step with the other when its side
    // is switched on again.
    if (regim == BalanceRegims::Off) {
        m_backend->setVolume(track.channel, 0.0f);
        return;
    }
    // The volume is a percentage: 75 becomes 0.75.
    m_backend->setVolume(track.channel, float(volume) / 100.0f);
    if (regim == BalanceRegims::Left)
        m_backend->setPan(track.channel, -1.0f);
    else if (regim == BalanceRegims::Right)
        m_backend->setPan(track.channel, 1.0f);
    else if (regim == BalanceRegims::Both)
        m_backend->setPan(track.channel, 0.0f);
}

void MyFmod::realVolume1(BalanceRegims::BalanceRegim regim, quint8 volume)
{
    // Stored even when nothing plays: startOpened() and cueOpened() give these values to the songs
    // they start.
    m_regim1 = regim;
    m_volume1 = volume;
    applyVolume(m_track1, regim, volume);
    applyVolume(m_next1, regim, volume);
}

void MyFmod::realVolume2(BalanceRegims::BalanceRegim regim, quint8 volume)
{
    m_regim2 = regim;
    m_volume2 = volume;
    applyVolume(m_track2, regim, volume);
    applyVolume(m_next2, regim, volume);
}

// Replaces any earlier cue, even when it then returns false. True means only that the opening has
// begun; a failure comes later as cueFailed(). A song still being opened by playWhenOpen() can be
// followed too.
bool MyFmod::cueNext(const QStringList &files)
{
    uncueNext();
    if ((!isPlaying(m_track1) && !m_opening) || files.isEmpty() || !FileKind::isWavFile(files.at(0)))
        return false;
    m_cueOpening = true;
    openOnThread(files, ++m_cueTicket, &MyFmod::cueOpened);
    return true;
}

void MyFmod::cueOpened(quint64 ticket, const std::shared_ptr<Opened> &opened)
{
    if (ticket != m_cueTicket) {
        release(opened); // uncued meanwhile
        return;
    }
    m_cueOpening = false;
    // slTimer() has already emptied both tracks and told nobody of an end. So this either starts
    // the song or, if it cannot be played, makes up for that end with endPlaying().
    if (std::exchange(m_lateCue, false)) {
        // Track 1 ended while these files opened: they play now, a gap
        // rather than a stop.
        if (!opened->sounds[0]) {
            release(opened);
            emit cueFailed(opened->missing);
            endPlaying();
            return;
        }
        startSound(m_track1, 1, m_backend->adopt(std::move(opened->sounds[0])));
        if (opened->sounds[1])
            startSound(m_track2, 2, m_backend->adopt(std::move(opened->sounds[1])));
        applyVolume(m_track1, m_regim1, m_volume1);
        applyVolume(m_track2, m_regim2, m_volume2);
        m_backend->setPaused({m_track1.channel, m_track2.channel}, false);
        emit joined();
        return;
    }
    if (m_opening) {
        m_pendingCue = opened; // cued once the song before has started
        return;
    }
    // The song before may have gone without a late cue being set; what was opened is then let go,
    // and only a failed open is reported.
    if (!isPlaying(m_track1) || !opened->sounds[0]) {
        const bool failed = !opened->sounds[0];
        release(opened);
        if (failed)
            emit cueFailed(opened->missing);
        return;
    }
    const auto ready = [this](Track &track, std::unique_ptr<AudioSound> sound) {
        track.sound = m_backend->adopt(std::move(sound));
        track.channel = m_backend->play(track.sound, true);
        return track.channel != nullptr;
    };
    if (!ready(m_next1, std::move(opened->sounds[0]))) {
        // The first sound has been moved out by now, so this lets go of the second one.
        release(opened);
        uncueNext();
        emit cueFailed(false);
        return;
    }
    // A second track that gets no channel does not spoil the cue: the song then follows with track
    // 1 alone.
    if (opened->sounds[1])
        ready(m_next2, std::move(opened->sounds[1]));
    // Set before the cue is handed over, because the mixer may start these channels on its own
    // from then on.
    applyVolume(m_next1, m_regim1, m_volume1);
    applyVolume(m_next2, m_regim2, m_volume2);
    m_backend->cue(m_track1.channel, {m_track2.channel}, {m_next1.channel, m_next2.channel});
}

void MyFmod::uncueNext()
{
    // Cancels a cue at whatever stage it is: the ticket makes files still opening stale,
    // m_pendingCue holds opened ones that wait, and the channels below are those already cued.
    ++m_cueTicket;
    m_cueOpening = false;
    m_lateCue = false;
    if (const std::shared_ptr<Opened> cue = std::exchange(m_pendingCue, nullptr))
        release(cue);
    if (!m_next1.channel && !m_next2.channel)
        return;
    // The join is called off before its channels are stopped and released.
    m_backend->uncue();
    stopTrack(m_next1);
    stopTrack(m_next2);
}

quint32 MyFmod::positionMs1() const
{
    return m_track1.channel ? m_backend->positionMs(m_track1.channel) : 0;
}

quint32 MyFmod::lengthMs1() const
{
    return m_backend->lengthMs(m_track1.sound);
}

// Drops a pending open and the cue even if nothing plays, but sends its own signals only if track
// 1 was there. Track 2 is left alone, and ended() is not sent, since this is no natural end.
void MyFmod::stop1()
{
    dropOpening();
    uncueNext();
    if (!m_track1.channel)
        return;
    stopTrack(m_track1);
    m_track1.lastPosition = 0;
    emit changeStatus(Stopped);
    emit changeState1(0);
}

void MyFmod::stop2()
{
    if (!m_track2.channel)
        return;
    stopTrack(m_track2);
    m_track2.lastPosition = 0;
}

void MyFmod::setPosition(uint progress)
{
    if (!m_track1.sound)
        return;
    // Track 1's length sets the scale for both tracks: 250 with a length of 200000 ms moves them
    // to 50000 ms.
    const quint64 length = m_backend->lengthMs(m_track1.sound);
    const auto target = static_cast<quint32>(std::min<quint64>(quint64(progress) * length / 1000, 0xFFFFFFFFu));
    m_backend->setPositionMs({m_track1.channel, m_track2.channel}, target);
}

void MyFmod::setPositionMs(quint32 ms)
{
    if (!m_track1.sound)
        return;
    m_backend->setPositionMs({m_track1.channel, m_track2.channel}, std::min(ms, m_backend->lengthMs(m_track1.sound)));
}

bool MyFmod::pollTrack(Track &track, bool zeroAtStart, void (MyFmod::*report)(quint16))
{
    const quint32 position = m_backend->positionMs(track.channel);
    // A track that has not moved, such as a paused one, sends no report and is not taken as ended.
    if (position == track.lastPosition)
        return false;
    const quint32 length = m_backend->lengthMs(track.sound);
    // A track under way shows at least 1: 50 of 180000 ms would round down to 0. Only track 1, at
    // position 0 exactly, reports 0.
    quint16 progress = (zeroAtStart && position == 0) ? 0 : std::max<quint16>(1, progressOf(position, length));
    (this->*report)(progress);
    track.lastPosition = position;
    return position >= length;
}

void MyFmod::promoteCue()
{
    stopTrack(m_track1);
    stopTrack(m_track2);
    // The exchange leaves the cue's tracks empty, so a later uncueNext() cannot stop the channels
    // that now play. Without a second track in the cued song, track 2 becomes empty as well.
    m_track1 = std::exchange(m_next1, Track());
    m_track2 = std::exchange(m_next2, Track());
    m_track1.lastPosition = 1;
    emit changeDuration1(m_backend->lengthMs(m_track1.sound));
}

void MyFmod::endPlaying()
{
    dropOpening();
    uncueNext();
    stopTrack(m_track1);
    stopTrack(m_track2);
    m_track1.lastPosition = 0;
    m_track2.lastPosition = 0;
    emit changeStatus(Stopped);
    emit changeState1(0);
    // Sent last, so a slot that starts another song from it finds this one already cleared away.
    emit ended();
}

void MyFmod::slTimer()
{
    // Must come before the poll: the old track 1 is at its end by now, and the poll would take the
    // join for a late one.
    if (m_next1.channel && m_backend->hasJoined(m_track1.channel)) {
        // The cued song plays since the last one's end: it is the song now.
        promoteCue();
        emit joined();
    }
    if (m_track1.channel && pollTrack(m_track1, true, &MyFmod::changeState1)) {
        if (m_next1.channel) {
            // Cued only after track 1 had ended (a busy machine): the mixer
            // could not join it on the frame, so it starts now.
            qCDebug(lcAudio) << "joined late: cued after the end";
            // The mixer's join is withdrawn first, then the tracks are started by hand, since they
            // are still paused.
            m_backend->uncue();
            promoteCue();
            m_backend->setPaused({m_track1.channel, m_track2.channel}, false);
            emit joined();
        } else if (m_cueOpening) {
            // Its files still open: they start once they are.
            qCDebug(lcAudio) << "joined late: still opening at the end";
            stopTrack(m_track1);
            stopTrack(m_track2);
            // cueOpened() takes over from here. No status change or end is sent meanwhile, as the
            // next song is still expected.
            m_lateCue = true;
        } else {
            endPlaying();
        }
    }
    // Tested after track 1, whose end may have emptied this track. A shorter track 2 stops alone
    // and the song goes on.
    if (m_track2.channel && pollTrack(m_track2, false, &MyFmod::changeState2))
        stop2();
}
