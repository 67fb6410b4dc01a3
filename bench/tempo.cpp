// The tempo found in real music, against the tempo its MIDI file holds:
//   tempo DIR   (a folder of songs as bench/realset makes them: NAME.wav
//                beside NAME.mid)
// For each song: the tempo it holds longest (the beat a quarter, or a
// dotted quarter in 6/8, 9/8 and 12/8 where the notes show its eighths;
// a song whose tempo holds less than 80 % of it is left out) and the one
// found in the sound. Counted
// exact within 2 %; a metrical level off at twice or half (an octave), or
// three times or a third; wrong otherwise. Grouped by drums (notes on
// General MIDI's drum channel) and by tempo band; then how sure the finder
// said it was, for exact answers and for the others; then where the MIDI
// file's start was found in the sound (it is at 0 there).
//   tempo DIR --heard   keeps what was heard in DIR/heard and reads it from
//                       there next time: a change to how the tempo is
//                       decided measured in seconds (no MIDI starts)
#include "bench/realsetscore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tempo DIR [--quiet] [--heard] (DIR made by bench/realset)\n");
        return 64;
    }
    bool quiet = false;
    bool heard = false;
    for (int i = 2; i < argc; ++i) {
        quiet = quiet || QByteArray(argv[i]) == "--quiet";
        heard = heard || QByteArray(argv[i]) == "--heard";
    }
    return scoreRealSet(QString::fromLocal8Bit(argv[1]), !quiet, heard) > 0 ? 0 : 1;
}
