#ifndef LINKRENAMECOMMAND_H
#define LINKRENAMECOMMAND_H

#include "document/drivecommand.h"

#include <QStringList>

class DriveDocument;

// A file or folder of SONGS under a new name, with the songs that link it
// changed to the new name and a WAV file's MIDI file renamed with it: undone
// by the old name, songs and MIDI file alike.
class LinkRenameCommand : public DriveCommand
{
public:
    LinkRenameCommand(DriveDocument *document, const QString &from, const QString &to, const QStringList &songs);

    // Renames from to the name of to, changing the songs that link it.
    static Step rename(const QString &from, const QString &to, const QStringList &songs);
};

#endif
