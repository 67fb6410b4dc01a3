/*
 * Brings the reserved names and unfinished plans on a chosen drive into order and gathers
 * translated sentences about it. recover() asks LinkRename, then PlaylistOrder for one playlist
 * folder after another, whether a change was interrupted, and leaves the finishing to them.
 * setAsideForeign() compares what kindOf() finds at each reserved name with the kind expected
 * there, and renames a mismatch. A failure becomes a sentence or a debug line and the work goes
 * on, so an empty list means nothing to tell, not that nothing happened.
 */
#include "library/driverecovery.h"

#include "library/libraryoperations.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcRecovery, "vorbly.recovery")

enum class Kind { None, File, Folder, Other };

// What is at path itself, a link not followed.
Kind kindOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // lstat reports on a link itself and opens nothing, so a pipe at the path cannot block here.
    // Any failure of the call counts as None.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::None;
    return S_ISREG(status.st_mode) ? Kind::File : S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
#else
    const QFileInfo entry(path);
    // Asked first because exists(), isDir() and isFile() follow a link: a dangling one would pass
    // for None, one to a folder for Folder.
    if (entry.isSymLink())
        return Kind::Other;
    return !entry.exists() ? Kind::None : entry.isDir() ? Kind::Folder : entry.isFile() ? Kind::File : Kind::Other;
#endif
}

} // namespace

QStringList DriveRecovery::recover(const ChosenDrive &drive)
{
    QStringList told;
    // The rename first: it may rewrite songs that a renumbering then moves.
    if (LinkRename::isInterrupted(drive.root())) {
        QString message;
        const OperationResult result = LinkRename::recover(drive, &message);
        qCDebug(lcRecovery) << "a rename cut short:" << result;
        // A message wins over the result; a rename finished without one is only logged.
        if (!message.isEmpty())
            told << message;
        else if (!result.isDone())
            told << QCoreApplication::translate(
                        "DriveRecovery",
                        "A rename cut short last time could not be finished yet: %1 It is tried again "
                        "when the drive is chosen again.")
                        .arg(result.explanation());
    }
    const QDir playlists(drive.root() + QLatin1String("PLAYLIST"));
    // Without a PLAYLIST folder the list is empty and the loop does not run.
    for (const QFileInfo &folder : playlists.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!PlaylistOrder::isInterrupted(folder.filePath()))
            continue;
        bool setAside = false;
        const OperationResult result = PlaylistOrder::recover(drive, folder.filePath(), &setAside);
        qCDebug(lcRecovery) << "a renumbering cut short:" << folder.fileName() << result;
        if (setAside)
            told << QCoreApplication::translate(
                        "DriveRecovery",
                        "Renumbering the playlist \"%1\" was cut short last time, and its songs were "
                        "changed since, so it was not finished. The songs keep the numbers they have now.")
                        .arg(folder.fileName());
    }
    return told;
}

QStringList DriveRecovery::setAsideForeign(const ChosenDrive &drive)
{
    const QString root = drive.root();
    // With an empty root the paths below would be relative to the working directory.
    if (root.isEmpty() || !drive.isConnected())
        return {};
    // Each path is paired with the only kind accepted there. The trash path loses its last
    // character so that a suffix extends the folder's own name.
    QVector<QPair<QString, Kind>> own{{ChosenDrive::changeLock(root) + QLatin1String(".lock"), Kind::File},
                                      {root + QLatin1String(LinkRename::PlanName), Kind::File},
                                      {LibraryOperations::trashFolder(drive, QString()).chopped(1), Kind::Folder}};
    const QDir playlists(root + QLatin1String("PLAYLIST"));
    for (const QFileInfo &folder : playlists.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        own.append({folder.filePath() + QLatin1Char('/') + QLatin1String(PlaylistOrder::PlanName), Kind::File});
    // Moved without the change lock: the lock's own name may be what is
    // set aside.
    ChosenDrive unlocked = drive;
    unlocked.setChangesLocked(false);
    QStringList told;
    for (const auto &entry : own) {
        const Kind found = kindOf(entry.first);
        // Only the kind is compared, never the content: a regular file at a plan's name stays.
        if (found == Kind::None || found == entry.second)
            continue;
        QString aside = entry.first + QLatin1String("-set-aside");
        // With "-set-aside" and "-set-aside-2" both taken, this ends at "-set-aside-3".
        for (int number = 2; kindOf(aside) != Kind::None; ++number)
            aside = entry.first + QStringLiteral("-set-aside-%1").arg(number);
        const OperationResult moved = LibraryOperations::rename(unlocked, entry.first, aside);
        qCDebug(lcRecovery) << "not the editor's own:" << entry.first << moved;
        // Shown relative to the root: "/media/stick/PLAYLIST/x" becomes "PLAYLIST/x".
        const QString name = entry.first.mid(root.size());
        told << (moved.isDone() ? QCoreApplication::translate(
                                      "DriveRecovery",
                                      "\"%1\" on the drive is a name the editor keeps for its own files, and "
                                      "what was there was not one of them: it was set aside as \"%2\".")
                                      .arg(name, aside.mid(root.size()))
                                : QCoreApplication::translate(
                                      "DriveRecovery",
                                      "\"%1\" on the drive is a name the editor keeps for its own files, and "
                                      "what is there is not one of them. It could not be set aside: %2")
                                      .arg(name, moved.explanation()));
    }
    return told;
}
