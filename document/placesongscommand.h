#ifndef PLACESONGSCOMMAND_H
#define PLACESONGSCOMMAND_H

#include "document/drivecommand.h"
#include "library/playlistorder.h"

class DriveDocument;

// Songs moved or copied into a playlist at a place, with the renumberings
// that made room for them and closed the gaps they left: one step.
class PlaceSongsCommand : public DriveCommand
{
public:
    // What the placing did, in order: songs (from) put at placed (to) in
    // the playlist, then each folder's renumbering.
    struct Done {
        QStringList songs;
        QStringList placed;
        bool copy = false;
        QVector<QPair<QString, PlaylistOrder::NameChanges>> renumbered;
    };

    PlaceSongsCommand(DriveDocument *document, const QString &playlist, const Done &done);

private:
    static QVector<Steps> steps(const Done &done);
    static QStringList guarded(const QString &playlist, const Done &done);
};

#endif
