#ifndef TESTDRIVE_H
#define TESTDRIVE_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class MainWindow;
class MTreeView;
class QComboBox;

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
    QByteArray read(const QString &relative) const;
    void write(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = true;
};

// Helpers to reach the window's parts the way a user would see them.
namespace TestWindow {
QComboBox *driveBox(MainWindow &window);
MTreeView *audioTree(MainWindow &window);
MTreeView *playlistTree(MainWindow &window);
// Adds root to the drive box (if missing) and chooses it.
void chooseDrive(MainWindow &window, const QString &root);
// Waits until the entry at path is shown in the tree, then presses it with
// the mouse; false if it never showed.
bool press(MTreeView *tree, const QString &path);
// Presses a button of the window by its caption (the first one found; with
// an editor given, the one inside it).
bool pressButton(QWidget *parent, const QString &caption);
} // namespace TestWindow

#endif
