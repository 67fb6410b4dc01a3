#ifndef TRASHCOMMAND_H
#define TRASHCOMMAND_H

#include "document/drivecommand.h"

#include <memory>

class DriveDocument;

// An entry deleted into this run's trash on the drive: undone by putting
// it back from there.
class TrashCommand : public DriveCommand
{
public:
    // where: the entry's place in the trash, moved on by each redo.
    TrashCommand(DriveDocument *document, const QString &path, const std::shared_ptr<QString> &where);

    // Moves path to this run's trash, noting where it went.
    static Step toTrash(const QString &path, const QString &runId, const std::shared_ptr<QString> &where);
};

#endif
