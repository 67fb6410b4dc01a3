#ifndef DRIVEBOX_H
#define DRIVEBOX_H

#include <QComboBox>
#include <QStringList>

class DriveWatcher;

// The drive box above the trees: the system's volumes, and drive folders
// opened. Listed when the window starts, then off the window's thread
// whenever the volumes change: a drive of the device that arrives becomes
// current unless one is shown (and is there); a volume that goes leaves
// the box, but for the current one.
class DriveBox : public QComboBox
{
    Q_OBJECT
public:
    // lastFolder: the drive folder opened last time, which comes first while
    // it is there.
    explicit DriveBox(const QString &lastFolder, QWidget *parent = nullptr);

    // A drive folder chosen by the user: first in the box, and current.
    void addFolder(const QString &folder);
    // Whether the current drive is gone (a drive that arrives then takes
    // its place).
    void setCurrentGone(bool gone) { m_currentGone = gone; }

signals:
    // The system's volumes changed (the box lists them anew meanwhile).
    void volumesChanged();

private:
    // Lists the volumes on a thread of its own; one listing at a time, the
    // latest change listed last.
    void listVolumes();
    // listedFor: the drive shown when the listing began.
    void listed(const QStringList &roots, const QStringList &deviceDrives, const QString &listedFor);

    DriveWatcher *m_watcher;
    bool m_listing = false;
    bool m_listAgain = false;
    bool m_currentGone = false;
};

#endif
