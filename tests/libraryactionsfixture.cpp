/*
 * Gives each test a new drive and a window on it, then takes the window down and checks that
 * nothing modal stayed behind. A test queues its answers before it calls press, because a click
 * that opens a modal dialog does not return until that dialog closes. dragOnto uses none of the
 * fixture's state.
 */
#include "tests/libraryactionsfixture.h"

#include "app/mainwindow.h"
#include "tests/testwindow.h"
#include "widgets/checkqel.h"
#include "widgets/filebutton.h"
#include "widgets/mtreeview.h"
#include "widgets/wavbutton.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>
#include <QtTest>

using namespace TestWindow;

const QString WrongName = "Wrong name. Only Latin characters, digits and Special Characters (except <>:\"|?*) "
                          "are allowed. Action canceled";

Qt::DropAction dragOnto(QWindow *window, QMimeData &mime, const QPoint &at, Qt::KeyboardModifiers keys)
{
    // All three events hold a pointer to the same mime object and share one position, in the
    // window's own coordinates.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(window, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void LibraryActionsFixture::setUp()
{
    m_drive = std::make_unique<TestDrive>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    chooseDrive(*m_window, m_drive->root());
    m_playlistPanel = m_window->findChild<FileButton *>();
    m_audioPanel = m_window->findChild<WavButton *>();
    // Runs the event loop until both trees have a current row. A failed check returns from setUp
    // only, not from its caller.
    QTRY_VERIFY(audioTree(*m_window)->currentIndex().isValid() && playlistTree(*m_window)->currentIndex().isValid());
}

void LibraryActionsFixture::tearDown()
{
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QGuiApplication::overrideCursor());
    // The window goes before its drive, which stays until the next setUp replaces it, and before
    // the search for leftover check dialogs.
    m_window.reset();
    // Each test starts with copies as recorded.
    QSettings().remove("import/targetLufs");
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!dynamic_cast<CheckQel *>(w), "a check dialog outlived its closing");
}

void LibraryActionsFixture::press(QWidget *panel, const QString &caption, ModalAnswers &answers)
{
    QVERIFY(pressButton(panel, caption));
    QVERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
}

void LibraryActionsFixture::select(MTreeView *tree, const QString &relative)
{
    // An empty path leaves the tree with no current row. The name TestWindow is spelled out
    // because the fixture's own press hides the other one.
    if (relative.isEmpty())
        tree->setCurrentIndex(QModelIndex());
    else
        QVERIFY(TestWindow::press(tree, m_drive->path(relative)));
}
