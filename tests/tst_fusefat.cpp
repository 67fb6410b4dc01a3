#include "tests/fatdrive.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

// The FUSE drivers the tests mount, shown at their plain file operations,
// with no code of ours in the way: fusefat, which the FAT32 tests use, has
// faults of its own that must not be taken for the editor's; exFAT
// (exfat-fuse) does each of them right, so folder renames, rewrites and the
// crash tables run there. Should a row fail, a driver has changed: update
// docs/reliability.md, which says which tests run where.
class TestFuseFat : public QObject
{
    Q_OBJECT
private slots:
    void driverFaults_data();
    void driverFaults();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Whether the driver does the operation right.
bool doesRight(const QString &operation, const QString &root)
{
    const QByteArray name = QFile::encodeName(root + "file.bin");
    if (operation == "rewrite at an earlier offset") {
        // A WAV file as libsndfile writes it (a header, the sound, then the
        // header again with the sizes), here and in a folder of the
        // computer's disk: the two must be alike.
        QTemporaryDir disk;
        std::vector<short> frames(2 * 44100);
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = short(i * 37);
        for (const QString &path : {root + "file.wav", disk.filePath("file.wav")}) {
            SF_INFO info = {};
            info.samplerate = 44100;
            info.channels = 2;
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
            if (!file)
                return false;
            sf_writef_short(file, frames.data(), sf_count_t(frames.size() / 2));
            sf_close(file);
        }
        return readAll(root + "file.wav") == readAll(disk.filePath("file.wav"));
    }
    if (operation == "truncate on opening") {
        QFile file(root + "file.bin");
        bool ok = file.open(QIODevice::WriteOnly) && file.write(QByteArray(100, 'o')) == 100;
        file.close();
        const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC);
        ok = ok && fd >= 0 && ::write(fd, "new", 3) == 3;
        ::close(fd);
        return ok && readAll(root + "file.bin") == "new";
    }
    if (operation == "rename a folder") {
        QDir().mkpath(root + "Before");
        QFile file(root + "Before/song.qel");
        const bool ok = file.open(QIODevice::WriteOnly) && file.write("song") == 4;
        file.close();
        return ok && QDir().rename(root + "Before", root + "After") && readAll(root + "After/song.qel") == "song";
    }
    if (operation == "a name beyond ASCII") {
        QFile file(root + QStringLiteral("Tourn\u00e9e.txt"));
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    }
    if (operation == "the drive's size") {
        return QStorageInfo(root).bytesTotal() > 0;
    }
    if (operation == "read at the end of a file") {
        QFile file(root + "file.bin");
        bool ok = file.open(QIODevice::WriteOnly) && file.write("end") == 3;
        file.close();
        const int fd = ::open(name.constData(), O_RDONLY);
        char buffer[16];
        ok = ok && ::read(fd, buffer, sizeof buffer) == 3 && ::read(fd, buffer, sizeof buffer) == 0;
        ::close(fd);
        return ok;
    }
    return false;
}

} // namespace

void TestFuseFat::driverFaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("right");
    for (const char *operation : {"rewrite at an earlier offset", "truncate on opening", "rename a folder",
                                  "a name beyond ASCII", "the drive's size", "read at the end of a file"}) {
        QTest::addRow("fusefat: %s", operation) << int(FatDrive::Fat32) << QString(operation) << false;
        QTest::addRow("exfat-fuse: %s", operation) << int(FatDrive::ExFat) << QString(operation) << true;
    }
}

void TestFuseFat::driverFaults()
{
    QFETCH(int, kind);
    QFETCH(QString, operation);
    QFETCH(bool, right);
    FatDrive drive(34, FatDrive::Kind(kind));
    QVERIFY2(drive.isValid(), qPrintable(drive.error()));
    QCOMPARE(doesRight(operation, drive.root()), right);
}

VORBLY_FAT_TEST_MAIN(TestFuseFat, QCoreApplication)
#include "tst_fusefat.moc"
