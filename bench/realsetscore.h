#ifndef REALSETSCORE_H
#define REALSETSCORE_H

#include "tools/tempotruth.h"

#include <QString>

// The tempo found in each song of a folder that bench/realset made (NAME.wav
// beside NAME.mid), against the tempo its MIDI file holds: counted exact
// within 2 %, an octave off (twice or half), three times or a third off, or
// wrong; grouped by drums and by tempo band; then how sure the finder said
// it was, and where each MIDI file's start is found in its sound. Printed,
// each song too when eachSong; returns how many songs were scored. With
// keepHeard, what was heard in each song is kept in folder/heard and read
// from there next time, and the MIDI files' starts are not looked for.
int scoreRealSet(const QString &folder, bool eachSong, bool keepHeard = false);

#endif
