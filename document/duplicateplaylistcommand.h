#ifndef DUPLICATEPLAYLISTCOMMAND_H
#define DUPLICATEPLAYLISTCOMMAND_H

#include "document/drivecommand.h"

#include <memory>

class DriveDocument;

// A copy of a playlist with its songs beside it ("Friday copy", "Friday
// copy 2"…): undone by removing the copies made, then the folder once
// empty (anything put in it since stays).
class DuplicatePlaylistCommand : public DriveCommand
{
public:
    // What the copy made: its folder, and the songs placed in it.
    struct Made {
        QString folder;
        QStringList placed;
    };

    DuplicatePlaylistCommand(DriveDocument *document, const QString &playlist, const std::shared_ptr<Made> &made);

    static Step duplicate(const QString &playlist, const std::shared_ptr<Made> &made);
    static Step remove(const std::shared_ptr<Made> &made);
};

#endif
