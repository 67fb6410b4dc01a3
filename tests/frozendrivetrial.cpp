/*
 * Measures how long the window's thread stalls when one user action meets a drive that has stopped
 * answering. run builds an exFAT demo drive and a window, brings both to the action's starting
 * point, freezes the drive and performs the action. A timer on the window's thread records the
 * gaps between its ticks and the waiting messages shown, while a second thread is there to thaw
 * the drive. After the thaw, run waits for the action's effect and fills the Result. Setup must be
 * finished before the freeze, since the trial itself would otherwise wait on the drive.
 */
#include "tests/frozendrivetrial.h"

#include "app/mainwindow.h"
#include "panels/clickwork.h"
#include "panels/songeditor.h"
#include "tests/fatdrive.h"
#include "tests/modalanswers.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/filebutton.h"
#include "widgets/mtreeview.h"
#include "widgets/player.h"
#include "widgets/workdialog.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace TestWindow;

namespace {

// Where the entry shows in the tree, once it does.
QPoint centreOf(MTreeView *tree, const QString &path)
{
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex index = model ? model->index(path) : QModelIndex();
    (void)QTest::qWaitFor([&] {
        // The row may not be laid out yet, so each round scrolls again and looks for a valid
        // rectangle. If none comes before the wait runs out, the centre returned belongs to no
        // entry.
        tree->scrollTo(index);
        return tree->visualRect(index).isValid();
    });
    return tree->visualRect(index).center();
}

// Drags the file over the tree's viewport at point, and away again.
void dragOver(MTreeView *tree, const QString &file, const QPoint &at)
{
    // sendEvent returns only once the event is handled, so the data and the events can live on the
    // stack.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at + QPoint(0, 3), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // The drag ends with a leave and not a drop, so no file is moved or copied by it.
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree->viewport(), &leave);
}

// The song player: the one named after the song files it plays.
Player *songPlayer(MainWindow &window)
{
    return window.findChild<Player *>(QStringLiteral("qel"));
}

} // namespace

// run compares its action with these same strings, so a name changed here must change there too. A
// name run does not know performs nothing and still counts as gone on.
QStringList FrozenDriveTrial::actions()
{
    return {QStringLiteral("press a song"), QStringLiteral("playlist menu"), QStringLiteral("drag over the trees"),
            QStringLiteral("Play"),         QStringLiteral("ADD SONG"),      QStringLiteral("F2"),
            QStringLiteral("DELETE"),       QStringLiteral("Make Click"),    QStringLiteral("add link"),
            QStringLiteral("Play from Here")};
}

FrozenDriveTrial::Result FrozenDriveTrial::run(const QString &action, int frozenMs)
{
    Result result;
    // Declared before the window, so that the window is destroyed first and the drive is unmounted
    // after it.
    FatDrive drive(34, FatDrive::ExFat);
    if (!drive.isValid()) {
        result.error = drive.error();
        return result;
    }
    const QString root = drive.root();
    if (!DriveMaker::writeDemoDrive(root, 2.0)) {
        result.error = QStringLiteral("the demo drive was not written");
        return result;
    }
    MainWindow window;
    window.show();
    chooseDrive(window, root);
    MTreeView *playlist = playlistTree(window);
    MTreeView *audio = audioTree(window);
    // Both trees need a current entry and the window's own drive work must be over; otherwise work
    // left from loading would be counted as a stall of the action.
    if (!QTest::qWaitFor([&] { return playlist->currentIndex().isValid() && audio->currentIndex().isValid(); }, 15000)
        || !settle(&window)) {
        result.error = QStringLiteral("the drive did not show");
        return result;
    }
    const QString song = root + QStringLiteral("PLAYLIST/default/00.qel");
    const QString wav = root + QStringLiteral("SONGS/Demo/Backing.wav");
    // What the action starts from, pressed while the drive answers.
    const bool fromWav = action == QLatin1String("F2") || action == QLatin1String("drag over the trees");
    const QString tone = root + QStringLiteral("SONGS/Other/Tone.wav");
    // "press a song" is left out because this press is the very action it measures later, with the
    // drive frozen.
    if (action != QLatin1String("press a song") && !press(playlist, song)) {
        result.error = QStringLiteral("the song did not show");
        return result;
    }
    // The WAV file is pressed after the song, so the song is already chosen when "add link" gets
    // its new file, Tone.wav.
    if ((fromWav && !press(audio, wav)) || (action == QLatin1String("add link") && !press(audio, tone))) {
        result.error = QStringLiteral("the WAV file did not show");
        return result;
    }
    // The points are worked out while the drive answers, so that the mouse and drag actions need
    // no path lookup once it is frozen.
    const QPoint songAt = centreOf(playlist, song);
    const QPoint otherSongAt = centreOf(playlist, root + QStringLiteral("PLAYLIST/default/01.qel"));
    const QPoint folderAt = centreOf(audio, root + QStringLiteral("SONGS/Other"));
    auto *line = window.findChild<QLabel *>(QStringLiteral("driveGoneLine"));
    Player *player = songPlayer(window);
    auto *time = player ? player->findChild<QLabel *>(QStringLiteral("timeLabel")) : nullptr;
    // The timer below uses line and time at every tick without a check of its own.
    if (!line || !player || !time) {
        result.error = QStringLiteral("the window has no drive line or song player");
        return result;
    }

    // Whether the song played at all: a short song may start and end while
    // the drive answers from the system's cache, before it is looked at.
    const auto played = std::make_shared<bool>(false);
    // The lambda shares the flag because the window outlives run's later locals: a status change
    // while it is torn down still finds the flag alive.
    QObject::connect(player, &Player::statusChanged, player, [played](PlayStatus status) {
        *played = *played || status == Playing;
    });

    // The action's own dialog is answered (Escape) when it comes: the drive
    // may answer from what the system has cached, or only once it thaws.
    ModalAnswers answers;
    const bool asks = QStringList{QStringLiteral("ADD SONG"), QStringLiteral("F2"), QStringLiteral("DELETE"),
                                  QStringLiteral("Make Click")}
                          .contains(action);
    // F2's name prompt needs no drive: a name is typed; the question after
    // it comes with the songs that link the file.
    if (action == QLatin1String("F2"))
        answers.then(ModalAnswers::type(QStringLiteral("Intro.wav"), QStringLiteral("RENAME")));
    if (asks)
        answers.then(ModalAnswers::escape());

    // No thread has been started yet, so returning here is still possible.
    if (!drive.freeze(true)) {
        result.error = QStringLiteral("the drive could not be frozen");
        return result;
    }
    // Should the window's thread hang on the drive, the drive thaws by itself
    // later, and the stall shows it.
    std::atomic<bool> thawed{false};
    // The thread uses run's locals by reference and must be joined before they go, so nothing
    // returns between here and the join. It looks every 50 ms whether thawed is set and gives up
    // 10 s after the planned time: with frozenMs 3000, after about 13 s.
    std::thread safety([&] {
        for (int waited = 0; waited < frozenMs + 10000 && !thawed; waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        drive.freeze(false);
    });

    QElapsedTimer clock;
    clock.start();
    // Time of the last tick. A blocked event loop delivers no ticks, so a tick at 200 ms followed
    // by one at 1700 ms means a stall of 1500 ms.
    qint64 last = 0;
    qint64 longest = 0;
    bool frozen = true;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        if (!frozen)
            return;
        // A modal WorkDialog here means that the action made the user wait in a dialog; each title
        // is noted once, however many ticks see it.
        if (auto *waiting = qobject_cast<WorkDialog *>(QApplication::activeModalWidget())) {
            if (!result.nestedWaits.contains(waiting->windowTitle()))
                result.nestedWaits << waiting->windowTitle();
        }
        // Only the first text of the drive line is kept, whereas the player's waiting text below
        // replaces whatever was noted before.
        if (line->isVisible() && result.said.isEmpty())
            result.said = line->text();
        if (time->text() == QStringLiteral("Waiting for the drive…"))
            result.said = time->text();
    });
    tick.start(10);

    if (action == QLatin1String("press a song")) {
        QTest::mouseClick(playlist->viewport(), Qt::LeftButton, {}, songAt);
    } else if (action == QLatin1String("playlist menu")) {
        // The menu is looked at, then closed.
        QTimer::singleShot(300, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        // The timer that closes the menu is set before this, since the call may not return while
        // the menu is open.
        emit playlist->customContextMenuRequested(songAt);
    } else if (action == QLatin1String("drag over the trees")) {
        // Each kind of file goes over each tree: first the song over both, then the WAV file over
        // both.
        dragOver(playlist, song, otherSongAt);
        dragOver(audio, song, folderAt);
        dragOver(playlist, wav, otherSongAt);
        dragOver(audio, wav, folderAt);
    } else if (action == QLatin1String("Play")) {
        QTest::mouseClick(player->findChild<QPushButton *>(QStringLiteral("playButton")), Qt::LeftButton);
    } else if (action == QLatin1String("Play from Here")) {
        QTest::mouseClick(player->findChild<QPushButton *>(QStringLiteral("playFromHereButton")), Qt::LeftButton);
    } else if (action == QLatin1String("ADD SONG") || action == QLatin1String("DELETE")) {
        QTest::mouseClick(button(window.findChild<FileButton *>(), action), Qt::LeftButton);
    } else if (action == QLatin1String("F2")) {
        audio->setFocus();
        QTest::keyClick(audio, Qt::Key_F2);
    } else if (action == QLatin1String("Make Click")) {
        window.findChild<ClickWork *>()->makeForSong(song);
    } else if (action == QLatin1String("add link")) {
        QTest::mouseClick(button(window.findChild<SongEditor *>(), QStringLiteral("add link")), Qt::LeftButton);
    }
    // Time the action already took counts towards the freeze: after a click that blocked for 1200
    // of 3000 ms, 1800 remain, and after a longer block none. qWait keeps events running, so ticks
    // and dialog answers go on.
    QTest::qWait(std::max(0, frozenMs - int(clock.elapsed())));
    frozen = false;
    // The time since the last tick is included, as a stall that has only just ended may not have
    // been seen by a tick yet.
    result.longestStallMs = double(std::max(longest, clock.elapsed() - last));
    // The safety thread does the thawing in the ordinary case too; the join makes sure that it has
    // been tried before the waits below begin.
    thawed = true;
    safety.join();
    tick.stop();

    // Once the drive answers, the action goes on.
    auto *editor = window.findChild<SongEditor *>();
    // Each kind of action is judged by its own effect, with up to 10 s to show it: the editor's
    // first link, a player that plays or has played, or all dialogs answered and none left open.
    if (action == QLatin1String("press a song"))
        result.wentOn = QTest::qWaitFor([&] { return editor->link1().contains(QStringLiteral("Backing.wav")); }, 10000);
    else if (action == QLatin1String("add link"))
        result.wentOn = QTest::qWaitFor([&] { return editor->link1().contains(QStringLiteral("Tone.wav")); }, 10000);
    else if (action == QLatin1String("Play") || action == QLatin1String("Play from Here"))
        result.wentOn = QTest::qWaitFor([&] { return *played || player->status() == Playing; }, 10000);
    else if (asks)
        result.wentOn = QTest::qWaitFor([&] { return answers.allAnswered() && !QApplication::activeModalWidget(); }, 10000);
    else
        result.wentOn = true; // done while the drive was frozen
    // Playback is stopped first, then the window gets to finish its drive work before it is
    // destroyed. A failure here sets only the error; the measured values stay.
    player->stop();
    if (!settle(&window))
        result.error = QStringLiteral("the window's drive work did not end");
    return result;
}
