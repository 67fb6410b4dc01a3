/*
 * Makes one change per data row through the real window, by click, key or drop, then checks Undo,
 * Redo and a second Undo against snapshots of the drive. The row's text picks the branch that
 * makes the change; everything before and after it is common to all rows. The fixture supplies the
 * drive, the window and the panels. Each snapshot must be taken while no work is running, so the
 * test settles the window before it reads the result.
 */
#include "app/mainwindow.h"
#include "widgets/clicktrack.h"
#include "panels/playlistpanel.h"
#include "widgets/mtreeview.h"
#include "widgets/wavbutton.h"
#include "widgets/checkqel.h"
#include "widgets/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tests/libraryactionsfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QMimeData>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestWindow;
using TestSupport::snapshot;
using A = ModalAnswers;

// Edit > Undo and Redo through the window, for each kind of change.
class TestUndoActions : public LibraryActionsFixture
{
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around each data row, not once per function, so no row
    // inherits the undo history of another.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void undoTakesEachKindBack_data();
    void undoTakesEachKindBack();
};

void TestUndoActions::undoTakesEachKindBack_data()
{
    // These names must match the branches in the test. A name without a branch changes nothing and
    // fails at the wait for the drive to differ.
    QTest::addColumn<QString>("action");
    for (const char *action : {"delete song", "delete audio folder", "move up", "rename", "Play Next", "drag"})
        QTest::newRow(action) << QString(action);
}

// Each kind of change, then Edit > Undo and Redo: the drive's SONGS and
// PLAYLIST come back byte for byte, and go forth again.
void TestUndoActions::undoTakesEachKindBack()
{
    QFETCH(QString, action);
    m_drive->write("PLAYLIST/default/03.qel", ">/SONGS/Demo/Click.wav\n");
    m_drive->write("PLAYLIST/other/00.qel", "x");
    const auto drive = [this] {
        return TestSupport::snapshot(m_drive->path("SONGS")) + TestSupport::snapshot(m_drive->path("PLAYLIST"));
    };
    // Each as a user does it: once the last change is done, and then
    // waited for.
    const auto trigger = [this](const QKeySequence &keys) {
        // Finds the action by its shortcut. A disabled one is passed over, so with nothing to undo
        // or redo this returns false and the caller's check fails.
        if (!TestWindow::settle(m_window.get()))
            return false;
        for (QAction *candidate : m_window->findChildren<QAction *>()) {
            if (candidate->shortcuts().contains(keys) && candidate->isEnabled()) {
                candidate->trigger();
                return TestWindow::settle(m_window.get());
            }
        }
        return false;
    };
    MTreeView *playlist = playlistTree(*m_window);
    QVERIFY(TestWindow::press(playlist, m_drive->path("PLAYLIST/other/00.qel")));
    // Pressed last, so this is the current song that the delete, move and Play Next rows act on.
    QVERIFY(TestWindow::press(playlist, m_drive->path("PLAYLIST/default/03.qel")));
    const QStringList before = drive();

    // Answers are queued before the action: a dialog that runs its own event loop would hold up
    // the lines after the click until it closes.
    ModalAnswers answers;
    if (action == "delete song") {
        answers.then(A::press("OK"));
        press(m_playlistPanel, "DELETE", answers);
    } else if (action == "delete audio folder") {
        select(audioTree(*m_window), "SONGS/Demo");
        answers.then(A::press("OK"));
        press(m_audioPanel, "DELETE", answers);
    } else if (action == "move up") {
        QTest::keyClick(playlist, Qt::Key_Up, Qt::AltModifier);
    } else if (action == "rename") {
        select(audioTree(*m_window), "SONGS/Demo/Click.wav");
        answers.then(A::type("Count.wav", "RENAME")).then(A::press("OK"));
        QTest::keyClick(audioTree(*m_window), Qt::Key_F2);
    } else if (action == "Play Next") {
        auto *box = m_window->findChild<PlayBackTrack *>()->findChild<QCheckBox *>();
        // A check box reacts only on its indicator and label. Aiming near the left edge hits them
        // even when the layout stretches the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    } else if (action == "drag") {
        // From the middle of its playlist, which closes the gap.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(m_drive->path("PLAYLIST/default/01.qel"))});
        auto *model = qobject_cast<QFileSystemModel *>(playlist->model());
        const QModelIndex target = model->index(m_drive->path("PLAYLIST/other"));
        // A row scrolled out of view has no usable rectangle, so scroll first. The point is then
        // mapped from the viewport to the window, which receives the drop.
        playlist->scrollTo(target);
        const QPoint at = playlist->viewport()->mapTo(m_window.get(), playlist->visualRect(target).center());
        QCOMPARE(dragOnto(m_window->windowHandle(), mime, at), Qt::CopyAction);
    }
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
    // The drive differs as soon as the first file changes; settling afterwards lets the rest
    // finish, or "after" could record a half-made change.
    QTRY_VERIFY(drive() != before);
    QVERIFY(TestWindow::settle(m_window.get()));
    const QStringList after = drive();

    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QCOMPARE(drive(), before);
    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QCOMPARE(drive(), after);
    // The second Undo shows that Redo put the change back on the undo history.
    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QCOMPARE(drive(), before);
}

QTEST_MAIN(TestUndoActions)
#include "tst_undoactions.moc"
