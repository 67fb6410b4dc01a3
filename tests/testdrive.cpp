#include "tests/testdrive.h"

#include "app/mainwindow.h"
#include "app/mtreeview.h"
#include "tools/drivemaker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QtTest>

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

bool TestWindow::press(MTreeView *tree, const QString &path)
{
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    if (!model)
        return false;
    const QModelIndex index = model->index(path);
    if (!index.isValid())
        return false;
    // Wait until the model has read the entry and the view shows it.
    const bool shown = QTest::qWaitFor([&] {
        tree->scrollTo(index);
        return model->fileInfo(index).exists() && !model->type(index).isEmpty()
               && tree->visualRect(index).isValid();
    });
    if (!shown)
        return false;
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    return tree->currentIndex() == index;
}

bool TestWindow::pressButton(QWidget *parent, const QString &caption)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == caption && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}
