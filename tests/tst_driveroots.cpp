/*
 * Tests how folders become drive roots: from command line arguments, from the system, and as
 * entries in the main window's combo box. The argument test is table-driven over a small folder
 * tree. The window test depends on main, which puts a temporary folder on the QApplication's
 * command line and keeps it in g_argumentDrive before the tests start.
 */
#include "drive/driveroots.h"
#include "app/mainwindow.h"
#include "tests/testdrive.h"
#include "tests/testwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A folder named on this test's own command line (see main below).
QString g_argumentDrive;
}

class TestDriveRoots : public QObject
{
    Q_OBJECT
private slots:
    void fromArguments_data();
    void fromArguments();
    void systemRootsEndInSlash();
    void windowListsCommandLineFoldersFirst();

private:
    QTemporaryDir m_dir;
};

void TestDriveRoots::fromArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // relative to the temporary folder
    QTest::addColumn<QStringList>("roots");
    QDir(m_dir.path()).mkpath("a/b");
    QDir(m_dir.path()).mkpath("c");
    QFile(m_dir.filePath("file.wav")).open(QIODevice::WriteOnly);

    QTest::newRow("existing folder") << QStringList{"a"} << QStringList{"a/"};
    QTest::newRow("trailing slash") << QStringList{"a/"} << QStringList{"a/"};
    QTest::newRow("missing path skipped") << QStringList{"nope", "c"} << QStringList{"c/"};
    QTest::newRow("file skipped") << QStringList{"file.wav"} << QStringList{};
    // The last path climbs from a/b back to the temporary folder and down into c, so three
    // spellings name one folder; the first one given fixes its place.
    QTest::newRow("duplicates once, in order") << QStringList{"c", "a/b", "c/", "a/b/../../c"}
                                               << QStringList{"c/", "a/b/"};
    QTest::newRow("nothing given") << QStringList{} << QStringList{};
    QTest::newRow("dashes end the options") << QStringList{"--", "c"} << QStringList{"c/"};
}

void TestDriveRoots::fromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, roots);
    // Fills the program name's place, as argv[0] does; no row expects a root from it.
    QStringList args{"vorbly"};
    // The dashes must stay bare, since a folder put before them would turn them into a path.
    for (const QString &a : arguments)
        args << (a == "--" ? a : m_dir.path() + '/' + a);
    QStringList expected;
    for (const QString &r : roots)
        expected << m_dir.path() + '/' + r;
    QCOMPARE(DriveRoots::fromArguments(args), expected);
}

void TestDriveRoots::systemRootsEndInSlash()
{
    const QStringList roots = DriveRoots::fromSystem();
    QVERIFY(!roots.isEmpty());
    for (const QString &root : roots) {
        QVERIFY2(root.endsWith('/'), qPrintable(root));
        QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
        QCOMPARE(roots.count(root), 1);
    }
#ifndef Q_OS_WIN
    QCOMPARE(roots.last(), QStringLiteral("/"));
#endif
}

void TestDriveRoots::windowListsCommandLineFoldersFirst()
{
    MainWindow window;
    QComboBox *box = TestWindow::driveBox(window);
    // A failed check returns from the test here, so a null box is not dereferenced below.
    QVERIFY(box);
    QCOMPARE(box->itemText(0), g_argumentDrive);
    QCOMPARE(box->currentText(), g_argumentDrive);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items.count(g_argumentDrive), 1);
    // The drive already ends in a slash, so this is main's missing path in the form a root would
    // have.
    QVERIFY(!items.contains(g_argumentDrive + "missing/"));
}

// Starts the application with a drive folder (twice) and a missing path on
// its command line, as a user would; Qt Test gets the original arguments.
int main(int argc, char *argv[])
{
    QTemporaryDir drive;
    g_argumentDrive = drive.path() + '/';
    // These two arrays own the characters appArgs points to, so they must outlive the application.
    QByteArray folder = QFile::encodeName(drive.path());
    QByteArray missing = folder + "/missing";
    std::vector<char *> appArgs{argv[0], folder.data(), missing.data(), folder.data()};
    // Counted before the closing null is added, giving 4. QApplication keeps a reference to this
    // variable, so it must live as long as app.
    int appArgc = int(appArgs.size());
    appArgs.push_back(nullptr);
    QApplication app(appArgc, appArgs.data());
    TestDriveRoots test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_driveroots.moc"
