#ifndef DRIVEREPORTDIALOG_H
#define DRIVEREPORTDIALOG_H

#include "check/drivereport.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Shows a drive report: the free space, then each group with its count and
// a row per finding. A row opens what it names (double-click or Open); a
// leftover or an empty song file can be removed from its row, a click at
// another rate than its song matched to it; the whole
// report can be copied as text. The window does the opening and removing.
class DriveReportDialog : public QDialog
{
    Q_OBJECT
public:
    DriveReportDialog(const QString &driveRoot, const DriveReport &report, QWidget *parent = nullptr);

    // The drive read again: its findings shown afresh, the row chosen kept
    // where it still is.
    void setReport(const DriveReport &report);

    // Removes the finding's file, and calls done with whether it is gone
    // (the row goes too) when it is; it may say why not, or nothing.
    using Fixer = std::function<void(const DriveReport::Finding &finding, const std::function<void(bool fixed)> &done)>;
    void setRemover(const Fixer &remover);
    // Writes T2 of the finding's song again at T1's rate and links it; done
    // as for the remover.
    void setRateMatcher(const Fixer &matcher);
    // Fix Clipping on a song that clips.
    void setClippingFixer(const Fixer &fixer);
    // A song far from its playlist's loudness brought to the playlist's median.
    void setLoudnessFixer(const Fixer &fixer);

signals:
    // A fix was made: what it changed may show elsewhere in the report.
    void fixed();
    void openRequested(const QString &path);

private:
    void showGroups();
    // The finding of the current row; null for a group's row.
    const DriveReport::Finding *currentFinding() const;
    void updateButtons();
    void removeCurrent();
    void matchCurrent();
    // Runs fix on the current finding; its row goes once it is fixed.
    void fixCurrent(const Fixer &fix);

    QString m_driveRoot;
    DriveReport m_report;
    Fixer m_remover;
    Fixer m_rateMatcher;
    Fixer m_clippingFixer;
    Fixer m_loudnessFixer;
    QLabel *m_summary;
    QTreeWidget *m_tree;
    QPushButton *m_open;
    QPushButton *m_remove;
    QPushButton *m_matchRate;
    QPushButton *m_fixClipping;
    QPushButton *m_fixLoudness;
};

#endif
