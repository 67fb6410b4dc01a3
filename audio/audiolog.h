#ifndef AUDIOLOG_H
#define AUDIOLOG_H

#include <QLoggingCategory>

// The preview's debug output (engine, players, level controls); switch it
// off with the rule "vorbly.audio.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcAudio)

#endif
