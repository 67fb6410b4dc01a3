#ifndef BALANCE_H
#define BALANCE_H

#include "audio/balanceregim.h"

#include <QWidget>

class QCheckBox;
class QLabel;

// Two boxes, L and R, choosing which sides a preview track plays on. The
// regime (Balance::BalanceRegim, Off/Left/Right/Both) comes from the core.
class Balance : public QWidget, public BalanceRegims
{
    Q_OBJECT
public:
    explicit Balance(QWidget *parent);

    bool isLeftOn() const;
    bool isRightOn() const;
    // Sets both boxes; the change is reported as the user's would be.
    void setSides(bool left, bool right);

signals:
    void changeBalance(Balance::BalanceRegim regim);

public slots:
    void slChangeBalance();

private:
    QCheckBox *m_left;
    QCheckBox *m_right;
    QLabel *m_leftLabel;
    QLabel *m_rightLabel;
};

#endif
