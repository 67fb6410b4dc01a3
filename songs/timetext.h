#ifndef TIMETEXT_H
#define TIMETEXT_H

#include <QString>

// How every length and position is written, in the window, the printed
// and exported setlist and the command-line tool alike.
namespace TimeText {

// Whole seconds, as a player's clock counts them (2:27.9 is "2:27"):
// "4:56", and "1:15:02" from an hour on.
QString minutesAndSeconds(quint64 ms);

} // namespace TimeText

#endif
