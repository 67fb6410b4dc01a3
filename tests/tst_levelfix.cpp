/*
 * Drives the main window through loudness and clipping changes on generated WAV files, then
 * measures the files again on disk. Each test gets its own drive and window from init(), writes
 * sine tones and the songs that link them, and starts the change from the menu or from the drive
 * report. Queued answers close the dialogs, and settle() is awaited before the changed files are
 * read. Expected levels follow from the tones: a stereo 1 kHz sine with a peak of -30 dBFS
 * measures about -30 LUFS.
 */
#include "app/mainwindow.h"
#include "audio/soundanalysis.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tests/testwindow.h"
#include "tools/drivemaker.h"
#include "widgets/drivereportdialog.h"
#include "widgets/workdialog.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QApplication>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestWindow;
using A = ModalAnswers;

// Levels fixed on the song: a playlist's T1 files brought to a loudness in
// place, through the safe writer; the songs that link them unchanged; one
// Undo puts the old files back, Redo makes the new ones again.
class TestLevelFix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WorkDialog::setShowDelay(0); }
    void init();
    void cleanup();
    void aPlaylistBroughtToLoudnessAndUndone();
    void clippingFixedOnASong();
    void aSongBroughtToItsPlaylistFromTheReport();

private:
    // Declared before the window, so it is destroyed after it; cleanup() keeps the same order.
    // Otherwise the window would still be open on a drive that has gone.
    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<MainWindow> m_window;
};

void TestLevelFix::init()
{
    m_drive = std::make_unique<TestDrive>(false);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestLevelFix::cleanup()
{
    QVERIFY(!QApplication::activeModalWidget());
    m_window.reset();
    m_drive.reset();
}

void TestLevelFix::aPlaylistBroughtToLoudnessAndUndone()
{
    // Two quiet songs (a 1 kHz sine at -30 and -20 dBFS), one of them linked
    // by two songs, and a silent one that is left as it is.
    for (const auto &[name, peakDb] : {std::pair<const char *, double>{"Quiet", -30.0}, {"Louder", -20.0}, {"Silent", -200.0}}) {
        std::vector<double> data;
        for (int i = 0; i < 6 * 48000; ++i) {
            // A peak of -30 dB is an amplitude of 0.032, and -20 dB is 0.1. The -200 entry is a
            // mark for exact zeros, not a level to compute. Each value is pushed twice because the
            // two channels are interleaved.
            const double value = peakDb < -100 ? 0.0 : std::pow(10.0, peakDb / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000);
            data.push_back(value);
            data.push_back(value);
        }
        QVERIFY(DriveMaker::writeWavSamples(m_drive->path(QStringLiteral("SONGS/Set/%1.wav").arg(name)), 48000, 2, data));
    }
    // Quiet.wav is the first line of both 00 and 02, so one file is reached twice. Its gain of
    // about 14 dB must be applied once: twice would end near -2 LUFS. In 01 it stands on the
    // second line, while Louder.wav counts as linked in spite of the '>' before its path.
    m_drive->write("PLAYLIST/Gig/00.qel", "/SONGS/Set/Quiet.wav\n");
    m_drive->write("PLAYLIST/Gig/01.qel", ">/SONGS/Set/Louder.wav\n/SONGS/Set/Quiet.wav\n");
    m_drive->write("PLAYLIST/Gig/02.qel", "/SONGS/Set/Quiet.wav\n");
    m_drive->write("PLAYLIST/Gig/03.qel", "/SONGS/Set/Silent.wav\n");
    const QStringList songs{"00.qel", "01.qel", "02.qel", "03.qel"};
    QMap<QString, QByteArray> before;
    for (const QString file : {"SONGS/Set/Quiet.wav", "SONGS/Set/Louder.wav", "SONGS/Set/Silent.wav", "PLAYLIST/Gig/00.qel",
                               "PLAYLIST/Gig/01.qel", "PLAYLIST/Gig/02.qel", "PLAYLIST/Gig/03.qel"})
        before.insert(file, m_drive->read(file));
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(playlistTree(*m_window), m_drive->path("PLAYLIST/Gig")));

    // Playlist > Bring to Loudness > −16 LUFS.
    QAction *bring = menuAction(*m_window, "Bring to Loudness");
    QVERIFY(bring && bring->menu());
    QAction *target = nullptr;
    for (QAction *action : bring->menu()->actions()) {
        // The menu text has the minus sign U+2212, not a hyphen; a plain "-16 LUFS" would find
        // nothing.
        if (action->text() == QString::fromUtf8("\u221216 LUFS"))
            target = action;
    }
    QVERIFY(target);
    ModalAnswers answers;
    answers.waitingOutProgress().then(A::press("OK"));
    QVERIFY(target->isEnabled());
    target->trigger();
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" || ")));
    QVERIFY(settle(m_window.get()));
    QVERIFY2(answers.seen.value(0).contains("Quiet.wav (+") && answers.seen.value(0).contains("Louder.wav (+")
                 && answers.seen.value(0).contains("Left as they are:\n  Silent.wav: it is silent"),
             qPrintable(answers.seen.value(0)));
    for (const char *file : {"SONGS/Set/Quiet.wav", "SONGS/Set/Louder.wav"}) {
        const SoundAnalysis after = SoundAnalysis::analyse(m_drive->path(file), true);
        QVERIFY2(std::fabs(after.lufs + 16.0) < 0.2, qPrintable(QStringLiteral("%1: %2 LUFS").arg(file).arg(after.lufs)));
    }
    QCOMPARE(m_drive->read("SONGS/Set/Silent.wav"), before.value("SONGS/Set/Silent.wav"));
    for (const QString &song : songs)
        QCOMPARE(m_drive->read("PLAYLIST/Gig/" + song), before.value("PLAYLIST/Gig/" + song));

    // Undo is held to the old bytes of all seven files. Redo is held only to the measured loudness
    // of Quiet.wav, within 0.2 of -16.
    QVERIFY(undo(m_window.get()));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(m_drive->read(it.key()), it.value());
    QVERIFY(redo(m_window.get()));
    const SoundAnalysis redone = SoundAnalysis::analyse(m_drive->path("SONGS/Set/Quiet.wav"), true);
    QVERIFY2(std::fabs(redone.lufs + 16.0) < 0.2, qPrintable(QString::number(redone.lufs)));
}

// A song whose T1 clips: lowered until its true peak is -1 dBTP; a song
// that does not clip is left alone, and said so.
void TestLevelFix::clippingFixedOnASong()
{
    std::vector<double> data;
    for (int i = 0; i < 4 * 48000; ++i) {
        // 0.99 is about -0.09 dBFS, under full scale, yet clips() is expected to be true for it;
        // roughly 0.9 dB has to come off to reach -1 dBTP. At 997 Hz and 48000 samples a second,
        // the samples of one second all fall on different points of the wave.
        const double value = 0.99 * std::sin(2.0 * M_PI * 997.0 * i / 48000);
        data.push_back(value);
        data.push_back(value);
    }
    QVERIFY(DriveMaker::writeWavSamples(m_drive->path("SONGS/Set/Hot.wav"), 48000, 2, data, 0x0006));
    m_drive->write("PLAYLIST/Gig/00.qel", "/SONGS/Set/Hot.wav\n");
    const QByteArray hot = m_drive->read("SONGS/Set/Hot.wav");
    QVERIFY(SoundAnalysis::analyse(m_drive->path("SONGS/Set/Hot.wav"), true).clips());
    chooseDrive(*m_window, m_drive->root());
    QVERIFY(press(playlistTree(*m_window), m_drive->path("PLAYLIST/Gig/00.qel")));
    ModalAnswers answers;
    answers.waitingOutProgress().then(A::press("OK"));
    menuAction(*m_window, "Fix Clipping")->trigger();
    QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" || ")));
    QVERIFY(settle(m_window.get()));
    const SoundAnalysis fixed = SoundAnalysis::analyse(m_drive->path("SONGS/Set/Hot.wav"), true);
    QVERIFY2(fixed.truePeakDb <= -0.95 && fixed.truePeakDb > -1.2, qPrintable(QString::number(fixed.truePeakDb)));
    // Fixed once, it no longer clips: nothing to change.
    ModalAnswers again;
    again.waitingOutProgress().then(A::press("OK"));
    menuAction(*m_window, "Fix Clipping")->trigger();
    QTRY_VERIFY(again.allAnswered());
    QCOMPARE(again.seen.value(0), QStringLiteral(" | Nothing to change.\n  Hot.wav: it does not clip"));
    // One Undo brings back the original bytes although Fix Clipping ran twice, so the run that
    // changed nothing must not leave a step of its own.
    QVERIFY(undo(m_window.get()));
    QCOMPARE(m_drive->read("SONGS/Set/Hot.wav"), hot);

    // The drive report's row of a song that clips fixes it the same way.
    menuAction(*m_window, "Check Drive...")->trigger();
    DriveReportDialog *report = nullptr;
    // The assignment is part of the waited-for condition: each try searches again, as the report
    // may not exist yet when the menu action returns.
    QTRY_VERIFY((report = m_window->findChild<DriveReportDialog *>()) && report->isVisible());
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    QTreeWidgetItem *clipping = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent() && (*it)->parent()->text(0).startsWith("Songs that clip"))
            clipping = *it;
    }
    QVERIFY(clipping);
    tree->setCurrentItem(clipping);
    auto *fix = report->findChild<QPushButton *>("fixClippingButton");
    QVERIFY(fix->isEnabled());
    ModalAnswers fromReport;
    fromReport.waitingOutProgress().then(A::press("OK"));
    QTest::mouseClick(fix, Qt::LeftButton);
    QTRY_VERIFY(fromReport.allAnswered());
    QVERIFY(settle(m_window.get()));
    // Waits until the report's rows have caught up with the repaired file. findItems() looks at
    // top-level rows here, and value(0) is null once the group is gone.
    QTRY_VERIFY(!tree->findItems("Songs that clip", Qt::MatchStartsWith).value(0));
    QVERIFY(SoundAnalysis::analyse(m_drive->path("SONGS/Set/Hot.wav"), true).truePeakDb <= -0.95);
    report->close();
}

// The drive report's row of a song far quieter than its playlist brings it
// to the playlist's median loudness.
void TestLevelFix::aSongBroughtToItsPlaylistFromTheReport()
{
    int number = 0;
    for (const double peakDb : {-20.0, -21.0, -35.0}) {
        std::vector<double> data;
        for (int i = 0; i < 6 * 48000; ++i) {
            const double value = std::pow(10.0, peakDb / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000);
            data.push_back(value);
            data.push_back(value);
        }
        const QString wav = QStringLiteral("SONGS/Set/%1.wav").arg(number);
        QVERIFY(DriveMaker::writeWavSamples(m_drive->path(wav), 48000, 2, data));
        // The WAV name above uses number before it is raised here, so 0.wav belongs to 00.qel,
        // 1.wav to 01.qel and 2.wav to 02.qel.
        m_drive->write(QStringLiteral("PLAYLIST/Gig/%1.qel").arg(number++, 2, 10, QLatin1Char('0')), "/" + wav.toUtf8() + "\n");
    }
    // The three songs measure about -20, -21 and -35 LUFS, so the median is song 1. It is measured
    // rather than assumed, and song 2 has to rise by about 14 dB to meet it. The single child
    // expected in the report's group means that the 1 dB between the first two is not reported.
    const double median = SoundAnalysis::analyse(m_drive->path("SONGS/Set/1.wav"), true).lufs;
    chooseDrive(*m_window, m_drive->root());
    menuAction(*m_window, "Check Drive...")->trigger();
    DriveReportDialog *report = nullptr;
    QTRY_VERIFY((report = m_window->findChild<DriveReportDialog *>()) && report->isVisible());
    auto *tree = report->findChild<QTreeWidget *>("reportTree");
    QList<QTreeWidgetItem *> groups = tree->findItems("Songs much louder or quieter", Qt::MatchStartsWith);
    QVERIFY(!groups.isEmpty() && groups.first()->childCount() == 1);
    tree->setCurrentItem(groups.first()->child(0));
    ModalAnswers answers;
    answers.waitingOutProgress().then(A::press("OK"));
    QTest::mouseClick(report->findChild<QPushButton *>("fixLoudnessButton"), Qt::LeftButton);
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(settle(m_window.get()));
    QTRY_VERIFY(tree->findItems("Songs much louder or quieter", Qt::MatchStartsWith).isEmpty());
    const double brought = SoundAnalysis::analyse(m_drive->path("SONGS/Set/2.wav"), true).lufs;
    QVERIFY2(std::fabs(brought - median) < 0.2, qPrintable(QStringLiteral("%1 against %2").arg(brought).arg(median)));
    report->close();
}

QTEST_MAIN(TestLevelFix)
#include "tst_levelfix.moc"
