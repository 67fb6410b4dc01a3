#ifndef CHECKQEL_H
#define CHECKQEL_H

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

// Tests every song file below the drive's PLAYLIST folder and lists those
// with a line that names no file on the drive. The check runs at once, in
// the constructor.
class CheckQel : public QDialog
{
public:
    explicit CheckQel(const QString &drive);

    // Every file below folder, at any depth: a folder's own files first, then
    // each sub-folder's. Links to folders are not followed.
    QStringList listFiles(const QString &folder) const;
    // False when the file is a song file with a line that does not resolve.
    bool checkFile(const QString &path) const;

private:
    QTableWidget *m_table;
    QString m_drive;
    QPushButton *m_ok;
    QLabel *m_count;
};

#endif
