#ifndef BUTTONROW_H
#define BUTTONROW_H

#include <QStringList>

#include <array>

class QObject;
class QPushButton;
class QWidget;

// What the two action panels share: a tight row of four captioned buttons
// whose presses reach the panel's slPress().
namespace ButtonRow {

using Buttons = std::array<QPushButton *, 4>;

// Lays out the buttons on the panel with captions 0 to 3 and connects each
// button's pressed() to the panel's slPress().
void build(QWidget *panel, const Buttons &buttons, const QStringList &captions);

// The position of the button that sent a press, or -1 if none of them did.
int position(const QObject *sender, const Buttons &buttons);

} // namespace ButtonRow

#endif
