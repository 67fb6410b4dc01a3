#ifndef RENUMBERCOMMAND_H
#define RENUMBERCOMMAND_H

#include "document/drivecommand.h"
#include "library/playlistorder.h"

class DriveDocument;

// Songs of a playlist given new numbers (Move Up, Move Down, Close Gaps):
// undone by giving each its old number back.
class RenumberCommand : public DriveCommand
{
public:
    RenumberCommand(DriveDocument *document, const QString &text, const QString &folder,
                    const PlaylistOrder::NameChanges &changes);

    // The steps that take a renumbering back and make it again.
    static Steps steps(const QString &folder, const PlaylistOrder::NameChanges &changes);
    // The songs a renumbering put under new names: what its undo guards.
    static QStringList renamed(const QString &folder, const PlaylistOrder::NameChanges &changes);
};

#endif
