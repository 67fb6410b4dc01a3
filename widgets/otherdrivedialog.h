#ifndef OTHERDRIVEDIALOG_H
#define OTHERDRIVEDIALOG_H

#include <QDialog>

class QListWidget;

// Asks for another drive or a folder on the computer: the volumes the
// drive box lists but the current one, and "Folder on This Computer...".
class OtherDriveDialog : public QDialog
{
    Q_OBJECT
public:
    OtherDriveDialog(const QString &title, const QString &text, const QStringList &drives, QWidget *parent = nullptr);

    // The drive or folder chosen, ending in "/"; empty when none.
    QString chosen() const { return m_chosen; }

private:
    void pickFolder();

    QListWidget *m_list;
    QString m_chosen;
};

#endif
