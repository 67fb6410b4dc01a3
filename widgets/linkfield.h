#ifndef LINKFIELD_H
#define LINKFIELD_H

#include <QString>

class QGroupBox;
class QLineEdit;
class QWidget;

// What the two track editors share: their frame and the link's colouring.
namespace LinkField {

// Puts a frame with the given title on the editor (margins 0) and returns the
// frame; the caller fills the frame's own horizontal box.
QGroupBox *frame(QWidget *editor, const QString &title);

// Shows the link unchanged, in black or red.
void show(QLineEdit *field, const QString &link, bool black);

} // namespace LinkField

#endif
