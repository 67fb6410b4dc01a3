/*
 * Cuts milliseconds to whole seconds and zero-pads all but the leading number: 3599999 gives
 * "59:59", 3600000 gives "1:00:00".
 */
#include "songs/timetext.h"

QString TimeText::minutesAndSeconds(quint64 ms)
{
    const quint64 seconds = ms / 1000;
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
