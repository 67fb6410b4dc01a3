#include "app/mainwindow.h"
#include "tests/modalanswers.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestWindow;
using A = ModalAnswers;

// What the editor remembers between runs, kept in a temporary folder: never
// in the user's own settings.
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
        QVERIFY(window.close());
    }
    QVERIFY(QFileInfo(QSettings().fileName()).absoluteFilePath().startsWith(m_settings.path()));

    // The next start offers that folder first, in a window of that size.
    MainWindow again;
    QCOMPARE(driveBox(again)->itemText(0), drive.root());
    QCOMPARE(driveBox(again)->currentText(), drive.root());
    QCOMPARE(again.size(), QSize(1234, 777));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
