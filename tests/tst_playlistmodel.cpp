/*
 * Checks what PlaylistModel shows for songs on a temporary drive, from sound links to missing,
 * undecodable and non-WAV ones. Before each test a playlist of four songs is written, the model is
 * pointed at the drive, and the first background reading is awaited. The tests then read cells
 * through one helper and, after changing files behind the model's back, poll until the rows
 * follow.
 */
#include "widgets/playlistmodel.h"
#include "tests/testdrive.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QBrush>
#include <QtTest>

#include <cmath>

#include <cstdio>

// The playlist side's song columns, read in the background from a drive in
// a temporary folder.
class TestPlaylistModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void columns_data();
    void columns();
    void aChangedSongIsReadAgain();
    void loudnessIsMeasuredAndShown();
    void aLinkedFileChangedByAnotherProgramShowsWithinASecond();

private:
    QString cell(const QString &song, int column, int role = Qt::DisplayRole);

    std::unique_ptr<TestDrive> m_drive;
    std::unique_ptr<PlaylistModel> m_model;
};

void TestPlaylistModel::init()
{
    m_drive = std::make_unique<TestDrive>();
    QVERIFY(m_drive->isValid());
    // The two broken kinds differ: this one has the right ending but no sound in it, the next has
    // the wrong ending. Each leads to its own tooltip.
    m_drive->write("SONGS/Demo/junk.wav", "not a sound at all");
    m_drive->write("SONGS/Demo/notes.txt", "text");
    DriveMaker::Wav wav;
    // The half second shows that the length is cut and not rounded: 75.5 seconds must read 1:15,
    // not 1:16.
    wav.seconds = 75.5;
    QVERIFY(DriveMaker::writeWav(m_drive->path("SONGS/Demo/Long.wav"), wav));
    // The first line is T1 and the second T2. The ">" in front is what makes the Play Next column
    // say Yes.
    m_drive->write("PLAYLIST/set/00.qel", ">/SONGS/Demo/Long.wav\n/SONGS/Demo/Click.wav\n");
    m_drive->write("PLAYLIST/set/01.qel", "/SONGS/Demo/Gone.wav\n/SONGS/Demo/junk.wav\n");
    m_drive->write("PLAYLIST/set/02.qel", "/SONGS/Demo/notes.txt\n");
    m_drive->write("PLAYLIST/set/03.qel", "");
    m_model = std::make_unique<PlaylistModel>();
    // Links are paths from the drive's root, so the model is told that root before it starts on
    // the folder.
    m_model->setDriveRoot(m_drive->root());
    m_model->setRootPath(m_drive->root());
    // The songs are read once the folder is listed, whether shown or not.
    const QModelIndex set = m_model->index(m_drive->path("PLAYLIST/set"));
    // The folder is listed in the background, so the four rows are awaited first. Not reading
    // could also mean not yet started, hence the second wait also asks for a filled cell.
    m_model->fetchMore(set);
    QTRY_COMPARE(m_model->rowCount(set), 4);
    QTRY_VERIFY(!m_model->isReading() && !cell("00.qel", PlaylistModel::Track1Column).isEmpty());
}

// Finds the row by its path and moves to the wanted column. A colour is returned as "red" or an
// empty string, so colours compare as plainly as texts.
QString TestPlaylistModel::cell(const QString &song, int column, int role)
{
    const QModelIndex index = m_model->index(m_drive->path("PLAYLIST/set/" + song)).siblingAtColumn(column);
    const QVariant value = m_model->data(index, role);
    if (role == Qt::ForegroundRole)
        return value.isValid() && value.value<QBrush>().color() == Qt::red ? QStringLiteral("red") : QString();
    return value.toString();
}

void TestPlaylistModel::columns_data()
{
    QTest::addColumn<QString>("song");
    QTest::addColumn<QStringList>("shown"); // title, T1, T2, length, Play Next
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("good") << "00.qel" << QStringList{"Long", "Long.wav", "Click.wav", "1:15", "Yes"} << "";
    // The title comes from T1's file name even when that file is missing, but the length stays
    // empty.
    QTest::newRow("missing and undecodable") << "01.qel" << QStringList{"Gone", "Gone.wav", "junk.wav", "", ""}
                                             << "T1: the file is missing.\nT2: the file cannot be decoded.";
    QTest::newRow("not a WAV file") << "02.qel" << QStringList{"notes", "notes.txt", "", "", ""}
                                    << "T1: the file is not a WAV file.";
    QTest::newRow("empty") << "03.qel" << QStringList{"", "", "", "", ""} << "";
}

void TestPlaylistModel::columns()
{
    QFETCH(QString, song);
    QFETCH(QStringList, shown);
    QFETCH(QString, tooltip);
    QStringList cells;
    // The columns from title to Play Next have to be consecutive numbers, in the order in which
    // the rows above list them.
    for (int column = PlaylistModel::TitleColumn; column <= PlaylistModel::PlayNextColumn; ++column)
        cells << cell(song, column);
    QCOMPARE(cells, shown);
    QCOMPARE(cell(song, 0, Qt::ToolTipRole), tooltip);
    QCOMPARE(cell(song, 0, Qt::ForegroundRole), tooltip.isEmpty() ? QString() : QStringLiteral("red"));
    // Only the broken track's own cell is red.
    QCOMPARE(cell(song, PlaylistModel::Track1Column, Qt::ForegroundRole),
             tooltip.contains("T1:") ? QStringLiteral("red") : QString());
    QCOMPARE(cell(song, PlaylistModel::Track2Column, Qt::ForegroundRole),
             tooltip.contains("T2:") ? QStringLiteral("red") : QString());
    QCOMPARE(m_model->headerData(PlaylistModel::LengthColumn, Qt::Horizontal).toString(), QStringLiteral("Length"));
}

// Each song's T1 is measured once it is read: its loudness shows, red with
// a tooltip when it clips.
void TestPlaylistModel::loudnessIsMeasuredAndShown()
{
    // A level in decibels becomes an amplitude: -23 gives about 0.071 and 0 gives 1.0, the full
    // scale. The same 1 kHz tone in both channels at -23 dB reads as -23.0 LUFS.
    for (const auto &[name, level] : {std::pair<QString, double>{"Quiet", -23.0}, {"Hot", 0.0}}) {
        std::vector<double> data;
        const double amplitude = std::pow(10.0, level / 20.0);
        // Three seconds at 48000 frames make 144000 turns. Each adds the left value and then the
        // same one for the right channel.
        for (int i = 0; i < 3 * 48000; ++i) {
            data.push_back(amplitude * std::sin(2.0 * M_PI * 1000.0 * i / 48000));
            data.push_back(data.back());
        }
        QVERIFY(DriveMaker::writeWavSamples(m_drive->path("SONGS/Demo/" + name + ".wav"), 48000, 2, data, 0x0006));
    }
    m_drive->write("PLAYLIST/set/04.qel", "/SONGS/Demo/Quiet.wav\n");
    m_drive->write("PLAYLIST/set/05.qel", "/SONGS/Demo/Hot.wav\n");
    // The measuring runs in the background, hence the long limit. The sign shown is a true minus,
    // not a hyphen.
    QTRY_COMPARE_WITH_TIMEOUT(cell("04.qel", PlaylistModel::LoudnessColumn), QString::fromUtf8("−23.0 LUFS"), 10000);
    QCOMPARE(cell("04.qel", PlaylistModel::LoudnessColumn, Qt::ForegroundRole), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!cell("05.qel", PlaylistModel::LoudnessColumn).isEmpty(), 10000);
    QCOMPARE(cell("05.qel", PlaylistModel::LoudnessColumn, Qt::ForegroundRole), QStringLiteral("red"));
    QVERIFY(cell("05.qel", PlaylistModel::LoudnessColumn, Qt::ToolTipRole).endsWith(": it clips"));
    // A song whose T1 cannot play has none.
    QCOMPARE(cell("01.qel", PlaylistModel::LoudnessColumn), QString());
}

// Another program saves a song (as most do, a new file renamed over the
// old), and a linked file appears: the row shows what the drive holds now.
void TestPlaylistModel::aChangedSongIsReadAgain()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_drive->write("PLAYLIST/set/00.qel.new", "/SONGS/Demo/Backing.wav\n/SONGS/Demo/Gone.wav\n");
    // QFile::rename refuses to replace an existing file, so the C function is used. The row must
    // follow the path even though another file now stands there.
    QVERIFY(std::rename(QFile::encodeName(m_drive->path("PLAYLIST/set/00.qel.new")).constData(),
                        QFile::encodeName(m_drive->path("PLAYLIST/set/00.qel")).constData())
            == 0);
    QTRY_COMPARE(cell("00.qel", PlaylistModel::Track2Column), QStringLiteral("Gone.wav"));
    // The new content has no ">" in front, so Play Next must be cleared along with the new links.
    QTRY_COMPARE(cell("00.qel", PlaylistModel::PlayNextColumn), QString());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(cell("00.qel", 0, Qt::ForegroundRole), QStringLiteral("red"));

    QVERIFY(QFile::copy(m_drive->path("SONGS/Demo/Click.wav"), m_drive->path("SONGS/Demo/Gone.wav")));
    // The song file itself did not change, only the file it links, so the model is told to drop
    // what it had read. The row must then lose its red.
    m_model->forgetSummaries();
    QTRY_COMPARE(cell("00.qel", 0, Qt::ForegroundRole), QString());
}

// Nothing is pressed and no song changes: only the WAV file the song links
// is deleted, then put back, by another program.
void TestPlaylistModel::aLinkedFileChangedByAnotherProgramShowsWithinASecond()
{
    QCOMPARE(cell("00.qel", 0, Qt::ForegroundRole), QString());
    const QString wav = m_drive->path("SONGS/Demo/Long.wav");
    // Kept so that the same file can be put back below.
    const QByteArray bytes = TestSupport::readBytes(wav);
    QVERIFY(QFile::remove(wav));
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(cell("00.qel", PlaylistModel::Track1Column, Qt::ForegroundRole), QStringLiteral("red"), 1500);
    QCOMPARE(cell("00.qel", 0, Qt::ToolTipRole), QStringLiteral("T1: the file is missing."));
    QCOMPARE(cell("00.qel", PlaylistModel::LengthColumn), QString());
    // The wait above allows 1500 ms, and this sets the tighter bound: a second plus some room for
    // the reading.
    QVERIFY2(clock.elapsed() < 1200, qPrintable(QString::number(clock.elapsed())));
    m_drive->write("SONGS/Demo/Long.wav", bytes);
    // The length returns without any call to the model, so a missing file must go on being looked
    // for.
    QTRY_COMPARE_WITH_TIMEOUT(cell("00.qel", PlaylistModel::LengthColumn), QStringLiteral("1:15"), 1500);
    QCOMPARE(cell("00.qel", 0, Qt::ForegroundRole), QString());
}

QTEST_MAIN(TestPlaylistModel)
#include "tst_playlistmodel.moc"
