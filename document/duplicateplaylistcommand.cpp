/*
 * Builds the two steps of a playlist copy around one shared Made record: duplicate writes it while
 * copying, and remove reads it only when it runs, so an undo follows the folder name the latest
 * copy got. The constructor reads the same record at once for the paths it gives DriveCommand, so
 * the copy has to be made before the command is built.
 */
#include "document/duplicateplaylistcommand.h"

#include "document/drivedocument.h"
#include "library/libraryoperations.h"
#include "library/playlistorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DuplicatePlaylistCommand::DuplicatePlaylistCommand(DriveDocument *document, const QString &playlist,
                                                   const std::shared_ptr<Made> &made)
    : DriveCommand(document->undoStack(),
                   QCoreApplication::translate("DuplicatePlaylistCommand", "Duplicate Playlist %1")
                       .arg(QFileInfo(playlist).fileName()),
                   {{remove(made), duplicate(playlist, made)}}, made->placed + QStringList(made->folder),
                   document->runner({made->folder}), document->reporter())
{
}

DriveCommand::Step DuplicatePlaylistCommand::duplicate(const QString &playlist, const std::shared_ptr<Made> &made)
{
    return [playlist, made](const ChosenDrive &drive) {
        // The first name that is free.
        const QDir parent = QFileInfo(playlist).dir();
        QString name = QFileInfo(playlist).fileName() + QLatin1String(" copy");
        // With "Friday copy" and "Friday copy 2" both taken, number goes from 2 to 3 and "Friday
        // copy 3" is used.
        for (int number = 2; QFileInfo::exists(parent.filePath(name)); ++number)
            name = QFileInfo(playlist).fileName() + QStringLiteral(" copy %1").arg(number);
        OperationResult result = LibraryOperations::createPlaylistFolder(drive, name);
        QStringList songs;
        for (const QString &song : PlaylistOrder::songs(playlist))
            songs << QDir(playlist).filePath(song);
        // Cleared before the result is looked at, so a failed folder creation leaves no songs of
        // an earlier run listed.
        made->placed.clear();
        if (result.isDone()) {
            made->folder = parent.filePath(name);
            result = PlaylistOrder::transfer(drive, songs, made->folder, true, &made->placed);
        }
        return result;
    };
}

DriveCommand::Step DuplicatePlaylistCommand::remove(const std::shared_ptr<Made> &made)
{
    return [made](const ChosenDrive &drive) {
        OperationResult result;
        // Stops at the first failure, which also keeps the folder.
        for (int i = made->placed.size() - 1; i >= 0 && result.isDone(); --i)
            result = LibraryOperations::remove(drive, made->placed.at(i));
        if (result.isDone() && QDir(made->folder).isEmpty())
            result = LibraryOperations::remove(drive, made->folder);
        return result;
    };
}
