#ifndef RENAMECOMMAND_H
#define RENAMECOMMAND_H

#include "document/drivecommand.h"

class DriveDocument;

// An entry that nothing links under a new name (a playlist: songs link
// files in SONGS, never a playlist): undone by the old name.
class RenameCommand : public DriveCommand
{
public:
    RenameCommand(DriveDocument *document, const QString &text, const QString &from, const QString &to);

    static Step rename(const QString &from, const QString &to);
};

#endif
