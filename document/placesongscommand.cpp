/*
 * Turns the record of a finished placing into undo and redo steps, the placing first and then one
 * pair for each renumbering. RenumberCommand supplies those pairs and the names they leave behind,
 * so both commands treat a renumbering alike. Nothing is placed while the command is built.
 */
#include "document/placesongscommand.h"

#include "document/drivedocument.h"
#include "document/renumbercommand.h"
#include "library/libraryoperations.h"

#include <QCoreApplication>

PlaceSongsCommand::PlaceSongsCommand(DriveDocument *document, const QString &playlist, const Done &done)
    : DriveCommand(document->undoStack(),
                   done.copy ? QCoreApplication::translate("PlaceSongsCommand", "Copy Songs")
                             : QCoreApplication::translate("PlaceSongsCommand", "Move Songs"),
                   steps(done), guarded(playlist, done), document->runner(done.songs + QStringList(playlist)),
                   document->reporter())
{
}

QVector<DriveCommand::Steps> PlaceSongsCommand::steps(const Done &done)
{
    QVector<Steps> steps;
    // When nothing was placed, only the renumberings become steps.
    if (!done.placed.isEmpty()) {
        // The steps outlive done, so they capture copies of its fields.
        const QStringList songs = done.songs;
        const QStringList placed = done.placed;
        const bool copy = done.copy;
        steps.append({[songs, placed, copy](const ChosenDrive &drive) {
                          // Copies are removed; moved songs go back where they were.
                          OperationResult result;
                          // placed[i] belongs to songs[i], so songs must be at least as long as
                          // placed. Going backwards takes the last placing back first, and a
                          // failure ends the loop with the earlier ones still in place.
                          for (int i = placed.size() - 1; i >= 0 && result.isDone(); --i)
                              result = copy ? LibraryOperations::remove(drive, placed[i])
                                            : LibraryOperations::rename(drive, placed[i], songs[i]);
                          return result;
                      },
                      [songs, placed, copy](const ChosenDrive &drive) {
                          OperationResult result;
                          for (int i = 0; i < placed.size() && result.isDone(); ++i)
                              result = copy ? LibraryOperations::copyFile(drive, songs[i], placed[i])
                                            : LibraryOperations::rename(drive, songs[i], placed[i]);
                          return result;
                      }});
    }
    for (const auto &renumbering : done.renumbered)
        steps.append(RenumberCommand::steps(renumbering.first, renumbering.second));
    return steps;
}

QStringList PlaceSongsCommand::guarded(const QString &playlist, const Done &done)
{
    QStringList paths = done.songs + QStringList(playlist);
    // Renumbered songs are listed under their new names, the ones they bear once the placing is
    // done.
    for (const auto &renumbering : done.renumbered)
        paths += RenumberCommand::renamed(renumbering.first, renumbering.second);
    return paths;
}
