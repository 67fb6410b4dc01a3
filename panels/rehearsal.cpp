/*
 * Steps through the songs of one playlist, held in m_through, by answering the player's signals.
 * playFrom reads the playlist on the drive session and gives the first playable song to start,
 * which plays it and has cueFollowing cue a song that is to join it. From there the player leads:
 * onJoined moves on to the cued song, onEnded starts the next one or waits at it, and the two
 * failure handlers mark a song as gone and go on past it. m_active guards these handlers, while
 * m_cued and m_waiting hold playlist indexes. finish puts all three back.
 */
#include "panels/rehearsal.h"

#include "library/drivesession.h"
#include "panels/drivework.h"
#include "widgets/player.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

Rehearsal::Rehearsal(DriveWork *work, Player *player, QWidget *parent)
    : QWidget(parent)
    , m_work(work)
    , m_player(player)
{
    m_fromHere = new QPushButton(tr("Play from Here"));
    m_fromHere->setObjectName(QStringLiteral("playFromHereButton"));
    m_fromHere->setToolTip(tr("Plays the playlist from the song chosen on (Enter)"));
    m_previous = new QPushButton(tr("Previous"));
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_line = new QLabel;
    m_line->setObjectName(QStringLiteral("nowPlaying"));
    // Song names can hold characters such as < or &. Plain text shows them as they are, where the
    // label's default would guess at rich text.
    m_line->setTextFormat(Qt::PlainText);

    // One row: the buttons, then the line, which takes what room is left.
    m_line->setMinimumWidth(0);
    // Ignored drops the label's own width hint, so a long song name cannot push the window wider.
    m_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_fromHere);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_line, 1);

    connect(m_fromHere, &QPushButton::clicked, this, &Rehearsal::playFromHereClicked);
    connect(m_previous, &QPushButton::clicked, this, &Rehearsal::previous);
    connect(m_next, &QPushButton::clicked, this, &Rehearsal::next);
    connect(m_player, &Player::ended, this, &Rehearsal::onEnded);
    connect(m_player, &Player::joined, this, &Rehearsal::onJoined);
    connect(m_player, &Player::cueFailed, this, &Rehearsal::onCueFailed);
    connect(m_player, &Player::startFailed, this, &Rehearsal::onStartFailed);
    connect(m_player, &Player::statusChanged, this, &Rehearsal::onStatus);
    connect(m_player, &Player::stoppedByUser, this, [this] {
        if (m_active)
            finish(QString());
    });
    // The line shows the time the player's own clock shows.
    connect(m_player, &Player::positionChanged, this, [this](quint32 ms) {
        // Kept even when no set is playing; updateLine then returns and leaves the text alone.
        m_shownMs = ms;
        updateLine();
    });
    updateButtons();
}

void Rehearsal::playFrom(const QString &song)
{
    // The folder the song lies in is the playlist: for "E:/Gig/one.qel" it is "E:/Gig".
    const QString playlist = QFileInfo(song).path();
    const QString root = m_work->root();
    // Two quick calls take, say, tickets 1 and 2. When the first answer comes, m_ticket is already
    // 2 and the answer is dropped, so the later call wins.
    const quint64 ticket = ++m_ticket;
    // Read where the drive is read: the window never waits for it.
    m_work->session()->submit(
        [root, playlist](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            outcome.value = QVariant::fromValue(PlayThrough::read(root, playlist));
            return outcome;
        },
        [this, song, ticket](const DriveSession::Outcome &outcome) {
            if (ticket != m_ticket || !outcome.result.isDone())
                return;
            // A set already running is untouched up to here: it goes on while the drive is read,
            // and also when the read fails.
            m_through = PlayThrough(outcome.value.value<QVector<PlayThrough::Song>>());
            QStringList passed;
            const int first = m_through.playableFrom(m_through.indexOf(song), &passed);
            if (first < 0) {
                finish(tr("Nothing here can play. ") + PlayThrough::passedLine(passed));
                return;
            }
            start(first, passed);
        });
}

void Rehearsal::start(int index, const QStringList &passed)
{
    // The old cue goes first, so that it cannot join the song started here.
    m_player->uncueNext();
    m_cued = -1;
    m_waiting = -1;
    m_active = true;
    // Must come before cueFollowing, which looks for the song after the current one.
    m_through.setCurrent(index);
    m_note = takeNotes(passed);
    const PlayThrough::Song &song = m_through.songs().at(index);
    m_shownMs = 0;
    m_player->playFiles(song.files);
    cueFollowing();
    emit playing(song.path);
    updateLine();
    updateButtons();
}

// m_cued stays -1 when the next song is to be waited at or the player refuses the cue. onEnded
// then decides what follows.
void Rehearsal::cueFollowing()
{
    m_cued = -1;
    m_cuedPassed.clear();
    const PlayThrough::Step step = m_through.afterCurrent();
    if (step.after != PlayThrough::After::Join)
        return;
    if (m_player->cueNext(m_through.songs().at(step.song).files)) {
        m_cued = step.song;
        m_cuedPassed = step.passed;
    }
}

void Rehearsal::onJoined()
{
    if (!m_active || m_cued < 0)
        return;
    // m_cued and m_cuedPassed are used up before cueFollowing overwrites them. With song 2 playing
    // and 3 cued, 3 becomes current and the next cue is looked for after it.
    m_through.setCurrent(m_cued);
    m_shownMs = 0;
    m_note = takeNotes(m_cuedPassed);
    cueFollowing();
    emit playing(m_through.songs().at(m_through.current()).path);
    updateLine();
    updateButtons();
}

void Rehearsal::onEnded()
{
    if (!m_active)
        return;
    const PlayThrough::Step step = m_through.afterCurrent();
    // A negative index means that nothing playable follows, so the set ends here.
    if (step.song < 0) {
        finish(tr("End of the playlist. ") + takeNotes(step.passed));
        return;
    }
    if (step.after == PlayThrough::After::Join) {
        // The player could not join it (nothing was cued in time): it
        // starts now, for the set never stops by itself.
        start(step.song, step.passed);
        return;
    }
    // A song without Play Next: the player waits at the next one, ready
    // for Play.
    m_waiting = step.song;
    // The waiting song becomes current already now: onStatus can then cue the one after it, and
    // previous looks back from it.
    m_through.setCurrent(step.song);
    m_note = PlayThrough::passedLine(step.passed);
    const PlayThrough::Song &song = m_through.songs().at(step.song);
    m_player->setFiles(song.files);
    m_player->setPlayable(true);
    emit playing(song.path);
    updateLine();
    updateButtons();
}

QString Rehearsal::takeNotes(const QStringList &passed)
{
    // The exchange empties m_gone, so a later call does not repeat these songs. Empty lines are
    // removed below, or the join would leave blank rows.
    QStringList notes = std::exchange(m_gone, {});
    notes << PlayThrough::passedLine(passed);
    notes.removeAll(QString());
    return notes.join(QLatin1Char('\n'));
}

namespace {

// Called through Rehearsal because a free function has no translation context of its own.
QString goneWhy(bool missing)
{
    return missing ? Rehearsal::tr("its WAV file is gone") : Rehearsal::tr("its WAV file cannot be played");
}

} // namespace

void Rehearsal::onCueFailed(bool missing)
{
    if (!m_active || m_cued < 0)
        return;
    m_through.setGone(m_cued, goneWhy(missing));
    // Kept in m_gone as well as m_note: the next start or join builds m_note anew through
    // takeNotes, and the text would be lost with the old note.
    m_gone << m_through.goneLine(m_cued);
    // With m_note empty the joined text begins with a line break, which trimmed takes off.
    m_note = QStringList{m_note, m_gone.constLast()}.join(QLatin1Char('\n')).trimmed();
    // The one after it is cued instead; when the last song has ended
    // meanwhile, its end starts that one.
    cueFollowing();
    updateLine();
}

void Rehearsal::onStartFailed(bool missing)
{
    const int failed = m_through.current();
    if (!m_active || failed < 0 || m_waiting >= 0)
        return;
    m_through.setGone(failed, goneWhy(missing));
    m_gone << m_through.goneLine(failed);
    QStringList passed;
    // The search begins one past the failed song: when 4 fails, 5 is the first one looked at.
    const int following = m_through.playableFrom(failed + 1, &passed);
    if (following < 0)
        finish(tr("End of the playlist. ") + takeNotes(passed));
    else
        start(following, passed);
}

void Rehearsal::onStatus()
{
    if (!m_active || m_waiting < 0 || m_player->status() != Playing)
        return;
    // Play went on: with the song waited at, or with another one pressed
    // meanwhile, which leaves the set.
    if (m_player->files() == m_through.songs().at(m_waiting).files) {
        // onEnded has already made this song current, so ending the wait and cueing the next one
        // is enough. Calling start would play the song from its beginning again.
        m_waiting = -1;
        cueFollowing();
        updateLine();
    } else {
        finish(QString());
    }
}

void Rehearsal::playOrPause()
{
    // From a stopped wait the set starts the song itself. Otherwise the press goes to the player,
    // and onStatus notices when that ends a wait.
    if (m_active && m_waiting >= 0 && m_player->status() == Stopped) {
        start(m_waiting);
        return;
    }
    m_player->pressPlay();
}

void Rehearsal::next()
{
    if (!m_active)
        return;
    QStringList passed;
    // Waiting at 3, the search begins at 4. With nothing playable further on, the press changes
    // nothing.
    const int following = m_through.playableFrom((m_waiting >= 0 ? m_waiting : m_through.current()) + 1, &passed);
    if (following >= 0)
        start(following, passed);
}

void Rehearsal::previous()
{
    if (!m_active)
        return;
    // Within the first seconds, or waiting: the song before; later on, the
    // same song from its start, as players do.
    const int current = m_through.current();
    // At 2999 ms the song before is chosen, at 3000 ms the same song starts again. The first
    // playable song has none before it and also starts again.
    const bool early = m_waiting >= 0 || m_player->positionMs() < 3000;
    const int before = early ? m_through.playableBefore(current) : current;
    start(before >= 0 ? before : current);
}

void Rehearsal::finish(const QString &line)
{
    // Only the cue is taken back; the player is not stopped, because onStatus ends the set while
    // another song plays.
    m_player->uncueNext();
    m_active = false;
    m_cued = -1;
    m_waiting = -1;
    m_through.setCurrent(-1);
    m_note.clear();
    m_line->setText(line.trimmed());
    emit playing(QString());
    updateButtons();
}

QString Rehearsal::nowLine() const
{
    return m_line->text();
}

void Rehearsal::updateLine()
{
    // Position changes keep coming after a set has ended; returning here keeps the closing text
    // that finish wrote.
    if (!m_active)
        return;
    QString line;
    if (m_waiting >= 0) {
        line = tr("Next: %1. Space or Play goes on.").arg(PlayThrough::label(m_through.songs().at(m_waiting)));
    } else {
        line = m_through.nowLine(m_shownMs, m_player->lengthMs());
    }
    if (!m_note.isEmpty())
        line += QLatin1Char('\n') + m_note;
    m_line->setText(line);
    m_line->setToolTip(line);
}

void Rehearsal::updateButtons()
{
    m_previous->setEnabled(m_active);
    m_next->setEnabled(m_active);
}
