/*
 * Finds the main window's parts by object name, caption or menu text, works them as a user would,
 * and waits for what follows. Presses, clicks, undo and redo end in settle(), which polls the
 * DriveDocument found under the window and that document's session; chooseDrive() returns without
 * it. Undo and redo share triggerEdit(), which settles before it looks for the action as well as
 * after.
 */
#include "tests/testwindow.h"

#include "app/mainwindow.h"
#include "document/drivedocument.h"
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
        // addItem() appends, so the new entry is the last: with two roots listed before, index 2.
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
        // The model reads folders on a thread of its own, and rows that arrive late can push the
        // entry away, so every try scrolls again. scrollTo() also opens the folders above the
        // entry; inside a closed one visualRect() is empty.
        tree->scrollTo(index);
        return model->fileInfo(index).exists() && !model->type(index).isEmpty()
               && tree->visualRect(index).isValid();
    });
    if (!shown)
        return false;
    // visualRect() is in the viewport's coordinates, so the events go there and not to the tree.
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    // What the press shows is read on the drive's worker.
    return tree->currentIndex() == index && settle(tree);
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
        // Hidden buttons are passed over, unlike in button(), so a caption that a hidden page
        // shares still reaches the one in view.
        if (candidate->text() == caption && candidate->isVisible()) {
            QTest::mouseClick(candidate, Qt::LeftButton);
            return settle(parent);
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

bool TestWindow::settle(QWidget *partOfTheWindow)
{
    QWidget *window = partOfTheWindow->window();
    const auto *document = window ? window->findChild<DriveDocument *>() : nullptr;
    if (!document)
        return true;
    const auto *session = document->session();
    // Idle twice in a row: a change's end may queue a reading after it.
    for (int round = 0; round < 2; ++round) {
        // Each round may take 20 seconds; running out gives false, not a failed test, so callers
        // have to check the result.
        if (!QTest::qWaitFor([&] { return !document->isBusy() && session->isIdle(); }, 20000))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

namespace {

bool triggerEdit(QWidget *partOfTheWindow, const QString &verb)
{
    // Off while a change runs: the change made last is waited for.
    if (!TestWindow::settle(partOfTheWindow))
        return false;
    for (QAction *action : partOfTheWindow->window()->findChildren<QAction *>()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        // The text may go on after the verb: "Undo" and "Undo Rename" both match, "Undone" does
        // not, for lack of the space.
        if (text == verb || text.startsWith(verb + QLatin1Char(' '))) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            return TestWindow::settle(partOfTheWindow);
        }
    }
    return false;
}

} // namespace

bool TestWindow::undo(QWidget *partOfTheWindow)
{
    return triggerEdit(partOfTheWindow, QStringLiteral("Undo"));
}

bool TestWindow::redo(QWidget *partOfTheWindow)
{
    return triggerEdit(partOfTheWindow, QStringLiteral("Redo"));
}
