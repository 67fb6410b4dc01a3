#include "app/mainwindow.h"
#include "widgets/clicktrack.h"
#include "panels/playlistpanel.h"
#include "widgets/mtreeview.h"
#include "widgets/wavbutton.h"
#include "widgets/checkqel.h"
#include "library/playlistorder.h"
#include "library/setlist.h"
#include "widgets/playbacktrack.h"
#include "audio/soundanalysis.h"
#include "tests/modalanswers.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tests/libraryactionsfixture.h"
#include "tools/drivemaker.h"

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestWindow;
using TestSupport::snapshot;
using A = ModalAnswers;

// Files brought onto the drive through the window: WAV, MIDI and other audio
// copied, converted, levelled and named, and songs made from WAV files.
class TestImportActions : public LibraryActionsFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void songsMadeFromWavFilesInOneStep();
    void audioFolderDroppedOnAPlaylist();
    void addWavTarget_data();
    void addWavTarget();
    void addWavWrongName();
    void addWavReplace_data();
    void addWavReplace();
    void copiesBroughtToATargetLoudness_data();
    void copiesBroughtToATargetLoudness();
    void severalFilesWithNoToAll();
    void otherAudioIsAddedAsWav();
    void aFlacCutShortIsSaidToBe_data();
    void aFlacCutShortIsSaidToBe();
    void twoFilesOfOneNameAreKeptApart_data();
    void twoFilesOfOneNameAreKeptApart();
    void namesTheDeviceRefusesArePlanned();
    void filesAndFoldersDroppedOnAFolder();
};

// WAV files on the drive, picked with a click track: a song for each at the
// end of the playlist, T2 its click; one Undo takes the batch back, Redo
// makes it again.
void TestImportActions::songsMadeFromWavFilesInOneStep()
{
    for (const char *file : {"Set/Opener.wav", "Set/Opener click.wav", "Set/Closer.wav", "Set/Clicks/Closer.wav"})
        DriveMaker::writeWav(m_drive->path(QStringLiteral("SONGS/") + file), DriveMaker::Wav());
    const QString playlist = m_drive->path("PLAYLIST/default");
    const QStringList before = PlaylistOrder::songs(playlist);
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
void TestImportActions::audioFolderDroppedOnAPlaylist()
{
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
    QCOMPARE(dragOnto(m_window->windowHandle(), mime, tree->viewport()->mapTo(m_window.get(), tree->visualRect(target).center())),
             Qt::CopyAction);
    QTRY_COMPARE(m_drive->read("PLAYLIST/Gig/01.qel"), QByteArray("/SONGS/Live/a First.wav\n/SONGS/Live/a First click.wav\n"));
    QVERIFY(TestWindow::settle(m_window.get())); // the batch is one job: done as a whole
    QCOMPARE(m_drive->read("PLAYLIST/Gig/02.qel"), QByteArray("/SONGS/Live/b Second.wav\n"));
    QVERIFY(!QFileInfo::exists(m_drive->path("PLAYLIST/Gig/03.qel")));
    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(PlaylistOrder::songs(m_drive->path("PLAYLIST/Gig")), QStringList{"00.qel"});
}

void TestImportActions::addWavTarget_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("landed");
    QTest::newRow("nothing current: SONGS") << "" << "SONGS/new.wav";
    QTest::newRow("folder current") << "SONGS/Other" << "SONGS/Other/new.wav";
    QTest::newRow("file current: its folder") << "SONGS/Demo/Click.wav" << "SONGS/Demo/new.wav";
}

void TestImportActions::addWavTarget()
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

void TestImportActions::addWavWrongName()
{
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

void TestImportActions::addWavReplace_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("cancel keeps the old file") << false << "Cancel" << false;
    QTest::newRow("OK replaces it") << false << "OK" << true;
    QTest::newRow("the very same file is kept") << true << "OK" << false;
}

void TestImportActions::addWavReplace()
{
    QFETCH(bool, sameFile);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QByteArray old = m_drive->read("SONGS/Demo/Click.wav");
    m_drive->write("PLAYLIST/default/02.qel", "/SONGS/Demo/Missing.wav\n/songs/DEMO/click.WAV\n");
    QString source = m_drive->path("SONGS/Demo/Click.wav");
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

void TestImportActions::copiesBroughtToATargetLoudness_data()
{
    QTest::addColumn<QString>("choice");   // under File > Loudness of Copies
    QTest::addColumn<double>("sineDb");    // a stereo 1 kHz sine's peak, dBFS
    QTest::addColumn<double>("spikeDb");   // one frame in 4800 this high; 0 for none
    QTest::addColumn<double>("lufs");      // what the copy measures (unless peaks hold it back); 0: the source's bytes
    QTest::addColumn<double>("truePeak");  // at most this, dBTP
    QTest::newRow("as recorded: the same bytes") << "As Recorded" << -23.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("quiet, raised to -14") << QString::fromUtf8("\u221214 LUFS (streaming)") << -23.0 << 0.0 << -14.0 << -13.9;
    QTest::newRow("loud, lowered to -23") << QString::fromUtf8("\u221223 LUFS (EBU R 128)") << -6.0 << 0.0 << -23.0 << -22.9;
    // Raising it by 16 dB would clip its spikes: it stops at -1 dBTP.
    QTest::newRow("peaks hold it back") << QString::fromUtf8("\u221214 LUFS (streaming)") << -30.0 << -3.0 << -30.0 << -0.95;
}

void TestImportActions::copiesBroughtToATargetLoudness()
{
    QFETCH(QString, choice);
    QFETCH(double, sineDb);
    QFETCH(double, spikeDb);
    QFETCH(double, lufs);
    QFETCH(double, truePeak);
    std::vector<double> data;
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
    if (lufs != 0.0)
        answers.waitingOutProgress().then(A::press("OK")); // the summary
    press(m_audioPanel, "ADD WAV", answers);
    const QString copy = m_drive->path("SONGS/Demo/Level.wav");
    if (lufs == 0.0) {
        QCOMPARE(m_drive->read("SONGS/Demo/Level.wav"), TestSupport::readBytes(source));
        return;
    }
    // What the summary says is what the copy measures.
    const QString said = answers.seen.last();
    if (spikeDb != 0.0)
        QVERIFY2(said.contains(QString::fromUtf8("Not brought to \u221214 LUFS:\n  Level.wav (+"))
                     && said.endsWith(QStringLiteral("its peaks allow no more")),
                 qPrintable(said));
    else
        QVERIFY2(said.contains(QString::fromUtf8("\nBrought to ")), qPrintable(said));
    const SoundAnalysis after = SoundAnalysis::analyse(copy, true);
    const double expected = spikeDb != 0.0 ? before.lufs + (-1.0 - before.truePeakDb) : lufs;
    QVERIFY2(std::fabs(after.lufs - expected) < 0.1, qPrintable(QStringLiteral("%1 LUFS").arg(after.lufs)));
    QVERIFY2(after.truePeakDb <= truePeak, qPrintable(QStringLiteral("%1 dBTP").arg(after.truePeakDb)));
    // The choice is kept for the next start.
    QCOMPARE(QSettings().value("import/targetLufs").toDouble(), choice.contains("23") ? -23.0 : -14.0);
}

void TestImportActions::severalFilesWithNoToAll()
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
    answers.then(A::pickSeveral(sources)).then(A::press("No to all")).then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.at(1), QStringLiteral("Replace? | A file with this name already exists.\r\nDo you want to replace it?"));
    QCOMPARE(answers.seen.at(2), QStringLiteral(" | Copied 2 of 3 files.\nCopied as they were:\n  New1.wav\n  New2.wav\n"
                                                "Left out, as you chose:\n  Click.wav"));
    QCOMPARE(m_drive->read("SONGS/Demo/Click.wav"), oldClick);
    QCOMPARE(m_drive->read("SONGS/Demo/New1.wav"), TestSupport::readBytes(sources.at(1)));
    QCOMPARE(m_drive->read("SONGS/Demo/New2.wav"), TestSupport::readBytes(sources.at(2)));
}

void TestImportActions::otherAudioIsAddedAsWav()
{
    DriveMaker::Wav flac;
    flac.container = 0x170000; // SF_FORMAT_FLAC
    flac.seconds = 0.5;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath("Stem.flac"), flac));
    DriveMaker::writeFile(m_outside->filePath("Junk.mp3"), QByteArray(3000, '\x55'));
    select(audioTree(*m_window), "SONGS/Demo");
    ModalAnswers answers;
    answers.then(A::pickSeveral({m_outside->filePath("Stem.flac"), m_outside->filePath("Junk.mp3")})).then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QVERIFY(m_drive->read("SONGS/Demo/Stem.wav").startsWith("RIFF"));
    // What cannot be decoded is refused aloud, and leaves nothing.
    QCOMPARE(answers.seen.at(1), " | The file was not copied.\n" + m_outside->filePath("Junk.mp3")
                                     + "\nIt is not a sound file that can be read.");
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Demo/Junk.wav")));
}

void TestImportActions::aFlacCutShortIsSaidToBe_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("dropped") << false;
}

// A FLAC file cut at a frame boundary part-way: its header still claims the
// whole length. The copy is said to be short, and kept or dropped as asked.
void TestImportActions::aFlacCutShortIsSaidToBe()
{
    QFETCH(bool, keep);
    DriveMaker::Wav flac;
    flac.container = 0x170000; // SF_FORMAT_FLAC
    flac.seconds = 6;
    const QString source = m_outside->filePath("Cut.flac");
    QVERIFY(DriveMaker::writeWav(source, flac));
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

void TestImportActions::twoFilesOfOneNameAreKeptApart_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstContainer");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondContainer");
    QTest::addColumn<QString>("onDrive");
    QTest::addColumn<QString>("secondOnDrive");
    QTest::addColumn<bool>("letters"); // the plan also says the device cannot read some letters
    QTest::newRow("FLAC and AIFF") << "good.flac" << 0x170000 << "good.aiff" << 0x020000 << "good.wav" << "good (2).wav" << false;
    QTest::newRow("letter case") << "Take.wav" << 0x010000 << "take.FLAC" << 0x170000 << "Take.wav" << "take (2).wav" << false;
    QTest::newRow("accent") << "Hymn.wav" << 0x010000 << QString::fromUtf8("Hýmn.wav") << 0x010000 << "Hymn.wav" << "Hymn (2).wav"
                            << true;
}

// Two picked files that would get one name on the drive: before anything is
// copied, the plan gives the second another name; neither replaces the
// other.
void TestImportActions::twoFilesOfOneNameAreKeptApart()
{
    QFETCH(QString, first);
    QFETCH(int, firstContainer);
    QFETCH(QString, second);
    QFETCH(int, secondContainer);
    QFETCH(QString, onDrive);
    QFETCH(QString, secondOnDrive);
    QFETCH(bool, letters);
    DriveMaker::Wav sound;
    sound.seconds = 0.5;
    sound.container = firstContainer;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath(first), sound));
    sound.container = secondContainer;
    sound.seconds = 0.25;
    QVERIFY(DriveMaker::writeWav(m_outside->filePath(second), sound));
    select(audioTree(*m_window), "SONGS/Other");
    ModalAnswers answers;
    QString intro;
    answers.then(A::pickSeveral({m_outside->filePath(first), m_outside->filePath(second)}))
        .then([&intro](QWidget *modal) {
            intro = modal->findChild<QLabel *>("namePlanIntro")->text();
            A::press("Copy")(modal);
        })
        .then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(answers.seen.size(), 3);
    // The plan says why the names changed, and only that.
    QVERIFY2(intro.contains("would take the same name on the drive"), qPrintable(intro));
    QCOMPARE(intro.contains("reads only Latin letters"), letters);
    QVERIFY2(answers.seen[2].contains(second + QString::fromUtf8(" → ") + secondOnDrive), qPrintable(answers.seen[2]));
    // The first one's sound is half a second, the second's a quarter.
    QVERIFY(QFileInfo(m_drive->path("SONGS/Other/" + onDrive)).size() > 60000);
    QVERIFY(QFileInfo(m_drive->path("SONGS/Other/" + secondOnDrive)).size() < 60000);
}

// A batch of names the device cannot read: the plan proposes names that fit,
// a name is typed where none was left, a file is left out; then one summary.
void TestImportActions::namesTheDeviceRefusesArePlanned()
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
            auto *table = modal->findChild<QTableWidget *>("namePlanTable");
            for (int row = 0; row < table->rowCount(); ++row)
                proposed << table->item(row, 1)->text();
            // OK with a row without a name says so and stays.
            A::press("Copy")(modal);
            QVERIFY(modal->isVisible());
            QVERIFY(modal->findChild<QLabel *>("namePlanProblem")->text().contains("has no name on the drive"));
            // The Why column follows an edit.
            table->item(2, 1)->setText("CON.wav");
            QCOMPARE(table->item(2, 2)->text(),
                     QString::fromUtf8("\"★.wav\" cannot be named \"CON.wav\": CON is the name of a device on "
                                       "Windows, which no file may take."));
            table->item(2, 1)->setText("Star.wav");
            QCOMPARE(table->item(2, 2)->text(), QStringLiteral("Named by you"));
            table->item(3, 0)->setCheckState(Qt::Unchecked);
            A::press("Copy")(modal);
        })
        .then(A::press("OK"));
    press(m_audioPanel, "ADD WAV", answers);
    QCOMPARE(proposed, (QStringList{"Cafe.wav", "Zhizn.wav", "", "Song.wav"}));
    QCOMPARE(answers.seen.size(), 3);
    QCOMPARE(answers.seen[2], QString::fromUtf8(" | Copied 3 of 4 files, 1 of them converted to WAV. "
                                                "3 renamed so that the device can read them (shown with →).\n"
                                                "Copied as they were:\n  Café.wav → Cafe.wav\n  ★.wav → Star.wav\n"
                                                "Converted to WAV:\n  Жизнь.flac → Zhizn.wav\n"
                                                "Left out, as you chose:\n  Song.wav"));
    QStringList onDrive = QDir(m_drive->path("SONGS/Other")).entryList({"*.wav"}, QDir::Files);
    QVERIFY2(onDrive.contains("Cafe.wav") && onDrive.contains("Zhizn.wav") && onDrive.contains("Star.wav")
                 && !onDrive.contains("Song.wav"),
             qPrintable(onDrive.join(", ")));
}

void TestImportActions::filesAndFoldersDroppedOnAFolder()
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
    const QPoint below = inWindow(QPoint(5, tree->viewport()->height() - 2));
    QDragEnterEvent enter(below, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent away(below, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &away);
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
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Other/Album/notes.txt")));
}

QTEST_MAIN(TestImportActions)
#include "tst_importactions.moc"
