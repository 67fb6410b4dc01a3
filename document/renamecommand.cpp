/*
 * Wraps a single LibraryOperations rename as a command, with undo as the same step and its paths
 * swapped; both paths are captured by value for later runs.
 */
#include "document/renamecommand.h"

#include "document/drivedocument.h"
#include "library/libraryoperations.h"

RenameCommand::RenameCommand(DriveDocument *document, const QString &text, const QString &from, const QString &to)
    : DriveCommand(document->undoStack(), text, {{rename(to, from), rename(from, to)}}, {from, to},
                   document->runner({from, to}), document->reporter())
{
}

DriveCommand::Step RenameCommand::rename(const QString &from, const QString &to)
{
    return [from, to](const ChosenDrive &drive) { return LibraryOperations::rename(drive, from, to); };
}
