/*
 * Works the two library panels of the main window as a user would, by buttons, keys, drags and
 * queued dialog answers, and then compares the drive's files with what each case expects. init()
 * builds a new drive, a folder for outside files and a window for every data row; small helpers
 * select a tree row and press a panel button. Dialogs are compared in the form "title | text".
 * Many tests compare the whole drive by snapshot, so a stray file fails them too. Work that goes
 * on after a drop is awaited before files are read.
 */
#include "app/mainwindow.h"
#include "songs/songfile.h"
#include "widgets/clicktrack.h"
#include "panels/playlistpanel.h"
#include "widgets/mtreeview.h"
#include "widgets/checkqel.h"
#include "library/playlistorder.h"
#include "library/setlist.h"
#include "widgets/playbacktrack.h"
#include "audio/soundanalysis.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/filebutton.h"
#include "widgets/wavbutton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestWindow;
using TestSupport::snapshot;
using A = ModalAnswers;

namespace {

// Drags mime onto a point of the window as the desktop delivers a drag
// (enter, move, drop). The drop's action, or IgnoreAction when the move was
// refused and nothing was dropped.
Qt::DropAction dragOnto(QWindow *window, QMimeData &mime, const QPoint &at, Qt::KeyboardModifiers keys = {})
{
    // Events go to the native window rather than to a widget, so Qt itself picks the widget under
    // the point, as in a real drag. The enter's answer is not looked at: a drag may enter over a
    // place that refuses it and be taken later, so the move decides. After a refused move no drop
    // is sent. Copy is the one action offered.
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

const QString WrongName = "Wrong name. Only Latin characters, digits and Special Characters (except <>:\"|?*) "
                          "are allowed. Action canceled";

} // namespace

// A slot ending in _data feeds the one without that ending: Qt Test runs init(), the test and
// cleanup() once for each row, so no row starts with the files of the one before.
class TestLibraryActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addPlaylist_data();
    void addPlaylist();
    void addPlaylistWithoutPlaylistFolder();
    void songsMadeFromWavFilesInOneStep();
    void audioFolderDroppedOnAPlaylist();
    void playlistRenamedAndDuplicated();
    void wavDroppedOnATrackIsLinked_data();
    void wavDroppedOnATrackIsLinked();
    void setlistExported_data();
    void setlistExported();
    void folderNamesTheDeviceCannotRead_data();
    void folderNamesTheDeviceCannotRead();
    void addSong_data();
    void addSong();
    void addSongThatExists();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
    void checkAllTwice();
    void backgroundCheckShowsTheSameRows();
    void addFolder_data();
    void addFolder();
    void addWavTarget_data();
    void addWavTarget();
    void addWavWrongName();
    void addWavReplace_data();
    void addWavReplace();
    void copiesBroughtToATargetLoudness_data();
    void copiesBroughtToATargetLoudness();
    void midiRuleUntilOptedOut();
    void severalFilesWithNoToAll();
    void otherAudioIsAddedAsWav();
    void aFlacCutShortIsSaidToBe_data();
    void aFlacCutShortIsSaidToBe();
    void twoFilesOfOneNameAreKeptApart_data();
    void twoFilesOfOneNameAreKeptApart();
    void namesTheDeviceRefusesArePlanned();
    void filesAndFoldersDroppedOnAFolder();
    void songsFolderItselfCannotBeDeleted();
    void renameKeepsTheSongsLinked();
    void songsDragged_data();
    void songsDragged();
    void undoTakesEachKindBack_data();
    void undoTakesEachKindBack();

private:
    // Presses a panel button; the answers act on the dialogs it opens.
    void press(QWidget *panel, const QString &caption, ModalAnswers &answers);
    void select(MTreeView *tree, const QString &relative);

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<QTemporaryDir> m_outside; // files to copy in, off the drive
    std::unique_ptr<MainWindow> m_window;
    // Both point into m_window and are owned by it. cleanup() destroys the window without clearing
    // them, so they are valid only between init() and cleanup().
    FileButton *m_playlistPanel = nullptr;
    WavButton *m_audioPanel = nullptr;
};

// Ends with a wait, because the file system models fill in the background and a tree may have no
// current row at first. A test that pressed a button at once could then act on no selection. The
// test of the SONGS folder also depends on the row that is current here, so a change to this start
// changes what it checks.
void TestLibraryActions::init()
{
    m_drive = std::make_unique<TestDrive>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    chooseDrive(*m_window, m_drive->root());
    m_playlistPanel = m_window->findChild<FileButton *>();
    m_audioPanel = m_window->findChild<WavButton *>();
    QTRY_VERIFY(audioTree(*m_window)->currentIndex().isValid() && playlistTree(*m_window)->currentIndex().isValid());
}

// A test that left a dialog or a wait cursor behind fails here, under its own name, not in the
// next test. The window is destroyed before the top-level widgets are searched, so a check dialog
// still found is one that outlived it. The drive stays until init() puts a new one in its place.
void TestLibraryActions::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QGuiApplication::overrideCursor());
    m_window.reset();
    // Each test starts with copies as recorded.
    QSettings().remove("import/targetLufs");
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!dynamic_cast<CheckQel *>(w), "a check dialog outlived its closing");
}

// Both conditions are checked without waiting: the dialogs must have been opened and answered
// before pressButton() returns. A failing QVERIFY leaves only this helper, so the test goes on to
// its next line and may report a second failure there. The same ModalAnswers can be passed again,
// and seen then holds the earlier dialogs too.
void TestLibraryActions::press(QWidget *panel, const QString &caption, ModalAnswers &answers)
{
    QVERIFY(pressButton(panel, caption));
    QVERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
}

// An empty path takes the current row away, for the cases where nothing is selected; any other
// path is relative to the drive. The TestWindow prefix is needed since the class's own press()
// hides the free one.
void TestLibraryActions::select(MTreeView *tree, const QString &relative)
{
    if (relative.isEmpty())
        tree->setCurrentIndex(QModelIndex());
    else
        QVERIFY(TestWindow::press(tree, m_drive->path(relative)));
}

void TestLibraryActions::addPlaylist_data()
{
    QTest::addColumn<QStringList>("existing"); // playlist folders, "default" is there already
    QTest::addColumn<ModalAnswers::Answer>("answer");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");     // empty: nothing new
    QTest::addColumn<QString>("message");

    QTest::newRow("proposal accepted") << QStringList() << A::press("ADD") << "default0" << "default0" << "";
    // The drive brings a folder "default", which leads to "default0" in the row above. With
    // default3 and default10 the next is 11: numbers are compared as numbers, whereas sorted as
    // text default3 would come last and give 4.
    QTest::newRow("numeric maximum") << QStringList{"default3", "default10"} << A::press("ADD") << "default11"
                                     << "default11" << "";
    QTest::newRow("typed name") << QStringList() << A::type("Friday gig") << "default0" << "Friday gig" << "";
    QTest::newRow("cancel") << QStringList() << A::press("CANCEL") << "default0" << "" << "";
    QTest::newRow("escape") << QStringList() << A::escape() << "default0" << "" << "";
    QTest::newRow("existing name") << QStringList() << A::type("default") << "default0" << ""
                                   << "The playlist was not created.\n<drive>PLAYLIST/default\nSomething of that name "
                                      "is already there.";
    // An empty name ends quietly, as Cancel does: the empty message column means that no second
    // dialog is expected. The names with a slash or two dots would lead out of PLAYLIST or deeper
    // than one level, and are refused with a message.
    QTest::newRow("empty name") << QStringList() << A::type("") << "default0" << "" << "";
    QTest::newRow("parent path refused") << QStringList() << A::type("../x") << "default0" << ""
                                         << "Wrong folder name. Action canceled";
    QTest::newRow("nested path refused") << QStringList() << A::type("a/b") << "default0" << ""
                                         << "Wrong folder name. Action canceled";
    QTest::newRow("dot-dot refused") << QStringList() << A::type("..") << "default0" << ""
                                     << "Wrong folder name. Action canceled";
}

void TestLibraryActions::addPlaylist()
{
    QFETCH(QStringList, existing);
    QFETCH(ModalAnswers::Answer, answer);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QFETCH(QString, message);
    for (const QString &name : existing)
        QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/" + name));
    const QStringList driveBefore = snapshot(m_drive->root());

    ModalAnswers answers;
    answers.then(answer);
    if (!message.isEmpty())
        answers.then(A::press("OK"));
    press(m_playlistPanel, "ADD PLAYLIST", answers);
    QCOMPARE(answers.seen.first(), "Add folder | " + proposal);
    if (!message.isEmpty())
        QCOMPARE(answers.seen.at(1), " | " + QString(message).replace("<drive>", m_drive->root()));
    // A refused name is named under the refusal.
    if (message.startsWith("Wrong folder name"))
        QVERIFY2(answers.details.at(1).startsWith("The name refused: \""), qPrintable(answers.details.at(1)));

    // Compares the whole drive: a refused or cancelled name must leave it exactly as it was. A
    // created folder is added and the list sorted again, as the order of entries counts when two
    // lists are compared.
    QStringList expected = driveBefore;
    if (!created.isEmpty()) {
        expected << "PLAYLIST/" + created;
        expected.sort();
    }
    QCOMPARE(snapshot(m_drive->root()), expected);
}

// WAV files on the drive, picked with a click track: a song for each at the
// end of the playlist, T2 its click; one Undo takes the batch back, Redo
// makes it again.
void TestLibraryActions::songsMadeFromWavFilesInOneStep()
{
    // Two ways to find a click are covered: a file named like the song with " click" added, and a
    // file of the same name in a folder Clicks. Of the three files passed below, "Opener
    // click.wav" becomes T2 of Opener and no song of its own, while Closer's click is found though
    // it was not passed. Two songs are therefore made.
    for (const char *file : {"Set/Opener.wav", "Set/Opener click.wav", "Set/Closer.wav", "Set/Clicks/Closer.wav"})
        DriveMaker::writeWav(m_drive->path(QStringLiteral("SONGS/") + file), DriveMaker::Wav());
    const QString playlist = m_drive->path("PLAYLIST/default");
    const QStringList before = PlaylistOrder::songs(playlist);
    // One more than the last song's number: if the last is 02.qel, the new songs are 03.qel and
    // 04.qel. last() needs a playlist that has songs.
    const int next = PlaylistOrder::numberOf(before.last()) + 1;
    QVERIFY(TestWindow::press(playlistTree(*m_window), playlist));
    m_window->findChild<PlaylistPanel *>()->addSongs({m_drive->path("SONGS/Set/Opener.wav"),
                                                      m_drive->path("SONGS/Set/Opener click.wav"),
                                                      m_drive->path("SONGS/Set/Closer.wav")});
    QVERIFY(TestWindow::settle(m_window.get()));
    const QString first = "PLAYLIST/default/" + PlaylistOrder::nameFor(next);
    const QString second = "PLAYLIST/default/" + PlaylistOrder::nameFor(next + 1);
    QCOMPARE(m_drive->read(first), QByteArray("/SONGS/Set/Opener.wav\n/SONGS/Set/Opener click.wav\n"));
    QCOMPARE(m_drive->read(second), QByteArray("/SONGS/Set/Closer.wav\n/SONGS/Set/Clicks/Closer.wav\n"));
    QCOMPARE(PlaylistOrder::songs(playlist).size(), before.size() + 2);
    // Under the playlist: how many songs, how long (each new song lasts 1 s).
    const Setlist setlist = Setlist::read(m_drive->root(), playlist, QDate());
    QCOMPARE(setlist.rows.size(), before.size() + 2);
    QTRY_COMPARE(m_window->findChild<QLabel *>("playlistTotals")->text(), "default: " + setlist.summary());

    auto *stack = m_window->findChild<QUndoStack *>();
    QCOMPARE(stack->undoText(), QStringLiteral("Add 2 Songs"));
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(PlaylistOrder::songs(playlist), before);
    QVERIFY(TestWindow::redo(m_window.get()));
    QCOMPARE(m_drive->read(second), QByteArray("/SONGS/Set/Closer.wav\n/SONGS/Set/Clicks/Closer.wav\n"));
}

// An audio folder dragged from the SONGS tree onto a playlist: a song for
// each of its WAV files, in name order, each with its click; one undo step.
void TestLibraryActions::audioFolderDroppedOnAPlaylist()
{
    // "b Second" is written first, yet the song for "a First" must be 01. The click file makes no
    // song of its own, so three WAV files give two songs, 01 and 02, and 03 must not appear.
    for (const char *file : {"Live/b Second.wav", "Live/a First.wav", "Live/a First click.wav"})
        DriveMaker::writeWav(m_drive->path(QStringLiteral("SONGS/") + file), DriveMaker::Wav());
    m_drive->write("PLAYLIST/Gig/00.qel", "/SONGS/Demo/Backing.wav\n");
    MTreeView *tree = playlistTree(*m_window);
    QVERIFY(TestWindow::press(tree, m_drive->path("PLAYLIST/Gig/00.qel")));
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex target = model->index(m_drive->path("PLAYLIST/Gig"));
    tree->scrollTo(target);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_drive->path("SONGS/Live"))});
    // visualRect() is in the viewport's coordinates and the drag in the window's, so the centre is
    // mapped. The row has to be scrolled into view first, or the point could lie outside the
    // visible tree.
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, tree->viewport()->mapTo(m_window.get(), tree->visualRect(target).center())),
             Qt::CopyAction);
    QTRY_COMPARE(m_drive->read("PLAYLIST/Gig/01.qel"), QByteArray("/SONGS/Live/a First.wav\n/SONGS/Live/a First click.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/02.qel"), QByteArray("/SONGS/Live/b Second.wav\n"));
    QVERIFY(!QFileInfo::exists(m_drive->path("PLAYLIST/Gig/03.qel")));
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(PlaylistOrder::songs(m_drive->path("PLAYLIST/Gig")), QStringList{"00.qel"});
}

// A playlist renamed, then duplicated with its songs; each is one undo step.
void TestLibraryActions::playlistRenamedAndDuplicated()
{
    const QStringList before = snapshot(m_drive->root());
    auto *panel = m_window->findChild<PlaylistPanel *>();
    auto *stack = m_window->findChild<QUndoStack *>();
    QVERIFY(TestWindow::press(playlistTree(*m_window), m_drive->path("PLAYLIST/default")));
    ModalAnswers answers;
    answers.then(A::type("Friday", "RENAME"));
    panel->renamePlaylist();
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(TestWindow::settle(m_window.get()));
    QVERIFY(!QFileInfo::exists(m_drive->path("PLAYLIST/default")));
    // Kept as the middle state. The two changes are undone in reverse: the first Undo has to end
    // exactly here, with the copy gone and the name still Friday, and the second at the state
    // before the rename. An equal number of entries shows that renaming neither lost nor added a
    // file.
    const QStringList renamed = snapshot(m_drive->root());
    QCOMPARE(renamed.size(), before.size());

    QVERIFY(TestWindow::press(playlistTree(*m_window), m_drive->path("PLAYLIST/Friday")));
    panel->duplicatePlaylist();
    QVERIFY(TestWindow::settle(m_window.get()));
    const QStringList songs = QDir(m_drive->path("PLAYLIST/Friday")).entryList({"*.qel"}, QDir::Files);
    QVERIFY(!songs.isEmpty());
    for (const QString &song : songs)
        QCOMPARE(m_drive->read("PLAYLIST/Friday copy/" + song), m_drive->read("PLAYLIST/Friday/" + song));
    QCOMPARE(stack->undoText(), QStringLiteral("Duplicate Playlist Friday"));

    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(snapshot(m_drive->root()), renamed);
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(snapshot(m_drive->root()), before);
    QVERIFY(TestWindow::redo(m_window.get()));
    QVERIFY(TestWindow::redo(m_window.get()));
    QVERIFY(QFileInfo::exists(m_drive->path("PLAYLIST/Friday copy")));
}

void TestLibraryActions::wavDroppedOnATrackIsLinked_data()
{
    QTest::addColumn<int>("track");
    QTest::newRow("T1") << 1;
    QTest::newRow("T2") << 2;
}

// A WAV file of the drive dragged from the file manager onto T1's or T2's
// editor is linked there, and saved.
void TestLibraryActions::wavDroppedOnATrackIsLinked()
{
    QFETCH(int, track);
    DriveMaker::writeWav(m_drive->path("SONGS/Other/Dropped.wav"), DriveMaker::Wav());
    const QString song = m_drive->path("PLAYLIST/default/00.qel");
    QVERIFY(TestWindow::press(playlistTree(*m_window), song));
    QWidget *editor = track == 1 ? static_cast<QWidget *>(m_window->findChild<PlayBackTrack *>())
                                 : static_cast<QWidget *>(m_window->findChild<ClickTrack *>());
    QTRY_VERIFY(editor->isEnabled());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_drive->path("SONGS/Other/Dropped.wav"))});
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, editor->mapTo(m_window.get(), editor->rect().center())),
             Qt::CopyAction);
    // Read from disk, not from the editor, so the link has to be saved without any further key or
    // button. The stored link starts at the drive's root and ends with a newline.
    QTRY_VERIFY((track == 1 ? SongFile::read(song).track1 : SongFile::read(song).track2)
                == QStringLiteral("/SONGS/Other/Dropped.wav\n"));
}

void TestLibraryActions::setlistExported_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("large");
    QTest::newRow("plain text") << "txt" << false;
    QTest::newRow("CSV") << "csv" << false;
    QTest::newRow("PDF") << "pdf" << false;
    QTest::newRow("PDF, large type") << "pdf" << true;
}

// The current playlist's setlist saved as the file's ending says: the text
// and CSV as the setlist gives them, the PDF read back (pdftotext) with the
// titles in order and the total.
void TestLibraryActions::setlistExported()
{
    QFETCH(QString, ending);
    QFETCH(bool, large);
    const QString playlist = m_drive->path("PLAYLIST/default");
    QVERIFY(TestWindow::press(playlistTree(*m_window), playlist));
    const QString path = m_outside->filePath("default." + ending);
    QVERIFY(m_window->findChild<PlaylistPanel *>()->exportSetlistTo(path, large));
    const Setlist setlist = Setlist::read(m_drive->root(), playlist, QDate::currentDate());
    QVERIFY(setlist.rows.size() >= 3);
    if (ending == "txt") {
        QCOMPARE(TestSupport::readBytes(path), setlist.toText());
        return;
    }
    if (ending == "csv") {
        QCOMPARE(TestSupport::readBytes(path), setlist.toCsv());
        return;
    }
    // Needs the program pdftotext on the search path; the PDF rows fail without it. -layout keeps
    // the arrangement of the page, and the last argument "-" sends the text to standard output.
    // Both type sizes come this way and must give the titles in the same order.
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    QVERIFY2(pdftotext.waitForFinished(20000) && pdftotext.exitCode() == 0,
             "pdftotext (poppler-utils) could not read the PDF");
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    int at = text.indexOf("default");
    QVERIFY2(at >= 0, qPrintable(text));
    // Each search starts at the previous hit, and the new hit has to lie after it, so a missing
    // title (-1) and one out of order both fail. Neighbouring rows need different titles, as the
    // second search would find the first hit again. A song without a title is looked for by the
    // word used for untitled ones.
    for (const Setlist::Row &row : setlist.rows) {
        const int found = text.indexOf(row.title.isEmpty() ? Setlist::untitled() : row.title, at);
        QVERIFY2(found > at, qPrintable(row.title + " not in order in:\n" + text));
        at = found;
    }
    QVERIFY2(text.indexOf(setlist.summary(), at) > at, qPrintable(text));
}

void TestLibraryActions::folderNamesTheDeviceCannotRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer"); // to the name offered instead
    QTest::addColumn<QString>("created");
    // The accent goes, and the star with the space before it is dropped: "Tournée ★" is offered as
    // "Tournee". "★★" leaves nothing to offer, so its answer is empty and a plain refusal is
    // expected.
    QTest::newRow("offered name taken") << QString::fromUtf8("Tournée ★") << "OK" << "Tournee";
    QTest::newRow("offered name turned down") << QString::fromUtf8("Tournée ★") << "Cancel" << "";
    QTest::newRow("nothing left to offer") << QString::fromUtf8("★★") << "" << "";
}

// A folder the device could not read the name of is never made: a name it
// reads is offered instead.
void TestLibraryActions::folderNamesTheDeviceCannotRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, created);
    select(audioTree(*m_window), "SONGS/Other");
    const QStringList before = snapshot(m_drive->root());
    ModalAnswers answers;
    // Typed as a keyboard of another language would: set, not keyed in.
    answers
        .then([typed](QWidget *modal) {
            modal->findChild<QLineEdit *>()->setText(typed);
            A::press("ADD")(modal);
        })
        .then(A::press(answer.isEmpty() ? "OK" : answer));
    press(m_audioPanel, "ADD FOLDER", answers);
    if (answer.isEmpty())
        QCOMPARE(answers.seen.at(1), QStringLiteral(" | Wrong folder name. Action canceled"));
    else
        QCOMPARE(answers.seen.at(1), QString::fromUtf8("Folder name | The device cannot read \"Tournée ★\" as a "
                                                       "folder's name. Make the folder \"Tournee\" instead?"));
    QStringList expected = before;
    if (!created.isEmpty()) {
        expected << "SONGS/Other/" + created;
        expected.sort();
    }
    QCOMPARE(snapshot(m_drive->root()), expected);
}

void TestLibraryActions::addPlaylistWithoutPlaylistFolder()
{
    // With PLAYLIST gone the button has to make it along with the new folder. No "default" is
    // there to avoid, so the proposal has no number.
    QVERIFY(QDir(m_drive->path("PLAYLIST")).removeRecursively());
    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_playlistPanel, "ADD PLAYLIST", answers);
    QCOMPARE(answers.seen, QStringList{"Add folder | default"});
    QVERIFY(QFileInfo(m_drive->path("PLAYLIST/default")).isDir());
}

void TestLibraryActions::addSong_data()
{
    QTest::addColumn<QStringList>("songs");   // the playlist "set" holds these
    QTest::addColumn<QString>("selected");    // relative to the playlist
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");
    // The proposal is the highest number plus one, with no leading zero: 00 and 03 give 4, and the
    // gaps 1 and 2 stay unused. After 99 comes 100, of which the two-digit field keeps "10", so
    // that row expects 10.qel.
    QTest::newRow("empty playlist") << QStringList() << "" << "0.qel" << "0.qel";
    QTest::newRow("after 0.qel") << QStringList{"0.qel"} << "" << "1.qel" << "1.qel";
    QTest::newRow("gap stays free") << QStringList{"00.qel", "03.qel"} << "" << "4.qel" << "4.qel";
    QTest::newRow("song selected") << QStringList{"00.qel", "05.qel"} << "05.qel" << "6.qel" << "6.qel";
    QTest::newRow("mask keeps two digits") << QStringList{"99.qel"} << "" << "10.qel" << "10.qel";
}

void TestLibraryActions::addSong()
{
    QFETCH(QStringList, songs);
    QFETCH(QString, selected);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/set"));
    for (const QString &song : songs)
        m_drive->write("PLAYLIST/set/" + song, "/SONGS/x.wav\n");
    select(playlistTree(*m_window), selected.isEmpty() ? "PLAYLIST/set" : "PLAYLIST/set/" + selected);

    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_playlistPanel, "ADD SONG", answers);
    QCOMPARE(answers.seen, QStringList{"Add file | " + proposal});
    QVERIFY(QFileInfo(m_drive->path("PLAYLIST/set/" + created)).isFile());
    QCOMPARE(m_drive->read("PLAYLIST/set/" + created), QByteArray());
    QCOMPARE(QDir(m_drive->path("PLAYLIST/set")).entryList(QDir::Files).size(), songs.size() + 1);
}

void TestLibraryActions::addSongThatExists()
{
    select(playlistTree(*m_window), "PLAYLIST/default");
    ModalAnswers answers;
    answers.then(A::type("01")).then(A::press("OK"));
    press(m_playlistPanel, "ADD SONG", answers);
    QCOMPARE(answers.seen, (QStringList{"Add file | 3.qel", " | A song with this name already exists. Action canceled"}));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray());
    QCOMPARE(QDir(m_drive->path("PLAYLIST/default")).entryList(QDir::Files).size(), 3);
}

void TestLibraryActions::deleteAfterConfirmation_data()
{
    QTest::addColumn<bool>("playlistSide");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");
    // The texts are compared to the letter, with the \r\n inside them. What is selected decides
    // between song and playlist, or file and folder, so each kind has a question of its own; only
    // the audio questions warn about playlists.
    const QString song = "Delete song? | Are you sure you want to delete the song?";
    const QString playlist = "Delete playlist? | Are you sure you want to delete the playlist?";
    const QString folder = "Delete folder? | Deleting a folder can affect playlists.\r\nAre you sure you want to delete the folder?";
    const QString file = "Delete file? | Deleting a file can affect playlists.\r\nAre you sure you want to delete the file?";
    QTest::newRow("song, cancel") << true << "PLAYLIST/default/01.qel" << "Cancel" << song << false;
    QTest::newRow("song, OK") << true << "PLAYLIST/default/01.qel" << "OK" << song << true;
    QTest::newRow("playlist, OK") << true << "PLAYLIST/default" << "OK" << playlist << true;
    QTest::newRow("audio folder, OK") << false << "SONGS/Demo" << "OK" << folder << true;
    QTest::newRow("audio file, cancel") << false << "SONGS/Demo/Click.wav" << "Cancel" << file << false;
    QTest::newRow("audio file, OK") << false << "SONGS/Demo/Click.wav" << "OK" << file << true;
}

void TestLibraryActions::deleteAfterConfirmation()
{
    QFETCH(bool, playlistSide);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, deleted);
    select(playlistSide ? playlistTree(*m_window) : audioTree(*m_window), selected);
    // Read before the click, for 00.qel links files in SONGS/Demo that some rows delete. Deleting
    // audio must not rewrite the songs: the links stay and point to nothing. The comparison is
    // left out where the playlist itself is deleted, since 00.qel goes with it.
    const QByteArray song00 = m_drive->read("PLAYLIST/default/00.qel");
    ModalAnswers answers;
    answers.then(A::press(answer));
    press(playlistSide ? static_cast<QWidget *>(m_playlistPanel) : m_audioPanel, "DELETE", answers);
    QCOMPARE(answers.seen, QStringList{question});
    QCOMPARE(QFileInfo::exists(m_drive->path(selected)), !deleted);
    // Other songs keep their names and bytes, also those that linked a
    // deleted WAV file.
    if (selected != "PLAYLIST/default") {
        QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), song00);
        QVERIFY(QFileInfo::exists(m_drive->path("PLAYLIST/default/02.qel")));
    }
}

void TestLibraryActions::checkAllTwice()
{
    ModalAnswers answers;
    answers.then(A::press("OK"));
    press(m_playlistPanel, "CHECK ALL", answers);
    // The drive starts with one error. This link to a file that is not there adds a second, so the
    // next check must read the songs again instead of repeating its result. The first dialog is
    // left by OK and the second by Escape.
    m_drive->write("PLAYLIST/default/01.qel", "/SONGS/none.wav\n");
    answers.then(A::escape());
    press(m_playlistPanel, "CHECK ALL", answers);
    QCOMPARE(answers.seen, (QStringList{"Error qel | Error count: 1", "Error qel | Error count: 2"}));
}

void TestLibraryActions::backgroundCheckShowsTheSameRows()
{
    // Numbers 0, 4, 8 and so on up to 28 get the missing file: eight songs. With the one error the
    // drive has already, that makes the nine expected below.
    for (int i = 0; i < 30; ++i)
        m_drive->write(QStringLiteral("PLAYLIST/set%1/%2.qel").arg(i % 3).arg(i), i % 4 ? "/SONGS/Demo/Click.wav\n"
                                                                                       : "/SONGS/none.wav\n");
    auto rowsOf = [](QWidget *dialog) {
        QStringList rows;
        auto *table = dialog->findChild<QTableWidget *>();
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 0)->text();
        return rows;
    };
    // Built after the songs are written, as it is the reference: its rows are read without showing
    // it, and the dialog behind CHECK ALL must show the same texts in the same order. It ends with
    // this function, before cleanup() looks for check dialogs left over.
    CheckQel inTheForeground(m_drive->root());
    QStringList shown;
    ModalAnswers answers;
    answers.then([&](QWidget *modal) {
        shown = rowsOf(modal);
        A::press("OK")(modal);
    });
    press(m_playlistPanel, "CHECK ALL", answers);
    QCOMPARE(answers.seen, QStringList{"Error qel | Error count: 9"});
    QCOMPARE(shown, rowsOf(&inTheForeground));
}

void TestLibraryActions::addFolder_data()
{
    QTest::addColumn<QString>("selected"); // empty: no current item
    QTest::addColumn<bool>("songsMissing");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");
    // A new folder goes into the current folder, or into the folder of the current file, and with
    // nothing current into SONGS. An empty or missing folder gives "default"; the others here hold
    // something already and give "default0". In the last row SONGS itself has to be made as well.
    QTest::newRow("nothing current") << "" << false << "default0" << "SONGS/default0";
    QTest::newRow("folder current") << "SONGS/Demo" << false << "default0" << "SONGS/Demo/default0";
    QTest::newRow("file current: beside it") << "SONGS/Demo/Click.wav" << false << "default0"
                                             << "SONGS/Demo/default0";
    QTest::newRow("empty folder current") << "SONGS/Empty" << false << "default" << "SONGS/Empty/default";
    QTest::newRow("no SONGS folder") << "" << true << "default" << "SONGS/default";
}

void TestLibraryActions::addFolder()
{
    QFETCH(QString, selected);
    QFETCH(bool, songsMissing);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QVERIFY(QDir(m_drive->root()).mkpath("SONGS/Empty"));
    if (songsMissing)
        QVERIFY(QDir(m_drive->path("SONGS")).removeRecursively());
    select(audioTree(*m_window), selected);
    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_audioPanel, "ADD FOLDER", answers);
    QCOMPARE(answers.seen, QStringList{"Add folder | " + proposal});
    QVERIFY(QFileInfo(m_drive->path(created)).isDir());
}

void TestLibraryActions::addWavTarget_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("landed");
    QTest::newRow("nothing current: SONGS") << "" << "SONGS/new.wav";
    QTest::newRow("folder current") << "SONGS/Other" << "SONGS/Other/new.wav";
    QTest::newRow("file current: its folder") << "SONGS/Demo/Click.wav" << "SONGS/Demo/new.wav";
}

void TestLibraryActions::addWavTarget()
{
    QFETCH(QString, selected);
    QFETCH(QString, landed);
    const QString source = m_outside->filePath("new.wav");
    DriveMaker::writeWav(source, DriveMaker::Wav());
    select(audioTree(*m_window), selected);
    ModalAnswers answers;
    answers.then(A::pick(source));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(m_drive->read(landed), TestSupport::readBytes(source));
    // Nothing else appeared: no temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(m_drive->path(landed)).path()).entryList(QDir::Files | QDir::Hidden).filter("new"),
             QStringList{"new.wav"});
}

void TestLibraryActions::addWavWrongName()
{
    // CON is a device name to Windows, whatever ending follows, so "con.wav" is refused though its
    // letters are all allowed. Three dialogs follow one another: the file dialog, the plan that
    // offers another name, and, after Cancel there, the refusal.
    const QString source = m_outside->filePath("con.wav");
    DriveMaker::writeWav(source, DriveMaker::Wav());
    const QStringList before = snapshot(m_drive->root());
    // The name the device could take is offered; turned down, the file is
    // refused as before.
    ModalAnswers answers;
    answers.then(A::pick(source)).then(A::press("Cancel")).then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QVERIFY2(answers.seen.at(1).startsWith("Names on the drive | "), qPrintable(answers.seen.at(1)));
    QCOMPARE(answers.seen.at(2), " | " + WrongName);
    QCOMPARE(answers.details.at(2), QStringLiteral("The name refused: \"con.wav\""));
    QCOMPARE(snapshot(m_drive->root()), before);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestLibraryActions::addWavReplace_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("cancel keeps the old file") << false << "Cancel" << false;
    QTest::newRow("OK replaces it") << false << "OK" << true;
    QTest::newRow("the very same file is kept") << true << "OK" << false;
}

void TestLibraryActions::addWavReplace()
{
    QFETCH(bool, sameFile);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QByteArray old = m_drive->read("SONGS/Demo/Click.wav");
    // Click.wav is linked here on the second line only, behind another file on the first, so
    // counting the songs that link it must look at both lines of a song.
    m_drive->write("PLAYLIST/default/02.qel", "/SONGS/Demo/Missing.wav\n/songs/DEMO/click.WAV\n");
    QString source = m_drive->path("SONGS/Demo/Click.wav");
    // When the picked file is the target itself, fresh stays equal to old, and the row expects no
    // replacing even after OK: a file copied over itself would be lost if the target were emptied
    // before the source is read.
    QByteArray fresh = old;
    if (!sameFile) {
        source = m_outside->filePath("Click.wav");
        DriveMaker::Wav wav;
        wav.seconds = 0.2;
        DriveMaker::writeWav(source, wav);
        fresh = TestSupport::readBytes(source);
    }
    select(audioTree(*m_window), "SONGS/Demo");
    ModalAnswers answers;
    answers.then(A::pick(source)).then(A::press(answer));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.at(1), QStringLiteral("Replace? | A file with this name already exists.\r\nDo you want to replace it?"));
    // Under it, the file and the songs that link it (00 and 02, 02 in
    // other letter case, as the device reads it).
    QCOMPARE(answers.details.at(1), QStringLiteral("\"Click.wav\" in SONGS/Demo\n2 songs link it and will play the new file."));
    QCOMPARE(m_drive->read("SONGS/Demo/Click.wav"), replaced ? fresh : old);
    QCOMPARE(QDir(m_drive->path("SONGS/Demo")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestLibraryActions::copiesBroughtToATargetLoudness_data()
{
    QTest::addColumn<QString>("choice");   // under File > Loudness of Copies
    QTest::addColumn<double>("sineDb");    // a stereo 1 kHz sine's peak, dBFS
    QTest::addColumn<double>("spikeDb");   // one frame in 4800 this high; 0 for none
    QTest::addColumn<double>("lufs");      // what the copy measures (unless peaks hold it back); 0: the source's bytes
    QTest::addColumn<double>("truePeak");  // at most this, dBTP
    // lufs serves two purposes: 0 asks for a copy equal to the source, another value for a change
    // of level. From -23 to -14 is a gain of 9 dB, from -6 to -23 one of -17 dB. The peak of these
    // stereo tones stands near their LUFS figure, hence the peak limits 0.1 dB above the target.
    QTest::newRow("as recorded: the same bytes") << "As Recorded" << -23.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("quiet, raised to -14") << QString::fromUtf8("\u221214 LUFS (streaming)") << -23.0 << 0.0 << -14.0 << -13.9;
    QTest::newRow("loud, lowered to -23") << QString::fromUtf8("\u221223 LUFS (EBU R 128)") << -6.0 << 0.0 << -23.0 << -22.9;
    // Raising it by 16 dB would clip its spikes: it stops at -1 dBTP.
    QTest::newRow("peaks hold it back") << QString::fromUtf8("\u221214 LUFS (streaming)") << -30.0 << -3.0 << -30.0 << -0.95;
}

void TestLibraryActions::copiesBroughtToATargetLoudness()
{
    QFETCH(QString, choice);
    QFETCH(double, sineDb);
    QFETCH(double, spikeDb);
    QFETCH(double, lufs);
    QFETCH(double, truePeak);
    std::vector<double> data;
    // Ten seconds of tone. In the row with spikes, frames 100, 4900, 9700 and so on are replaced
    // by 10^(-3/20) = 0.71. That is ten single frames a second, which set the peak and hardly
    // change the loudness.
    for (int i = 0; i < 10 * 48000; ++i) {
        double value = std::pow(10.0, sineDb / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000);
        if (spikeDb != 0.0 && i % 4800 == 100)
            value = std::pow(10.0, spikeDb / 20.0);
        data.push_back(value);
        data.push_back(value);
    }
    const QString source = m_outside->filePath("Level.wav");
    QVERIFY(DriveMaker::writeWavSamples(source, 48000, 2, data, 0x0006));
    const SoundAnalysis before = SoundAnalysis::analyse(source, true);
    QAction *level = TestWindow::menuAction(*m_window, choice);
    QVERIFY(level);
    level->trigger();

    select(audioTree(*m_window), "SONGS/Demo");
    ModalAnswers answers;
    answers.then(A::pick(source));
    // A level that is left alone brings no summary, so a second answer is queued only where a
    // change is expected; an answer that is never used would fail allAnswered().
    if (lufs != 0.0)
        answers.waitingOutProgress().then(A::press("OK")); // the summary
    press(m_audioPanel, "ADD WAV", answers);
    const QString copy = m_drive->path("SONGS/Demo/Level.wav");
    if (lufs == 0.0) {
        QCOMPARE(m_drive->read("SONGS/Demo/Level.wav"), TestSupport::readBytes(source));
        return;
    }
    QVERIFY2(answers.seen.last().contains(QString::fromUtf8("Brought to ")), qPrintable(answers.seen.last()));
    const SoundAnalysis after = SoundAnalysis::analyse(copy, true);
    // With spikes the gain is limited by the peak: at a true peak of -3 dBTP there are 2 dB left
    // up to -1, so a source near -30 LUFS ends near -28, not at -14. Both figures are measured
    // from the source, as the spikes alter them a little. Without spikes the row's lufs is the
    // goal.
    const double expected = spikeDb != 0.0 ? before.lufs + (-1.0 - before.truePeakDb) : lufs;
    QVERIFY2(std::fabs(after.lufs - expected) < 0.1, qPrintable(QStringLiteral("%1 LUFS").arg(after.lufs)));
    QVERIFY2(after.truePeakDb <= truePeak, qPrintable(QStringLiteral("%1 dBTP").arg(after.truePeakDb)));
    // The choice is kept for the next start.
    QCOMPARE(QSettings().value("import/targetLufs").toDouble(), choice.contains("23") ? -23.0 : -14.0);
}

void TestLibraryActions::midiRuleUntilOptedOut()
{
    const QString midi = m_outside->filePath("Backing2.mid");
    DriveMaker::writeFile(midi, QByteArray(10 * 1024, 'M')); // 10 KB: copied all the same
    select(audioTree(*m_window), "SONGS/Demo");

    ModalAnswers answers;
    // One ModalAnswers serves all three clicks, so seen grows to five entries: rule and file
    // dialog, rule and file dialog, then the file dialog alone. Entries 0 and 2 are therefore the
    // two rules and entry 4 the third click. If the rule came up once more, Escape would meet it
    // instead, and entry 4 would hold its text.
    answers.then(A::press("OK")).then(A::escape());               // rule shown, file dialog cancelled
    press(m_audioPanel, "ADD MIDI", answers);
    answers.then(A::checkBoxThenOk(2)).then(A::pick(midi));       // checked then unchecked: still opted out
    press(m_audioPanel, "ADD MIDI", answers);
    answers.then(A::escape());                                     // straight to the file dialog
    press(m_audioPanel, "ADD MIDI", answers);

    QCOMPARE(answers.seen.size(), 5);
    // The first letter of the unit is the Cyrillic U+041A, not a Latin K; the two look alike, and
    // a comparison typed with the Latin letter fails.
    QVERIFY(answers.seen.at(0).contains(QString::fromUtf8("has to be less than 4 \u041Ab.")));
    QVERIFY(answers.seen.at(0).startsWith(" | To use a midi track just place it in the same folder"));
    QCOMPARE(answers.seen.at(2), answers.seen.at(0));
    QVERIFY(!answers.seen.at(4).contains("midi track"));
    QCOMPARE(m_drive->read("SONGS/Demo/Backing2.mid").size(), 10 * 1024);
}

void TestLibraryActions::severalFilesWithNoToAll()
{
    // Three files picked at once; one clashes with Click.wav. "No to all"
    // keeps the old one; the other two are copied.
    QStringList sources;
    for (const char *name : {"Click.wav", "New1.wav", "New2.wav"}) {
        DriveMaker::Wav wav;
        wav.seconds = 0.3;
        QVERIFY(DriveMaker::writeWav(m_outside->filePath(name), wav));
        sources << m_outside->filePath(name);
    }
    const QByteArray oldClick = m_drive->read("SONGS/Demo/Click.wav");
    select(audioTree(*m_window), "SONGS/Demo");
    ModalAnswers answers;
    // The first answer acts on the file dialog, the second on the one clash. New1 and New2 meet no
    // file of their name, so no further question may come, and "No to all" must not hold them
    // back.
    answers.then(A::pickSeveral(sources)).then(A::press("No to all"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.at(1), QStringLiteral("Replace? | A file with this name already exists.\r\nDo you want to replace it?"));
    QCOMPARE(m_drive->read("SONGS/Demo/Click.wav"), oldClick);
    QCOMPARE(m_drive->read("SONGS/Demo/New1.wav"), TestSupport::readBytes(sources.at(1)));
    QCOMPARE(m_drive->read("SONGS/Demo/New2.wav"), TestSupport::readBytes(sources.at(2)));
}

void TestLibraryActions::otherAudioIsAddedAsWav()
{
    DriveMaker::Wav flac;
    flac.container = 0x170000; // SF_FORMAT_FLAC
    flac.seconds = 0.5;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Stem.flac"), flac));
    DriveMaker::writeFile(m_outside->filePath("Junk.mp3"), QByteArray(3000, '\x55'));
    select(audioTree(*m_window), "SONGS/Demo");
    ModalAnswers answers;
    // Two files are picked and one message is expected, for the junk alone; the FLAC file is
    // converted to Stem.wav without a word. RIFF is the start of a WAV file, while FLAC data
    // begins with fLaC, so a file merely renamed would fail.
    answers.then(A::pickSeveral({m_outside->filePath("Stem.flac"), m_outside->filePath("Junk.mp3")})).then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QVERIFY(m_drive->read("SONGS/Demo/Stem.wav").startsWith("RIFF"));
    // What cannot be decoded is refused aloud, and leaves nothing.
    QCOMPARE(answers.seen.at(1), " | The file was not copied.\n" + m_outside->filePath("Junk.mp3")
                                     + "\nIt is not a sound file that can be read.");
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/Junk.wav")));
}

void TestLibraryActions::aFlacCutShortIsSaidToBe_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("dropped") << false;
}

// A FLAC file cut at a frame boundary part-way: its header still claims the
// whole length. The copy is said to be short, and kept or dropped as asked.
void TestLibraryActions::aFlacCutShortIsSaidToBe()
{
    QFETCH(bool, keep);
    DriveMaker::Wav flac;
    flac.container = 0x170000; // SF_FORMAT_FLAC
    flac.seconds = 6;
    const QString source = m_outside->filePath("Cut.flac");
    QVERIFY(DriveMaker::writeWav(source, flac));
    // The search starts in the middle of the file, so about half of the frames remain, each of
    // them whole. The total length stands in the header at the start, which the cut does not
    // touch, so the file still claims 6 s. A cut inside a frame would make a damaged file rather
    // than a short one.
    QByteArray bytes = TestSupport::readBytes(source);
    // A frame begins with its sync code, 0xFFF8 (fixed block size).
    const int cut = bytes.indexOf(QByteArray("\xFF\xF8", 2), bytes.size() / 2);
    QVERIFY(cut > 0);
    bytes.truncate(cut);
    QVERIFY(DriveMaker::writeFile(source, bytes));

    select(audioTree(*m_window), "SONGS/Other");
    ModalAnswers answers;
    answers.then(A::pick(source)).then(A::press(keep ? "OK" : "Cancel"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].contains("\"Cut.flac\" is shorter than it claims: its sound ends after 0:0")
                 && answers.seen[1].contains(" of 0:06"),
             qPrintable(answers.seen[1]));
    QCOMPARE(QFileInfo::exists(m_drive->path("SONGS/Other/Cut.wav")), keep);
}

void TestLibraryActions::twoFilesOfOneNameAreKeptApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstContainer");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondContainer");
    QTest::addColumn<QString>("onDrive");
    QTest::addColumn<QString>("secondOnDrive");
    // A converted file gets the ending .wav, so good.flac and good.aiff meet as good.wav. In the
    // next row Take.wav and take.wav differ only by case, which counts as the same name; the
    // second keeps its small t in "take (2).wav".
    QTest::newRow("FLAC and AIFF") << "good.flac" << 0x170000 << "good.aiff" << 0x020000 << "good.wav" << "good (2).wav";
    QTest::newRow("letter case") << "Take.wav" << 0x010000 << "take.FLAC" << 0x170000 << "Take.wav" << "take (2).wav";
}

// Two picked files that would get one name on the drive: before anything is
// copied, the plan gives the second another name; neither replaces the
// other.
void TestLibraryActions::twoFilesOfOneNameAreKeptApart()
{
    QFETCH(QString, first);
    QFETCH(int, firstContainer);
    QFETCH(QString, second);
    QFETCH(int, secondContainer);
    QFETCH(QString, onDrive);
    QFETCH(QString, secondOnDrive);
    DriveMaker::Wav sound;
    sound.seconds = 0.5;
    sound.container = firstContainer;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath(first), sound));
    sound.container = secondContainer;
    sound.seconds = 0.25;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath(second), sound));
    select(audioTree(*m_window), "SONGS/Other");
    ModalAnswers answers;
    answers.then(A::pickSeveral({m_outside->filePath(first), m_outside->filePath(second)}))
        .then(A::press("Copy"))
        .then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.size(), 3);
    QVERIFY2(answers.seen[2].contains(second + QString::fromUtf8(" → ") + secondOnDrive), qPrintable(answers.seen[2]));
    // The first one's sound is half a second, the second's a quarter.
    QVERIFY(QFileInfo(m_drive->path("SONGS/Other/" + onDrive)).size() > 60000);
    // 60000 bytes has to lie between the size of half a second and that of a quarter, so exchanged
    // or overwritten contents fail although both names exist.
    QVERIFY(QFileInfo(m_drive->path("SONGS/Other/" + secondOnDrive)).size() < 60000);
}

// A batch of names the device cannot read: the plan proposes names that fit,
// a name is typed where none was left, a file is left out; then one summary.
void TestLibraryActions::namesTheDeviceRefusesArePlanned()
{
    const QStringList files{QString::fromUtf8("Café.wav"), QString::fromUtf8("Жизнь.flac"),
                            QString::fromUtf8("★.wav"), "Song.wav"};
    QStringList sources;
    for (const QString &file : files) {
        DriveMaker::Wav sound;
        sound.seconds = 0.1;
        sound.container = file.endsWith(".flac") ? 0x170000 : 0;
        QVERIFY(DriveMaker::writeWav(m_outside->filePath(file), sound));
        sources << m_outside->filePath(file);
    }
    select(audioTree(*m_window), "SONGS/Other");
    QStringList proposed;
    ModalAnswers answers;
    answers.then(A::pickSeveral(sources))
        .then([&proposed](QWidget *modal) {
            // In the table, column 0 has the picked file with its check box and column 1 the name
            // on the drive. The rows keep the order of picking, so row 2 is the star and row 3
            // Song.wav. The first Copy meets the empty name in row 2 and must leave the dialog
            // open; only after a name is typed there does the second Copy close it.
            auto *table = modal->findChild<QTableWidget *>("namePlanTable");
            for (int row = 0; row < table->rowCount(); ++row)
                proposed << table->item(row, 1)->text();
            // OK with a row without a name says so and stays.
            A::press("Copy")(modal);
            QVERIFY(modal->isVisible());
            QVERIFY(modal->findChild<QLabel *>("namePlanProblem")->text().contains("has no name on the drive"));
            table->item(2, 1)->setText("Star.wav");
            table->item(3, 0)->setCheckState(Qt::Unchecked);
            A::press("Copy")(modal);
        })
        .then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    // The accent is dropped from Café; Жизнь is written in Latin letters, without its soft sign,
    // and gets .wav because FLAC is converted. The star has no counterpart, so its name is left
    // empty for the user to type. Song.wav already fits and stays as it is.
    QCOMPARE(proposed, (QStringList{"Cafe.wav", "Zhizn.wav", "", "Song.wav"}));
    QCOMPARE(answers.seen.size(), 3);
    QCOMPARE(answers.seen[2], QString::fromUtf8(" | Copied 3 of 4 files, 1 of them converted to WAV.\n"
                                                "Renamed so that the device can read them:\n"
                                                "  Café.wav → Cafe.wav\n  Жизнь.flac → Zhizn.wav\n  ★.wav → Star.wav\n"
                                                "Left out, as you chose:\n  Song.wav"));
    QStringList onDrive = QDir(m_drive->path("SONGS/Other")).entryList({"*.wav"}, QDir::Files);
    QVERIFY2(onDrive.contains("Cafe.wav") && onDrive.contains("Zhizn.wav") && onDrive.contains("Star.wav")
                 && !onDrive.contains("Song.wav"),
             qPrintable(onDrive.join(", ")));
}

void TestLibraryActions::filesAndFoldersDroppedOnAFolder()
{
    // From the desktop: a folder "Album" (a WAV, a MIDI file and notes) and
    // a loose FLAC file, dropped on the audio folder Other.
    DriveMaker::Wav wav;
    wav.seconds = 0.3;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Album/Song.wav"), wav));
    QVERIFY(DriveMaker::writeMidi(m_outside->filePath("Album/Song.mid")));
    DriveMaker::writeFile(m_outside->filePath("Album/notes.txt"), "set list");
    DriveMaker::Wav flac = wav;
    flac.container = 0x170000; // SF_FORMAT_FLAC
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Loose.flac"), flac));

    MTreeView *tree = audioTree(*m_window);
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex other = model->index(m_drive->path("SONGS/Other"));
    QTRY_VERIFY(tree->visualRect(other).isValid());
    const QPoint at = tree->visualRect(other).center();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_outside->filePath("Album")), QUrl::fromLocalFile(m_outside->filePath("Loose.flac"))});

    // Through the window, as the desktop delivers a drag: it enters below the
    // rows, where nothing may be dropped, then moves onto the folder.
    QWindow *window = m_window->windowHandle();
    const auto inWindow = [&](const QPoint &point) { return tree->viewport()->mapTo(m_window.get(), point); };
    // Two pixels above the lower edge of the tree. This takes a tree whose rows do not fill it:
    // with many more folders on the drive the point would lie on a row, and the refusal expected
    // below might not come.
    const QPoint below = inWindow(QPoint(5, tree->viewport()->height() - 2));
    QDragEnterEvent enter(below, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent away(below, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &away);
    // A refusal over one point must not end the drag: the next move is judged anew by what lies
    // under it. dragOnto() stops at a refused move, so the events are sent one by one here.
    QVERIFY(!away.isAccepted());
    QDragMoveEvent onto(inWindow(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &onto);
    QVERIFY(onto.isAccepted());

    ModalAnswers answers;
    answers.then(A::press("OK")); // the MIDI rule, once for the whole drop
    QDropEvent drop(inWindow(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QTRY_VERIFY(answers.allAnswered());
    QTRY_VERIFY(QFileInfo::exists(m_drive->path("SONGS/Other/Loose.wav")));
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(answers.seen.first().contains("To use a midi track"));
    QCOMPARE(m_drive->read("SONGS/Other/Album/Song.wav"), TestSupport::readBytes(m_outside->filePath("Album/Song.wav")));
    QCOMPARE(m_drive->read("SONGS/Other/Album/Song.mid"), TestSupport::readBytes(m_outside->filePath("Album/Song.mid")));
    // The WAV and the MIDI file are taken from the folder, which arrives under its own name. The
    // notes are passed over without a message: the one dialog seen is the MIDI rule.
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Other/Album/notes.txt")));
}

void TestLibraryActions::songsFolderItselfCannotBeDeleted()
{
    // Right after the drive opens, SONGS itself is current: DELETE is off.
    QPushButton *remove = button(m_audioPanel, "DELETE");
    // init() has only waited for some current row; this pins down that it is SONGS. The folder
    // holds the whole library, and deleting it is ruled out by a disabled button rather than by a
    // refusal after the click.
    QCOMPARE(audioTree(*m_window)->currentIndex().data().toString(), QStringLiteral("SONGS"));
    QVERIFY(!remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(QFileInfo(m_drive->path("SONGS/Demo/Backing.wav")).isFile());

    // Any folder below it can be deleted; back on SONGS, DELETE is off again.
    select(audioTree(*m_window), "SONGS/Other");
    QVERIFY(remove->isEnabled());
    select(audioTree(*m_window), "SONGS");
    QVERIFY(!remove->isEnabled());
}

// F2 on a WAV file: the user is told how many songs change, then the file
// and the song that links it change together, and the editors show it.
void TestLibraryActions::renameKeepsTheSongsLinked()
{
    MTreeView *playlist = playlistTree(*m_window);
    // 00.qel is opened in the editors first, because the link is read from the T1 editor after the
    // rename: the new name has to reach an editor that already shows the old one. 01.qel does not
    // link the file and serves as the control.
    QVERIFY(TestWindow::press(playlist, m_drive->path("PLAYLIST/default/00.qel")));
    select(audioTree(*m_window), "SONGS/Demo/Backing.wav");
    const QByteArray unlinked = m_drive->read("PLAYLIST/default/01.qel");
    ModalAnswers answers;
    answers.then(A::type("Intro.wav", "RENAME")).then(A::press("OK"));
    QTest::keyClick(audioTree(*m_window), Qt::Key_F2);
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].contains("1 song links it and will be changed to the new name."),
             qPrintable(answers.seen[1]));
    QVERIFY(QFileInfo::exists(m_drive->path("SONGS/Demo/Intro.wav")));
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/Backing.wav")));
    QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), QByteArray("/SONGS/Demo/Intro.wav\n/SONGS/Demo/Click.wav\n"));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), unlinked);
    QCOMPARE(m_window->findChild<PlayBackTrack *>()->link(), QStringLiteral("/SONGS/Demo/Intro.wav\n"));

    // A name the rule refuses: the message, and nothing changes.
    const QStringList before = TestSupport::snapshot(m_drive->root());
    // Back to the window after the dialogs, as a click would bring the user.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    select(audioTree(*m_window), "SONGS/Demo/Intro.wav");
    ModalAnswers refused;
    // The question mark is among the characters that names on the drive may not have. The refusal
    // is the second dialog, in the place where the number of linked songs was shown before, and
    // neither file nor song may change.
    refused.then(A::type("Intro?.wav", "RENAME")).then(A::press("OK"));
    QTest::keyClick(audioTree(*m_window), Qt::Key_F2);
    QTRY_VERIFY2(refused.allAnswered(), qPrintable(refused.seen.join(" / ")));
    QVERIFY(refused.seen[1].contains("Wrong name."));
    QCOMPARE(refused.details[1], QStringLiteral("The name refused: \"Intro?.wav\""));
    QCOMPARE(TestSupport::snapshot(m_drive->root()), before);
}

void TestLibraryActions::songsDragged_data()
{
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    // Each entry pairs a file name with its content, one letter, as name=letter. Songs are
    // renumbered when they move, so only the letter tells which song it is. These two lists are
    // the playlists before the drag; the columns a and b give them after it.
    const QStringList a{"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d", "04.qel=e"};
    const QStringList b{"00.qel=x", "01.qel=y"};
    // 03.qel holds d. Dropped on the upper half of a, it goes before a: the order is d a b c e,
    // and the files are numbered 00 to 04 again.
    QTest::newRow("up, before a song") << QStringList{"A/03.qel"} << "A/00.qel" << false << false
                                       << QStringList{"00.qel=d", "01.qel=a", "02.qel=b", "03.qel=c", "04.qel=e"} << b;
    QTest::newRow("down, after a song") << QStringList{"A/00.qel"} << "A/02.qel" << true << false
                                        << QStringList{"00.qel=b", "01.qel=c", "02.qel=a", "03.qel=d", "04.qel=e"} << b;
    // The playlist they left closes its gaps.
    QTest::newRow("two onto another playlist")
        << QStringList{"A/03.qel", "A/01.qel"} << "B" << false << false
        << QStringList{"00.qel=a", "01.qel=c", "02.qel=e"} << QStringList{"00.qel=x", "01.qel=y", "02.qel=b", "03.qel=d"};
    QTest::newRow("copied before a song of another playlist")
        << QStringList{"A/04.qel"} << "B/00.qel" << false << true << a
        << QStringList{"00.qel=e", "01.qel=x", "02.qel=y"};
}

// Songs dragged in the playlist tree, delivered through the window as the
// desktop delivers a drag.
void TestLibraryActions::songsDragged()
{
    QFETCH(QStringList, dragged);
    QFETCH(QString, onto);
    QFETCH(bool, lowerHalf);
    QFETCH(bool, copy);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    int i = 0;
    for (const char *song : {"a", "b", "c", "d", "e"})
        m_drive->write(QStringLiteral("PLAYLIST/A/%1").arg(PlaylistOrder::nameFor(i++)), song);
    m_drive->write("PLAYLIST/B/00.qel", "x");
    m_drive->write("PLAYLIST/B/01.qel", "y");
    // Reads a playlist back as name=letter entries in playlist order, the form of the expected
    // columns. It reads the disk, so it may also catch a half-finished renumbering; the waiting
    // compares below try again until it fits.
    const auto layout = [this](const QString &playlist) {
        QStringList songs;
        for (const QString &song : PlaylistOrder::songs(m_drive->path("PLAYLIST/" + playlist)))
            songs << song + '=' + m_drive->read("PLAYLIST/" + playlist + '/' + song);
        return songs;
    };

    MTreeView *tree = playlistTree(*m_window);
    QVERIFY(TestWindow::press(tree, m_drive->path("PLAYLIST/B/00.qel")));
    QVERIFY(TestWindow::press(tree, m_drive->path("PLAYLIST/A/00.qel")));
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex target = model->index(m_drive->path("PLAYLIST/" + onto));
    tree->scrollTo(target);
    const QRect rect = tree->visualRect(target);
    QVERIFY(rect.isValid());
    // One pixel inside the upper or lower edge, where it is clear which half is meant. A playlist
    // as the target, as with B, takes the songs at its end.
    const QPoint at = tree->viewport()->mapTo(m_window.get(), lowerHalf ? QPoint(rect.center().x(), rect.bottom() - 1)
                                                                          : QPoint(rect.center().x(), rect.top() + 1));
    QMimeData mime;
    // The files go in the order of the row. In the case of two songs that is d before b, yet B
    // must end as x, y, b, d: the order of the playlist counts, not that of dragging.
    QList<QUrl> urls;
    for (const QString &song : dragged)
        urls << QUrl::fromLocalFile(m_drive->path("PLAYLIST/" + song));
    mime.setUrls(urls);
    const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
    // Taken, and told "copied": nothing is removed on the dragging side.
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, at, keys), Qt::CopyAction);
    QTRY_COMPARE(layout("B"), b);
    QTRY_COMPARE(layout("A"), a);
}

void TestLibraryActions::undoTakesEachKindBack_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"delete song", "delete audio folder", "move up", "rename", "Play Next", "drag"})
        QTest::newRow(action) << QString(action);
}

// Each kind of change, then Edit > Undo and Redo: the drive's SONGS and
// PLAYLIST come back byte for byte, and go forth again.
void TestLibraryActions::undoTakesEachKindBack()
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
        // Finds a window action by its shortcut instead of sending keys, so the focus does not
        // matter. It waits before looking, since Undo may not be ready while a change is running,
        // and again afterwards, so the caller can read the files at once. No enabled action with
        // that shortcut gives false and fails the test.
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
    // The second press decides: 03.qel of default is the current song for the actions below that
    // work on the playlist. The snapshot comes after all files are written, so it is the state
    // that Undo must return to.
    QVERIFY(TestWindow::press(playlist, m_drive->path("PLAYLIST/default/03.qel")));
    const QStringList before = drive();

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
        // Clicked 5 px from the left edge, on the box itself; the middle of a wide check box may
        // lie beyond its text, where a click does nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    } else if (action == "drag") {
        // From the middle of its playlist, which closes the gap.
        QMimeData mime;
        // The playlist has 00 to 03, so taking 01 away makes 02 and 03 move to 01 and 02, while
        // the other playlist gets it after its 00. One Undo has to turn back all of this together.
        mime.setUrls({QUrl::fromLocalFile(m_drive->path("PLAYLIST/default/01.qel"))});
        auto *model = qobject_cast<QFileSystemModel *>(playlist->model());
        const QModelIndex target = model->index(m_drive->path("PLAYLIST/other"));
        playlist->scrollTo(target);
        const QPoint at = playlist->viewport()->mapTo(m_window.get(), playlist->visualRect(target).center());
        QCOMPARE(dragOnto(m_window->windowHandle(), mime, at), Qt::CopyAction);
    }
    // Actions without a question have no answers queued, so this holds at once for them. The work
    // itself may not be done yet: the next line waits for the first change on the drive, and
    // settle() for the last. Without both, after could hold a state half-way, and Redo would be
    // compared with it.
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
    QTRY_VERIFY(drive() != before);
    QVERIFY(TestWindow::settle(m_window.get()));
    const QStringList after = drive();

    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QCOMPARE(drive(), before);
    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QCOMPARE(drive(), after);
    QVERIFY(trigger(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QCOMPARE(drive(), before);
}

// QTEST_MAIN makes the main() with a QApplication. The .moc file is included because the class
// with Q_OBJECT is declared in this source file, and it has to come after the class.
QTEST_MAIN(TestLibraryActions)
#include "tst_libraryactions.moc"
