#include "tests/testwindow.h"

#include "app/mainwindow.h"
#include "widgets/mtreeview.h"

#include <QAction>
#include <QComboBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QtTest>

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

QPushButton *TestWindow::button(QWidget *parent, const QString &caption)
{
    for (QPushButton *candidate : parent->findChildren<QPushButton *>()) {
        if (candidate->text() == caption)
            return candidate;
    }
    return nullptr;
}

bool TestWindow::pressButton(QWidget *parent, const QString &caption)
{
    for (QPushButton *candidate : parent->findChildren<QPushButton *>()) {
        if (candidate->text() == caption && candidate->isVisible()) {
            QTest::mouseClick(candidate, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

QAction *TestWindow::menuAction(MainWindow &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text().remove(QLatin1Char('&')) == text)
            return action;
    }
    return nullptr;
}
