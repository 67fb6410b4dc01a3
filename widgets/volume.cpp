/*
 * Stacks a level slider, a disabled speaker button, a caption and a balance control, and reports
 * changes in one signal. Moving the slider calls slChangeVolume(), which goes by way of the
 * balance; the balance's own signal then reaches slChangeBalance(), which adds the level.
 */
#include "widgets/volume.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

Volume::Volume(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *sliderRow = new QHBoxLayout;
    m_slider = new QSlider;
    m_slider->setObjectName(QStringLiteral("levelSlider"));
    m_slider->setMinimum(0);
    m_slider->setMaximum(100);
    m_slider->setValue(10);
    m_slider->setOrientation(Qt::Vertical);
    sliderRow->addWidget(m_slider);

    auto *speakerRow = new QHBoxLayout;
    m_speaker = new QToolButton;
    m_speaker->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_speaker->setEnabled(false);
    speakerRow->addWidget(m_speaker);

    m_label = new QLabel(QStringLiteral("T"));
    m_label->setAlignment(Qt::AlignHCenter);
    m_balance = new Balance(nullptr);

    outer->addLayout(sliderRow);
    outer->addLayout(speakerRow);
    outer->addWidget(m_label);
    outer->addWidget(m_balance);

    // sliderMoved comes from the user's dragging and not from setValue(), so restore() causes no
    // report through this connection.
    connect(m_slider, SIGNAL(sliderMoved(int)), this, SLOT(slChangeVolume()));
    connect(m_balance, SIGNAL(changeBalance(Balance::BalanceRegim)), this,
            SLOT(slChangeBalance(Balance::BalanceRegim)));
}

void Volume::setLabel(const QString &text)
{
    m_label->setText(text);
}

void Volume::slChangeBalance(Balance::BalanceRegim regim)
{
    // The handle's position is current even in mid-drag, and its range of 0 to 100 fits a quint8.
    emit changeBalance(regim, static_cast<quint8>(m_slider->sliderPosition()));
}

void Volume::slChangeVolume()
{
    m_balance->slChangeBalance();
}

QString Volume::label() const
{
    return m_label->text();
}

int Volume::level() const
{
    return m_slider->value();
}

bool Volume::isLeftOn() const
{
    return m_balance->isLeftOn();
}

bool Volume::isRightOn() const
{
    return m_balance->isRightOn();
}

void Volume::restore(int level, bool left, bool right)
{
    // A level outside 0 to 100 is brought into range by the slider.
    m_slider->setValue(level);
    m_balance->setSides(left, right);
}
