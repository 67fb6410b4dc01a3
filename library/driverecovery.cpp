#include "library/driverecovery.h"

#include "library/linkrename.h"
#include "library/playlistorder.h"

#include <QDir>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcRecovery, "vorbly.recovery")

} // namespace

QStringList DriveRecovery::recover(const ChosenDrive &drive)
{
    QStringList told;
    // The rename first: it may rewrite songs that a renumbering then moves.
    if (LinkRename::isInterrupted(drive.root())) {
        QString message;
        const OperationResult result = LinkRename::recover(drive, &message);
        qCDebug(lcRecovery) << "a rename cut short:" << result;
        if (!message.isEmpty())
            told << message;
        else if (!result.isDone())
            told << QStringLiteral("A rename cut short last time could not be finished yet: %1 It is tried again "
                                   "when the drive is chosen again.")
                        .arg(result.explanation());
    }
    const QDir playlists(drive.root() + QLatin1String("PLAYLIST"));
    for (const QFileInfo &folder : playlists.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!PlaylistOrder::isInterrupted(folder.filePath()))
            continue;
        bool setAside = false;
        const OperationResult result = PlaylistOrder::recover(drive, folder.filePath(), &setAside);
        qCDebug(lcRecovery) << "a renumbering cut short:" << folder.fileName() << result;
        if (setAside)
            told << QStringLiteral("Renumbering the playlist \"%1\" was cut short last time, and its songs were "
                                   "changed since, so it was not finished. The songs keep the numbers they have now.")
                        .arg(folder.fileName());
    }
    return told;
}
