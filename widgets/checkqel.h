#ifndef CHECKQEL_H
#define CHECKQEL_H

#include "check/librarycheck.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

// Shows which song files below the drive's PLAYLIST folder have a line that
// names no file on the drive, with their count. The check itself is
// LibraryCheck's; it runs at once, in the constructor.
class CheckQel : public QDialog
{
    Q_OBJECT

public:
    explicit CheckQel(const QString &drive);
    // Shows a check that already ran (in the background).
    CheckQel(const QString &drive, const LibraryCheck::Result &result);

    QStringList listFiles(const QString &folder) const;
    bool checkFile(const QString &path) const;

private:
    void build();
    void showRows(const QStringList &failed, int unreadable);

    QTableWidget *m_table;
    QString m_drive;
    QPushButton *m_ok;
    QLabel *m_count;
    // Says the check is incomplete when entries could not be read; hidden
    // otherwise.
    QLabel *m_incomplete;
};

#endif
