#ifndef BALANCE_H
#define BALANCE_H

#include <QWidget>

class QCheckBox;
class QLabel;

// Two boxes, L and R, choosing which sides a preview track plays on.
class Balance : public QWidget
{
    Q_OBJECT
public:
    enum BalanceRegim { Off, Left, Right, Both };
    Q_ENUM(BalanceRegim)

    explicit Balance(QWidget *parent);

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
