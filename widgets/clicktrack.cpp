/*
 * Shows the click link in a read-only field and judges whether it may show black. setLink() looks
 * the link up on the current drive and hands the answer to showLink(), so setDrive() must come
 * first.
 */
#include "widgets/clicktrack.h"

#include "widgets/linkfield.h"
#include "songs/songfile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ClickTrack::ClickTrack(QWidget *parent)
    : QWidget(parent)
    , m_link(new QLineEdit)
    , m_addLink(new QPushButton(tr("add link")))
{
    m_link->setReadOnly(true);
    m_addLink->setEnabled(false);
    m_frame = LinkField::frame(this, tr("T2 Subtrack (Click)"));
    auto *row = new QHBoxLayout(m_frame);
    row->addWidget(m_link);
    row->addWidget(m_addLink);
    // The button can be pressed only once this widget is enabled and setAddLinkEnabled(true) was
    // called.
    setEnabled(false);

    connect(m_addLink, SIGNAL(pressed()), this, SLOT(slKeyPress()));
}

void ClickTrack::setDrive(const QString &drive)
{
    m_drive = drive;
}

bool ClickTrack::setLink(const QString &link)
{
    return showLink(link, SongFile::resolves(m_drive, link));
}

bool ClickTrack::showLink(const QString &link, bool resolves)
{
    // An empty click link is fine: the song plays without a click.
    QString bare = link;
    // A link of just a line break counts as empty; the field's show() still gets the link
    // unchanged.
    bare.remove(QLatin1Char('\n'));
    const bool black = bare.isEmpty() || resolves;
    LinkField::show(m_link, link, black);
    return black;
}

QString ClickTrack::link() const
{
    return m_link->text();
}

void ClickTrack::setAddLinkEnabled(bool enabled)
{
    m_addLink->setEnabled(enabled);
}

void ClickTrack::slKeyPress()
{
    emit keyPress();
}
