#ifndef FATDRIVE_H
#define FATDRIVE_H

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

// A real FAT32 file system, as on the device's drive: an image made with
// mkfs.vfat and mounted with fusefat in a temporary folder. Or an exFAT one
// (mkfs.exfat, mounted with exfat-fuse through a loop device): fusefat has
// faults of its own (tst_fusefat shows them), so what FAT alone does not
// decide (folder renames, rewrites, crashes) is tried on exFAT. It can be made
// full, remounted read-only, pulled (unmounted, leaving its empty mount
// point behind, as the desktop does) and plugged back. Needs FUSE
// (/dev/fuse), dosfstools and fusefat; error() says what is missing.
class FatDrive
{
public:
    enum Kind { Fat32, ExFat };
    explicit FatDrive(int megabytes = 40, Kind kind = Fat32);
    ~FatDrive();

    FatDrive(const FatDrive &) = delete;
    FatDrive &operator=(const FatDrive &) = delete;

    // Moves the process into a mount namespace of its own, so that other
    // programs (other tests' windows, which list the mounted volumes) never
    // see our drives. Works only while the process has one thread (threads
    // made later share it): a GUI test calls it first thing in main().
    // Otherwise, and off Linux, the drives are mounted for all to see.
    static void keepMountsPrivate();

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The drive root, ending in "/".
    QString root() const;

    QString kindName() const { return m_kind == Fat32 ? QStringLiteral("FAT32") : QStringLiteral("exFAT"); }
    // Writes a filler file until the drive has no room left.
    bool fill();
    // Unmounts and mounts the image again, read-only or not.
    bool remount(bool readOnly);
    // Unmounts the drive; its mount point stays, empty, on the computer.
    bool pull();
    // Ends the drive at once, as a stick pulled without unmounting: files
    // open on it fail from then on.
    bool yank();
    // Mounts the image again where it was, writable.
    bool plugBack() { return mount(false); }
    // Stops or resumes the file system: a frozen drive answers no read until
    // it thaws, as a stick that hangs. Safe from another thread.
    bool freeze(bool frozen);

private:
    bool mount(bool readOnly);
    bool unmount();
    bool isMounted() const;

    QTemporaryDir m_dir;
    Kind m_kind;
    QString m_image;
    QString m_loop; // the loop device exfat-fuse mounts
    QString m_point;
    std::unique_ptr<QProcess> m_fuse;
    QString m_error;
    std::atomic<qint64> m_fusePid{0};
};

// main() of a test that mounts FAT drives: the process enters its own
// mount namespace before the application (or Qt Test's watchdog) starts a
// thread.
#define VORBLY_FAT_TEST_MAIN(TestObject, Application)  \
    int main(int argc, char *argv[])                    \
    {                                                   \
        FatDrive::keepMountsPrivate();                  \
        Application app(argc, argv);                    \
        TestObject test;                                \
        return QTest::qExec(&test, argc, argv);         \
    }

#endif
