#ifndef LIBRARYACTIONSFIXTURE_H
#define LIBRARYACTIONSFIXTURE_H

#include "app/mainwindow.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class FileButton;
class MTreeView;
class QMimeData;
class QWidget;
class QWindow;
class WavButton;

// A fresh window on a fresh demo drive for each test of what the two sides'
// buttons, keys, menus and drops do.
class LibraryActionsFixture : public QObject
{
    Q_OBJECT
protected:
    void setUp();
    // No dialog left open, no wait cursor, no check dialog outliving its
    // closing; copies as recorded for the next test.
    void tearDown();
    // Presses a panel button; the answers act on the dialogs it opens.
    void press(QWidget *panel, const QString &caption, ModalAnswers &answers);
    void select(MTreeView *tree, const QString &relative);

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<QTemporaryDir> m_outside; // files to copy in, off the drive
    std::unique_ptr<MainWindow> m_window;
    FileButton *m_playlistPanel = nullptr;
    WavButton *m_audioPanel = nullptr;
};

// Drags mime onto a point of the window as the desktop delivers a drag
// (enter, move, drop). The drop's action, or IgnoreAction when the move was
// refused and nothing was dropped.
Qt::DropAction dragOnto(QWindow *window, QMimeData &mime, const QPoint &at, Qt::KeyboardModifiers keys = {});

extern const QString WrongName;

#endif
