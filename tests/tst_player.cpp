#include "app/mainwindow.h"
#include "audio/audiomixer.h"
#include "widgets/player.h"
#include "widgets/volume.h"
#include "widgets/waveform.h"
#include "tests/audiofixture.h"
#include "tests/modalanswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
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

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void playButtonFollowsStatus_data();
    void playButtonFollowsStatus();
    void refusedPlayWarnsOnSongPlayerOnly();
    void playPauseStopThroughTheButtons();
    void levelSetWhileStoppedAppliesAtNextPlay();
    void timeLabelAndSlider_data();
    void timeLabelAndSlider();
    void volumeReportsRegimeAndLevel();
    void pressOnTheGrooveSeeksThere();
    void waveformShowsClicksAndSeeksBothTracks();
    void wheelMovesButSendsNothing();
    void windowReportsStartingLevelsToAllPlayers();

private:
    AudioFixture m_audio;
};

void TestPlayer::playButtonFollowsStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("caption");
    QTest::newRow("stopped") << int(Stopped) << "QPushButton {color: black}" << "Play";
    QTest::newRow("playing") << int(Playing) << "QPushButton {color: red}" << "Pause";
    QTest::newRow("paused") << int(Paused) << "QPushButton {color: blue}" << "Play";
}

void TestPlayer::playButtonFollowsStatus()
{
    QFETCH(int, status);
    QFETCH(QString, style);
    QFETCH(QString, caption);
    Player player;
    QVERIFY(playButton(player)->styleSheet().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&player, "slChangeStatus", Q_ARG(PlayStatus, PlayStatus(status))));
    QCOMPARE(playButton(player)->styleSheet(), style);
    QCOMPARE(playButton(player)->text(), caption);
}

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
    QVERIFY(QMetaObject::invokeMethod(&player, "setBalance1", Q_ARG(Balance::BalanceRegim, Balance::Right),
                                      Q_ARG(quint8, 50)));
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    QTRY_COMPARE(player.status(), Playing);
    std::vector<float> out(2 * 4800);
    mixer.render(out.data(), 4800);
    QCOMPARE(out[2000], 0.0f);
    QCOMPARE(qRound(out[2001] * 1000), 200);
}

void TestPlayer::timeLabelAndSlider_data()
{
    QTest::addColumn<uint>("duration");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::newRow("half of three minutes") << 180000u << 500 << "1:30 / 3:00" << true;
    QTest::newRow("first thousandth") << 180000u << 1 << "0:00 / 3:00" << true;
    QTest::newRow("zero") << 180000u << 0 << "0:00 / 3:00" << false;
    QTest::newRow("ten minutes and one second") << 601000u << 1000 << "10:01 / 10:01" << true;
    QTest::newRow("five hours, at the end") << 18000000u << 1000 << "5:00:00 / 5:00:00" << true;
    QTest::newRow("no length") << 0u << 700 << "0:00 / 0:00" << true;
}

void TestPlayer::timeLabelAndSlider()
{
    QFETCH(uint, duration);
    QFETCH(int, progress);
    QFETCH(QString, time);
    QFETCH(bool, sliderEnabled);
    Player player;
    QVERIFY(QMetaObject::invokeMethod(&player, "slChangeDuration", Q_ARG(uint, duration)));
    QVERIFY(QMetaObject::invokeMethod(&player, "slChangeState", Q_ARG(quint16, quint16(progress))));
    QCOMPARE(timeLabel(player)->text(), time);
    // The whole text shows: the label is as wide as it needs to be.
    QVERIFY(timeLabel(player)->width() == 0
            || timeLabel(player)->fontMetrics().horizontalAdvance(time) <= timeLabel(player)->minimumWidth());
    QSlider *slider = positionSlider(player);
    QCOMPARE(slider->isEnabled(), sliderEnabled);
    QCOMPARE(slider->value(), progress);

    // While the user holds the slider, only the label follows playback.
    QVERIFY(QMetaObject::invokeMethod(&player, "slSliderPressed"));
    QVERIFY(QMetaObject::invokeMethod(&player, "slChangeState", Q_ARG(quint16, quint16(3))));
    QCOMPARE(slider->value(), progress);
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
    player.showWaveform();
    player.resize(700, 160);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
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
    QVERIFY(QMetaObject::invokeMethod(&player, "setBalance1", Q_ARG(Balance::BalanceRegim, Balance::Left),
                                      Q_ARG(quint8, 100)));
    QVERIFY(QMetaObject::invokeMethod(&player, "setBalance2", Q_ARG(Balance::BalanceRegim, Balance::Right),
                                      Q_ARG(quint8, 100)));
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
