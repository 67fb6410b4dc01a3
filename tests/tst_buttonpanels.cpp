/*
 * Presses the panels' buttons with synthetic mouse events and watches the signals they send. A
 * caption list goes into the panel's constructor, the button is found again by its caption, and
 * the reported action is compared with the caption's position or with an enum value. The window
 * has to be shown before the events are sent, and the spies have to exist before the first press,
 * since a spy counts from its creation on.
 */
#include "tests/testwindow.h"
#include "widgets/filebutton.h"
#include "widgets/wavbutton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using TestWindow::button;

namespace {

// The order counts: a caption's index has to equal the number of its action. DELETE is 2 here but
// 3 in WavCaptions.
const QStringList FileCaptions{"ADD PLAYLIST", "ADD SONG", "DELETE", "CHECK ALL"};
const QStringList WavCaptions{"ADD FOLDER", "ADD WAV", "ADD MIDI", "DELETE"};

} // namespace

class TestButtonPanels : public QObject
{
    Q_OBJECT
private slots:
    void pressReportsPosition_data();
    void pressReportsPosition();
    void songActionsDisabled();
    void dragOffStillReportsOnce();
};

void TestButtonPanels::pressReportsPosition_data()
{
    QTest::addColumn<bool>("playlistSide");
    QTest::addColumn<int>("position");
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("playlist %s", qPrintable(FileCaptions[i])) << true << i;
        QTest::addRow("audio %s", qPrintable(WavCaptions[i])) << false << i;
    }
}

void TestButtonPanels::pressReportsPosition()
{
    QFETCH(bool, playlistSide);
    QFETCH(int, position);
    QWidget window;
    QWidget *panel = playlistSide ? static_cast<QWidget *>(new FileButton(&window, FileCaptions))
                                  : static_cast<QWidget *>(new WavButton(&window, WavCaptions));
    window.show();
    // The spies use signal names because panel is a plain QWidget pointer. A signal the panel's
    // class lacks leaves its spy invalid with a count of 0, so only the chosen one is checked for
    // validity.
    QSignalSpy press(panel, SIGNAL(sigPress(FileButton::Action)));
    QSignalSpy wavPress(panel, SIGNAL(sigPress(WavButton::Action)));
    QSignalSpy addFolder(panel, SIGNAL(sigAddFolder()));
    QSignalSpy addFile(panel, SIGNAL(sigAddFile()));
    QSignalSpy remove(panel, SIGNAL(sigDelete()));
    QSignalSpy &spy = playlistSide ? press : wavPress;
    QVERIFY(spy.isValid());

    const QString caption = (playlistSide ? FileCaptions : WavCaptions).at(position);
    QPushButton *b = button(panel, caption);
    QVERIFY(b);
    QTest::mousePress(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1); // at mouse-down, before the release
    QTest::mouseRelease(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), position);
    QCOMPARE(addFolder.count() + addFile.count() + remove.count(), 0);
}

void TestButtonPanels::songActionsDisabled()
{
    QWidget window;
    auto *panel = new FileButton(&window, FileCaptions);
    window.show();
    QSignalSpy press(panel, &FileButton::sigPress);
    panel->setSongActionsEnabled(false);
    for (const QString &caption : FileCaptions)
        QTest::mouseClick(button(panel, caption), Qt::LeftButton);
    // Four clicks give two signals: ADD SONG and DELETE stay silent while song actions are off.
    QCOMPARE(press.count(), 2);
    QCOMPARE(press.at(0).at(0).value<FileButton::Action>(), FileButton::AddPlaylist);
    QCOMPARE(press.at(1).at(0).value<FileButton::Action>(), FileButton::CheckAll);

    panel->setSongActionsEnabled(true);
    QTest::mouseClick(button(panel, "DELETE"), Qt::LeftButton);
    QCOMPARE(press.count(), 3);
    QCOMPARE(press.at(2).at(0).value<FileButton::Action>(), FileButton::Delete);
}

void TestButtonPanels::dragOffStillReportsOnce()
{
    QWidget window;
    auto *panel = new WavButton(&window, WavCaptions);
    window.show();
    QSignalSpy press(panel, &WavButton::sigPress);
    QPushButton *b = button(panel, "ADD MIDI");
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseMove(b, QPoint(b->width() + 50, b->height() + 50));
    // A QPushButton released outside its area sends no clicked(), so the one report has to come
    // from the press.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() + 50, b->height() + 50));
    QCOMPARE(press.count(), 1);
    QCOMPARE(press.at(0).at(0).value<WavButton::Action>(), WavButton::AddMidi);
}

QTEST_MAIN(TestButtonPanels)
#include "tst_buttonpanels.moc"
