#ifndef WAVCONVERTER_H
#define WAVCONVERTER_H

#include "drive/chosendrive.h"
#include "library/libraryoperations.h"
#include "drive/operationresult.h"

#include <QString>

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
// gainDb. Safe to run on a worker thread; progress counts the source's
// frames. A source shorter than it claims is converted as far as it goes;
// decoded tells.
OperationResult convert(const ChosenDrive &drive, const QString &source, const QString &destination,
                        const LibraryOperations::CopyProgress &progress = {}, Decoded *decoded = nullptr,
                        double gainDb = 0.0);

} // namespace WavConverter

#endif
