/*
 * Wraps a read-only link field, a check box and a button in one frame, and turns the user's
 * presses into signals for the owner to act on. It does not change the link itself: the owner
 * answers by calling setLink() or showLink().
 */
#include "widgets/playbacktrack.h"

#include "widgets/linkfield.h"
#include "songs/songfile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PlayBackTrack::PlayBackTrack(QWidget *parent)
    : QWidget(parent)
    , m_link(new QLineEdit)
    , m_playNext(new QCheckBox(tr("Play Next")))
    , m_addLink(new QPushButton(tr("add link")))
{
    m_link->setReadOnly(true);
    m_addLink->setEnabled(false);
    m_frame = LinkField::frame(this, tr("T1 Playback Track"));
    auto *row = new QHBoxLayout(m_frame);
    row->addWidget(m_link);
    row->addWidget(m_playNext);
    row->addWidget(m_addLink);
    // The whole panel starts disabled, apart from the button's own state, so both must be enabled
    // before "add link" can be pressed.
    setEnabled(false);

    connect(m_addLink, SIGNAL(pressed()), this, SLOT(slKeyPress()));
    // clicked, unlike toggled, is not raised by setChecked(), so setPlayNext() does not emit
    // changeNextPlay().
    connect(m_playNext, SIGNAL(clicked(bool)), this, SLOT(slNextPlay()));
}

void PlayBackTrack::setDrive(const QString &drive)
{
    // A link already shown is not looked up again, so the drive must be set before setLink().
    m_drive = drive;
}

bool PlayBackTrack::setLink(const QString &link)
{
    return showLink(link, SongFile::resolves(m_drive, link));
}

bool PlayBackTrack::showLink(const QString &link, bool resolves)
{
    LinkField::show(m_link, link, resolves);
    return resolves;
}

QString PlayBackTrack::link() const
{
    return m_link->text();
}

void PlayBackTrack::setAddLinkEnabled(bool enabled)
{
    m_addLink->setEnabled(enabled);
}

void PlayBackTrack::setPlayNext(bool playNext)
{
    m_playNext->setChecked(playNext);
}

bool PlayBackTrack::isPlayNext() const
{
    return m_playNext->isChecked();
}

void PlayBackTrack::slKeyPress()
{
    emit keyPress();
}

void PlayBackTrack::slNextPlay()
{
    emit changeNextPlay();
}
