/*
 * Renames an entry together with the songs that link it, using one function for both directions:
 * undo is the same rename with from and to swapped. The same list of songs serves both ways.
 */
#include "document/linkrenamecommand.h"

#include "document/drivedocument.h"
#include "library/linkrename.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QStringList changedBy(const QString &from, const QString &to, const QStringList &songs)
{
    // Both names are listed, because the entry stands at to after the rename and at from after an
    // undo.
    return songs + QStringList{from, to};
}

} // namespace

LinkRenameCommand::LinkRenameCommand(DriveDocument *document, const QString &from, const QString &to,
                                     const QStringList &songs)
    : DriveCommand(document->undoStack(),
                   QCoreApplication::translate("LinkRenameCommand", "Rename %1").arg(QFileInfo(from).fileName()),
                   {{rename(to, from, songs), rename(from, to, songs)}}, changedBy(from, to, songs),
                   document->runner(changedBy(from, to, songs)), document->reporter())
{
}

DriveCommand::Step LinkRenameCommand::rename(const QString &from, const QString &to, const QStringList &songs)
{
    // LinkRename takes a bare name, so only the last part of to counts.
    const QString name = QFileInfo(to).fileName();
    return [from, name, songs](const ChosenDrive &drive) { return LinkRename::rename(drive, from, name, songs); };
}
