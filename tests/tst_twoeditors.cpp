#include "document/drivedocument.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"
#include "tests/fatdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// Two editors on one drive. The first makes a change and is stopped in the
// middle of it (as a machine that hangs, or SIGSTOP); a second editor
// starts on the drive then. It only shows the drive: it finishes nothing of
// the first's change, removes none of its files, and its own change is
// refused. The first goes on, finishes, and can take its change back.
class TestTwoEditors : public QObject
{
    Q_OBJECT
private slots:
    void secondEditorStartsDuringAChange_data();
    void secondEditorStartsDuringAChange();
};

namespace {

// Where the editors meet: a temporary folder of the computer's disk, or an
// exFAT drive through its FUSE driver (where the loss was first seen).
class Meeting
{
public:
    explicit Meeting(const QString &kind)
    {
        if (kind == "exFAT")
            m_drive = std::make_unique<FatDrive>(40, FatDrive::ExFat);
        m_folder = std::make_unique<QTemporaryDir>((m_drive ? m_drive->root() : QDir::tempPath() + '/') + "two-XXXXXX");
    }
    QString error() const { return m_drive && !m_drive->isValid() ? m_drive->error() : QString(); }
    QString root() const { return m_folder->path() + '/'; }

private:
    std::unique_ptr<FatDrive> m_drive;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Everything the user has on the drive (the editors' own lock files aside).
QStringList contents(const QString &root)
{
    return TestSupport::snapshot(root + "SONGS") + TestSupport::snapshot(root + "PLAYLIST");
}

QStringList playlistContents(const QString &folder)
{
    QStringList songs;
    for (const QString &name : PlaylistOrder::songs(folder))
        songs << QString::fromUtf8(TestSupport::readBytes(folder + '/' + name));
    return songs;
}

// Lets a stopped child go on. Only a running one: with none, its pid is 0,
// and a signal to 0 goes to the whole process group, which CTest shares
// with every test running beside this one (it once thawed their frozen
// drives).
bool resume(const QProcess &child)
{
    const qint64 pid = child.processId();
    return pid > 0 && ::kill(pid_t(pid), SIGCONT) == 0;
}

// Whether the process is stopped (Linux: "T" in /proc/PID/stat).
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "T";
}

// The first editor's line of output, waited for.
QString lineOf(QProcess &editor)
{
    for (int waited = 0; !editor.canReadLine() && waited < 60; ++waited)
        editor.waitForReadyRead(500);
    return QString::fromUtf8(editor.readLine()).trimmed();
}

} // namespace

void TestTwoEditors::secondEditorStartsDuringAChange_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("stopAfter"); // renames the first editor makes before it stops
    for (const char *drive : {"temporary folder", "exFAT"}) {
        QTest::addRow("%s: a WAV file renamed with its 20 songs", drive) << drive << "rename" << 4;
        QTest::addRow("%s: 40 songs renumbered", drive) << drive << "renumbering" << 12;
        QTest::addRow("%s: a batch of 20 new songs", drive) << drive << "new songs" << 6;
    }
}

void TestTwoEditors::secondEditorStartsDuringAChange()
{
    QFETCH(QString, drive);
    QFETCH(QString, change);
    QFETCH(int, stopAfter);
    const Meeting meeting(drive);
    QVERIFY2(meeting.error().isEmpty(), qPrintable(meeting.error()));
    const QString root = meeting.root();
    const QString set = root + "PLAYLIST/Set";

    // The drive, and what the first editor is to do on it.
    QStringList arguments{root};
    if (change == "rename") {
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.wav", "wav"));
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Backing.mid", "midi"));
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Demo/Click.wav", "click"));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(DriveMaker::writeFile(set + '/' + PlaylistOrder::nameFor(i),
                                          i % 2 ? "/SONGS/Demo/Click.wav\n/SONGS/Demo/Backing.wav\n"
                                                : ">/SONGS/Demo/Backing.wav\n/SONGS/Demo/Click.wav\n"));
        }
        arguments << "rename" << root + "SONGS/Demo/Backing.wav" << "Intro.wav";
    } else if (change == "renumbering") {
        // Songs on even numbers, each linking a file of its own: the loss
        // the second editor once caused shows as a song missing or doubled.
        for (int i = 0; i < 40; ++i) {
            const QByteArray wav = "/SONGS/Set/s" + QByteArray::number(i) + ".wav";
            QVERIFY(DriveMaker::writeFile(root + wav.mid(1), "wav"));
            QVERIFY(DriveMaker::writeFile(set + '/' + PlaylistOrder::nameFor(2 * i), wav + '\n' + wav + '\n'));
        }
        arguments << "closegaps" << set;
    } else {
        QVERIFY(DriveMaker::writeFile(set + "/00.qel", "/SONGS/Old.wav\n/SONGS/Old.wav\n"));
        QVERIFY(DriveMaker::writeFile(root + "SONGS/Old.wav", "wav"));
        arguments << "addsongs" << set;
        for (int i = 0; i < 20; ++i) {
            const QString wav = root + QStringLiteral("SONGS/New/n%1.wav").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(DriveMaker::writeFile(wav, "wav"));
            arguments << wav;
        }
    }
    const QStringList before = contents(root);
    const QStringList songsBefore = playlistContents(set);

    // The first editor starts its change, and stops in the middle of it.
    QProcess first;
    first.setProcessEnvironment(TestSupport::withRenameShim(KILLSHIM, "STOP", stopAfter));
    first.start(EDITORCHILD, arguments);
    QVERIFY(first.waitForStarted());
    const auto ended = qScopeGuard([&first] {
        resume(first);
        first.closeWriteChannel();
        if (!first.waitForFinished(20000))
            first.kill();
    });
    QTRY_VERIFY2_WITH_TIMEOUT(isStopped(first.processId()) || first.state() == QProcess::NotRunning,
                              qPrintable(change), 20000);
    QVERIFY2(first.state() == QProcess::Running, qPrintable(first.readAll()));
    const QStringList midway = contents(root);
    QVERIFY(midway != before); // stopped part-way, not before it began
    if (change == "rename")
        QVERIFY(LinkRename::isInterrupted(root));
    if (change == "renumbering")
        QVERIFY(PlaylistOrder::isInterrupted(set));

    // The second editor starts: it shows the drive and changes nothing.
    DriveSession session;
    DriveDocument second(&session);
    QSignalSpy told(&session, &DriveSession::recovered);
    QVector<OperationResult> refused;
    connect(&second, &DriveDocument::failed, this,
            [&refused](const QString &, const OperationResult &result) { refused << result; });
    session.choose(root);
    QTRY_VERIFY(session.isIdle());
    QCOMPARE(contents(root), midway);
    QCOMPARE(session.state(), DriveSession::Ready);
    QVERIFY(session.isAnotherEditorChanging());
    second.createPlaylist("Second");
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, 20000);
    QCOMPARE(refused[0].reason(), OperationResult::AnotherEditor);
    QVERIFY(!QFileInfo::exists(root + "PLAYLIST/Second"));
    QCOMPARE(contents(root), midway);

    // The first goes on and finishes its change, whole.
    QVERIFY(resume(first));
    QCOMPARE(lineOf(first), QStringLiteral("made"));
    const QStringList after = contents(root);
    if (change == "rename") {
        QVERIFY(!LinkRename::isInterrupted(root));
        QCOMPARE(TestSupport::readBytes(root + "SONGS/Demo/Intro.mid"), QByteArray("midi"));
        QVERIFY(!QFileInfo::exists(root + "SONGS/Demo/Backing.wav"));
        QCOMPARE(PlaylistOrder::songs(set).size(), 20);
        for (const QString &name : PlaylistOrder::songs(set)) {
            const SongFile::Content song = SongFile::read(set + '/' + name);
            QVERIFY(QFileInfo::exists(SongFile::resolve(root, song.track1)));
            QVERIFY(QFileInfo::exists(SongFile::resolve(root, song.track2)));
        }
    } else if (change == "renumbering") {
        QVERIFY(!PlaylistOrder::isInterrupted(set));
        QCOMPARE(playlistContents(set), songsBefore);
        QCOMPARE(PlaylistOrder::songs(set).last(), QStringLiteral("39.qel"));
    } else {
        QCOMPARE(PlaylistOrder::songs(set).size(), 21);
        QCOMPARE(playlistContents(set).first(), songsBefore.first());
        QCOMPARE(SongFile::read(set + "/20.qel").track1, QStringLiteral("/SONGS/New/n19.wav\n"));
    }

    // The second looks again once the change is over: nothing was cut
    // short, so it finishes nothing and tells nothing.
    QSignalSpy looked(&session, &DriveSession::idle);
    QTRY_VERIFY_WITH_TIMEOUT(looked.count() > 0, 10000);
    QCOMPARE(contents(root), after);
    QCOMPARE(told.count(), 0);
    QVERIFY(!session.isAnotherEditorChanging());

    // The first takes its change back, over exactly what it left.
    first.write("undo\n");
    first.closeWriteChannel();
    QCOMPARE(lineOf(first), QStringLiteral("undone"));
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(contents(root), before);
}

QTEST_GUILESS_MAIN(TestTwoEditors)
#include "tst_twoeditors.moc"
