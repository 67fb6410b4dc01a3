#include "widgets/drivebox.h"

#include "drive/driveroots.h"
#include "drive/drivewatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalBlocker>

#include <thread>
#include <utility>

namespace {

// What a drive folder looks like in the box: absolute, ending in "/".
QString rootOf(const QString &folder)
{
    QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

} // namespace

DriveBox::DriveBox(const QString &lastFolder, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("driveBox"));
    // The window starts on what is there: the first listing is made here.
    addItems(DriveRoots::all(QCoreApplication::arguments()));
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        addFolder(lastFolder);
    m_watcher = new DriveWatcher(this);
    connect(m_watcher, &DriveWatcher::volumesChanged, this, [this] {
        emit volumesChanged();
        listVolumes();
    });
}

void DriveBox::addFolder(const QString &folder)
{
    const QString root = rootOf(folder);
    const int at = findText(root);
    if (at > 0)
        removeItem(at);
    if (at != 0)
        insertItem(0, root);
    setCurrentIndex(0);
}

void DriveBox::listVolumes()
{
    if (m_listing) {
        m_listAgain = true;
        return;
    }
    m_listing = true;
    QPointer<DriveBox> box(this);
    const QStringList arguments = QCoreApplication::arguments();
    const QString current = currentText();
    std::thread([box, arguments, current] {
        const QStringList roots = DriveRoots::all(arguments);
        // The device's drives hold SONGS or PLAYLIST: looked at here too,
        // the drive shown (which may be a folder) with them.
        QStringList deviceDrives;
        for (const QString &root : roots + QStringList(current)) {
            if (!root.isEmpty()
                && (QFileInfo(root + QLatin1String("SONGS")).isDir() || QFileInfo(root + QLatin1String("PLAYLIST")).isDir()))
                deviceDrives << root;
        }
        QMetaObject::invokeMethod(
            qApp,
            [box, roots, deviceDrives, current] {
                if (box)
                    box->listed(roots, deviceDrives, current);
            },
            Qt::QueuedConnection);
    }).detach();
}

void DriveBox::listed(const QStringList &roots, const QStringList &deviceDrives, const QString &listedFor)
{
    m_listing = false;
    if (std::exchange(m_listAgain, false))
        listVolumes();
    const QString current = currentText();
    QString arrived;
    {
        // The current entry stays where it is; it is told below if it changed.
        const QSignalBlocker quiet(this);
        for (int i = count() - 1; i >= 0; --i) {
            if (!roots.contains(itemText(i)) && itemText(i) != current)
                removeItem(i);
        }
        for (const QString &root : roots) {
            if (findText(root) >= 0)
                continue;
            addItem(root);
            if (arrived.isEmpty() && deviceDrives.contains(root))
                arrived = root;
        }
    }
    // What was looked at is the drive shown when the listing began: a drive
    // chosen since stays.
    if (!arrived.isEmpty() && current == listedFor && (m_currentGone || !deviceDrives.contains(current)))
        setCurrentText(arrived);
    else if (currentText() != current)
        emit currentTextChanged(currentText());
}
