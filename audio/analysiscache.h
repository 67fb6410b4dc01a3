#ifndef ANALYSISCACHE_H
#define ANALYSISCACHE_H

#include "audio/soundanalysis.h"

#include <QString>

#include <atomic>
#include <optional>

// Sound analyses kept by file (its path, size and time), in memory and in
// the user's cache folder, so that each file is read whole once: a setlist
// of long songs shows its waveforms and loudness at once the next time.
// Safe on any thread.
namespace AnalysisCache {

// The file's analysis as the file is now: kept, or made (which reads the
// whole file: never on the window's thread). With loudness, a kept one
// without it is made again.
SoundAnalysis get(const QString &path, bool loudness, const std::atomic_bool *cancel = nullptr);
// Only what is kept for the file as it is now; reads no sound.
std::optional<SoundAnalysis> kept(const QString &path, bool loudness);

// Where analyses are kept on disk (tests keep them apart); the user's
// cache folder by default.
void setFolder(const QString &folder);

} // namespace AnalysisCache

#endif
