/*
 * Turns milliseconds into clock text by integer division.
 */
#include "audio/timetext.h"

QString TimeText::minutesAndSeconds(quint64 ms)
{
    // Part seconds are dropped: 65999 gives "1:05".
    return QStringLiteral("%1:%2").arg(ms / 60000).arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'));
}
