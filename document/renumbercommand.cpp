/*
 * Renumbers songs within one folder from a list of name changes, undoing it with the inverse of
 * that list. The static functions need no command object, so PlaceSongsCommand builds its own
 * renumbering steps from them.
 */
#include "document/renumbercommand.h"

#include "document/drivedocument.h"

#include <QDir>

RenumberCommand::RenumberCommand(DriveDocument *document, const QString &text, const QString &folder,
                                 const PlaylistOrder::NameChanges &changes)
    : DriveCommand(document->undoStack(), text, {steps(folder, changes)}, renamed(folder, changes),
                   document->runner({folder}), document->reporter())
{
}

DriveCommand::Steps RenumberCommand::steps(const QString &folder, const PlaylistOrder::NameChanges &changes)
{
    return {[folder, changes](const ChosenDrive &drive) {
                return PlaylistOrder::renameSongs(drive, folder, PlaylistOrder::inverse(changes));
            },
            [folder, changes](const ChosenDrive &drive) { return PlaylistOrder::renameSongs(drive, folder, changes); }};
}

QStringList RenumberCommand::renamed(const QString &folder, const PlaylistOrder::NameChanges &changes)
{
    QStringList paths;
    // The second of each pair is the new name: a change from "01 A" to "02 A" yields the path of
    // "02 A".
    for (const auto &change : changes)
        paths.append(QDir(folder).filePath(change.second));
    return paths;
}
