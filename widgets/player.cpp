/*
 * Ties a preview panel's buttons, slider and time label to a playback engine that runs two tracks.
 * Play, Stop and seeks go down to the engine; its status, length and position come back as signals
 * that update the widgets and are passed on to listeners. m_status decides which files count as
 * shown: those last given while stopped, those being played otherwise, so a new selection does not
 * disturb a running song. Slider and progress values run from 0 to 1000 over the length of track
 * 1, while lengths are in milliseconds.
 */
#include "widgets/player.h"

#include "songs/timetext.h"
#include "widgets/waveform.h"

#include "audio/audiolog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sliders whose groove, pressed with the left button, moves the handle
// straight to the place pressed.
class AbsoluteSliderStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Makes QSlider jump to the point clicked instead of moving by a page step; other hints
        // keep the base style's answer.
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// What the time shows while Play waits for its files.
QString waitingText()
{
    return Player::tr("Waiting for the drive…");
}

} // namespace

Player::Player(QWidget *parent, AudioMixer *mixer)
    : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // Elapsed and total time, "1:23 / 4:56": wide enough for hour-long
    // tracks, so no figure is ever cut off. The clock needs no unit label.
    m_time = new QLabel(clock(0) + QStringLiteral(" / ") + clock(0));
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setMinimumWidth(m_time->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00 / 0:00:00")));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_unit = new QLabel(tr("sec"));
    m_unit->setMinimumWidth(20);
    m_unit->setMaximumWidth(20);
    m_unit->hide();

    m_group = new QGroupBox;
    m_group->setTitle(tr("T1 Playback Track"));
    auto *groupLayout = new QVBoxLayout(m_group);
    m_groupLayout = groupLayout;
    auto *controls = new QHBoxLayout;
    auto *secondRow = new QHBoxLayout;
    m_secondRow = secondRow;
    outer->addWidget(m_group);

    m_slider = new QSlider;
    m_slider->setObjectName(QStringLiteral("positionSlider"));
    m_play = new QPushButton(tr("Play"));
    m_play->setObjectName(QStringLiteral("playButton"));
    m_play->setEnabled(true);
    m_stop = new QPushButton(tr("Stop"));
    m_stop->setObjectName(QStringLiteral("stopButton"));
    // Thousandths of the track, the same scale slChangeState() receives, so progress can be set as
    // the value without conversion.
    m_slider->setMinimum(0);
    m_slider->setMaximum(1000);
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setEnabled(false);

    controls->addWidget(m_play);
    controls->addWidget(m_stop);
    controls->addWidget(m_slider);
    controls->addWidget(m_time);
    controls->addWidget(m_unit);
    groupLayout->addLayout(controls);
    groupLayout->addLayout(secondRow);

    // The engine goes with its panel, which lives as long as the window.
    m_engine = std::make_unique<MyFmod>(nullptr, mixer);

    connect(m_slider, SIGNAL(sliderMoved(int)), this, SLOT(slChangePosition(int)));
    connect(m_slider, SIGNAL(sliderPressed()), this, SLOT(slSliderPressed()));
    connect(m_slider, SIGNAL(sliderReleased()), this, SLOT(slSliderReleased()));
    connect(m_play, SIGNAL(pressed()), this, SLOT(slDoPlay()));
    connect(m_stop, SIGNAL(released()), this, SLOT(slStop()));
    connect(m_engine.get(), SIGNAL(changeState1(quint16)), this, SLOT(slChangeState(quint16)));
    connect(m_engine.get(), SIGNAL(changeDuration1(uint)), this, SLOT(slChangeDuration(uint)));
    connect(m_engine.get(), SIGNAL(changeStatus(PlayStatus)), this, SLOT(slChangeStatus(PlayStatus)));
    connect(m_engine.get(), &MyFmod::ended, this, &Player::ended);
    connect(m_engine.get(), &MyFmod::cueFailed, this, &Player::cueFailed);
    connect(m_engine.get(), &MyFmod::startFailed, this, &Player::startFailed);
    // A start that waits for its files says so, unless it is quick.
    m_waitShown = new QTimer(this);
    // A start that finishes opening within 300 ms stops the timer first, so the waiting text does
    // not flash up.
    m_waitShown->setSingleShot(true);
    m_waitShown->setInterval(300);
    connect(m_waitShown, &QTimer::timeout, this, [this] {
        m_time->setText(waitingText());
    });
    connect(m_engine.get(), &MyFmod::opening, this, [this](bool waiting) {
        if (waiting) {
            m_waitShown->start();
            return;
        }
        // The time is put back only if the waiting text was really shown and still stands; a
        // length or position that arrived meanwhile has already replaced it.
        if (!m_waitShown->isActive() && m_time->text() == waitingText())
            m_time->setText(clock(0) + QStringLiteral(" / ") + clock(m_duration));
        m_waitShown->stop();
    });
    connect(m_engine.get(), &MyFmod::joined, this, [this] {
        // Switched before the signals, so that listeners calling shownFiles() get the song that
        // has just taken over. m_files, the files given to the panel, stays as it was.
        m_playingFiles = m_cuedFiles;
        emit shownFilesChanged();
        emit joined();
    });
    // A press on the groove goes where it is pressed, not a page further.
    auto *sliderStyle = new AbsoluteSliderStyle;
    // QWidget::setStyle() does not take ownership, so the slider is made the parent and deletes
    // the style with itself.
    sliderStyle->setParent(m_slider);
    m_slider->setStyle(sliderStyle);
}

bool Player::cueNext(const QStringList &files)
{
    // Remembered here because the engine's joined signal carries no file list; the list is read
    // only when that signal comes.
    m_cuedFiles = files;
    return m_engine->cueNext(files);
}

void Player::showWaveform()
{
    // Created once: a second call would add another waveform and double the connections.
    if (m_waveform)
        return;
    m_waveform = new Waveform;
    m_groupLayout->insertWidget(0, m_waveform);
    const auto show = [this] { m_waveform->setFiles(shownFiles()); };
    connect(this, &Player::shownFilesChanged, m_waveform, show);
    connect(this, &Player::positionChanged, m_waveform, &Waveform::setPosition);
    connect(m_waveform, &Waveform::seekRequested, this, &Player::seekTo);
    // The connection covers later changes only, so the files shown now are loaded by hand.
    show();
}

void Player::addToSecondRow(QWidget *widget)
{
    m_secondRow->addWidget(widget);
}

void Player::seekTo(double fraction)
{
    // With no song or no known length a fraction has no position to stand for. Otherwise 0.25 of
    // 240000 ms seeks to 60000.
    if (m_status == Stopped || m_duration == 0)
        return;
    m_engine->setPositionMs(quint32(fraction * m_duration));
}

void Player::playFiles(const QStringList &files)
{
    // Both tracks are stopped first so that the call starts afresh, where slDoPlay() would toggle
    // pause on a running song. m_playable is not consulted here.
    m_engine->stop1();
    m_engine->stop2();
    m_files = files;
    m_playingFiles = files;
    // Opened away from the window, as Play does.
    m_engine->playWhenOpen(m_files);
    setBalance1(m_regim1, m_volume1);
    setBalance2(m_regim2, m_volume2);
}

Player::~Player() = default;

void Player::setTitle(const QString &title)
{
    m_group->setTitle(title);
}

void Player::setFiles(const QStringList &files)
{
    m_files = files;
    // While a song plays, shownFiles() returns m_playingFiles, so the new list changes nothing on
    // show until the player stops.
    if (m_status == Stopped)
        emit shownFilesChanged();
}

void Player::setPlayable(bool playable)
{
    m_playable = playable;
}

void Player::slChangePosition(int position)
{
    m_engine->setPosition(static_cast<uint>(position));
}

void Player::slChangeDuration(uint duration)
{
    // A new length resets the elapsed part to zero until the next progress report.
    m_duration = duration;
    m_slider->setEnabled(true);
    m_time->setText(clock(0) + QStringLiteral(" / ") + clock(m_duration));
}

void Player::slDoPlay()
{
    if (m_playable) {
        // The list is taken only at a start. On a pause toggle m_files may already hold another
        // selection, while m_playingFiles must go on naming the song under way.
        if (m_status == Stopped)
            m_playingFiles = m_files;
        // A start opens its files away from the window (the drive may hang);
        // a pause toggle is at once.
        if (m_status == Stopped)
            m_engine->playWhenOpen(m_files);
        else
            m_engine->play(m_files);
        // Every start and pause toggle re-applies both tracks' level and side.
        setBalance1(m_regim1, m_volume1);
        setBalance2(m_regim2, m_volume2);
    } else if (objectName() == QLatin1String("qel")) {
        // When the files are not playable, only a panel with this object name explains why; on
        // others the press does nothing.
        QMessageBox box;
        box.setText(tr("Wrong qel-file"));
        box.exec();
    }
}

void Player::slStop()
{
    m_slider->setEnabled(false);
    m_engine->stop1();
    m_engine->stop2();
    // Emitted only on this path, which stop() shares. playFiles() stops the engine directly, so
    // listeners are not told that the user stopped.
    emit stoppedByUser();
}

void Player::setBalance1(Balance::BalanceRegim regim, quint8 volume)
{
    // Sent to the engine at once and also remembered, so a value received while nothing plays
    // still takes effect at the next start. slDoPlay() and playFiles() pass the stored values back
    // through here.
    m_engine->realVolume1(regim, volume);
    m_regim1 = regim;
    m_volume1 = volume;
    qCDebug(lcAudio) << "volume1" << volume;
}

void Player::setBalance2(Balance::BalanceRegim regim, quint8 volume)
{
    m_engine->realVolume2(regim, volume);
    m_regim2 = regim;
    m_volume2 = volume;
    qCDebug(lcAudio) << "volume2" << volume;
}

QString Player::clock(quint64 ms)
{
    return TimeText::minutesAndSeconds(ms);
}

void Player::slChangeState(quint16 progress)
{
    // 64-bit product: tracks past 71 minutes would overflow 32 bits.
    const quint64 elapsed = quint64(m_duration) * progress / 1000;
    m_time->setText(clock(elapsed) + QStringLiteral(" / ") + clock(m_duration));
    // A handle held by the user is left where it is, while the time label goes on following the
    // song. For example, progress 500 of 240000 ms shows 120000 ms elapsed.
    if (!m_sliderHeld)
        m_slider->setValue(progress);
    m_slider->setEnabled(progress != 0);
    m_progress = progress;
    emit positionChanged(quint32(elapsed), m_duration);
}

void Player::slSliderPressed()
{
    // Set before any seek, so progress reports cannot pull the handle away. Grabbing the handle
    // where it stands leaves its position equal to m_progress and causes no seek.
    m_sliderHeld = true;
    // A press on the groove has put the handle there: go there too.
    if (m_slider->sliderPosition() != m_progress)
        slChangePosition(m_slider->sliderPosition());
}

void Player::slSliderReleased()
{
    m_sliderHeld = false;
}

void Player::slChangeStatus(PlayStatus status)
{
    // Only entering or leaving Stopped switches shownFiles() between its two lists; pausing and
    // resuming do not. It is worked out before m_status is overwritten, and the signal follows
    // afterwards so that listeners read the new list.
    const bool shownChange = (status == Stopped) != (m_status == Stopped);
    m_status = status;
    if (shownChange)
        emit shownFilesChanged();
    emit statusChanged(status);
    switch (status) {
    case Stopped:
        m_play->setStyleSheet(QStringLiteral("QPushButton {color: black}"));
        m_play->setText(tr("Play"));
        break;
    case Playing:
        m_play->setStyleSheet(QStringLiteral("QPushButton {color: red}"));
        m_play->setText(tr("Pause"));
        break;
    case Paused:
        m_play->setStyleSheet(QStringLiteral("QPushButton {color: blue}"));
        m_play->setText(tr("Play"));
        break;
    }
}
