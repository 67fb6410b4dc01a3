#ifndef WAVBUTTON_H
#define WAVBUTTON_H

#include <QPushButton>
#include <QStringList>
#include <QWidget>

// The audio-side row: ADD FOLDER, ADD WAV, ADD MIDI, DELETE. A press (at
// mouse-down) is reported as the button's position.
class WavButton : public QWidget
{
    Q_OBJECT
public:
    enum Action { AddFolder, AddWav, AddMidi, Delete };
    Q_ENUM(Action)

    WavButton(QWidget *parent, QStringList captions);

    // DELETE only; disabled while the SONGS folder itself is current, so one
    // press cannot take every audio folder at once.
    void setDeleteEnabled(bool enabled);
    bool isDeleteEnabled() const { return m_button4.isEnabled(); }

signals:
    void sigAddFolder();
    void sigAddFile();
    void sigDelete();
    void sigPress(WavButton::Action action);

private slots:
    void slPress();

private:
    QPushButton m_button1;
    QPushButton m_button2;
    QPushButton m_button3;
    QPushButton m_button4;
};

#endif
