#ifndef CLICKTRACK_H
#define CLICKTRACK_H

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

// Shows a song's track-2 (click) link: red only when it is set and names no
// file on the drive; "add link" asks to replace it.
class ClickTrack : public QWidget
{
    Q_OBJECT
public:
    explicit ClickTrack(QWidget *parent = nullptr);

    void setDrive(const QString &drive);
    bool setLink(const QString &link);
    // The same, told whether the link resolves (looked up off the window's
    // thread); whether it shows black.
    bool showLink(const QString &link, bool resolves);
    QString link() const;
    void setAddLinkEnabled(bool enabled);

signals:
    void keyPress();

private slots:
    void slKeyPress();

private:
    QLineEdit *m_link;
    QPushButton *m_addLink;
    QGroupBox *m_frame;
    QString m_drive;
};

#endif
