#include "clicks/clickfile.h"
#include "drive/chosendrive.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

// Click tracks put on the drive: named after the song, at its rate and
// length, linked as its T2 in one step and taken back; a click at another
// rate resampled to T1's.
class TestClickFile : public QObject
{
    Q_OBJECT
private slots:
    void namedAfterTheSong_data();
    void namedAfterTheSong();
    void madeLinkedAndTakenBack();
    void songChangedMeanwhileIsLeftAlone();
    void resampledKeepsItsLengthInTime_data();
    void resampledKeepsItsLengthInTime();
    void oldClickReplaced_data();
    void oldClickReplaced();
};

namespace {

std::vector<float> readMono(const QString &path, SF_INFO *info)
{
    *info = {};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, info);
    if (!file)
        return {};
    std::vector<float> samples(size_t(info->frames) * size_t(info->channels));
    sf_readf_float(file, samples.data(), info->frames);
    sf_close(file);
    return samples;
}

} // namespace

void TestClickFile::namedAfterTheSong_data()
{
    QTest::addColumn<QString>("track1");   // in SONGS/Set
    QTest::addColumn<QStringList>("taken"); // already in SONGS/Set
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Song.wav" << QStringList() << "Song click.wav";
    QTest::newRow("accents and a star") << "Caf\u00e9 \u2605.wav" << QStringList() << "Cafe click.wav";
    QTest::newRow("taken twice") << "Song.wav" << QStringList{"Song click.wav", "Song click (2).wav"}
                                 << "Song click (3).wav";
    QTest::newRow("a folder in the way") << "Song.WAV" << QStringList{"Song click.wav/x"} << "Song click (2).wav";
}

void TestClickFile::namedAfterTheSong()
{
    QFETCH(QString, track1);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    TestDrive drive(false);
    for (const QString &file : taken)
        drive.write("SONGS/Set/" + file, "RIFF");
    QCOMPARE(ClickFile::pathFor(drive.path("SONGS/Set/" + track1)), drive.path("SONGS/Set/" + expected));
    QCOMPARE(ClickFile::pathFor(drive.path("SONGS/Set/" + track1), drive.path("SONGS/Clicks")),
             drive.path("SONGS/Clicks/" + expected.section(" (", 0, 0).remove(".wav") + ".wav"));
}

// The click is T1's rate and length to the frame, linked as T2 with Play
// Next and T1 kept; taken back, the song is as it was and the click gone;
// made again, it is back.
void TestClickFile::madeLinkedAndTakenBack()
{
    TestDrive drive(false);
    DriveMaker::Wav wav;
    wav.rate = 48000;
    wav.seconds = 3.3;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Song.wav"), wav));
    const QByteArray song = ">/SONGS/Set/Song.wav\n/SONGS/Old click.wav\n";
    drive.write("PLAYLIST/Gig/00.qel", song);
    ClickMaker::Settings settings;
    settings.bpm = 100;
    const ClickFile::Shape shape = ClickFile::shapeOf(drive.path("SONGS/Set/Song.wav"));
    QCOMPARE(shape.rate, 48000);
    QCOMPARE(shape.frames, qint64(158400));

    const ChosenDrive chosen(drive.root());
    ClickFile::Linked linked;
    linked.song = drive.path("PLAYLIST/Gig/00.qel");
    linked.click = ClickFile::pathFor(drive.path("SONGS/Set/Song.wav"));
    linked.writer = [settings, shape](const ChosenDrive &on, const QString &path) {
        return ClickFile::write(on, path, settings, shape);
    };
    QVERIFY(ClickFile::make(chosen, linked).isDone());
    QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), QByteArray(">/SONGS/Set/Song.wav\n/SONGS/Set/Song click.wav\n"));
    SF_INFO info;
    const std::vector<float> click = readMono(linked.click, &info);
    QCOMPARE(info.samplerate, 48000);
    QCOMPARE(info.channels, 1);
    QCOMPARE(qint64(info.frames), shape.frames);
    QCOMPARE(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The clicks where the maker puts them: 100 BPM is one every 28,800 frames.
    for (const ClickMaker::Click &at : ClickMaker::clicks(settings, 48000, shape.frames)) {
        float loudest = 0;
        for (qint64 i = at.frame; i < at.frame + 96; ++i)
            loudest = std::max(loudest, std::abs(click[size_t(i)]));
        QVERIFY2(loudest > 0.1f, qPrintable(QString::number(at.frame)));
        QVERIFY(at.frame < 14 || std::abs(click[size_t(at.frame) - 14]) < 1e-4f);
    }

    QVERIFY(ClickFile::unmake(chosen, linked).isDone());
    QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), song);
    QVERIFY(!QFileInfo::exists(linked.click));
    QVERIFY(ClickFile::make(chosen, linked).isDone());
    QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), QByteArray(">/SONGS/Set/Song.wav\n/SONGS/Set/Song click.wav\n"));
    QVERIFY(QFileInfo(linked.click).size() > 158400 * 2);
}

// A song saved by something else after it was read is not overwritten, nor
// is a click linked for a T1 gone meanwhile; no click is left.
void TestClickFile::songChangedMeanwhileIsLeftAlone()
{
    TestDrive drive(false);
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Song.wav"), {}));
    drive.write("PLAYLIST/Gig/00.qel", "/SONGS/Song.wav\n");
    ClickFile::Linked linked;
    linked.song = drive.path("PLAYLIST/Gig/00.qel");
    linked.before = SongFile::read(linked.song);
    linked.click = ClickFile::pathFor(drive.path("SONGS/Song.wav"));
    linked.writer = [](const ChosenDrive &on, const QString &path) {
        return ClickFile::write(on, path, {}, {44100, 44100});
    };
    drive.write("PLAYLIST/Gig/00.qel", "/SONGS/Other.wav\n");
    QCOMPARE(ClickFile::make(ChosenDrive(drive.root()), linked).reason(), OperationResult::ChangedElsewhere);
    QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), QByteArray("/SONGS/Other.wav\n"));
    QVERIFY(!QFileInfo::exists(linked.click));

    // T1 gone when the click is to be linked: refused, nothing written.
    drive.write("PLAYLIST/Gig/00.qel", "/SONGS/Song.wav\n");
    linked.before = SongFile::read(linked.song);
    QVERIFY(QFile::remove(drive.path("SONGS/Song.wav")));
    const OperationResult refused = ClickFile::make(ChosenDrive(drive.root()), linked);
    QCOMPARE(refused.reason(), OperationResult::NotFound);
    QCOMPARE(refused.path(), drive.path("SONGS/Song.wav"));
    QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), QByteArray("/SONGS/Song.wav\n"));
    QVERIFY(!QFileInfo::exists(linked.click));
}

void TestClickFile::resampledKeepsItsLengthInTime_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("seconds");
    QTest::newRow("48 kHz to 44.1 kHz, mono") << 48000 << 44100 << 1 << 61.37;
    QTest::newRow("44.1 kHz to 48 kHz, stereo") << 44100 << 48000 << 2 << 7.0;
    QTest::newRow("96 kHz to 44.1 kHz, an odd length") << 96000 << 44100 << 1 << 1.00001;
}

// The click at T1's rate lasts as long as before (to the frame) and its
// clicks stay where they were in time.
void TestClickFile::resampledKeepsItsLengthInTime()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, channels);
    QFETCH(double, seconds);
    TestDrive drive(false);
    const qint64 frames = std::llround(seconds * from);
    ClickMaker::Settings settings;
    settings.bpm = 120;
    const std::vector<float> mono = ClickMaker::render(settings, from, frames);
    std::vector<double> samples;
    for (float sample : mono)
        samples.insert(samples.end(), size_t(channels), sample);
    QVERIFY(DriveMaker::writeWavSamples(drive.path("SONGS/Song click.wav"), from, channels, samples));

    const QString matched = ClickFile::resampledPathFor(drive.path("SONGS/Song click.wav"), to);
    QCOMPARE(QFileInfo(matched).fileName(), QStringLiteral("Song click %1 Hz.wav").arg(to));
    QVERIFY(ClickFile::resample(ChosenDrive(drive.root()), drive.path("SONGS/Song click.wav"), to, matched).isDone());
    SF_INFO info;
    const std::vector<float> out = readMono(matched, &info);
    QCOMPARE(info.samplerate, to);
    QCOMPARE(info.channels, channels);
    QCOMPARE(qint64(info.frames), std::llround(double(frames) * to / from));
    // Each click's first rise within a millisecond of where it was.
    for (const ClickMaker::Click &at : ClickMaker::clicks(settings, from, frames)) {
        const qint64 expected = std::llround(double(at.frame) * to / from);
        qint64 rise = std::max<qint64>(0, expected - to / 100);
        while (rise < info.frames && std::abs(out[size_t(rise * channels)]) < 0.02f)
            ++rise;
        QVERIFY2(std::abs(rise - expected) <= to / 1000, qPrintable(QStringLiteral("%1 vs %2").arg(rise).arg(expected)));
    }
    // Never over a file.
    QCOMPARE(ClickFile::resample(ChosenDrive(drive.root()), drive.path("SONGS/Song click.wav"), to, matched).reason(),
             OperationResult::NameExists);
}

void TestClickFile::oldClickReplaced_data()
{
    QTest::addColumn<bool>("anew"); // rendered for T1, else resampled from the old click
    QTest::addColumn<QString>("made"); // the new click's name
    QTest::newRow("made anew") << true << "Song click (2).wav";
    QTest::newRow("made from the old one") << false << "Song click 48000 Hz.wav";
}

// A new click that replaces the song's old one: once it is linked the old
// one goes to the trash, and Undo brings back both the song and the old click, byte for
// byte; Redo replaces it again.
void TestClickFile::oldClickReplaced()
{
    QFETCH(bool, anew);
    QFETCH(QString, made);
    TestDrive drive(false);
    DriveMaker::Wav wav;
    wav.rate = 48000;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Song.wav"), wav));
    wav.rate = 44100;
    QVERIFY(DriveMaker::writeWav(drive.path("SONGS/Set/Song click.wav"), wav));
    const QByteArray song = "/SONGS/Set/Song.wav\n/SONGS/Set/Song click.wav\n";
    drive.write("PLAYLIST/Gig/00.qel", song);
    const QByteArray oldClick = drive.read("SONGS/Set/Song click.wav");

    const ChosenDrive chosen(drive.root());
    const QString old = drive.path("SONGS/Set/Song click.wav");
    ClickFile::Linked linked;
    linked.song = drive.path("PLAYLIST/Gig/00.qel");
    linked.replaced = old;
    linked.trash = drive.path(".vorbly-trash/run");
    if (anew) {
        const QString track1 = drive.path("SONGS/Set/Song.wav");
        linked.place = [track1] { return ClickFile::pathFor(track1); };
        linked.writer = [](const ChosenDrive &on, const QString &path) {
            return ClickFile::write(on, path, {}, {48000, 48000});
        };
    } else {
        linked.place = [old] { return ClickFile::resampledPathFor(old, 48000); };
        linked.writer = [old](const ChosenDrive &on, const QString &path) {
            return ClickFile::resample(on, old, 48000, path);
        };
    }
    const QByteArray replaced = "/SONGS/Set/Song.wav\n/SONGS/Set/" + made.toUtf8() + "\n";
    for (int round = 0; round < 2; ++round) {
        QVERIFY(ClickFile::make(chosen, linked).isDone());
        QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), replaced);
        QCOMPARE(ClickFile::shapeOf(drive.path("SONGS/Set/" + made)).rate, 48000);
        QVERIFY2(linked.trashed.startsWith(linked.trash + "/") && QFileInfo::exists(linked.trashed), qPrintable(linked.trashed));
        QCOMPARE(QDir(drive.path("SONGS/Set")).entryList(QDir::Files).size(), 2); // the song's and the new click

        QVERIFY(ClickFile::unmake(chosen, linked).isDone());
        QCOMPARE(drive.read("PLAYLIST/Gig/00.qel"), song);
        QCOMPARE(drive.read("SONGS/Set/Song click.wav"), oldClick);
        QCOMPARE(QDir(drive.path("SONGS/Set")).entryList(QDir::Files).size(), 2); // the song's and the old click
        QVERIFY(linked.trashed.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestClickFile)
#include "tst_clickfile.moc"
