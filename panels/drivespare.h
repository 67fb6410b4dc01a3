#ifndef DRIVESPARE_H
#define DRIVESPARE_H

#include <QObject>
#include <QStringList>

#include <functional>

class DriveWork;
class QAction;
class QWidget;

// A spare of the drive: Copy This Drive To... another drive or a folder,
// and Compare With... one. The drive is read on its session's worker, so
// no other change runs meanwhile; the window never waits.
class DriveSpare : public QObject
{
    Q_OBJECT
public:
    // otherDrives: the volumes the drive box lists, the current one too.
    DriveSpare(DriveWork *work, std::function<QStringList()> otherDrives, QWidget *window);

    QAction *copyAction() const { return m_copy; }
    QAction *compareAction() const { return m_compare; }
    // Enabled while the drive chosen is there.
    void setDriveReady(bool ready);

    void copyTo();
    void compareWith();

private:
    // Asks for the other side; empty when none was chosen.
    QString chooseOther(const QString &title, const QString &text) const;
    void copyPlanned(const QString &root, const QString &target, const QVariant &plan);

    DriveWork *m_work;
    std::function<QStringList()> m_otherDrives;
    QWidget *m_window;
    QAction *m_copy;
    QAction *m_compare;
};

#endif
