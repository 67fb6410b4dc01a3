#ifndef ADDSONGSCOMMAND_H
#define ADDSONGSCOMMAND_H

#include "document/drivecommand.h"
#include "library/songbatch.h"

class DriveDocument;

// A batch of songs made from WAV files at a playlist's end: one step takes
// the whole batch back.
class AddSongsCommand : public DriveCommand
{
public:
    AddSongsCommand(DriveDocument *document, const QString &playlist, const QVector<SongBatch::Song> &made);

private:
    static QStringList paths(const QVector<SongBatch::Song> &made);
};

#endif
