/*
 * Drives the application's main window on a test drive and checks what the drive holds afterwards.
 * A test selects an entry in the playlist or audio tree, triggers a button, a panel call or a
 * drag, then compares files, folder snapshots or dialog texts with what it expects. Where a dialog
 * is due, its answer is queued in a ModalAnswers before the action starts, and the dialogs met are
 * read back from its list of seen texts. Work that may finish after the call returns is waited for
 * by polling or by settling the window before the drive is read.
 */
#include "app/mainwindow.h"
#include "songs/songfile.h"
#include "widgets/clicktrack.h"
#include "panels/playlistpanel.h"
#include "widgets/mtreeview.h"
#include "widgets/wavbutton.h"
#include "widgets/checkqel.h"
#include "library/playlistorder.h"
#include "library/setlist.h"
#include "widgets/playbacktrack.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tests/libraryactionsfixture.h"
#include "tools/drivemaker.h"

#include <QFileSystemModel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace TestWindow;
using TestSupport::snapshot;
using A = ModalAnswers;

// The playlist side through the window: playlists and songs made, renamed,
// duplicated, deleted, dragged and checked, and setlists exported.
class TestPlaylistActions : public LibraryActionsFixture
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // setUp runs afresh for a row even when the row before it deleted or renamed things.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void addPlaylist_data();
    void addPlaylist();
    void addPlaylistWithoutPlaylistFolder();
    void playlistRenamedAndDuplicated();
    void wavDroppedOnATrackIsLinked_data();
    void wavDroppedOnATrackIsLinked();
    void setlistExported_data();
    void setlistExported();
    void setlistNeverSavedAmongTheSongs_data();
    void setlistNeverSavedAmongTheSongs();
    void addSong_data();
    void addSong();
    void addSongThatExists();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
    void checkAllTwice();
    void backgroundCheckShowsTheSameRows();
    void songsDragged_data();
    void songsDragged();
    void actionsFollowTheCurrentEntry_data();
    void actionsFollowTheCurrentEntry();
};

void TestPlaylistActions::addPlaylist_data()
{
    QTest::addColumn<QStringList>("existing"); // playlist folders, "default" is there already
    // The way the dialog is closed is itself a value in the table, so one test body covers typing
    // a name, a button and the Escape key.
    QTest::addColumn<ModalAnswers::Answer>("answer");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");     // empty: nothing new
    QTest::addColumn<QString>("message");

    QTest::newRow("proposal accepted") << QStringList() << A::press("ADD") << "default0" << "default0" << "";
    // The next number follows the highest one as a number: 10 + 1 gives default11. Sorted as text,
    // default3 would come last and default4 would be proposed.
    QTest::newRow("numeric maximum") << QStringList{"default3", "default10"} << A::press("ADD") << "default11"
                                     << "default11" << "";
    QTest::newRow("typed name") << QStringList() << A::type("Friday gig") << "default0" << "Friday gig" << "";
    QTest::newRow("cancel") << QStringList() << A::press("CANCEL") << "default0" << "" << "";
    QTest::newRow("escape") << QStringList() << A::escape() << "default0" << "" << "";
    // The drive's root is known only at run time, so the row holds the mark <drive>, which the
    // test replaces before comparing.
    QTest::newRow("existing name") << QStringList() << A::type("default") << "default0" << ""
                                   << "The playlist was not created.\n<drive>PLAYLIST/default\nSomething of that name "
                                      "is already there.";
    // An empty name acts like a cancel: no folder and no message, so no second answer is queued
    // for this row.
    QTest::newRow("empty name") << QStringList() << A::type("") << "default0" << "" << "";
    // Three shapes of path are refused as names: one that climbs out of PLAYLIST, one that would
    // make a folder inside a folder, and the parent folder itself.
    QTest::newRow("parent path refused") << QStringList() << A::type("../x") << "default0" << ""
                                         << "Wrong folder name. Action canceled";
    QTest::newRow("nested path refused") << QStringList() << A::type("a/b") << "default0" << ""
                                         << "Wrong folder name. Action canceled";
    QTest::newRow("dot-dot refused") << QStringList() << A::type("..") << "default0" << ""
                                     << "Wrong folder name. Action canceled";
}

// The row's message decides how many dialogs are expected: just the name dialog when it is empty,
// otherwise the name dialog and then a message box closed with OK.
void TestPlaylistActions::addPlaylist()
{
    QFETCH(QStringList, existing);
    QFETCH(ModalAnswers::Answer, answer);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QFETCH(QString, message);
    for (const QString &name : existing)
        QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/" + name));
    // Taken after the row's own folders are made, so the only difference allowed at the end is the
    // playlist the dialog adds.
    const QStringList driveBefore = snapshot(m_drive->root());

    ModalAnswers answers;
    answers.then(answer);
    if (!message.isEmpty())
        answers.then(A::press("OK"));
    press(m_playlistPanel, "ADD PLAYLIST", answers);
    // A seen dialog reads as title, then " | ", then text. The message box has no title, so its
    // entry below starts with the separator.
    QCOMPARE(answers.seen.first(), "Add folder | " + proposal);
    if (!message.isEmpty())
        QCOMPARE(answers.seen.at(1), " | " + QString(message).replace("<drive>", m_drive->root()));
    // A refused name is named under the refusal.
    if (message.startsWith("Wrong folder name"))
        QVERIFY2(answers.details.at(1).startsWith("The name refused: \""), qPrintable(answers.details.at(1)));

    // The expected drive is the old snapshot plus at most one entry. The new path is appended at
    // the end and the list compared position by position, so it has to be sorted again. With
    // nothing created, the drive must be exactly as before.
    QStringList expected = driveBefore;
    if (!created.isEmpty()) {
        expected << "PLAYLIST/" + created;
        expected.sort();
    }
    QCOMPARE(snapshot(m_drive->root()), expected);
}

void TestPlaylistActions::addPlaylistWithoutPlaylistFolder()
{
    // With PLAYLIST gone there is no "default" to avoid, so the plain name is proposed without a
    // number, and accepting it has to bring back the parent folder as well.
    QVERIFY(QDir(m_drive->path("PLAYLIST")).removeRecursively());
    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_playlistPanel, "ADD PLAYLIST", answers);
    QCOMPARE(answers.seen, QStringList{"Add folder | default"});
    QVERIFY(QFileInfo(m_drive->path("PLAYLIST/default")).isDir());
}

// A playlist renamed, then duplicated with its songs; each is one undo step.
void TestPlaylistActions::playlistRenamedAndDuplicated()
{
    const QStringList before = snapshot(m_drive->root());
    auto *panel = m_window->findChild<PlaylistPanel *>();
    auto *stack = m_window->findChild<QUndoStack *>();
    QVERIFY(TestWindow::press(playlistTree(*m_window), m_drive->path("PLAYLIST/default")));
    ModalAnswers answers;
    // The answer is queued before renamePlaylist is called, as the dialog may run inside that
    // call. The polling after it also covers a dialog that is answered only once the call has
    // returned.
    answers.then(A::type("Friday", "RENAME"));
    panel->renamePlaylist();
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(TestWindow::settle(m_window.get()));
    QVERIFY(!QFileInfo::exists(m_drive->path("PLAYLIST/default")));
    const QStringList renamed = snapshot(m_drive->root());
    // The renaming changes paths but neither adds nor loses an entry, so the number of entries
    // must stay the same.
    QCOMPARE(renamed.size(), before.size());

    // The folder is pressed again under its new path, so that the playlist to duplicate is the
    // renamed one.
    QVERIFY(TestWindow::press(playlistTree(*m_window), m_drive->path("PLAYLIST/Friday")));
    panel->duplicatePlaylist();
    QVERIFY(TestWindow::settle(m_window.get()));
    const QStringList songs = QDir(m_drive->path("PLAYLIST/Friday")).entryList({"*.qel"}, QDir::Files);
    // Without this check an empty listing would let the loop below pass without comparing a single
    // song.
    QVERIFY(!songs.isEmpty());
    for (const QString &song : songs)
        QCOMPARE(m_drive->read("PLAYLIST/Friday copy/" + song), m_drive->read("PLAYLIST/Friday/" + song));
    QCOMPARE(stack->undoText(), QStringLiteral("Duplicate Playlist Friday"));

    // The first undo must lead exactly to the snapshot taken between the two actions, and the
    // second to the one from the start. That is what shows each action to be a single step.
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(snapshot(m_drive->root()), renamed);
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(snapshot(m_drive->root()), before);
    // Redo runs forward again, first the renaming and then the copy, so "Friday copy" can exist
    // only after both.
    QVERIFY(TestWindow::redo(m_window.get()));
    QVERIFY(TestWindow::redo(m_window.get()));
    QVERIFY(QFileInfo::exists(m_drive->path("PLAYLIST/Friday copy")));
}

void TestPlaylistActions::wavDroppedOnATrackIsLinked_data()
{
    QTest::addColumn<int>("track");
    QTest::newRow("T1") << 1;
    QTest::newRow("T2") << 2;
}

// A WAV file of the drive dragged from the file manager onto T1's or T2's
// editor is linked there, and saved.
void TestPlaylistActions::wavDroppedOnATrackIsLinked()
{
    QFETCH(int, track);
    DriveMaker::writeWav(m_drive->path("SONGS/Other/Dropped.wav"), DriveMaker::Wav());
    const QString song = m_drive->path("PLAYLIST/default/00.qel");
    QVERIFY(TestWindow::press(playlistTree(*m_window), song));
    // The two editors are of different classes, and a conditional expression needs one common
    // type, hence the casts to QWidget.
    QWidget *editor = track == 1 ? static_cast<QWidget *>(m_window->findChild<PlayBackTrack *>())
                                 : static_cast<QWidget *>(m_window->findChild<ClickTrack *>());
    // The editor may become enabled some time after the song is pressed, so the drop waits for it.
    QTRY_VERIFY(editor->isEnabled());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_drive->path("SONGS/Other/Dropped.wav"))});
    // The drag is delivered to the window's handle, so the middle of the editor is converted to
    // window coordinates. The answer must be a copy, which leaves the dragged file where it is.
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, editor->mapTo(m_window.get(), editor->rect().center())),
             Qt::CopyAction);
    // The song is read from the drive again on each try, because the saving may come after the
    // drop. A link is stored as a path from the drive's root with a leading slash, and the track's
    // text keeps its line end.
    QTRY_VERIFY((track == 1 ? SongFile::read(song).track1 : SongFile::read(song).track2)
                == QStringLiteral("/SONGS/Other/Dropped.wav\n"));
}

void TestPlaylistActions::setlistExported_data()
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
void TestPlaylistActions::setlistExported()
{
    QFETCH(QString, ending);
    QFETCH(bool, large);
    const QString playlist = m_drive->path("PLAYLIST/default");
    QVERIFY(TestWindow::press(playlistTree(*m_window), playlist));
    const QString path = m_outside->filePath("default." + ending);
    bool written = false;
    // The result arrives through a callback that may run later. A failed export leaves the flag
    // false, so the wait below times out and the test fails.
    m_window->findChild<PlaylistPanel *>()->exportSetlistTo(path, large, [&written](bool done) { written = done; });
    QTRY_VERIFY(written);
    // The expected setlist is read straight from the playlist folder, apart from the panel, so the
    // exported file is compared with a second reading of the same songs.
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
    QString text;
    QVERIFY2(TestSupport::pdfText(path, &text), "pdftotext (poppler-utils) could not read the PDF");
    // The search starts at the playlist's name and each title is looked for from the place of the
    // one before it, so a title printed too early is not found and gives -1. The place must also
    // move forward, so neighbouring rows need different titles. A song without a title is looked
    // for under the text that stands in for one.
    int at = text.indexOf("default");
    QVERIFY2(at >= 0, qPrintable(text));
    for (const Setlist::Row &row : setlist.rows) {
        const int found = text.indexOf(row.title.isEmpty() ? Setlist::untitled() : row.title, at);
        QVERIFY2(found > at, qPrintable(row.title + " not in order in:\n" + text));
        at = found;
    }
    // The total has to follow the last title, as the search goes on from where that one was found.
    QVERIFY2(text.indexOf(setlist.summary(), at) > at, qPrintable(text));
}

void TestPlaylistActions::setlistNeverSavedAmongTheSongs_data()
{
    QTest::addColumn<QString>("target"); // on the drive
    QTest::addColumn<QString>("answer"); // to the question asked; empty: refused unasked
    QTest::addColumn<bool>("written");
    QTest::newRow("over a song") << "PLAYLIST/default/00.qel" << "" << false;
    // No such song exists yet. The folder alone is enough for a refusal, not just the danger of
    // overwriting something.
    QTest::newRow("as a new song") << "PLAYLIST/default/09.qel" << "" << false;
    // On a file system that ignores case this is the PLAYLIST folder itself, so the spelling must
    // not get round the rule.
    QTest::newRow("into a playlist folder, other case") << "playlist/default/Setlist.pdf" << "" << false;
    QTest::newRow("over a WAV file") << "SONGS/Demo/Backing.wav" << "" << false;
    // The same target appears twice, so the button pressed is all that decides whether the file is
    // written.
    QTest::newRow("at the drive's root, agreed") << "Setlist.txt" << "OK" << true;
    QTest::newRow("at the drive's root, declined") << "Setlist.txt" << "Cancel" << false;
}

// A setlist exported to the drive never lands in SONGS or PLAYLIST (there
// it would be taken for a song, or take a linked file's place): refused
// with a message, and nothing there changes; elsewhere on the drive it is
// written only when the user agrees.
void TestPlaylistActions::setlistNeverSavedAmongTheSongs()
{
    QFETCH(QString, target);
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QVERIFY(TestWindow::press(playlistTree(*m_window), m_drive->path("PLAYLIST/default")));
    const QStringList before = snapshot(m_drive->root());
    ModalAnswers answers;
    // A row without an answer expects the refusal message, which is closed with OK. Otherwise the
    // named button answers the question.
    answers.then(A::press(answer.isEmpty() ? "OK" : answer));
    // Both start at the value that would fail a refused row: the callback has to come, and it has
    // to report that nothing was saved.
    bool saved = true;
    bool told = false;
    m_window->findChild<PlaylistPanel *>()->exportSetlistTo(m_drive->path(target), false, [&](bool done) {
        saved = done;
        told = true;
    });
    QTRY_VERIFY(told);
    QVERIFY(settle(m_window.get()));
    QCOMPARE(saved, written);
    QVERIFY2(answers.seen.first().startsWith(answer.isEmpty() ? " | A setlist is not saved in SONGS or PLAYLIST"
                                                              : "Save on the drive? | Save the setlist on the drive"),
             qPrintable(answers.seen.first()));
    QStringList after = snapshot(m_drive->root());
    if (written) {
        QVERIFY(m_drive->read(target).startsWith("default"));
        // The new file's entry is found by its beginning, so whatever a snapshot adds after the
        // path does not matter. What is left must equal the drive as it was.
        after.erase(std::remove_if(after.begin(), after.end(), [&](const QString &entry) { return entry.startsWith(target); }),
                    after.end());
    }
    QCOMPARE(after, before);
}

void TestPlaylistActions::addSong_data()
{
    QTest::addColumn<QStringList>("songs");   // the playlist "set" holds these
    QTest::addColumn<QString>("selected");    // relative to the playlist
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("created");
    // The proposal is one more than the highest number, written without a leading zero: none gives
    // 0.qel, 0.qel gives 1.qel, and 00.qel with 03.qel gives 4.qel, leaving 1 and 2 unused.
    QTest::newRow("empty playlist") << QStringList() << "" << "0.qel" << "0.qel";
    QTest::newRow("after 0.qel") << QStringList{"0.qel"} << "" << "1.qel" << "1.qel";
    QTest::newRow("gap stays free") << QStringList{"00.qel", "03.qel"} << "" << "4.qel" << "4.qel";
    QTest::newRow("song selected") << QStringList{"00.qel", "05.qel"} << "05.qel" << "6.qel" << "6.qel";
    // 99 + 1 is 100, and its first two digits give 10.qel.
    QTest::newRow("mask keeps two digits") << QStringList{"99.qel"} << "" << "10.qel" << "10.qel";
}

void TestPlaylistActions::addSong()
{
    QFETCH(QStringList, songs);
    QFETCH(QString, selected);
    QFETCH(QString, proposal);
    QFETCH(QString, created);
    QVERIFY(QDir(m_drive->root()).mkpath("PLAYLIST/set"));
    // The songs already there are given a link, so they differ from the new song, which must be an
    // empty file.
    for (const QString &song : songs)
        m_drive->write("PLAYLIST/set/" + song, "/SONGS/x.wav\n");
    // Either the playlist itself or a song in it may be current. The new song goes into the same
    // playlist in both cases.
    select(playlistTree(*m_window), selected.isEmpty() ? "PLAYLIST/set" : "PLAYLIST/set/" + selected);

    ModalAnswers answers;
    answers.then(A::press("ADD"));
    press(m_playlistPanel, "ADD SONG", answers);
    QCOMPARE(answers.seen, QStringList{"Add file | " + proposal});
    QVERIFY(QFileInfo(m_drive->path("PLAYLIST/set/" + created)).isFile());
    QCOMPARE(m_drive->read("PLAYLIST/set/" + created), QByteArray());
    // One file more than before also shows that the new song took no other song's place.
    QCOMPARE(QDir(m_drive->path("PLAYLIST/set")).entryList(QDir::Files).size(), songs.size() + 1);
}

void TestPlaylistActions::addSongThatExists()
{
    select(playlistTree(*m_window), "PLAYLIST/default");
    ModalAnswers answers;
    // The name is typed without its ending and still meets 01.qel, so the ending has to be added
    // before the check for an existing song. The second answer closes the refusal.
    answers.then(A::type("01")).then(A::press("OK"));
    press(m_playlistPanel, "ADD SONG", answers);
    QCOMPARE(answers.seen, (QStringList{"Add file | 3.qel", " | A song with this name already exists. Action canceled"}));
    QCOMPARE(m_drive->read("PLAYLIST/default/01.qel"), QByteArray());
    QCOMPARE(QDir(m_drive->path("PLAYLIST/default")).entryList(QDir::Files).size(), 3);
}

void TestPlaylistActions::deleteAfterConfirmation_data()
{
    // Chooses both the tree in which the entry is selected and the panel whose DELETE is pressed.
    QTest::addColumn<bool>("playlistSide");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");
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

void TestPlaylistActions::deleteAfterConfirmation()
{
    QFETCH(bool, playlistSide);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, deleted);
    select(playlistSide ? playlistTree(*m_window) : audioTree(*m_window), selected);
    // Read before the deletion, so the bytes can be compared afterwards even when a WAV file this
    // song may link is gone.
    const QByteArray song00 = m_drive->read("PLAYLIST/default/00.qel");
    ModalAnswers answers;
    answers.then(A::press(answer));
    press(playlistSide ? static_cast<QWidget *>(m_playlistPanel) : m_audioPanel, "DELETE", answers);
    QCOMPARE(answers.seen, QStringList{question});
    QCOMPARE(QFileInfo::exists(m_drive->path(selected)), !deleted);
    // Other songs keep their names and bytes, also those that linked a
    // deleted WAV file.
    if (selected != "PLAYLIST/default") {
        // Skipped when the playlist itself was the target, since its songs go with it.
        QCOMPARE(m_drive->read("PLAYLIST/default/00.qel"), song00);
        QVERIFY(QFileInfo::exists(m_drive->path("PLAYLIST/default/02.qel")));
    }
}

void TestPlaylistActions::checkAllTwice()
{
    ModalAnswers answers;
    answers.then(A::press("OK"));
    press(m_playlistPanel, "CHECK ALL", answers);
    // One more song now links a missing file, so the count must rise from 1 to 2. That works only
    // if the second check reads the drive again and does not reuse the first result.
    m_drive->write("PLAYLIST/default/01.qel", "/SONGS/none.wav\n");
    answers.then(A::escape());
    press(m_playlistPanel, "CHECK ALL", answers);
    QCOMPARE(answers.seen, (QStringList{"Error qel | Error count: 1", "Error qel | Error count: 2"}));
}

void TestPlaylistActions::backgroundCheckShowsTheSameRows()
{
    // The songs are spread over three playlists, and those whose number divides by 4 link a
    // missing file: 0, 4, 8 and so on to 28, which is 8. With the one error the drive has from the
    // start, the dialog must count 9.
    for (int i = 0; i < 30; ++i)
        m_drive->write(QStringLiteral("PLAYLIST/set%1/%2.qel").arg(i % 3).arg(i), i % 4 ? "/SONGS/Demo/Click.wav\n"
                                                                                       : "/SONGS/none.wav\n");
    // Takes the first column's text in row order, from whichever dialog holds the table, so a
    // different order counts as a difference too.
    auto rowsOf = [](QWidget *dialog) {
        QStringList rows;
        auto *table = dialog->findChild<QTableWidget *>();
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 0)->text();
        return rows;
    };
    CheckQel inTheForeground(m_drive->root());
    QStringList shown;
    ModalAnswers answers;
    // The rows have to be copied while the dialog is still open, so this answer reads the table
    // first and presses OK last.
    answers.then([&](QWidget *modal) {
        shown = rowsOf(modal);
        A::press("OK")(modal);
    });
    press(m_playlistPanel, "CHECK ALL", answers);
    QCOMPARE(answers.seen, QStringList{"Error qel | Error count: 9"});
    QCOMPARE(shown, rowsOf(&inTheForeground));
}

void TestPlaylistActions::songsDragged_data()
{
    // The order of this list is not the order of arrival: 03.qel and 01.qel dragged together land
    // as b and then d, in the order they had in their playlist.
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    // An entry is the file name, "=" and the content. Moving renumbers the files, so the letter
    // inside is what identifies a song.
    const QStringList a{"00.qel=a", "01.qel=b", "02.qel=c", "03.qel=d", "04.qel=e"};
    const QStringList b{"00.qel=x", "01.qel=y"};
    QTest::newRow("up, before a song") << QStringList{"A/03.qel"} << "A/00.qel" << false << false
                                       << QStringList{"00.qel=d", "01.qel=a", "02.qel=b", "03.qel=c", "04.qel=e"} << b;
    // Dropped on the lower half of 02.qel, song a goes behind c. The two songs it passed move up
    // by one, while d and e keep their numbers.
    QTest::newRow("down, after a song") << QStringList{"A/00.qel"} << "A/02.qel" << true << false
                                        << QStringList{"00.qel=b", "01.qel=c", "02.qel=a", "03.qel=d", "04.qel=e"} << b;
    // The playlist they left closes its gaps.
    QTest::newRow("two onto another playlist")
        << QStringList{"A/03.qel", "A/01.qel"} << "B" << false << false
        << QStringList{"00.qel=a", "01.qel=c", "02.qel=e"} << QStringList{"00.qel=x", "01.qel=y", "02.qel=b", "03.qel=d"};
    // A copy leaves A as it was. In B the copied song becomes 00.qel, and x and y each move down
    // by one.
    QTest::newRow("copied before a song of another playlist")
        << QStringList{"A/04.qel"} << "B/00.qel" << false << true << a
        << QStringList{"00.qel=e", "01.qel=x", "02.qel=y"};
}

// Songs dragged in the playlist tree, delivered through the window as the
// desktop delivers a drag.
void TestPlaylistActions::songsDragged()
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
    // Lists a playlist as the table writes it, in the order PlaylistOrder gives, reading the drive
    // anew at each call so that it can be polled.
    const auto layout = [this](const QString &playlist) {
        QStringList songs;
        for (const QString &song : PlaylistOrder::songs(m_drive->path("PLAYLIST/" + playlist)))
            songs << song + '=' + m_drive->read("PLAYLIST/" + playlist + '/' + song);
        return songs;
    };

    MTreeView *tree = playlistTree(*m_window);
    // A song is pressed in both playlists, since either may hold the target, and a tree gives a
    // valid rectangle only for an entry it shows.
    QVERIFY(TestWindow::press(tree, m_drive->path("PLAYLIST/B/00.qel")));
    QVERIFY(TestWindow::press(tree, m_drive->path("PLAYLIST/A/00.qel")));
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    const QModelIndex target = model->index(m_drive->path("PLAYLIST/" + onto));
    tree->scrollTo(target);
    const QRect rect = tree->visualRect(target);
    QVERIFY(rect.isValid());
    // The half of the row decides between before and after. One pixel inside the edge is still on
    // the row: with top 40 and bottom 59 the drop is at 41 or 58.
    const QPoint at = tree->viewport()->mapTo(m_window.get(), lowerHalf ? QPoint(rect.center().x(), rect.bottom() - 1)
                                                                          : QPoint(rect.center().x(), rect.top() + 1));
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &song : dragged)
        urls << QUrl::fromLocalFile(m_drive->path("PLAYLIST/" + song));
    mime.setUrls(urls);
    const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
    // Taken, and told "copied": nothing is removed on the dragging side.
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, at, keys), Qt::CopyAction);
    // The files may be renamed after the drop has been answered, so both layouts are polled.
    QTRY_COMPARE(layout("B"), b);
    QTRY_COMPARE(layout("A"), a);
}

// The class is declared in this source file, so its moc output is included here. The test defined
// below still runs, because Qt Test finds it through the class's slots.
QTEST_MAIN(TestPlaylistActions)
#include "tst_playlistactions.moc"

void TestPlaylistActions::actionsFollowTheCurrentEntry_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("enabled"); // of the window's Playlist menu; the rest are off

    // The lists build on each other: what works anywhere, what also needs a playlist, and what
    // also needs a song. The rows then add what depends on the song's place and links.
    const QStringList always{"Add Playlist...", "Show in File Manager"};
    const QStringList onPlaylist = always + QStringList{"Add Song...", "Add Songs from WAV Files...",
                                                        "Rename Playlist...", "Duplicate Playlist", "Close Gaps", "Delete",
                                                        "Bring to Loudness", "Fix Clipping"};
    const QStringList onSong = onPlaylist + QStringList{"Play from Here", "Make Click...", "Match T1's Rate"};
    QTest::newRow("the PLAYLIST folder") << "PLAYLIST" << always;
    QTest::newRow("a playlist") << "PLAYLIST/default" << onPlaylist;
    // The first song cannot move up and the last cannot move down. The song in the middle is
    // empty, so it has no links to clear.
    QTest::newRow("the first song")
        << "PLAYLIST/default/00.qel" << onSong + QStringList{"Move Down", "Clear T2 Link", "Clear Both Links"};
    QTest::newRow("a song in the middle")
        << "PLAYLIST/default/01.qel" << onSong + QStringList{"Move Up", "Move Down"};
    QTest::newRow("the last song") << "PLAYLIST/default/02.qel"
                                   << onSong + QStringList{"Move Up", "Clear T2 Link", "Clear Both Links"};
}

// The window's Playlist menu holds the objects of the tree's keys and
// context menu, each on only where it can act; one triggered from the menu
// does what its key does.
void TestPlaylistActions::actionsFollowTheCurrentEntry()
{
    QFETCH(QString, current);
    QFETCH(QStringList, enabled);
    // A view's root has no row of its own to select. Showing the model from the top gives the
    // PLAYLIST folder one.
    if (current == "PLAYLIST")
        playlistTree(*m_window)->setRootIndex(QModelIndex());
    select(playlistTree(*m_window), current);
    QVERIFY(settle(m_window.get()));

    QMenu *menu = nullptr;
    for (QAction *entry : m_window->menuBar()->actions()) {
        // The "&" marks the menu's access key and is part of the text, so it has to be in the
        // comparison.
        if (entry->text() == "&Playlist")
            menu = entry->menu();
    }
    QVERIFY(menu);
    QStringList on;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled())
            on << action->text();
        // The very same action object must be among the tree's own actions, so that key and menu
        // cannot differ. This is checked for disabled entries too.
        if (!action->shortcut().isEmpty())
            QVERIFY2(playlistTree(*m_window)->actions().contains(action), qPrintable(action->text()));
    }
    // Both lists are sorted, so the test is about which entries are on and not about their order
    // in the menu.
    enabled.sort();
    on.sort();
    QCOMPARE(on, enabled);

    if (!enabled.contains("Move Down"))
        return;
    const QByteArray moving = m_drive->read(current);
    // "PLAYLIST/default/" is 17 characters long, so the two from there are the song's number: "00"
    // becomes 1 and is padded to "01".
    const QString below = QString("PLAYLIST/default/%1.qel").arg(current.mid(17, 2).toInt() + 1, 2, 10, QChar('0'));
    const QByteArray other = m_drive->read(below);
    for (QAction *action : menu->actions()) {
        if (action->text() == "Move Down")
            action->trigger();
    }
    QVERIFY(settle(m_window.get()));
    // The order lives in the file names, so moving down means that the two neighbouring names
    // exchange their contents.
    QCOMPARE(m_drive->read(below), moving);
    QCOMPARE(m_drive->read(current), other);
}
