/*
 * Builds a row of buttons and turns a press on one into an Action.
 */
#include "widgets/filebutton.h"

#include "widgets/buttonrow.h"

FileButton::FileButton(QWidget *parent, QStringList captions)
    : QWidget(parent)
{
    qRegisterMetaType<FileButton::Action>("FileButton::Action");
    ButtonRow::build(this, {&m_button1, &m_button2, &m_button3, &m_button4}, captions);
}

void FileButton::setSongActionsEnabled(bool enabled)
{
    m_button2.setEnabled(enabled);
    m_button3.setEnabled(enabled);
}

void FileButton::slPress()
{
    // The position is cast straight to Action, so this list must keep the enum's order: the third
    // button is Delete.
    const int position = ButtonRow::position(sender(), {&m_button1, &m_button2, &m_button3, &m_button4});
    if (position >= 0)
        emit sigPress(static_cast<Action>(position));
}
