#include "tests/testdrive.h"

#include "app/mainwindow.h"
#include "app/mtreeview.h"
#include "tools/drivemaker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

TestDrive::TestDrive(bool populate)
{
    if (populate)
        m_ok = DriveMaker::writeDemoDrive(m_dir.path(), 0.5);
}

QString TestDrive::root() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TestDrive::path(const QString &relative) const
{
    return root() + relative;
}

QByteArray TestDrive::read(const QString &relative) const
{
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDrive::write(const QString &relative, const QByteArray &bytes) const
{
    DriveMaker::writeFile(path(relative), bytes);
}

QComboBox *TestWindow::driveBox(MainWindow &window)
{
    return window.findChild<QComboBox *>(QStringLiteral("driveBox"));
}

MTreeView *TestWindow::audioTree(MainWindow &window)
{
    return window.findChild<MTreeView *>(QStringLiteral("audioTree"));
}

MTreeView *TestWindow::playlistTree(MainWindow &window)
{
    return window.findChild<MTreeView *>(QStringLiteral("playlistTree"));
}

void TestWindow::chooseDrive(MainWindow &window, const QString &root)
{
    QComboBox *box = driveBox(window);
    int index = box->findText(root);
    if (index < 0) {
        box->addItem(root);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}
