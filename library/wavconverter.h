#ifndef WAVCONVERTER_H
#define WAVCONVERTER_H

#include "drive/chosendrive.h"
#include "library/libraryoperations.h"
#include "drive/operationresult.h"

#include <QString>

#include <vector>

// Turns the audio files users' stems often come as (FLAC, AIFF, Ogg Vorbis,
// MP3) into WAV files the device plays: same rate and channels, 16-bit PCM,
// or 24-bit where the source holds more than 16 bits. Written through
// DriveFile, so a failed or cancelled conversion leaves nothing behind.
namespace WavConverter {

// Whether ADD WAV converts a file of this name rather than copying it.
bool isConvertible(const QString &fileName);

// The name the converted file takes: the source's, ending in ".wav".
QString wavName(const QString &fileName);

// How much of its sound a source held: the frames it said it had and
// those it did hold (fewer when it was cut short, as a FLAC file that ends
// at a frame boundary before its declared length), at its sample rate.
struct Decoded {
    qint64 declared = -1; // -1 where the source does not say
    qint64 held = 0;
    int rate = 0;
    bool isShort() const { return declared > 0 && held < declared; }
};

// Converts source into a WAV file at destination, its level changed by
// gainDb and, when rate is given, resampled to it (high quality; the
// length in time kept, to the frame). Safe to run on a worker thread;
// progress counts the source's frames. A source shorter than it claims is
// converted as far as it goes; decoded tells.
OperationResult convert(const ChosenDrive &drive, const QString &source, const QString &destination,
                        const LibraryOperations::CopyProgress &progress = {}, Decoded *decoded = nullptr,
                        double gainDb = 0.0, int rate = 0);

// Writes mono samples (-1..1) as a 16-bit WAV file at destination, through
// DriveFile: a click track made here. Safe on a worker thread.
OperationResult writeMono(const ChosenDrive &drive, const QString &destination, int rate,
                          const std::vector<float> &samples);

} // namespace WavConverter

#endif
