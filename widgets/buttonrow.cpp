/*
 * Places four buttons in a row and wires them to one slot, where position() can turn the sender
 * back into an index.
 */
#include "widgets/buttonrow.h"

#include <QHBoxLayout>
#include <QPushButton>

void ButtonRow::build(QWidget *panel, const Buttons &buttons, const QStringList &captions)
{
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setText(captions.value(i));
        layout->addWidget(buttons[i]);
        // Found by name at run time, so the panel must declare slPress() as a slot.
        QObject::connect(buttons[i], SIGNAL(pressed()), panel, SLOT(slPress()));
    }
}

int ButtonRow::position(const QObject *sender, const Buttons &buttons)
{
    const auto *button = qobject_cast<const QPushButton *>(sender);
    if (!button)
        return -1;
    for (int i = 0; i < 4; ++i) {
        if (button == buttons[i])
            return i;
    }
    return -1;
}
