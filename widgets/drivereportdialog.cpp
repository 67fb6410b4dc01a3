/*
 * Lists a report's findings in a tree grouped by kind and offers the fixes that suit the current
 * row. Each finding row holds an index into m_report.findings, and currentFinding turns the
 * current row back into its finding, so the rows have to be rebuilt by showGroups whenever that
 * list changes. The fixes are functions set from outside; they get a copy of the finding and a
 * callback, which drops the row and emits fixed() on success. updateButtons runs after a change of
 * row, report or fixer.
 */
#include "widgets/drivereportdialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// Where a row keeps the index of its finding in the report.
constexpr int FindingRole = Qt::UserRole;
} // namespace

DriveReportDialog::DriveReportDialog(const QString &driveRoot, const DriveReport &report, QWidget *parent)
    : QDialog(parent)
    , m_driveRoot(driveRoot)
    , m_report(report)
{
    setWindowTitle(tr("Drive Report"));
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("reportTree"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Song or file"), tr("Problem")});
    // Problems wrap rather than being cut off.
    m_tree->setWordWrap(true);
    // Rows with wrapped text need heights of their own; uniform heights would give them the height
    // of the first row.
    m_tree->setUniformRowHeights(false);
    m_tree->header()->setStretchLastSection(true);
    layout->addWidget(m_tree);

    auto *buttons = new QDialogButtonBox;
    m_open = buttons->addButton(tr("&Open"), QDialogButtonBox::ActionRole);
    m_remove = buttons->addButton(tr("&Remove..."), QDialogButtonBox::ActionRole);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_matchRate = buttons->addButton(tr("&Match T1's Rate"), QDialogButtonBox::ActionRole);
    m_matchRate->setObjectName(QStringLiteral("matchRateButton"));
    m_matchRate->setToolTip(tr("Write the song's click again at T1's rate and link it."));
    m_fixClipping = buttons->addButton(tr("&Fix Clipping"), QDialogButtonBox::ActionRole);
    m_fixClipping->setObjectName(QStringLiteral("fixClippingButton"));
    m_fixClipping->setToolTip(tr("Lower the song's T1 until its peaks stay under -1 dBTP."));
    m_fixLoudness = buttons->addButton(tr("Bring to &Playlist Level"), QDialogButtonBox::ActionRole);
    m_fixLoudness->setObjectName(QStringLiteral("fixLoudnessButton"));
    m_fixLoudness->setToolTip(tr("Bring the song's T1 to its playlist's median loudness."));
    m_open->setObjectName(QStringLiteral("openButton"));
    QPushButton *copy = buttons->addButton(tr("&Copy as Text"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyButton"));
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);

    // Close has the reject role, so it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_report.toText(m_driveRoot)); });
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (const DriveReport::Finding *finding = currentFinding())
            emit openRequested(finding->path);
    });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        // Only finding rows have a parent. Going through the button means that activating a row
        // does nothing while Open is disabled.
        if (item->parent())
            m_open->click();
    });
    connect(m_remove, &QPushButton::clicked, this, &DriveReportDialog::removeCurrent);
    connect(m_matchRate, &QPushButton::clicked, this, &DriveReportDialog::matchCurrent);
    connect(m_fixLoudness, &QPushButton::clicked, this, [this] {
        const DriveReport::Finding *finding = currentFinding();
        if (finding && finding->kind == DriveReport::LoudnessOff && m_loudnessFixer)
            fixCurrent(m_loudnessFixer);
    });
    connect(m_fixClipping, &QPushButton::clicked, this, [this] {
        const DriveReport::Finding *finding = currentFinding();
        if (finding && finding->kind == DriveReport::Clipping && m_clippingFixer)
            fixCurrent(m_clippingFixer);
    });
    // Connected before the first showGroups, so the row selected there already updates the
    // buttons.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &DriveReportDialog::updateButtons);

    showGroups();
    resize(760, 460);
}

// The fixers come after construction; until one is set, its button stays disabled, as an empty
// function counts as false.
void DriveReportDialog::setRemover(const Fixer &remover)
{
    m_remover = remover;
    updateButtons();
}

void DriveReportDialog::setLoudnessFixer(const Fixer &fixer)
{
    m_loudnessFixer = fixer;
    updateButtons();
}

void DriveReportDialog::setClippingFixer(const Fixer &fixer)
{
    m_clippingFixer = fixer;
    updateButtons();
}

void DriveReportDialog::setRateMatcher(const Fixer &matcher)
{
    m_rateMatcher = matcher;
    updateButtons();
}

void DriveReportDialog::showGroups()
{
    QStringList summary{tr("Drive %1").arg(QDir::toNativeSeparators(m_driveRoot))};
    // A negative free size leaves the line out altogether.
    if (m_report.freeBytes >= 0)
        summary << tr("Free space: %1 of %2")
                       .arg(DriveReport::sizeText(m_report.freeBytes), DriveReport::sizeText(m_report.totalBytes));
    if (m_report.unreadable > 0)
        summary << tr("The report is incomplete: %1 files or folders could not be read.").arg(m_report.unreadable);
    m_summary->setText(summary.join(QStringLiteral("  \u2014  ")));

    m_tree->clear();
    // Groups appear in the order of the Kind values. The findings are scanned once for each kind,
    // and a group row is made at its first match, so a kind without findings gets no heading.
    for (int kind = 0; kind < DriveReport::KindCount; ++kind) {
        QTreeWidgetItem *group = nullptr;
        int count = 0;
        for (int i = 0; i < m_report.findings.size(); ++i) {
            const DriveReport::Finding &finding = m_report.findings.at(i);
            if (finding.kind != kind)
                continue;
            if (!group) {
                group = new QTreeWidgetItem(m_tree);
                group->setFirstColumnSpanned(true);
                QFont bold = group->font(0);
                bold.setBold(true);
                group->setFont(0, bold);
            }
            // A song by its playlist, number and title; its file in the tooltip.
            auto *row = new QTreeWidgetItem(
                group, {finding.song.isEmpty() ? QDir::toNativeSeparators(finding.path.mid(m_driveRoot.size())) : finding.song,
                        finding.detail});
            // The index holds only as long as m_report.findings keeps its order and length.
            row->setData(0, FindingRole, i);
            row->setToolTip(0, QDir::toNativeSeparators(finding.path));
            row->setToolTip(1, finding.detail);
            ++count;
        }
        if (group) {
            // The heading waits for the end of the scan, when the count is known: three findings
            // give the title followed by "(3)".
            group->setText(0, QStringLiteral("%1 (%2)").arg(DriveReport::title(DriveReport::Kind(kind))).arg(count));
            group->setExpanded(true);
        }
    }
    // This row has no parent, so currentFinding gives null for it and the finding buttons stay
    // disabled.
    if (m_tree->topLevelItemCount() == 0)
        new QTreeWidgetItem(m_tree, {tr("Nothing to report.")});
    // The first finding is current, so Open and Remove work from the keys.
    if (QTreeWidgetItem *first = m_tree->topLevelItem(0); first && first->childCount() > 0)
        m_tree->setCurrentItem(first->child(0));
    m_tree->resizeColumnToContents(0);
    // The first column fits its contents up to 380 pixels, half the starting width, which leaves
    // room for the problem: contents of 500 are cut to 380, contents of 200 stay.
    m_tree->setColumnWidth(0, qMin(m_tree->columnWidth(0), 380));
    // Called here as well, since a report without findings selects no row.
    updateButtons();
}

// The pointer leads into m_report.findings, so it must not be kept across a change of the report.
const DriveReport::Finding *DriveReportDialog::currentFinding() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent())
        return nullptr;
    return &m_report.findings.at(item->data(0, FindingRole).toInt());
}

// The conditions here match those tested again before each fix is run; change both together.
void DriveReportDialog::updateButtons()
{
    const DriveReport::Finding *finding = currentFinding();
    m_open->setEnabled(finding);
    m_remove->setEnabled(finding && DriveReport::isRemovable(finding->kind) && m_remover);
    m_matchRate->setEnabled(finding && finding->ratesDiffer && m_rateMatcher);
    m_fixClipping->setEnabled(finding && finding->kind == DriveReport::Clipping && m_clippingFixer);
    m_fixLoudness->setEnabled(finding && finding->kind == DriveReport::LoudnessOff && m_loudnessFixer);
}

void DriveReportDialog::matchCurrent()
{
    const DriveReport::Finding *finding = currentFinding();
    // fixCurrent dereferences the current finding, so null is ruled out here.
    if (finding && finding->ratesDiffer && m_rateMatcher)
        fixCurrent(m_rateMatcher);
}

void DriveReportDialog::removeCurrent()
{
    const DriveReport::Finding *finding = currentFinding();
    if (finding && DriveReport::isRemovable(finding->kind) && m_remover)
        fixCurrent(m_remover);
}

void DriveReportDialog::setReport(const DriveReport &report)
{
    QString chosen;
    // The path is copied before m_report is replaced, because finding points into the old list.
    if (const DriveReport::Finding *finding = currentFinding())
        chosen = finding->path;
    m_report = report;
    showGroups();
    for (QTreeWidgetItemIterator it(m_tree); *it && !chosen.isEmpty(); ++it) {
        // Only the path is compared: a file with several findings gets its first row in group
        // order, perhaps of another kind. With no match, the first finding that showGroups
        // selected stays current.
        if ((*it)->parent() && m_report.findings.at((*it)->data(0, FindingRole).toInt()).path == chosen) {
            m_tree->setCurrentItem(*it);
            break;
        }
    }
}

// The caller must have made sure that there is a current finding and that fix is set.
void DriveReportDialog::fixCurrent(const Fixer &fix)
{
    // A copy, as the callback may run after the list that currentFinding points into has changed.
    const DriveReport::Finding finding = *currentFinding();
    // The fix is done on the drive's worker; the rows may have changed by
    // the time it is, so its row is found again by what it names.
    fix(finding, [self = QPointer<DriveReportDialog>(this), finding](bool fixed) {
        // The pointer is null if the dialog was destroyed before the fix finished. A fix that did
        // not succeed leaves the row where it is.
        if (!self || !fixed)
            return;
        for (int i = 0; i < self->m_report.findings.size(); ++i) {
            const DriveReport::Finding &shown = self->m_report.findings.at(i);
            if (shown.path == finding.path && shown.kind == finding.kind) {
                // Removing shifts the indexes of later findings, so the rows are rebuilt at once.
                // The loop must end here too, as shown no longer refers to the removed finding.
                self->m_report.findings.removeAt(i);
                self->showGroups();
                break;
            }
        }
        // Emitted even when no row matched, for instance because a new report had already dropped
        // it.
        emit self->fixed();
    });
}
