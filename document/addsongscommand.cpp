/*
 * Makes one undoable DriveCommand step of SongBatch::make() and unmake(), both run on the
 * command's own copy of the song list.
 */
#include "document/addsongscommand.h"

#include "document/drivedocument.h"

#include <QCoreApplication>

// The songs are guarded, so one changed elsewhere stops an undo or redo; the playlist is named to
// the runner only and is not part of that comparison.
AddSongsCommand::AddSongsCommand(DriveDocument *document, const QString &playlist, const QVector<SongBatch::Song> &made)
    : DriveCommand(document->undoStack(),
                   made.size() == 1 ? QCoreApplication::translate("AddSongsCommand", "Add Song")
                                    : QCoreApplication::translate("AddSongsCommand", "Add %1 Songs").arg(made.size()),
                   {{[made](const ChosenDrive &drive) { return SongBatch::unmake(drive, made); },
                     [made](const ChosenDrive &drive) { return SongBatch::make(drive, made); }}},
                   paths(made), document->runner(paths(made) + QStringList(playlist)), document->reporter())
{
}

QStringList AddSongsCommand::paths(const QVector<SongBatch::Song> &made)
{
    QStringList paths;
    for (const SongBatch::Song &song : made)
        paths << song.path;
    return paths;
}
