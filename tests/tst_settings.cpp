#include "app/mainwindow.h"
#include "widgets/player.h"
#include "widgets/volume.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

namespace {

Volume *t1Of(MainWindow &window)
{
    for (Volume *volume : window.findChildren<Volume *>()) {
        if (volume->label() == QStringLiteral("T1"))
            return volume;
    }
    return nullptr;
}

} // namespace

// What the editor remembers between runs (the last drive folder, the
// window and its borders, the levels), kept in a temporary folder: never in the user's own
// settings.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void driveFolderAndWindowAreRemembered();

private:
    QTemporaryDir m_settings;
};

void TestSettings::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    QSettings().clear();
}

void TestSettings::driveFolderAndWindowAreRemembered()
{
    TestDrive drive;
    QVERIFY(drive.isValid());
    QMap<QString, QList<int>> moved;
    {
        MainWindow window;
        window.show();
        QAction *open = nullptr;
        for (QAction *action : window.findChildren<QAction *>()) {
            if (action->text() == QStringLiteral("&Open Drive Folder..."))
                open = action;
        }
        QVERIFY(open);
        ModalAnswers answers;
        answers.then(A::pick(drive.root()));
        open->trigger();
        QTRY_VERIFY2(answers.allAnswered(), qPrintable(answers.seen.join(" / ")));
        QCOMPARE(driveBox(window)->itemText(0), drive.root());
        QCOMPARE(driveBox(window)->currentText(), drive.root());
        window.resize(1234, 777);
        QTRY_VERIFY(window.findChild<QSplitter *>("sidesSplitter")->sizes().value(0) > 0);
        // The borders between the sides and under the playlist tree moved.
        for (const char *name : {"sidesSplitter", "playlistSplitter"}) {
            auto *splitter = window.findChild<QSplitter *>(name);
            QVERIFY(splitter);
            const QList<int> sizes = splitter->sizes();
            splitter->setSizes({sizes[0] + sizes[1] - 300, 300});
            moved[name] = splitter->sizes();
        }
        // T1 at 60 on the left only.
        t1Of(window)->restore(60, true, false);
        QVERIFY(window.close());
    }
    QVERIFY(QFileInfo(QSettings().fileName()).absoluteFilePath().startsWith(m_settings.path()));

    // The next start offers that folder first, in a window of that size.
    MainWindow again;
    QCOMPARE(driveBox(again)->itemText(0), drive.root());
    QCOMPARE(driveBox(again)->currentText(), drive.root());
    QCOMPARE(again.size(), QSize(1234, 777));
    again.show();
    for (const char *name : {"sidesSplitter", "playlistSplitter"})
        QTRY_COMPARE(again.findChild<QSplitter *>(name)->sizes(), moved[name]);
    Volume *t1 = t1Of(again);
    QCOMPARE(t1->level(), 60);
    QVERIFY(t1->isLeftOn() && !t1->isRightOn());
    // The player heard of it before any Play.
    QCOMPARE(again.findChild<Player *>("qel")->regim1(), Balance::Left);
    QCOMPARE(int(again.findChild<Player *>("qel")->volume1()), 60);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
