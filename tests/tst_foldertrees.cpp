/*
 * Checks the window's two folder trees, audio and playlist, against a drive built on disk for the
 * purpose. A test picks the drive with chooseDrive, the trees' QFileSystemModels load it in the
 * background, and the window then narrows each tree to its own root folder. Because loading is
 * asynchronous, state that depends on it is awaited with the QTRY macros, while effects due at
 * once are checked with plain QCOMPARE or QVERIFY. The helpers at the top read back what a tree
 * shows, which differs from what its model holds: narrowing hides rows in the view and leaves them
 * in the model.
 */
#include "app/mainwindow.h"
#include "widgets/mtreeview.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace TestWindow;

namespace {

// Null when the tree has no model or one of another class; the tests use the result unchecked, so
// pass only trees of the window.
QFileSystemModel *modelOf(MTreeView *tree)
{
    return qobject_cast<QFileSystemModel *>(tree->model());
}

// Names of the root entries the tree shows (not hidden).
QStringList shownRootEntries(MTreeView *tree)
{
    QStringList names;
    const QModelIndex root = tree->rootIndex();
    for (int i = 0; i < tree->model()->rowCount(root); ++i) {
        if (!tree->isRowHidden(i, root))
            names << tree->model()->index(i, 0, root).data().toString();
    }
    // Sorted by name, so that comparisons do not depend on the order the model has its rows in at
    // the moment.
    names.sort();
    return names;
}

QString currentName(MTreeView *tree)
{
    // With no current item the index is invalid and the name comes out empty, so a QTRY_COMPARE on
    // it simply goes on waiting.
    return tree->currentIndex().data().toString();
}

int rootRows(MTreeView *tree)
{
    // Hidden rows count too. -1 tells a tree without a model from an empty root, which gives 0.
    return tree->model() ? tree->model()->rowCount(tree->rootIndex()) : -1;
}

} // namespace

class TestFolderTrees : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, not just each function, so no row sees
    // the files or hidden rows another one left.
    void init();
    void cleanup();

    void showsOnlyTheDeviceFolders();
    void looksAtNoMoreThan250RootEntries();
    void reloadMatchesOnlyTheDriveRoot_data();
    void reloadMatchesOnlyTheDriveRoot();
    void anyKeyRepeatsThePress_data();
    void anyKeyRepeatsThePress();
    void otherDriveReRootsBothTrees();
    void unknownOrVanishedDriveIsHarmless();
    void columnsAndRenaming();

private:
    // Declared before the window, so that it is destroyed after it: the window's models look at
    // the drive's folder. cleanup() keeps the same order.
    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
};

void TestFolderTrees::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
}

void TestFolderTrees::cleanup()
{
    m_window.reset();
    m_drive.reset();
}

void TestFolderTrees::showsOnlyTheDeviceFolders()
{
    // A folder that differs from SONGS only in case is hidden like any other.
    QVERIFY(DriveMaker::makeFolder(m_drive->path("Songs")));
    chooseDrive(*m_window, m_drive->root());
    MTreeView *audio = audioTree(*m_window);
    MTreeView *playlist = playlistTree(*m_window);

    // The three root entries a new drive has (PLAYLIST, SONGS, System Volume Information) and the
    // Songs made above. This needs a file system that tells letter case apart.
    QTRY_COMPARE(rootRows(audio), 4);
    QTRY_COMPARE(shownRootEntries(audio), QStringList{"SONGS"});
    QTRY_COMPARE(currentName(audio), QStringLiteral("SONGS"));
    QVERIFY(audio->isExpanded(audio->currentIndex()));

    QTRY_COMPARE(shownRootEntries(playlist), QStringList{"PLAYLIST"});
    QTRY_COMPARE(currentName(playlist), QStringLiteral("PLAYLIST"));
    QVERIFY(playlist->isExpanded(playlist->currentIndex()));

    // The playlist side lists song files as well as WAV and MIDI files; the
    // audio side lists only WAV and MIDI files.
    m_drive->write("PLAYLIST/default/notes.txt", "x");
    m_drive->write("SONGS/Demo/stray.qel", "");
    QFileSystemModel *audioModel = modelOf(audio);
    QFileSystemModel *playlistModel = modelOf(playlist);
    const QModelIndex demo = audioModel->index(m_drive->path("SONGS/Demo"));
    const QModelIndex songs = playlistModel->index(m_drive->path("PLAYLIST/default"));
    // Loading starts here and the rows arrive later, so the counts below are awaited. The file
    // written above that does not belong on each side must stay out of its count of 3.
    audioModel->fetchMore(demo);
    playlistModel->fetchMore(songs);
    QTRY_COMPARE(audioModel->rowCount(demo), 3);
    QTRY_COMPARE(playlistModel->rowCount(songs), 3);
}

void TestFolderTrees::looksAtNoMoreThan250RootEntries()
{
    // A000 to A299, padded so that they sort by number and come before PLAYLIST and SONGS. With
    // the drive's own three entries the root has 303.
    for (int i = 0; i < 300; ++i)
        QVERIFY(DriveMaker::makeFolder(m_drive->path(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')))));
    MTreeView *audio = audioTree(*m_window);
    // Each report of the drive root loaded, by either model, narrows the tree
    // once; between two reports the model may have sorted its rows anew.
    QSignalSpy audioLoads(audio->model(), SIGNAL(directoryLoaded(QString)));
    // The signal is named as a string because model() returns the base class, which does not
    // declare directoryLoaded. Both spies must exist before the drive is chosen, or the first
    // report could be missed.
    QSignalSpy playlistLoads(playlistTree(*m_window)->model(), SIGNAL(directoryLoaded(QString)));
    chooseDrive(*m_window, m_drive->root());

    QTRY_COMPARE(rootRows(audio), 303);
    QTRY_VERIFY(shownRootEntries(audio).size() < 303);
    int narrowings = 0;
    for (const QSignalSpy *spy : {&audioLoads, &playlistLoads}) {
        // Reports of folders below the root add 0. Both paths are cleaned, since one may end in a
        // slash and the other not.
        for (const QList<QVariant> &report : *spy)
            narrowings += QDir::cleanPath(report.first().toString()) == QDir::cleanPath(m_drive->root());
    }
    QVERIFY(narrowings >= 1);
    // No narrowing looks past the 250th entry (in the model's order at the
    // time): with one, the entries after it stay visible.
    QStringList shown = shownRootEntries(audio);
    shown.removeOne("SONGS");
    // SONGS is taken out of both sides, as it is never to be hidden. If 52 of the other 302
    // entries are shown, 250 were hidden.
    const int hidden = 303 - 1 - shown.size();
    QVERIFY2(hidden <= 250 * narrowings, qPrintable(QStringLiteral("%1 hidden").arg(hidden)));
    // After a single narrowing at least 303 - 250 - 1 = 52 entries besides SONGS are left; 53 if
    // SONGS was itself among the 250 looked at.
    if (narrowings == 1)
        QVERIFY2(shown.size() >= 303 - 250 - 1, qPrintable(QString::number(shown.size())));
}

void TestFolderTrees::reloadMatchesOnlyTheDriveRoot_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<bool>("narrows");
    // The column holds what is appended to the drive root, which ends in a slash. Two values are
    // markers: "-" for the root without its slash, "<empty>" for no path at all.
    QTest::newRow("root with slash") << "" << true;
    QTest::newRow("root without slash") << "-" << true;
    QTest::newRow("folder below the root") << "SONGS" << false;
    QTest::newRow("folder below, with slash") << "SONGS/" << false;
    QTest::newRow("empty path") << "<empty>" << false;
}

void TestFolderTrees::reloadMatchesOnlyTheDriveRoot()
{
    QFETCH(QString, reported);
    QFETCH(bool, narrows);
    chooseDrive(*m_window, m_drive->root());
    MTreeView *audio = audioTree(*m_window);
    MTreeView *playlist = playlistTree(*m_window);
    // Both trees must be narrowed before the rows are shown again below; a first load still on its
    // way could hide them afterwards and spoil the rows that expect no narrowing.
    QTRY_COMPARE(shownRootEntries(audio), QStringList{"SONGS"});
    QTRY_COMPARE(shownRootEntries(playlist), QStringList{"PLAYLIST"});

    // Show every root entry again; only a reload of the root hides them.
    for (MTreeView *tree : {audio, playlist}) {
        for (int i = 0; i < rootRows(tree); ++i)
            tree->setRowHidden(i, tree->rootIndex(), false);
    }

    QString path;
    if (reported == "-")
        path = QDir::cleanPath(m_drive->root());
    else if (reported != "<empty>")
        path = m_drive->root() + reported;
    // Called by name, and directly, as the window lives in this thread: the slot has finished when
    // this returns, so the results are compared without waiting. It gives false if no slot matches
    // the name and argument.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "slFileReload", Q_ARG(QString, path)));

    const QStringList all{"PLAYLIST", "SONGS", "System Volume Information"};
    const QStringList audioShown = narrows ? QStringList{"SONGS"} : all;
    const QStringList playlistShown = narrows ? QStringList{"PLAYLIST"} : all;
    QCOMPARE(shownRootEntries(audio), audioShown);
    QCOMPARE(shownRootEntries(playlist), playlistShown);
}

void TestFolderTrees::anyKeyRepeatsThePress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withDrive");
    QTest::newRow("down arrow") << int(Qt::Key_Down) << true;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << true;
    QTest::newRow("a letter") << int(Qt::Key_X) << true;
    QTest::newRow("empty tree") << int(Qt::Key_Down) << false;
}

void TestFolderTrees::anyKeyRepeatsThePress()
{
    QFETCH(int, key);
    QFETCH(bool, withDrive);
    MTreeView *playlist = playlistTree(*m_window);
    if (withDrive) {
        chooseDrive(*m_window, m_drive->root());
        QTRY_COMPARE(currentName(playlist), QStringLiteral("PLAYLIST"));
    } else {
        playlist = new MTreeView; // a tree with no model at all
        // The window owns the tree from here on and deletes it in cleanup().
        playlist->setParent(m_window.get());
    }

    QSignalSpy pressed(playlist, &QAbstractItemView::pressed);
    // A click is a press and a release; the count of 1 below means that the release sends nothing
    // more.
    QTest::keyClick(playlist, Qt::Key(key));
    QCOMPARE(pressed.count(), 1);
    const QModelIndex sent = pressed.at(0).at(0).value<QModelIndex>();
    // currentIndex() is read after the key was handled, so for the down arrow the signal must
    // carry the item the tree ends on, not the one it left.
    QCOMPARE(sent, playlist->currentIndex());
    // Without a model the signal is still sent, with an invalid index.
    QCOMPARE(sent.isValid(), withDrive);
}

void TestFolderTrees::otherDriveReRootsBothTrees()
{
    TestDrive other;
    QVERIFY(other.isValid());
    QVERIFY(DriveMaker::makeFolder(other.path("PLAYLIST/second")));
    chooseDrive(*m_window, m_drive->root());
    MTreeView *audio = audioTree(*m_window);
    MTreeView *playlist = playlistTree(*m_window);
    QTRY_COMPARE(currentName(audio), QStringLiteral("SONGS"));
    QTRY_COMPARE(currentName(playlist), QStringLiteral("PLAYLIST"));

    chooseDrive(*m_window, other.root());
    // Not awaited: the old item must be gone by the time chooseDrive returns, before the new drive
    // is narrowed.
    QVERIFY(!audio->currentIndex().isValid());
    QVERIFY(!playlist->currentIndex().isValid());
    // filePath() gives a folder without a trailing slash, so the root is cleaned to match.
    const QString otherRoot = QDir::cleanPath(other.root());
    QCOMPARE(modelOf(audio)->filePath(audio->rootIndex()), otherRoot);
    QCOMPARE(modelOf(playlist)->filePath(playlist->rootIndex()), otherRoot);

    // The new drive is narrowed in its turn.
    QTRY_COMPARE(currentName(playlist), QStringLiteral("PLAYLIST"));
    // Both drives have a PLAYLIST, so the name alone does not tell which one is current; the full
    // path does.
    QTRY_COMPARE(modelOf(playlist)->filePath(playlist->currentIndex()), other.path("PLAYLIST"));
    QTRY_COMPARE(shownRootEntries(audio), QStringList{"SONGS"});
}

void TestFolderTrees::unknownOrVanishedDriveIsHarmless()
{
    chooseDrive(*m_window, m_drive->root());
    MTreeView *audio = audioTree(*m_window);
    MTreeView *playlist = playlistTree(*m_window);
    QTRY_COMPARE(currentName(playlist), QStringLiteral("PLAYLIST"));

    // A drive root that does not exist: trees keep their root, lose their item.
    const QString rootBefore = modelOf(audio)->filePath(audio->rootIndex());
    chooseDrive(*m_window, m_drive->path("gone/"));
    QVERIFY(!audio->currentIndex().isValid());
    QVERIFY(!playlist->currentIndex().isValid());
    QCOMPARE(modelOf(audio)->filePath(audio->rootIndex()), rootBefore);

    // The drive itself vanishes while shown, then is chosen again.
    chooseDrive(*m_window, m_drive->root());
    QCOMPARE(shownRootEntries(playlist), QStringList{"PLAYLIST"});
    // From here on the trees may hold items whose folders are gone. The keys and choices that
    // follow must get through that without a crash.
    QVERIFY(QDir(m_drive->root()).removeRecursively());
    QTest::keyClick(audio, Qt::Key_Down);
    chooseDrive(*m_window, m_drive->path("gone/"));
    chooseDrive(*m_window, m_drive->root());
    QTest::keyClick(playlist, Qt::Key_Down);
    QTest::keyClick(audio, Qt::Key_Up);
    // Nothing above may have made the drive's folder anew.
    QVERIFY(!QFileInfo::exists(m_drive->root()));
}

void TestFolderTrees::columnsAndRenaming()
{
    chooseDrive(*m_window, m_drive->root());
    for (MTreeView *tree : {audioTree(*m_window), playlistTree(*m_window)}) {
        QTRY_VERIFY(tree->currentIndex().isValid());
        // QFileSystemModel's columns are name, size, kind and date; only the size is hidden.
        QVERIFY(tree->isColumnHidden(1));
        QVERIFY(!tree->isColumnHidden(0) && !tree->isColumnHidden(2) && !tree->isColumnHidden(3));
        QCOMPARE(tree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(tree->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Date Modified"));
    }
    // Each entry has an icon, and its kind as "wav File" or "Folder", on
    // Qt 5 and Qt 6 alike.
    QFileSystemModel *audio = modelOf(audioTree(*m_window));
    const QString wav = m_drive->path("SONGS/Demo/Backing.wav");
    // The index is invalid until the model can find the file, and the columns and icons below are
    // read through it.
    QTRY_VERIFY(audio->index(wav).isValid());
    const QModelIndex file = audio->index(wav);
    QCOMPARE(audio->data(file.siblingAtColumn(2)).toString(), QStringLiteral("wav File"));
    QCOMPARE(audio->data(file.parent().siblingAtColumn(2)).toString(), QStringLiteral("Folder"));
    QVERIFY(!audio->fileIcon(file).pixmap(16, 16).isNull());
    QVERIFY(!audio->fileIcon(file.parent()).pixmap(16, 16).isNull());
    // Only the playlist side renames entries on the drive.
    QVERIFY(!modelOf(playlistTree(*m_window))->isReadOnly());
    QVERIFY(modelOf(audioTree(*m_window))->isReadOnly());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("KVELT VORBLY QV-4 v.1.0.8a"));
    QCOMPARE(m_window->minimumSize(), QSize(1050, 500));
}

// Makes a QApplication, which widgets need. The .moc is included below because the Q_OBJECT class
// is declared in this .cpp and not in a header.
QTEST_MAIN(TestFolderTrees)
#include "tst_foldertrees.moc"
