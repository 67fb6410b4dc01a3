/*
 * Builds a row of four buttons and reports a press as an Action.
 */
#include "widgets/wavbutton.h"

#include "widgets/buttonrow.h"

WavButton::WavButton(QWidget *parent, QStringList captions)
    : QWidget(parent)
{
    qRegisterMetaType<WavButton::Action>("WavButton::Action");
    ButtonRow::build(this, {&m_button1, &m_button2, &m_button3, &m_button4}, captions);
}

void WavButton::setDeleteEnabled(bool enabled)
{
    m_button4.setEnabled(enabled);
}

void WavButton::slPress()
{
    // Same order as in the constructor and in Action: 0 is AddFolder, 3 Delete. A negative
    // position reports nothing.
    const int position = ButtonRow::position(sender(), {&m_button1, &m_button2, &m_button3, &m_button4});
    if (position >= 0)
        emit sigPress(static_cast<Action>(position));
}
