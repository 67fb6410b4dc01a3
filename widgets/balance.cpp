/*
 * Turns two check boxes into one balance value and emits it when a box changes. A click by the
 * user and setSides() take the same path: the box's stateChanged() runs slChangeBalance(), which
 * reads both boxes afresh and emits changeBalance(). The boxes themselves hold the only state.
 */
#include "widgets/balance.h"

#include "audio/audiolog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Balance::Balance(QWidget *parent)
    : QWidget(parent)
{
    // Registered by name so that the value can travel through queued connections.
    qRegisterMetaType<Balance::BalanceRegim>("Balance::BalanceRegim");
    auto *column = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    auto *letters = new QHBoxLayout;
    for (QBoxLayout *layout : {static_cast<QBoxLayout *>(column), static_cast<QBoxLayout *>(boxes),
                               static_cast<QBoxLayout *>(letters)})
        layout->setContentsMargins(0, 0, 0, 0);

    m_leftLabel = new QLabel(QStringLiteral("L"));
    m_rightLabel = new QLabel(QStringLiteral("R"));
    m_left = new QCheckBox;
    m_left->setObjectName(QStringLiteral("leftBox"));
    m_right = new QCheckBox;
    m_right->setObjectName(QStringLiteral("rightBox"));
    for (QCheckBox *box : {m_left, m_right}) {
        // Checked before the connections below exist, so building the widget emits nothing.
        box->setChecked(true);
        box->setMaximumSize(15, 15);
    }
    boxes->addWidget(m_left, 0, Qt::AlignCenter);
    boxes->addWidget(m_right, 0, Qt::AlignCenter);
    letters->addWidget(m_leftLabel, 0, Qt::AlignCenter);
    letters->addWidget(m_rightLabel, 0, Qt::AlignCenter);
    column->addLayout(boxes);
    column->addLayout(letters);

    connect(m_left, SIGNAL(stateChanged(int)), this, SLOT(slChangeBalance()));
    connect(m_right, SIGNAL(stateChanged(int)), this, SLOT(slChangeBalance()));
}

void Balance::slChangeBalance()
{
    const bool left = m_left->isChecked();
    const bool right = m_right->isChecked();
    const BalanceRegim regim = left ? (right ? Both : Left) : (right ? Right : Off);
    qCDebug(lcAudio) << "balance" << left << right << regim;
    emit changeBalance(regim);
}

bool Balance::isLeftOn() const
{
    return m_left->isChecked();
}

bool Balance::isRightOn() const
{
    return m_right->isChecked();
}

void Balance::setSides(bool left, bool right)
{
    // Each box that changes emits on its own: going from L only to R only reports Off first, then
    // Right.
    m_left->setChecked(left);
    m_right->setChecked(right);
}
