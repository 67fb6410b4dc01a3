#include "app/mainwindow.h"
#include "tests/fatdrive.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/mtreeview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

// A new user's first set, as the tests' helpers do it: from an empty stick
// to a setlist in large type, every step as a user takes it, each gesture
// counted (a press, a menu opened or chosen, a name typed, files chosen
// all at once in a picker, a button in a dialog).
class TestFirstSet : public QObject
{
    Q_OBJECT
private slots:
    void fromAnEmptyStickToAPrintedSetlist();
};

void TestFirstSet::fromAnEmptyStickToAPrintedSetlist()
{
    FatDrive stick(60);
    if (!stick.isValid())
        QSKIP(qPrintable(stick.error()));
    // Eight songs, each with its drummer's click, in a folder of the user's.
    QTemporaryDir home;
    QStringList picked;
    const QStringList titles{"Opener", "Second Wind", "Kino", "Slow One", "Segue A", "Segue B", "Encore", "Last"};
    for (const QString &title : titles) {
        DriveMaker::Wav wav;
        wav.seconds = 1.0;
        QVERIFY(DriveMaker::writeWav(home.filePath(title + ".wav"), wav));
        QVERIFY(DriveMaker::writeWav(home.filePath(title + " click.wav"), wav));
        picked << home.filePath(title + ".wav") << home.filePath(title + " click.wav");
    }
    int actions = 0;
    QStringList steps;
    const auto did = [&](int gestures, const QString &what) {
        actions += gestures;
        steps << QStringLiteral("%1  %2").arg(gestures).arg(what);
    };

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    chooseDrive(window, stick.root());
    did(2, "the stick chosen in the drive box (open it, choose)");

    // Prepare This Drive, its first playlist named.
    MTreeView *playlists = playlistTree(window);
    QTRY_VERIFY(playlists->findChild<QToolButton *>("emptyStateButton")
                && playlists->findChild<QToolButton *>("emptyStateButton")->isVisible());
    ModalAnswers named;
    named.then(A::type("Friday"));
    QTest::mouseClick(playlists->findChild<QToolButton *>("emptyStateButton"), Qt::LeftButton);
    QTRY_VERIFY(named.allAnswered());
    QTRY_VERIFY(QFileInfo(stick.root() + "PLAYLIST/Friday").isDir());
    did(3, "Prepare This Drive, the playlist's name typed, ADD");

    // The songs and their clicks copied onto the drive.
    QVERIFY(press(audioTree(window), stick.root() + "SONGS"));
    ModalAnswers copied;
    copied.then(A::pickSeveral(picked)).waitingOutProgress();
    QVERIFY(pressButton(&window, "ADD WAV"));
    QTRY_VERIFY(copied.allAnswered());
    QVERIFY(settle(&window));
    for (const QString &title : titles)
        QTRY_VERIFY(QFileInfo::exists(stick.root() + "SONGS/" + title + " click.wav"));
    did(4, "SONGS pressed, ADD WAV, all sixteen files chosen and opened");

    // A song for each, its click as T2, in one step.
    QVERIFY(press(playlists, stick.root() + "PLAYLIST/Friday"));
    QStringList onDrive;
    for (const QString &file : picked)
        onDrive << stick.root() + "SONGS/" + QFileInfo(file).fileName();
    ModalAnswers made;
    made.then(A::pickSeveral(onDrive));
    QAction *addSongs = menuAction(window, "Add Songs from WAV Files...");
    QVERIFY(addSongs && addSongs->isEnabled());
    addSongs->trigger();
    QTRY_VERIFY(made.allAnswered());
    QVERIFY(settle(&window));
    QTRY_VERIFY(QFileInfo::exists(stick.root() + "PLAYLIST/Friday/07.qel"));
    QVERIFY(!QFileInfo::exists(stick.root() + "PLAYLIST/Friday/08.qel"));
    did(5, "the playlist pressed, Playlist > Add Songs from WAV Files, all sixteen chosen and opened");

    // The setlist in large type, exported as a PDF.
    const QString pdf = home.filePath("Friday.pdf");
    menuAction(window, "Setlist in Large Type")->trigger();
    did(2, "File > Setlist in Large Type");
    ModalAnswers exported;
    exported.then(A::pick(pdf));
    menuAction(window, "Export Setlist...")->trigger();
    QTRY_VERIFY(exported.allAnswered());
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    did(4, "File > Export Setlist, its name typed, Save");

    QString text;
    QVERIFY2(TestSupport::pdfText(pdf, &text), "pdftotext (poppler-utils) could not read the PDF");
    QVERIFY2(text.contains("Friday"), qPrintable(text));
    for (const QString &title : titles)
        QVERIFY2(text.contains(title), qPrintable(title + " not in:\n" + text));
    // Each song's click linked as its T2.
    QFile first(stick.root() + "PLAYLIST/Friday/00.qel");
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY2(first.readAll().contains(" click.wav"), "the first song has no click");
    QVERIFY(!QApplication::activeModalWidget());
    qInfo().noquote() << QStringLiteral("A first set from an empty stick in %1 actions:\n  %2")
                             .arg(actions)
                             .arg(steps.join(QStringLiteral("\n  ")));
}

VORBLY_FAT_TEST_MAIN(TestFirstSet, QApplication)
#include "tst_firstset.moc"
