#ifndef PLANFILE_H
#define PLANFILE_H

#include "drive/chosendrive.h"
#include "drive/operationresult.h"

#include <QByteArrayList>
#include <QString>

// The journal of a change of many entries on the drive: written whole
// before the first of them changes, so that a run cut short (a crash, a
// pull) leaves on the drive what the next run needs to finish it; removed
// once the change is done. One helper for every change kept so.
class PlanFile
{
public:
    explicit PlanFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const;
    // Written through the crash-safe writer, where the drive may be written.
    OperationResult write(const ChosenDrive &drive, const QByteArray &text) const;
    // Its lines, read only from a regular file and no more than maximum
    // bytes; false when there is none to read.
    bool read(QByteArrayList *lines, qint64 maximum) const;
    OperationResult remove(const ChosenDrive &drive) const;
    // Kept under aside (what was there before goes), where it stops nothing
    // and can still be read; removed when it cannot be moved.
    OperationResult setAside(const ChosenDrive &drive, const QString &aside) const;

private:
    QString m_path;
};

#endif
