#ifndef NAMEPLANDIALOG_H
#define NAMEPLANDIALOG_H

#include "library/nameplan.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// Shows the names a batch of files will take on the drive (each file, its
// name there, and why it changed) before anything is copied: any name can
// be changed and any file left out. OK only with every name one the
// device reads and no two alike.
class NamePlanDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NamePlanDialog(const QVector<NamePlan::Entry> &plan, QWidget *parent = nullptr);

    // The plan as the user left it.
    QVector<NamePlan::Entry> plan() const;

    void accept() override;

private:
    QTableWidget *m_table;
    QLabel *m_problem;
    QVector<NamePlan::Entry> m_plan;
};

#endif
