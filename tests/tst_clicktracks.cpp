#include "app/mainwindow.h"
#include "panels/clickwork.h"
#include "panels/songeditor.h"
#include "widgets/drivereportdialog.h"
#include "widgets/makeclickdialog.h"
#include "widgets/mtreeview.h"
#include "widgets/waveform.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QUndoStack>
#include <QElapsedTimer>
#include <QtTest>

#include <sndfile.h>

#include <memory>

using namespace TestWindow;

// Click tracks made in the window: the dialog's tempo typed, tapped or
// found in the song, the audition that follows the values, the click
// written beside T1 and linked as T2 in one undo step, and a click at
// another rate matched to T1's from the drive report.
class TestClickTracks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void madeForASongAndUndone();
    void madeForAWavFileInAChosenFolder();
    void madeAgainReplacesOrKeepsTheOld_data();
    void madeAgainReplacesOrKeepsTheOld();
    void tapTempoShownLive();
    void detectedInTheSong();
    void fromTheSongsMidiFile();
    void closedDuringDetectLeavesTheWindowFree();
    void auditionFollowsTheValues();
    void rateMatchedFromTheReport();

private:
    // The onsets of a mono click file (where it first rises above the
    // silence: a click's attack is a few frames), and its rate and length.
    static QVector<qint64> onsets(const QString &path, SF_INFO *info);
    static bool near(const QVector<qint64> &found, const QVector<qint64> &expected)
    {
        bool alike = found.size() == expected.size();
        for (int i = 0; alike && i < found.size(); ++i)
            alike = std::abs(found[i] - expected[i]) <= 4;
        if (!alike)
            qWarning() << "onsets" << found << "expected" << expected;
        return alike;
    }

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
};

void TestClickTracks::init()
{
    m_drive = std::make_unique<TestDrive>(false);
    QVERIFY(m_drive->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestClickTracks::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    m_window.reset();
    m_drive.reset();
}

QVector<qint64> TestClickTracks::onsets(const QString &path, SF_INFO *info)
{
    *info = {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, info);
    if (!file)
        return {};
    std::vector<float> samples(size_t(info->frames) * size_t(info->channels));
    sf_readf_float(file, samples.data(), info->frames);
    sf_close(file);
    QVector<qint64> found;
    qint64 quietSince = 0;
    for (qint64 i = 0; i < info->frames; ++i) {
        if (std::abs(samples[size_t(i * info->channels)]) < 0.01f)
            continue;
        if (found.isEmpty() || i - quietSince > info->samplerate / 20)
            found << i;
        quietSince = i;
    }
    return found;
}

// Make Click on a song: 100 BPM in 3/4 at 48 kHz, written as "Song
// click.wav" beside T1 to T1's frame and linked as T2 (the editor shows
// it); one Undo takes both back, Redo makes them again.
void TestClickTracks::madeForASongAndUndone()
{
    DriveMaker::Wav wav;
    wav.rate = 48000;
    wav.seconds = 4.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Song.wav"), wav));
    m_drive->write("PLAYLIST/Gig/00.qel", ">/SONGS/Set/Song.wav\n");
    chooseDrive(*m_window, m_drive->root());
    const QString song = m_drive->path("PLAYLIST/Gig/00.qel");
    QVERIFY(press(playlistTree(*m_window), song));

    ModalAnswers answers;
    QString shownTarget;
    answers.then([&](QWidget *modal) {
        auto *dialog = qobject_cast<MakeClickDialog *>(modal);
        QVERIFY(dialog);
        dialog->findChild<QDoubleSpinBox *>("tempo")->setValue(100.0);
        dialog->findChild<QComboBox *>("meter")->setCurrentText("3/4");
        dialog->findChild<QSpinBox *>("countIn")->setValue(0);
        shownTarget = dialog->findChild<QLabel *>("target")->text();
        ModalAnswers::press("Make Click")(modal);
    });
    // The song is read on the drive's worker; the dialog comes with the answer.
    m_window->findChild<ClickWork *>()->makeForSong(song);
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(answers.seen.first().startsWith("Make Click |"));
    QCOMPARE(shownTarget, QDir::toNativeSeparators("SONGS/Set/Song click.wav"));

    const QByteArray linked = ">/SONGS/Set/Song.wav\n/SONGS/Set/Song click.wav\n";
    auto *stack = m_window->findChild<QUndoStack *>();
    QTRY_COMPARE(stack->undoText(), QStringLiteral("Make Click"));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), linked);
    SF_INFO info;
    const QVector<qint64> clicks = onsets(m_drive->path("SONGS/Set/Song click.wav"), &info);
    QCOMPARE(info.samplerate, 48000);
    QCOMPARE(qint64(info.frames), qint64(192000));
    QVERIFY(near(clicks, {0, 28800, 57600, 86400, 115200, 144000, 172800}));
    QTRY_COMPARE(m_window->findChild<SongEditor *>()->link2(), QStringLiteral("/SONGS/Set/Song click.wav\n"));

    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), QByteArray(">/SONGS/Set/Song.wav\n"));
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Set/Song click.wav")));
    QTRY_COMPARE(m_window->findChild<SongEditor *>()->link2(), QString());
    QVERIFY(TestWindow::redo(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), linked);
    QCOMPARE(onsets(m_drive->path("SONGS/Set/Song click.wav"), &info), clicks);
}

void TestClickTracks::madeAgainReplacesOrKeepsTheOld_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("linked"); // the click the song links after
    QTest::addColumn<QStringList>("files"); // SONGS/Set after
    QTest::newRow("replace") << "Replace" << "Song click (2).wav" << QStringList{"Song click (2).wav", "Song.wav"};
    QTest::newRow("keep both") << "Keep Both" << "Song click (2).wav"
                               << QStringList{"Song click (2).wav", "Song click.wav", "Song.wav"};
    QTest::newRow("cancel") << "Cancel" << "Song click.wav" << QStringList{"Song click.wav", "Song.wav"};
}

// Make Click on a song that has a click: replaced (the old one in the
// trash, and one Undo brings back both the song and the old click), kept
// beside the new one, or nothing made.
void TestClickTracks::madeAgainReplacesOrKeepsTheOld()
{
    QFETCH(QString, answer);
    QFETCH(QString, linked);
    QFETCH(QStringList, files);
    DriveMaker::Wav wav;
    wav.rate = 48000;
    wav.seconds = 4.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Song.wav"), wav));
    wav.sound = DriveMaker::Sound::Click;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Song click.wav"), wav));
    const QByteArray oldClick = m_drive->read("SONGS/Set/Song click.wav");
    const QByteArray before = "/SONGS/Set/Song.wav\n/SONGS/Set/Song click.wav\n";
    m_drive->write("PLAYLIST/Gig/00.qel", before);
    chooseDrive(*m_window, m_drive->root());
    const QString song = m_drive->path("PLAYLIST/Gig/00.qel");

    ModalAnswers answers;
    answers.then(ModalAnswers::press("Make Click")).then(ModalAnswers::press(answer));
    m_window->findChild<ClickWork *>()->makeForSong(song);
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(settle(m_window.get()));
    QVERIFY2(answers.seen.at(1).startsWith("Replace the click? | This song has a click already."),
             qPrintable(answers.seen.at(1)));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), "/SONGS/Set/Song.wav\n/SONGS/Set/" + linked.toUtf8() + "\n");
    QCOMPARE(QDir(m_drive->path("SONGS/Set")).entryList(QDir::Files), files);
    if (answer == "Cancel")
        return;
    QCOMPARE(m_drive->read("SONGS/Set/Song click.wav") == oldClick, answer == "Keep Both");

    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), before);
    QCOMPARE(m_drive->read("SONGS/Set/Song click.wav"), oldClick);
    QCOMPARE(QDir(m_drive->path("SONGS/Set")).entryList(QDir::Files), (QStringList{"Song click.wav", "Song.wav"}));
}

// Make Click on a WAV file of SONGS, into another folder of SONGS: the
// click alone is written, named after the file; Undo removes it.
void TestClickTracks::madeForAWavFileInAChosenFolder()
{
    DriveMaker::Wav wav;
    wav.seconds = 2.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Backing/Café Song.wav"), wav));
    QVERIFY(QDir().mkpath(m_drive->path("SONGS/Clicks")));
    chooseDrive(*m_window, m_drive->root());
    ModalAnswers answers;
    answers.then([&](QWidget *modal) {
        auto *dialog = qobject_cast<MakeClickDialog *>(modal);
        QVERIFY(dialog);
        dialog->setFolder(m_drive->path("SONGS/Clicks"));
        ModalAnswers::press("Make Click")(modal);
    });
    m_window->findChild<ClickWork *>()->makeForWav(m_drive->path("SONGS/Backing/Café Song.wav"));
    QTRY_VERIFY(answers.allAnswered());
    QTRY_COMPARE(m_window->findChild<QUndoStack *>()->undoText(), QStringLiteral("Make Click"));
    const QString click = m_drive->path("SONGS/Clicks/Cafe Song click.wav");
    SF_INFO info;
    QVERIFY(!onsets(click, &info).isEmpty());
    QCOMPARE(qint64(info.frames), qint64(88200));
    QCOMPARE(m_drive->read("SONGS/Clicks/Cafe Song click.wav").size(), 44 + 88200 * 2);
    QVERIFY(TestWindow::undo(m_window.get()));
    QVERIFY(!QFileInfo::exists(click));
}

// Each tap shows the tempo of the taps so far; a pause starts over.
void TestClickTracks::tapTempoShownLive()
{
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Song.wav"), {}));
    MakeClickDialog dialog(m_drive->path("SONGS/Song.wav"), {44100, 44100}, m_drive->path("SONGS"));
    auto *tempo = dialog.findChild<QDoubleSpinBox *>("tempo");
    auto *tapped = dialog.findChild<QLabel *>("tapped");
    dialog.tapAt(10.0);
    QCOMPARE(tapped->text(), QStringLiteral("Tap again..."));
    dialog.tapAt(10.5);
    QCOMPARE(tempo->value(), 120.0);
    dialog.tapAt(11.0);
    dialog.tapAt(11.6);
    QCOMPARE(tempo->value(), 112.5); // 1.6 s for three beats
    QCOMPARE(tapped->text(), QStringLiteral("112.50 BPM from 4 taps"));
    dialog.tapAt(20.0);
    dialog.tapAt(20.4);
    QCOMPARE(tempo->value(), 150.0);
    QCOMPARE(tapped->text(), QStringLiteral("150.00 BPM from 2 taps"));
}

// Detect finds the song's tempo and first beat; following the beats found
// gives the click those beats.
void TestClickTracks::detectedInTheSong()
{
    std::vector<qint64> beats;
    const std::vector<float> song = DriveMaker::drumSong(44100, 124.0, 20.0, true, 0.0, &beats);
    QVERIFY(DriveMaker::writeWavSamples(m_drive->path("SONGS/Drums.wav"), 44100, 1,
                                        std::vector<double>(song.begin(), song.end())));
    MakeClickDialog dialog(m_drive->path("SONGS/Drums.wav"), {44100, qint64(song.size())}, m_drive->path("SONGS"));
    QSignalSpy detected(&dialog, &MakeClickDialog::detected);
    QTest::mouseClick(dialog.findChild<QPushButton *>("detectButton"), Qt::LeftButton);
    QVERIFY(detected.wait(20000));
    QVERIFY2(dialog.findChild<QLabel *>("found")->text().startsWith("124.0"),
             qPrintable(dialog.findChild<QLabel *>("found")->text()));
    QVERIFY(std::abs(dialog.settings().bpm - 124.0) < 0.1);
    QVERIFY(std::abs(dialog.settings().offsetMs - 1000.0 * double(beats.front()) / 44100) < 15.0);
    QVERIFY(dialog.settings().beats.empty());
    auto *follow = dialog.findChild<QCheckBox *>("followBeats");
    QVERIFY(follow->isEnabled());
    follow->setChecked(true);
    const size_t found = dialog.settings().beats.size();
    QVERIFY(found >= beats.size() - 2);

    // Drums alone over one chord say little of the octave: the other one
    // is offered, and taking it follows every other beat; taking the first
    // back restores them.
    auto *other = dialog.findChild<QPushButton *>("otherOctave");
    QVERIFY(!other->isHidden());
    QCOMPARE(other->text(), QStringLiteral("Use 62.00 BPM"));
    QVERIFY2(dialog.findChild<QLabel *>("found")->text().startsWith("124.00 or 62.00 BPM ("),
             qPrintable(dialog.findChild<QLabel *>("found")->text()));
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(std::abs(dialog.settings().bpm - 62.0) < 0.1);
    QCOMPARE(dialog.settings().beats.size(), (found + 1) / 2);
    QCOMPARE(other->text(), QStringLiteral("Use 124.00 BPM"));
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(std::abs(dialog.settings().bpm - 124.0) < 0.1);
    QCOMPARE(dialog.settings().beats.size(), found);

    // Detected again once T1 is gone: the other octave of the last tempo
    // found is offered no more.
    QVERIFY(QFile::remove(m_drive->path("SONGS/Drums.wav")));
    QTest::mouseClick(dialog.findChild<QPushButton *>("detectButton"), Qt::LeftButton);
    QVERIFY(detected.wait(20000));
    QCOMPARE(dialog.findChild<QLabel *>("found")->text(), QStringLiteral("T1 cannot be read: the file is missing."));
    QVERIFY(other->isHidden());
}

// The MIDI file beside T1 under its name is found and offered: its map
// places every click (120 BPM, bars of four), from where its start is put
// in the sound; the tempo and meter it stands for cannot be changed.
void TestClickTracks::fromTheSongsMidiFile()
{
    DriveMaker::Wav wav;
    wav.rate = 48000;
    wav.seconds = 5.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Song.wav"), wav));
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Set/Other.wav"), wav));
    QVERIFY(DriveMaker::writeMidi(m_drive->path("SONGS/Set/SONG.MID")));

    MakeClickDialog alone(m_drive->path("SONGS/Set/Other.wav"), {48000, 240000}, m_drive->path("SONGS"));
    QSignalSpy aloneRead(&alone, &MakeClickDialog::midiRead);
    QVERIFY(aloneRead.wait(5000));
    QCOMPARE(alone.findChild<QLabel *>("midiFound")->text(), QStringLiteral("None beside T1 under its name."));
    QVERIFY(!alone.findChild<QCheckBox *>("fromMidi")->isEnabled());

    MakeClickDialog dialog(m_drive->path("SONGS/Set/Song.wav"), {48000, 240000}, m_drive->path("SONGS"));
    QSignalSpy read(&dialog, &MakeClickDialog::midiRead);
    QVERIFY(read.wait(5000));
    const QString found = dialog.findChild<QLabel *>("midiFound")->text();
    QVERIFY2(found.startsWith("SONG.MID: 120.00 BPM, 4/4."), qPrintable(found));
    auto *fromMidi = dialog.findChild<QCheckBox *>("fromMidi");
    QVERIFY(fromMidi->isEnabled() && !fromMidi->isChecked());
    fromMidi->setChecked(true);
    QVERIFY(!dialog.findChild<QDoubleSpinBox *>("tempo")->isEnabled());
    QVERIFY(!dialog.findChild<QComboBox *>("meter")->isEnabled());
    dialog.findChild<QDoubleSpinBox *>("offset")->setValue(250.0);
    dialog.findChild<QSpinBox *>("countIn")->setValue(0);
    QVector<qint64> clicks;
    QVector<qint64> bars;
    for (const ClickMaker::Click &click : ClickMaker::clicks(dialog.settings(), 48000, 240000)) {
        clicks << click.frame;
        if (click.accented)
            bars << click.frame;
    }
    QCOMPARE(clicks, (QVector<qint64>{12000, 36000, 60000, 84000, 108000, 132000, 156000, 180000, 204000, 228000}));
    QCOMPARE(bars, (QVector<qint64>{12000, 108000, 204000}));
    // A MIDI file may start before the sound: the clicks before it are
    // left out, the rest keep their place in the bar.
    auto *offset = dialog.findChild<QDoubleSpinBox *>("offset");
    offset->setValue(-250.0);
    QCOMPARE(offset->value(), -250.0);
    clicks.clear();
    bars.clear();
    for (const ClickMaker::Click &click : ClickMaker::clicks(dialog.settings(), 48000, 240000)) {
        clicks << click.frame;
        if (click.accented)
            bars << click.frame;
    }
    QCOMPARE(clicks.first(), 12000);
    QCOMPARE(clicks.size(), 10);
    QCOMPARE(bars, (QVector<qint64>{84000, 180000})); // the MIDI file's bars, a quarter second early
    fromMidi->setChecked(false);
    QVERIFY(dialog.findChild<QDoubleSpinBox *>("tempo")->isEnabled());
    QVERIFY(dialog.settings().beats.empty());
    QCOMPARE(offset->value(), 0.0); // a grid starts in the song

    // Its start found in the song's sound, where T1's hits begin.
    QVERIFY(DriveMaker::writeHits(m_drive->path("SONGS/Set/Song.wav"), 48000, 5.0, {1.2, 1.7, 2.2, 2.7}));
    QSignalSpy aligned(&dialog, &MakeClickDialog::midiAligned);
    QTest::mouseClick(dialog.findChild<QPushButton *>("alignMidi"), Qt::LeftButton);
    QVERIFY(aligned.wait(10000));
    QVERIFY(fromMidi->isChecked());
    QVERIFY2(std::abs(dialog.settings().offsetMs - 1200.0) <= 8.0, qPrintable(QString::number(dialog.settings().offsetMs)));
    QVERIFY2(dialog.findChild<QLabel *>("midiFound")->text().endsWith(
                 QStringLiteral("Its start was found %1 ms into the song; change it below if need be.")
                     .arg(QString::number(dialog.settings().offsetMs, 'f', 0))),
             qPrintable(dialog.findChild<QLabel *>("midiFound")->text()));

    // A file picked by hand that cannot be used says why, and no clicks
    // come from the one before.
    QVERIFY(DriveMaker::writeFile(m_drive->path("SONGS/Set/Bad.mid"), "MThd and nothing more"));
    ModalAnswers answers;
    answers.then(ModalAnswers::pick(m_drive->path("SONGS/Set/Bad.mid")));
    QTest::mouseClick(dialog.findChild<QPushButton *>("pickMidi"), Qt::LeftButton);
    QVERIFY(read.wait(5000));
    QVERIFY(answers.allAnswered());
    QVERIFY2(dialog.findChild<QLabel *>("midiFound")->text().startsWith("Bad.mid cannot be used: The MIDI file is damaged"),
             qPrintable(dialog.findChild<QLabel *>("midiFound")->text()));
    QVERIFY(!fromMidi->isChecked() && !fromMidi->isEnabled());
    QVERIFY(dialog.settings().beats.empty());
}

// Closing the dialog while Detect reads a ten-minute song leaves the
// detection to finish on its own thread: the window goes on at once.
void TestClickTracks::closedDuringDetectLeavesTheWindowFree()
{
    DriveMaker::Wav wav;
    wav.rate = 22050;
    wav.channels = 1;
    wav.seconds = 600.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Long.wav"), wav));
    auto *dialog = new MakeClickDialog(m_drive->path("SONGS/Long.wav"), {22050, 22050 * 600}, m_drive->path("SONGS"));
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton *>("detectButton"), Qt::LeftButton);
    QTest::qWait(300); // well into the song
    QCOMPARE(dialog->findChild<QLabel *>("found")->text(), QStringLiteral("Listening to the song..."));
    // The window's longest wait between two ticks of a 10 ms timer, from the
    // close on until the detection would long have ended.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start();
    dialog->close();
    delete dialog;
    longest = std::max(longest, clock.elapsed() - last);
    QTest::qWait(1500);
    qInfo() << "longest wait of the window:" << longest << "ms";
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
}

// Play renders the click and plays the song with it; a new tempo, or the
// first beat dragged on the waveform, renders it again, and what plays
// follows.
void TestClickTracks::auditionFollowsTheValues()
{
    DriveMaker::Wav wav;
    wav.seconds = 6.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Song.wav"), wav));
    MakeClickDialog dialog(m_drive->path("SONGS/Song.wav"), {44100, 264600}, m_drive->path("SONGS"));
    dialog.findChild<QSpinBox *>("countIn")->setValue(0);
    dialog.findChild<QDoubleSpinBox *>("tempo")->setValue(120.0);
    QSignalSpy updated(&dialog, &MakeClickDialog::auditionUpdated);
    QTest::mouseClick(dialog.findChild<QPushButton *>("playButton"), Qt::LeftButton);
    QVERIFY(updated.wait(5000));
    QVERIFY(dialog.isAuditioning());
    SF_INFO info;
    QVERIFY(near(onsets(dialog.auditionedClick(), &info).mid(0, 3), {0, 22050, 44100}));
    const QString first = dialog.auditionedClick();

    dialog.findChild<QDoubleSpinBox *>("tempo")->setValue(90.0);
    QVERIFY(updated.wait(5000));
    QVERIFY(dialog.auditionedClick() != first);
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(near(onsets(dialog.auditionedClick(), &info).mid(0, 3), {0, 29400, 58800}));

    // The first beat dragged along the waveform (its first four seconds
    // shown): the box and the audition follow it.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *waveform = dialog.findChild<Waveform *>();
    QTRY_VERIFY_WITH_TIMEOUT(waveform->hasPeaks() && waveform->viewSpan() < 1.0, 20000);
    QCOMPARE(waveform->clickMarks().first(), 0.0);
    const int across = waveform->width() - 2;
    const double framesPerPixel = 4.0 * 44100 / across;
    const int to = 1 + across / 16; // a quarter of a second in
    QTest::mousePress(waveform, Qt::LeftButton, {}, QPoint(1, waveform->height() / 2));
    QTest::mouseMove(waveform, QPoint(to / 2, waveform->height() / 2));
    QTest::mouseRelease(waveform, Qt::LeftButton, {}, QPoint(to, waveform->height() / 2));
    const double moved = (to - 1) * framesPerPixel;
    const double offset = dialog.findChild<QDoubleSpinBox *>("offset")->value();
    QVERIFY2(std::fabs(offset / 1000.0 * 44100 - moved) <= framesPerPixel + 5, qPrintable(QString::number(offset)));
    QVERIFY(std::fabs(waveform->clickMarks().first() * 264600 - moved) <= framesPerPixel + 5);
    QVERIFY(updated.wait(5000));
    const QVector<qint64> heard = onsets(dialog.auditionedClick(), &info).mid(0, 2);
    QCOMPARE(heard.size(), 2);
    QVERIFY2(std::fabs(double(heard[0]) - offset / 1000.0 * 44100) <= 4, qPrintable(QString::number(heard[0])));
    QVERIFY(std::abs(heard[1] - heard[0] - 29400) <= 4);

    QTest::mouseClick(dialog.findChild<QPushButton *>("playButton"), Qt::LeftButton);
    QVERIFY(!dialog.isAuditioning());
    QVERIFY(dialog.auditionedClick().isEmpty());
}

// The report's row of a click at 48 kHz beside a song at 44.1 kHz: Match
// T1's Rate writes the click again at 44.1 kHz, as long in time, links it,
// and the row goes; Undo links the old click again.
void TestClickTracks::rateMatchedFromTheReport()
{
    DriveMaker::Wav song;
    song.seconds = 3.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Song.wav"), song));
    DriveMaker::Wav click;
    click.sound = DriveMaker::Sound::Click;
    click.rate = 48000;
    click.channels = 1;
    click.seconds = 3.0;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Song click.wav"), click));
    const QByteArray before = "/SONGS/Song.wav\n/SONGS/Song click.wav\n";
    m_drive->write("PLAYLIST/Gig/00.qel", before);
    chooseDrive(*m_window, m_drive->root());

    menuAction(*m_window, "Check Drive...")->trigger();
    // The drive is walked on its worker; the report comes when it is done.
    DriveReportDialog *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<DriveReportDialog *>()) && report->isVisible());
    auto *match = report->findChild<QPushButton *>("matchRateButton");
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    QVERIFY(match->isEnabled());
    QTest::mouseClick(match, Qt::LeftButton);
    // Read and written on the drive's worker; the row goes once it is done.
    QVERIFY(TestWindow::settle(m_window.get()));
    QTRY_VERIFY(tree->findItems("Songs whose tracks", Qt::MatchStartsWith).isEmpty());
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), QByteArray("/SONGS/Song.wav\n/SONGS/Song click 44100 Hz.wav\n"));
    SF_INFO info;
    const QVector<qint64> clicks = onsets(m_drive->path("SONGS/Song click 44100 Hz.wav"), &info);
    QCOMPARE(info.samplerate, 44100);
    QCOMPARE(qint64(info.frames), qint64(132300));
    QCOMPARE(clicks.size(), 6);
    QVERIFY(std::abs(clicks.at(1) - 22050) <= 44);
    QVERIFY(!match->isEnabled());

    QVERIFY(TestWindow::undo(m_window.get()));
    QCOMPARE(m_drive->read("PLAYLIST/Gig/00.qel"), before);
    QVERIFY(!QFileInfo::exists(m_drive->path("SONGS/Song click 44100 Hz.wav")));
    report->close();
}

QTEST_MAIN(TestClickTracks)
#include "tst_clicktracks.moc"
