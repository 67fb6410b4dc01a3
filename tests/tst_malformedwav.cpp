/*
 * Feeds damaged WAV files to the player widget and checks that its Play button returns to the
 * stopped look. One valid tone is made up front, and most rows are built by overwriting single
 * header fields of it or cutting it short. Each row is then written to disk and played by two
 * players in turn, one with a single file and one set up as a song with two. The fixed offsets
 * hold only for a plain 44-byte header.
 */
#include "widgets/player.h"
#include "tests/audiofixture.h"
#include "tests/testsupport.h"
#include "tools/drivemaker.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Lowest byte first, as WAV headers store numbers: 48000 is 0xBB80 and gives 80 BB 00 00.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// Overwrites 4 bytes at offset with a little-endian value.
QByteArray patched(QByteArray bytes, int offset, quint32 value)
{
    bytes.replace(offset, 4, le32(value));
    return bytes;
}

QByteArray patched16(QByteArray bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
    return bytes;
}

} // namespace

// Broken and hostile WAV files on both players: each ends as Stopped (having
// played what is valid), never a crash or a hang.
class TestMalformedWav : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsOrStops_data();
    void playsOrStops();

private:
    AudioFixture m_audio;
    QByteArray m_valid; // 0.2 s, 44.1 kHz 16-bit stereo, plain 44-byte header
};

void TestMalformedWav::initTestCase()
{
    m_valid = TestSupport::readBytes(m_audio.tone("valid.wav", 0.2, 44100, 2));
    // Guards the offsets used by the rows: with data at 36, its size lies at 40 and the samples
    // start at 44.
    QCOMPARE(m_valid.mid(36, 4), QByteArray("data"));
}

void TestMalformedWav::playsOrStops_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray noise(3000, 0);
    for (char &c : noise)
        c = char(QRandomGenerator::global()->generate());
    const QByteArray header = m_valid.left(44);
    // 4000 bytes are 1000 stereo frames of 16 bits. The header still claims the full 0.2 s, 35280
    // bytes, so rows that leave the data size alone also end early.
    const QByteArray samples = m_valid.mid(44, 4000);

    QTest::newRow("0 bytes") << QByteArray();
    QTest::newRow("random bytes") << noise;
    QTest::newRow("RIFF WAVE then random bytes") << m_valid.left(12) + noise;
    // Cut inside or right after every field of the header.
    for (int cut : {2, 4, 6, 8, 12, 16, 20, 22, 24, 28, 32, 34, 36, 40, 43, 44})
        QTest::addRow("truncated at byte %d", cut) << m_valid.left(cut);
    QTest::newRow("huge RIFF size") << patched(header, 4, 0xFFFFFFFF) + samples;
    // Close enough to the 32-bit limit that adding the 44 bytes before the samples would wrap
    // round to 28.
    QTest::newRow("huge data size") << patched(header, 40, 0xFFFFFFF0) + samples;
    QTest::newRow("huge fmt size") << patched(header, 16, 0x7FFFFFFF) + samples;
    QTest::newRow("zero channels") << patched16(header, 22, 0) + samples;
    QTest::newRow("1000 channels") << patched16(header, 22, 1000) + samples;
    QTest::newRow("zero rate") << patched(header, 24, 0) + samples;
    QTest::newRow("rate 0xFFFFFFFF") << patched(header, 24, 0xFFFFFFFF) + samples;
    QTest::newRow("0 bits") << patched16(header, 34, 0) + samples;
    QTest::newRow("7 bits") << patched16(header, 34, 7) + samples;
    QTest::newRow("12 bits") << patched16(header, 34, 12) + samples;
    QTest::newRow("compressed format tag, raw data") << patched16(header, 20, 0x55) + samples;
    QTest::newRow("unknown format tag") << patched16(header, 20, 0x1234) + samples;
    QTest::newRow("block align 0") << patched16(header, 32, 0) + samples;
    QTest::newRow("WAV with 0 frames") << patched(header, 40, 0);
    QTest::newRow("valid WAV, then garbage") << m_valid + noise;
    // A header claiming two hours of 48 kHz stereo, with 4000 bytes of data.
    QTest::newRow("2-hour header, little data")
        << patched(patched(header, 24, 48000), 40, 48000u * 4 * 7200) + samples;
    QTest::newRow("MIDI named .wav") << [] {
        QTemporaryDir dir;
        DriveMaker::writeMidi(dir.filePath("m.mid"));
        return TestSupport::readBytes(dir.filePath("m.mid"));
    }();
    // Float samples that are not numbers or far out of range.
    std::vector<double> wild(2 * 4410);
    for (size_t i = 0; i < wild.size(); ++i)
        wild[i] = i % 3 == 0 ? std::numeric_limits<double>::quiet_NaN()
                             : (i % 3 == 1 ? std::numeric_limits<double>::infinity() : 1e30);
    QTest::newRow("float NaN, infinity, 1e30") << [&] {
        const QString path = m_audio.samples("wild.wav", 44100, 2, wild);
        return TestSupport::readBytes(path);
    }();
}

void TestMalformedWav::playsOrStops()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_audio.bytes("bad.wav", bytes);
    Player wavPlayer;
    Player songPlayer;
    // The object name and the second file are what set this player apart from the plain one.
    songPlayer.setObjectName("qel");
    wavPlayer.setFiles({path});
    songPlayer.setFiles({path, path});
    for (Player *player : {&wavPlayer, &songPlayer}) {
        player->setPlayable(true);
        player->show();
        auto *play = player->findChild<QPushButton *>("playButton");
        QTest::mouseClick(play, Qt::LeftButton);
        // Polls for up to 10 seconds while events keep running, so playback can end by itself; a
        // player that hangs in its playing state fails here.
        QTRY_COMPARE_WITH_TIMEOUT(play->styleSheet(), QStringLiteral("QPushButton {color: black}"), 10000);
        QCOMPARE(play->text(), QStringLiteral("Play"));
    }
}

// The players are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestMalformedWav)
#include "tst_malformedwav.moc"
