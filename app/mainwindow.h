#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>
#include <QModelIndex>

class ClickTrack;
class FileButton;
class MTreeView;
class PlayBackTrack;
class Player;
class Volume;
class QComboBox;
class QFileSystemModel;
class WavButton;

// The one window: the drive box, the drive's SONGS and PLAYLIST folders side
// by side, and everything that acts on them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void slFileReload(QString path);
    void fileReload(QFileSystemModel *model);
    void filePressed(QModelIndex index);
    void qelClicked(QModelIndex index);
    void driveChange(QString drive);
    void slPlayBackTrackPressed();
    void slClickPressed();
    void save();

private:
    void updateSongFiles();
    // The link to the file current in the audio-side tree, or an empty
    // string when that is no regular file.
    QString linkToCurrentAudioFile() const;

    QComboBox *m_driveBox;
    QFileSystemModel *m_audioModel;
    QFileSystemModel *m_playlistModel;
    MTreeView *m_audioTree;
    MTreeView *m_playlistTree;
    PlayBackTrack *m_playBackTrack;
    ClickTrack *m_clickTrack;
    FileButton *m_fileButton;
    WavButton *m_wavButton;
    Player *m_wavPlayer;
    Player *m_songPlayer;
    Volume *m_wavVolume;
    Volume *m_t1Volume;
    Volume *m_t2Volume;
};

#endif
