#ifndef TIMETEXT_H
#define TIMETEXT_H

#include <QString>

namespace TimeText {

// A length or a position as minutes and seconds, "4:56"; minutes grow past
// 59 ("75:02") rather than turning into hours.
QString minutesAndSeconds(quint64 ms);

} // namespace TimeText

#endif
