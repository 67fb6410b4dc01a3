#ifndef BALANCEREGIM_H
#define BALANCEREGIM_H

#include <QObject>

// Which sides of the stereo image a preview track plays on. It lives apart
// from the balance control so that the engine needs no widget for it; the
// control takes it over, so it reads as Balance::BalanceRegim everywhere.
class BalanceRegims
{
    Q_GADGET
public:
    enum BalanceRegim { Off, Left, Right, Both };
    Q_ENUM(BalanceRegim)
};

#endif
