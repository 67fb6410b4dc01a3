/*
 * Defines the logging category that the audio code reports through.
 */
#include "audio/audiolog.h"

Q_LOGGING_CATEGORY(lcAudio, "vorbly.audio")
