#ifndef COMPAREDIALOG_H
#define COMPAREDIALOG_H

#include "library/drivecopy.h"

#include <QDialog>

class QTreeWidget;

// What two drives hold alike and not: songs by their titles, then files,
// each with what differs; what is the same last.
class CompareDialog : public QDialog
{
    Q_OBJECT
public:
    // nameA, nameB: how the two sides are called ("this drive", a folder).
    CompareDialog(const DriveCopy::Comparison &comparison, const QString &nameA, const QString &nameB,
                  QWidget *parent = nullptr);

    // The rows as shown, a line each: "Songs / differs / 03 — Title / T1 differs".
    QStringList rows() const;

private:
    QTreeWidget *m_tree;
};

#endif
