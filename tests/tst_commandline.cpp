#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

// The program's command line, as a desktop user meets it: --help and
// --version answer without a window (so also with no display at all), and
// what it does not know is refused.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void namesAfterDashesAreFolders();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform"); // "xcb" with no display: no window could open
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");

    QTest::newRow("version") << QStringList{"--version"} << QByteArray("xcb") << 0
                             << QStringLiteral("Vorbly " VORBLY_VERSION "\n");
    QTest::newRow("version, short") << QStringList{"-v"} << QByteArray("xcb") << 0
                                    << QStringLiteral("Vorbly " VORBLY_VERSION "\n");
    QTest::newRow("help") << QStringList{"--help"} << QByteArray("xcb") << 0
                          << QStringLiteral("[options] [folders...]");
    QTest::newRow("help after a folder") << QStringList{"/some/drive", "-h"} << QByteArray("xcb") << 0
                                         << QStringLiteral("Drive folders to offer first");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << QByteArray("offscreen") << 1
                                    << QStringLiteral("Unknown option 'bogus'.");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", QString::fromLatin1(platform));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VORBLY_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(output.contains(says), qPrintable(output));
}

// After "--" every name is a folder to offer, even one that looks like an
// option: the window opens (it used to abort without an application).
void TestCommandLine::namesAfterDashesAreFolders()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VORBLY_PROGRAM), {"--", "--version"});
    QString output;
    QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromLocal8Bit(program.readAll())).contains("not a folder, skipped: --version")
                                 || program.state() == QProcess::NotRunning,
                             20000);
    QVERIFY2(output.contains("not a folder, skipped: --version"), qPrintable(output));
    QVERIFY2(!output.contains(VORBLY_VERSION), qPrintable(output));
    QTest::qWait(300);
    QCOMPARE(program.state(), QProcess::Running);
    // Told once, and the dashes themselves are no folder.
    output += QString::fromLocal8Bit(program.readAll());
    QCOMPARE(output.count("not a folder, skipped"), 1);
    program.kill();
    program.waitForFinished();
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
