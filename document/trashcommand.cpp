/*
 * Moves an entry to the trash and back, with the shared string where linking the two steps: each
 * move to the trash is handed it to fill in, and undo reads it when it runs, not when the command
 * is built.
 */
#include "document/trashcommand.h"

#include "document/drivedocument.h"
#include "library/libraryoperations.h"

#include <QCoreApplication>
#include <QFileInfo>

TrashCommand::TrashCommand(DriveDocument *document, const QString &path, const std::shared_ptr<QString> &where)
    : DriveCommand(document->undoStack(),
                   QCoreApplication::translate("TrashCommand", "Delete %1").arg(QFileInfo(path).fileName()),
                   {{[path, where](const ChosenDrive &drive) { return LibraryOperations::rename(drive, *where, path); },
                     toTrash(path, document->session()->runId(), where)}},
                   {path}, document->runner({path}), document->reporter())
{
}

DriveCommand::Step TrashCommand::toTrash(const QString &path, const QString &runId, const std::shared_ptr<QString> &where)
{
    return [path, runId, where](const ChosenDrive &drive) {
        // The captured shared pointer keeps the string alive behind the raw pointer passed here.
        return LibraryOperations::moveToTrash(drive, path, LibraryOperations::trashFolder(drive, runId), where.get());
    };
}
