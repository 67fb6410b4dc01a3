/*
 * Exercises the two song-link editors on their own, without a main window: which links count as
 * good, when their colour is decided, and which user actions emit a signal. makeEditor wraps
 * either widget in an Editor of closures, so the track number of a data row picks the class and
 * one test body serves both. A link is judged against the drive set last, so setDrive has to come
 * before setLink. One TestDrive, a member of the test object, is shared by the whole run.
 */
#include "widgets/clicktrack.h"
#include "widgets/playbacktrack.h"
#include "tests/testdrive.h"
#include "tools/drivemaker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads the colour group that fits the widget's present state, so a disabled editor answers with
// its Disabled colour and not the Active one.
QColor linkColour(QWidget *editor)
{
    return editor->findChild<QLineEdit *>()->palette().color(QPalette::Text);
}

// Both editors behind one face, so a table can drive either.
struct Editor {
    // Owns the editor. The closures below hold a plain pointer to the same object, so they must
    // not be called once this Editor is gone; moving the Editor is fine, as the widget stays where
    // it is.
    std::unique_ptr<QWidget> widget;
    std::function<void(const QString &)> setDrive;
    std::function<bool(const QString &)> setLink;
    std::function<QString()> link;
    std::function<void(bool)> setAddLinkEnabled;
};

// Track 1 gives a PlayBackTrack, any other number a ClickTrack. The lambdas capture the concrete
// pointer because widget keeps only a QWidget.
Editor makeEditor(int track)
{
    Editor e;
    if (track == 1) {
        auto *t = new PlayBackTrack;
        e.widget.reset(t);
        e.setDrive = [t](const QString &d) { t->setDrive(d); };
        e.setLink = [t](const QString &l) { return t->setLink(l); };
        e.link = [t] { return t->link(); };
        e.setAddLinkEnabled = [t](bool on) { t->setAddLinkEnabled(on); };
    } else {
        auto *t = new ClickTrack;
        e.widget.reset(t);
        e.setDrive = [t](const QString &d) { t->setDrive(d); };
        e.setLink = [t](const QString &l) { return t->setLink(l); };
        e.link = [t] { return t->link(); };
        e.setAddLinkEnabled = [t](bool on) { t->setAddLinkEnabled(on); };
    }
    return e;
}

} // namespace

class TestTrackEditors : public QObject
{
    Q_OBJECT
private slots:
    void startsDisabled();
    void setLink_data();
    void setLink();
    void setDriveDoesNotRecolour();
    void playNextEmitsOnlyOnClick();
    void addLinkReportsAtMouseDown_data();
    void addLinkReportsAtMouseDown();

private:
    TestDrive m_drive;
};

void TestTrackEditors::startsDisabled()
{
    for (int track : {1, 2}) {
        Editor e = makeEditor(track);
        QVERIFY(!e.widget->isEnabled());
        // A child of a disabled widget is disabled too, so this holds whatever the button's own
        // flag says. addLinkReportsAtMouseDown checks that flag, by enabling the editor first.
        QVERIFY(!e.widget->findChild<QPushButton *>()->isEnabled());
        QVERIFY(e.link().isEmpty());
    }
    PlayBackTrack t1;
    QVERIFY(!t1.isPlayNext());
}

void TestTrackEditors::setLink_data()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("link");
    // Expected both as the return value of setLink and as the colour: true is black, false is red.
    QTest::addColumn<bool>("black");

    const QString good = "/SONGS/Demo/Click.wav\n";
    for (int track : {1, 2}) {
        const QByteArray t = "T" + QByteArray::number(track) + ": ";
        QTest::newRow(t + "resolving") << track << good << true;
        QTest::newRow(t + "resolving, no line feed") << track << good.trimmed() << true;
        QTest::newRow(t + "missing file") << track << "/SONGS/Demo/None.wav\n" << false;
        QTest::newRow(t + "folder") << track << "/SONGS/Demo\n" << false;
        // Red, although the same path with a bare line feed is black: a carriage return is not
        // accepted as part of the line ending.
        QTest::newRow(t + "carriage return") << track << "/SONGS/Demo/Click.wav\r\n" << false;
        // The drive root itself is no file: red on track 1, fine on track 2.
        QTest::newRow(t + "empty") << track << "" << (track == 2);
        QTest::newRow(t + "line feed alone") << track << "\n" << (track == 2);
        // A file beside the drive: the device cannot reach it.
        QTest::newRow(t + "leaves the drive") << track << "/../<outside>/escape.wav\n" << false;
    }
}

void TestTrackEditors::setLink()
{
    QFETCH(int, track);
    QFETCH(QString, link);
    QFETCH(bool, black);
    QVERIFY(m_drive.isValid());
    QTemporaryDir outside;
    // A real file outside the drive, so that the "leaves the drive" row is not red merely because
    // nothing is there.
    QVERIFY(DriveMaker::writeFile(outside.filePath("escape.wav"), m_drive.read("SONGS/Demo/Click.wav")));
    // The folder's name is known only now, so the row carries a placeholder. "/../name/escape.wav"
    // climbs one level above the root and down again, which reaches the file when both folders
    // share a parent. Other rows pass through unchanged.
    link.replace("<outside>", QFileInfo(outside.path()).fileName());

    Editor e = makeEditor(track);
    e.setDrive(m_drive.root());
    QCOMPARE(e.setLink(link), black);
    // The text comes back exactly as given, line feed included, even when the link is red.
    QCOMPARE(e.link(), link);
    QCOMPARE(linkColour(e.widget.get()), black ? QColor(Qt::black) : QColor(Qt::red));
    // A palette keeps separate colours per group; without this check the link could change colour
    // when the window loses focus.
    QCOMPARE(e.widget->findChild<QLineEdit *>()->palette().color(QPalette::Inactive, QPalette::Text),
             black ? QColor(Qt::black) : QColor(Qt::red));
}

void TestTrackEditors::setDriveDoesNotRecolour()
{
    for (int track : {1, 2}) {
        Editor e = makeEditor(track);
        e.setDrive(m_drive.root());
        QVERIFY(e.setLink("/SONGS/Demo/Click.wav\n"));
        // The link does not resolve under this folder, yet the colour stays black until setLink
        // judges the same text again.
        e.setDrive(m_drive.path("elsewhere/"));
        QCOMPARE(linkColour(e.widget.get()), QColor(Qt::black));
        QVERIFY(!e.setLink("/SONGS/Demo/Click.wav\n"));
        QCOMPARE(linkColour(e.widget.get()), QColor(Qt::red));
    }
}

void TestTrackEditors::playNextEmitsOnlyOnClick()
{
    PlayBackTrack editor;
    editor.setEnabled(true);
    editor.show();
    // Watching starts before the setPlayNext calls, so a signal sent by a change from code would
    // be counted.
    QSignalSpy changed(&editor, &PlayBackTrack::changeNextPlay);
    editor.setPlayNext(true);
    QVERIFY(editor.isPlayNext());
    editor.setPlayNext(false);
    QCOMPARE(changed.count(), 0);

    auto *box = editor.findChild<QCheckBox *>();
    QCOMPARE(box->text(), QStringLiteral("Play Next"));
    // The box was left unchecked above, so one click must turn it on and emit once.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCOMPARE(changed.count(), 1);
    QVERIFY(editor.isPlayNext());
}

void TestTrackEditors::addLinkReportsAtMouseDown_data()
{
    QTest::addColumn<int>("track");
    QTest::newRow("track 1") << 1;
    QTest::newRow("track 2") << 2;
}

void TestTrackEditors::addLinkReportsAtMouseDown()
{
    QFETCH(int, track);
    Editor e = makeEditor(track);
    e.widget->setEnabled(true);
    e.widget->show();
    // The string form of the signal is needed because the editor is held as a QWidget, which
    // declares no keyPress.
    QSignalSpy pressed(e.widget.get(), SIGNAL(keyPress()));
    auto *button = e.widget->findChild<QPushButton *>();
    QCOMPARE(button->text(), QStringLiteral("add link"));

    QTest::mousePress(button, Qt::LeftButton); // disabled: nothing
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(pressed.count(), 0);

    e.setAddLinkEnabled(true);
    QTest::mousePress(button, Qt::LeftButton);
    // Counted between press and release: a button reporting on release would still show 0 here.
    // The count after the release shows that it adds no second report.
    QCOMPARE(pressed.count(), 1);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
}

QTEST_MAIN(TestTrackEditors)
#include "tst_trackeditors.moc"
