#ifndef PLAYBACKTRACK_H
#define PLAYBACKTRACK_H

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Shows a song's track-1 link (black when it names a file on the drive, red
// when not) and its Play Next flag; "add link" asks to replace the link.
class PlayBackTrack : public QWidget
{
    Q_OBJECT
public:
    explicit PlayBackTrack(QWidget *parent = nullptr);

    void setDrive(const QString &drive);
    bool setLink(const QString &link);
    // The same, told whether the link resolves (looked up off the window's
    // thread); whether it shows black.
    bool showLink(const QString &link, bool resolves);
    QString link() const;
    void setAddLinkEnabled(bool enabled);
    void setPlayNext(bool playNext);
    bool isPlayNext() const;

signals:
    void keyPress();
    void changeNextPlay();

private slots:
    void slKeyPress();
    void slNextPlay();

private:
    QLineEdit *m_link;
    QCheckBox *m_playNext;
    QPushButton *m_addLink;
    QGroupBox *m_frame;
    QString m_drive;
};

#endif
