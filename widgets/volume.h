#ifndef VOLUME_H
#define VOLUME_H

#include "widgets/balance.h"

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

// Level slider (0 to 100) and L/R balance of one preview track. Every report
// carries both the balance regime and the level.
class Volume : public QWidget
{
    Q_OBJECT
public:
    explicit Volume(QWidget *parent);

    void setLabel(const QString &text);
    QString label() const;

    // The level and sides, to keep between runs.
    int level() const;
    bool isLeftOn() const;
    bool isRightOn() const;
    // Puts back a kept level and sides (reported at the next slChangeVolume).
    void restore(int level, bool left, bool right);

signals:
    void sigChangeVolume(int volume);
    void changeBalance(Balance::BalanceRegim regim, quint8 volume);

private slots:
    void slChangeBalance(Balance::BalanceRegim regim);

public slots:
    void slChangeVolume();

private:
    QSlider *m_slider;
    QToolButton *m_speaker;
    QLabel *m_label;
    Balance *m_balance;
};

#endif
