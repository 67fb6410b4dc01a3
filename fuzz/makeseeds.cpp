// Writes the seed corpora of the fuzz targets into FOLDER/<target>/.
#include "tools/drivemaker.h"

#include <QCoreApplication>
#include <QDir>

#include <sndfile.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir root(QString::fromLocal8Bit(argv[1]));

    const QString songs = root.filePath("fuzz_songfile/");
    DriveMaker::writeFile(songs + "empty", QByteArray());
    DriveMaker::writeFile(songs + "marker", ">");
    DriveMaker::writeFile(songs + "example", ">/SONGS/Rock/intro.wav\n/SONGS/Rock/click.wav\n");
    DriveMaker::writeFile(songs + "crlf", "/SONGS/a.wav\r\n/SONGS/b.wav\r\n");
    // These high bytes are not valid UTF-8, so the reader meets text that only a single-byte code
    // page can hold.
    DriveMaker::writeFile(songs + "cyrillic", "/SONGS/\xcf\xe5\xf1\xed\xff.wav\n");
    // One line more than the two links a song has.
    DriveMaker::writeFile(songs + "three", "/a\n/b\n/c\n");

    const QString wavs = root.filePath("fuzz_wav/");
    const struct {
        const char *name;
        int rate, channels, format;
    } formats[] = {{"u8", 8000, 1, SF_FORMAT_PCM_U8},  {"s16", 44100, 2, SF_FORMAT_PCM_16},
                   {"s24", 48000, 1, SF_FORMAT_PCM_24}, {"s32", 96000, 2, SF_FORMAT_PCM_32},
                   {"f32", 22050, 2, SF_FORMAT_FLOAT},  {"f64", 11025, 1, SF_FORMAT_DOUBLE}};
    // Each sample format once, with rates and channel counts mixed. At 0.02 s the files stay
    // small: 882 frames at 44100 Hz.
    for (const auto &f : formats) {
        DriveMaker::Wav wav;
        wav.rate = f.rate;
        wav.channels = f.channels;
        wav.format = f.format;
        wav.seconds = 0.02;
        DriveMaker::writeWav(wavs + f.name + ".wav", wav);
    }
    // MIDI data under a WAV name: a sound whose content is not what its name says.
    DriveMaker::writeMidi(wavs + "midi.wav");

    DriveMaker::writeMidi(root.filePath("fuzz_midi/song.mid"));

    const QString names = root.filePath("fuzz_names/");
    DriveMaker::writeFile(names + "plain", "Backing.wav");
    DriveMaker::writeFile(names + "reserved", "con.wav\nCOM10.wav\nlpt0.mid");
    // Digits at the edges of the patterns: 40000 lies above the 16-bit limit, xdefault5y has text
    // on both sides, and 12xqel matches since the pattern's dot stands for any character.
    DriveMaker::writeFile(names + "numbers", "default007\nxdefault5y\ndefault40000\n12xqel\n5.qel.bak");
    // The literal is split after \x9f, or the e would be read as one more hex digit.
    DriveMaker::writeFile(names + "unicode", "Stra\xc3\x9f" "e.wav\n\xd0\x9f.wav\na\tb");
    return 0;
}
