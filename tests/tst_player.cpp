#include "app/mainwindow.h"
#include "audio/audiomixer.h"
#include "widgets/player.h"
#include "widgets/volume.h"
#include "widgets/waveform.h"
#include "audio/clickmaker.h"
#include "tools/drivemaker.h"
#include "tests/audiofixture.h"
#include "tests/modalanswers.h"

#include <QApplication>
#include <QDataStream>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

QPushButton *playButton(Player &player)
{
    return player.findChild<QPushButton *>(QStringLiteral("playButton"));
}

QPushButton *stopButton(Player &player)
{
    return player.findChild<QPushButton *>(QStringLiteral("stopButton"));
}

QLabel *timeLabel(Player &player)
{
    return player.findChild<QLabel *>(QStringLiteral("timeLabel"));
}

QSlider *positionSlider(Player &player)
{
    return player.findChild<QSlider *>(QStringLiteral("positionSlider"));
}

QCheckBox *balanceBox(Volume &volume, const char *side)
{
    return volume.findChild<QCheckBox *>(QLatin1String(side) + QLatin1String("Box"));
}

// A track's level and side, given as the window gives them: from a volume
// control connected to the player.
void giveLevel(Player &player, int track, int level, bool left, bool right)
{
    Volume volume(nullptr);
    QObject::connect(&volume, SIGNAL(changeBalance(Balance::BalanceRegim, quint8)), &player,
                     track == 1 ? SLOT(setBalance1(Balance::BalanceRegim, quint8))
                                : SLOT(setBalance2(Balance::BalanceRegim, quint8)));
    volume.restore(level, left, right);
    volume.slChangeVolume();
}


// Shows player with its waveform, at a size where its columns are many.
bool shownWithWaveform(Player &player)
{
    player.showWaveform();
    player.resize(700, 160);
    player.show();
    return QTest::qWaitForWindowExposed(&player);
}

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void refusedPlayWarnsOnSongPlayerOnly();
    void playPauseStopThroughTheButtons();
    void levelSetWhileStoppedAppliesAtNextPlay();
    void timeLabelAndSlider_data();
    void timeLabelAndSlider();
    void volumeReportsRegimeAndLevel();
    void pressOnTheGrooveSeeksThere();
    void waveformShowsClicksAndSeeksBothTracks();
    void waveformZoomsToTheFrame_data();
    void waveformZoomsToTheFrame();
    void wheelMovesButSendsNothing();
    void windowReportsStartingLevelsToAllPlayers();

private:
    AudioFixture m_audio;
};

void TestPlayer::refusedPlayWarnsOnSongPlayerOnly()
{
    Player wavPlayer;
    Player songPlayer;
    songPlayer.setObjectName("qel");
    wavPlayer.show();
    songPlayer.show();
    const QString wav = m_audio.tone("a.wav", 0.5);
    wavPlayer.setFiles({wav});
    songPlayer.setFiles({wav, wav});

    ModalAnswers answers;
    answers.then(ModalAnswers::press("OK"));
    QTest::mousePress(playButton(songPlayer), Qt::LeftButton);
    QCOMPARE(answers.seen, QStringList{" | Wrong qel-file"});
    QTest::mouseRelease(playButton(songPlayer), Qt::LeftButton);
    QCOMPARE(playButton(songPlayer)->text(), QStringLiteral("Play"));

    answers.then(ModalAnswers::press("OK"));
    QTest::mouseClick(playButton(wavPlayer), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(answers.seen.size(), 1); // the WAV player asked nothing
    QCOMPARE(playButton(wavPlayer)->text(), QStringLiteral("Play"));
    QVERIFY(playButton(wavPlayer)->styleSheet().isEmpty());
}

void TestPlayer::playPauseStopThroughTheButtons()
{
    AudioMixer mixer(48000);
    Player player(nullptr, &mixer);
    player.show();
    player.setFiles({m_audio.tone("a.wav", 3.0)});
    player.setPlayable(true);
    QSlider *slider = positionSlider(player);
    QVERIFY(!slider->isEnabled());

    QTest::mouseClick(playButton(player), Qt::LeftButton);
    // The file is opened away from the window: the start comes by itself.
    QTRY_COMPARE(playButton(player)->text(), QStringLiteral("Pause"));
    QCOMPARE(playButton(player)->styleSheet(), QStringLiteral("QPushButton {color: red}"));
    QVERIFY(slider->isEnabled());
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QCOMPARE(playButton(player)->styleSheet(), QStringLiteral("QPushButton {color: blue}"));
    QCOMPARE(playButton(player)->text(), QStringLiteral("Play"));

    QTest::mouseClick(stopButton(player), Qt::LeftButton);
    QCOMPARE(playButton(player)->styleSheet(), QStringLiteral("QPushButton {color: black}"));
    QVERIFY(!slider->isEnabled());
    QCOMPARE(timeLabel(player)->text(), QStringLiteral("0:00 / 0:03"));
}

void TestPlayer::levelSetWhileStoppedAppliesAtNextPlay()
{
    AudioMixer mixer(48000);
    Player player(nullptr, &mixer);
    player.show();
    std::vector<double> data(48000 * 2, 0.4);
    player.setFiles({m_audio.samples("dc.wav", 48000, 2, data)});
    player.setPlayable(true);
    giveLevel(player, 1, 50, false, true);
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QTRY_COMPARE(player.status(), Playing);
    std::vector<float> out(2 * 4800);
    mixer.render(out.data(), 4800);
    QCOMPARE(out[2000], 0.0f);
    QCOMPARE(qRound(out[2001] * 1000), 200);
}

void TestPlayer::timeLabelAndSlider_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("at"); // part of the song played
    QTest::addColumn<QString>("time");
    QTest::newRow("half of three minutes") << 180 << 0.5 << "1:30 / 3:00";
    QTest::newRow("first thousandth") << 180 << 0.001 << "0:00 / 3:00";
    QTest::newRow("at the start") << 180 << 0.0 << "0:00 / 3:00";
    QTest::newRow("ten minutes, nearly at the end") << 601 << 0.999 << "10:00 / 10:01";
    QTest::newRow("five hours, half way") << 18000 << 0.5 << "2:30:00 / 5:00:00";
}

// The time label and the slider follow the song as it plays, whatever its
// length (a long silent WAV file, its frames sparse on the disk).
void TestPlayer::timeLabelAndSlider()
{
    QFETCH(int, seconds);
    QFETCH(double, at);
    QFETCH(QString, time);
    const int rate = 8000;
    QTemporaryDir dir;
    const QString wav = dir.filePath("long.wav");
    {
        QFile file(wav);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const quint32 bytes = quint32(seconds) * rate * 2;
        QByteArray header;
        QDataStream stream(&header, QIODevice::WriteOnly);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream.writeRawData("RIFF", 4);
        stream << quint32(36 + bytes);
        stream.writeRawData("WAVEfmt ", 8);
        stream << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
               << quint16(16);
        stream.writeRawData("data", 4);
        stream << bytes;
        QVERIFY(file.write(header) == 44 && file.resize(44 + qint64(bytes)));
    }
    AudioMixer mixer(rate);
    Player player(nullptr, &mixer);
    player.show();
    player.setFiles({wav});
    player.setPlayable(true);
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QTRY_COMPARE(player.status(), Playing);
    if (at > 0)
        player.seekTo(at);
    QTRY_COMPARE(timeLabel(player)->text(), time);
    // The whole text shows: the label is as wide as it needs to be.
    QVERIFY(timeLabel(player)->fontMetrics().horizontalAdvance(time) <= timeLabel(player)->minimumWidth());
    QSlider *slider = positionSlider(player);
    QVERIFY(slider->isEnabled());
    // A started song shows at least its first thousandth.
    QCOMPARE(slider->value(), std::max(1, qRound(at * 1000)));

    // While the user holds the slider's handle, only the label follows
    // playback.
    int held = slider->value();
    QStyleOptionSlider handle;
    handle.initFrom(slider);
    handle.orientation = slider->orientation();
    handle.minimum = slider->minimum();
    handle.maximum = slider->maximum();
    handle.sliderPosition = handle.sliderValue = held;
    const QRect grip = slider->style()->subControlRect(QStyle::CC_Slider, &handle, QStyle::SC_SliderHandle, slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, grip.center());
    held = slider->value(); // to the pixel pressed
    player.seekTo(0.25);
    QTRY_VERIFY(timeLabel(player)->text() != time);
    QCOMPARE(slider->value(), held);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grip.center());
    player.stop();
}

// A press on the slider's groove goes to the place pressed, not a page on.
void TestPlayer::pressOnTheGrooveSeeksThere()
{
    AudioMixer mixer(48000);
    Player player(nullptr, &mixer);
    player.resize(600, 80);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    player.setFiles({m_audio.tone("long.wav", 100.0)});
    player.setPlayable(true);
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QTRY_COMPARE(player.status(), Playing);
    QSlider *slider = positionSlider(player);
    // Under way: the slider takes presses once the track has left its start.
    std::vector<float> out(2 * 4800);
    mixer.render(out.data(), 4800);
    QTRY_VERIFY(slider->isEnabled() && slider->value() > 0);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
    // Near three quarters of 100 s (the handle's width aside).
    QVERIFY2(player.positionMs() > 65000 && player.positionMs() < 85000, qPrintable(QString::number(player.positionMs())));
    QVERIFY2(slider->value() > 650 && slider->value() < 850, qPrintable(QString::number(slider->value())));
}

// The song player's overview: T2's clicks marked where they are, and a
// press on it moves both tracks there on one frame.
void TestPlayer::waveformShowsClicksAndSeeksBothTracks()
{
    const int rate = 48000;
    AudioMixer mixer(rate);
    Player player(nullptr, &mixer);
    QVERIFY(shownWithWaveform(player));
    // Ten seconds; T1 a quiet tone with a loud frame every 0.5 s, T2 a click every second.
    std::vector<double> t1(size_t(10 * rate) * 2);
    std::vector<double> t2(size_t(10 * rate), 0.0);
    for (int i = 0; i < 10 * rate; ++i) {
        const double value = (i % (rate / 2) == rate / 4) ? 1.0 : 0.05 * std::sin(i * 0.05);
        t1[size_t(2 * i)] = t1[size_t(2 * i + 1)] = value;
        if (i % rate == rate / 4)
            t2[size_t(i)] = 1.0;
    }
    player.setFiles({m_audio.samples("w1.wav", rate, 2, t1), m_audio.samples("w2.wav", rate, 1, t2)});
    player.setPlayable(true);
    auto *waveform = player.findChild<Waveform *>();
    QVERIFY(waveform);
    QTRY_VERIFY(waveform->hasPeaks() && waveform->clickMarks().size() == 10);
    for (int second = 0; second < 10; ++second)
        QVERIFY(std::fabs(waveform->clickMarks().at(second) - (second + 0.25) / 10.0) < 0.001);

    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QTRY_COMPARE(player.status(), Playing);
    giveLevel(player, 1, 100, true, false);
    giveLevel(player, 2, 100, false, true);
    QTest::mouseClick(waveform, Qt::LeftButton, {}, QPoint(waveform->width() / 2, waveform->height() / 2));
    QVERIFY2(std::abs(int(player.positionMs()) - 5000) < 100, qPrintable(QString::number(player.positionMs())));
    // From there both tracks sound together: every click of T2 on the frame
    // of T1's loud frame.
    std::vector<float> out(size_t(3 * rate) * 2);
    mixer.render(out.data(), 3 * rate);
    int matched = 0;
    for (int i = 0; i < 3 * rate; ++i) {
        if (out[size_t(2 * i + 1)] > 0.5f) {
            QVERIFY2(out[size_t(2 * i)] > 0.5f, qPrintable(QStringLiteral("T2 click at %1 alone").arg(i)));
            ++matched;
        }
    }
    QCOMPARE(matched, 3);
}

void TestPlayer::waveformZoomsToTheFrame_data()
{
    QTest::addColumn<double>("lateMs"); // how late T2's clicks are after T1's beats
    QTest::newRow("clicks on the beats") << 0.0;
    QTest::newRow("clicks 20 ms late") << 20.0;
    QTest::newRow("clicks 3 ms late") << 3.0;
}

// The wheel zooms in about the pointer, down to a stretch read to the
// frame: T1's onsets and T2's clicks are drawn where they start, so a click
// on its beat, or a few milliseconds off it, is seen. A press plays from
// the part pressed within the zoom; - zooms out, 0 shows the whole song.
void TestPlayer::waveformZoomsToTheFrame()
{
    QFETCH(double, lateMs);
    const int rate = 44100;
    AudioMixer mixer(rate);
    Player player(nullptr, &mixer);
    QVERIFY(shownWithWaveform(player));
    std::vector<qint64> beats;
    const std::vector<float> drums = DriveMaker::drumSong(rate, 120.0, 10.0, false, 0.0, &beats);
    ClickMaker::Settings settings;
    for (const qint64 beat : beats)
        settings.beats.push_back(beat + std::llround(lateMs * rate / 1000.0));
    const qint64 frames = qint64(drums.size());
    const std::vector<float> click = ClickMaker::render(settings, rate, frames);
    player.setFiles({m_audio.samples("d1.wav", rate, 1, std::vector<double>(drums.begin(), drums.end())),
                     m_audio.samples("d2.wav", rate, 1, std::vector<double>(click.begin(), click.end()))});
    auto *waveform = player.findChild<Waveform *>();
    QTRY_VERIFY_WITH_TIMEOUT(waveform->hasPeaks() && !waveform->clickMarks().isEmpty(), 20000);

    // Eight notches at the middle: 10 s / 1.5^8, about 0.4 s, about 5 s in.
    const QPoint middle(waveform->width() / 2, waveform->height() / 2);
    QWheelEvent wheel(middle, waveform->mapToGlobal(middle), QPoint(), QPoint(0, 8 * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(waveform, &wheel);
    QVERIFY(std::fabs(waveform->viewSpan() - std::pow(1.5, -8)) < 1e-9);
    QVERIFY(std::fabs(waveform->viewStart() + waveform->viewSpan() / 2 - 0.5) < 0.01);
    QTRY_VERIFY_WITH_TIMEOUT(waveform->shownWindow().ok && waveform->shownWindow().from > 0, 20000);
    const SoundWindow &shown = waveform->shownWindow();
    QVERIFY(shown.from > 4 * rate && shown.to < 6 * rate);
    const QVector<ClickMaker::Click> made = ClickMaker::clicks(settings, rate, frames);
    int seen = 0;
    for (const ClickMaker::Click &truth : made) {
        if (truth.frame < shown.from || truth.frame >= shown.to)
            continue;
        ++seen;
        // Each click drawn on its frame (its first sounding one) ...
        const auto drawn = std::find_if(shown.clicks.cbegin(), shown.clicks.cend(),
                                        [&](qint64 frame) { return std::llabs(frame - truth.frame) <= 1; });
        QVERIFY2(drawn != shown.clicks.cend(), qPrintable(QStringLiteral("no click at %1").arg(truth.frame)));
        // ... and the beat it was made for drawn as an onset, as far before
        // it as the click is late (within 1 ms).
        const qint64 beat = truth.frame - std::llround(lateMs * rate / 1000.0);
        const auto onset = std::min_element(shown.onsets.cbegin(), shown.onsets.cend(), [&](qint64 a, qint64 b) {
            return std::llabs(a - beat) < std::llabs(b - beat);
        });
        QVERIFY(onset != shown.onsets.cend());
        QVERIFY2(std::llabs(*onset - beat) <= rate / 1000,
                 qPrintable(QStringLiteral("beat at %1, onset at %2").arg(beat).arg(*onset)));
    }
    QCOMPARE(int(shown.clicks.size()), seen);
    QVERIFY(seen >= 1);

    // A press plays from the part pressed within the zoom.
    QSignalSpy seek(waveform, &Waveform::seekRequested);
    QTest::mouseClick(waveform, Qt::LeftButton, {}, QPoint(1, waveform->height() / 2));
    QCOMPARE(seek.count(), 1);
    QVERIFY(std::fabs(seek.first().first().toDouble() - waveform->viewStart()) < 0.001);

    const double span = waveform->viewSpan();
    waveform->setFocus();
    QTest::keyClick(waveform, Qt::Key_Minus);
    QVERIFY(std::fabs(waveform->viewSpan() - span * 1.5) < 1e-9);
    QTest::keyClick(waveform, Qt::Key_0);
    QCOMPARE(waveform->viewSpan(), 1.0);
    QCOMPARE(waveform->viewStart(), 0.0);
    // A song of a minute or less is read to the frame whole.
    QTRY_VERIFY_WITH_TIMEOUT(waveform->shownWindow().ok && waveform->shownWindow().from == 0, 20000);
    QCOMPARE(waveform->shownWindow().to, frames);
}

void TestPlayer::volumeReportsRegimeAndLevel()
{
    Volume volume(nullptr);
    volume.show();
    QSignalSpy reports(&volume, &Volume::changeBalance);
    QSignalSpy unused(&volume, &Volume::sigChangeVolume);
    auto report = [&reports](int i) {
        return qMakePair(int(reports.at(i).at(0).value<Balance::BalanceRegim>()), int(reports.at(i).at(1).value<quint8>()));
    };
    volume.slChangeVolume();
    QCOMPARE(report(0), qMakePair(int(Balance::Both), 10));

    QCheckBox *left = balanceBox(volume, "left");
    QCheckBox *right = balanceBox(volume, "right");
    QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center()); // L off
    QCOMPARE(report(1), qMakePair(int(Balance::Right), 10));
    QTest::mouseClick(right, Qt::LeftButton, {}, right->rect().center()); // R off
    QCOMPARE(report(2), qMakePair(int(Balance::Off), 10));
    QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center()); // L on
    QCOMPARE(report(3), qMakePair(int(Balance::Left), 10));

    // A drag reports each position the handle moves to.
    auto *slider = volume.findChild<QSlider *>("levelSlider");
    slider->setSliderDown(true);
    slider->setSliderPosition(100);
    slider->setSliderPosition(0);
    slider->setSliderDown(false);
    QCOMPARE(report(4), qMakePair(int(Balance::Left), 100));
    QCOMPARE(report(5), qMakePair(int(Balance::Left), 0));
    QCOMPARE(reports.count(), 6);
    QCOMPARE(unused.count(), 0);
    QVERIFY(!volume.findChild<QToolButton *>()->isEnabled());
}

void TestPlayer::wheelMovesButSendsNothing()
{
    Volume volume(nullptr);
    volume.show();
    QSignalSpy reports(&volume, &Volume::changeBalance);
    auto *slider = volume.findChild<QSlider *>("levelSlider");
    QWheelEvent wheel(slider->rect().center(), slider->mapToGlobal(slider->rect().center()), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    QVERIFY(slider->value() > 10);
    QCOMPARE(reports.count(), 0);
    QCheckBox *box = balanceBox(volume, "right");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(int(reports.at(0).at(1).value<quint8>()), slider->value());
}

void TestPlayer::windowReportsStartingLevelsToAllPlayers()
{
    // Each player is told both sides at level 10 before anything plays; the
    // window's constructor sends it, so the players' record of it is what
    // remains to observe.
    MainWindow window;
    Player *songPlayer = window.findChild<Player *>("qel");
    Player *wavPlayer = nullptr;
    for (Player *player : window.findChildren<Player *>()) {
        if (player != songPlayer)
            wavPlayer = player;
    }
    QVERIFY(songPlayer && wavPlayer);
    QCOMPARE(wavPlayer->regim1(), Balance::Both);
    QCOMPARE(int(wavPlayer->volume1()), 10);
    QCOMPARE(wavPlayer->regim2(), Balance::Off); // the WAV player has no track 2
    QCOMPARE(songPlayer->regim1(), Balance::Both);
    QCOMPARE(int(songPlayer->volume1()), 10);
    QCOMPARE(songPlayer->regim2(), Balance::Both);
    QCOMPARE(int(songPlayer->volume2()), 10);

    // And each volume control is wired to its own player and track.
    window.show();
    const struct {
        const char *label;
        Player *player;
        int track;
    } wiring[] = {{"WAV", wavPlayer, 1}, {"T1", songPlayer, 1}, {"T2", songPlayer, 2}};
    for (const auto &w : wiring) {
        Volume *volume = nullptr;
        for (Volume *candidate : window.findChildren<Volume *>()) {
            for (QLabel *label : candidate->findChildren<QLabel *>()) {
                if (label->text() == QLatin1String(w.label))
                    volume = candidate;
            }
        }
        QVERIFY2(volume, w.label);
        QCheckBox *left = balanceBox(*volume, "left");
        QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
        QCOMPARE(w.track == 1 ? w.player->regim1() : w.player->regim2(), Balance::Right);
        QTest::mouseClick(left, Qt::LeftButton, {}, left->rect().center());
    }
}

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
