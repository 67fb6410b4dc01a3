#ifndef FILEBUTTON_H
#define FILEBUTTON_H

#include <QPushButton>
#include <QStringList>
#include <QWidget>

// The playlist-side row: ADD PLAYLIST, ADD SONG, DELETE, CHECK ALL. A press
// (at mouse-down) is reported as the button's position.
class FileButton : public QWidget
{
    Q_OBJECT
public:
    enum Action { AddPlaylist, AddSong, Delete, CheckAll };
    Q_ENUM(Action)

    FileButton(QWidget *parent, QStringList captions);

    // ADD SONG and DELETE only; the other two are always enabled.
    void setSongActionsEnabled(bool enabled);
    bool songActionsEnabled() const { return m_button3.isEnabled(); }

signals:
    void sigAddFolder();
    void sigAddFile();
    void sigDelete();
    void sigPress(FileButton::Action action);

private slots:
    void slPress();

private:
    QPushButton m_button1;
    QPushButton m_button2;
    QPushButton m_button3;
    QPushButton m_button4;
};

#endif
