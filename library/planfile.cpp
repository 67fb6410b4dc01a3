/*
 * Keeps a plan as one file on the drive and holds nothing but its path, so each call looks at the
 * drive afresh.
 */
#include "library/planfile.h"

#include "drive/drivefile.h"
#include "library/libraryoperations.h"
#include "songs/filekind.h"

#include <QFile>
#include <QFileInfo>

PlanFile::PlanFile(const QString &path)
    : m_path(path)
{
}

bool PlanFile::exists() const
{
    // A folder of that name does not count as a plan.
    return QFileInfo(m_path).isFile();
}

OperationResult PlanFile::write(const ChosenDrive &drive, const QByteArray &text) const
{
    const OperationResult allowed = drive.checkWrite(m_path);
    return allowed.isDone() ? DriveFile::writeWhole(m_path, drive.root(), text) : allowed;
}

// Text ending in a newline gives an empty last line: "a\nb\n" becomes "a", "b" and "", so callers
// must skip empty ones.
bool PlanFile::read(QByteArrayList *lines, qint64 maximum) const
{
    QFile file;
    if (!FileKind::openRegularFile(file, m_path, false, false))
        return false;
    *lines = file.read(maximum).split('\n');
    return true;
}

OperationResult PlanFile::remove(const ChosenDrive &drive) const
{
    return LibraryOperations::remove(drive, m_path);
}

OperationResult PlanFile::setAside(const ChosenDrive &drive, const QString &aside) const
{
    // Under a fresh name: whatever already has the name (the user's own
    // folder, a plan set aside before) stays as it is.
    QString target = aside;
    // exists() is false for a link whose target is gone, hence the second test. With aside and
    // aside-2 taken, the plan goes to aside-3.
    for (int number = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++number)
        target = aside + QStringLiteral("-%1").arg(number);
    const OperationResult moved = LibraryOperations::rename(drive, m_path, target);
    // After a failed rename the caller gets the removal's result, not the rename's error.
    return moved.isDone() ? moved : remove(drive);
}
