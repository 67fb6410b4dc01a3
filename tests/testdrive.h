#ifndef TESTDRIVE_H
#define TESTDRIVE_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A drive in a temporary folder: SONGS with a few short WAV files, PLAYLIST
// with a playlist of song files, and one unrelated folder.
class TestDrive
{
public:
    explicit TestDrive(bool populate = true);

    bool isValid() const { return m_dir.isValid() && m_ok; }
    // The drive root as the drive box shows it, ending in "/".
    QString root() const;
    QString path(const QString &relative) const;
    // A file's bytes; TestSupport::Unreadable when it cannot be read.
    QByteArray read(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = true;
};

#endif
