/*
 * Lets the user correct a proposed set of file names before the files are copied. The constructor
 * fills a three-column table from the plan, one row for each entry in the same order, so a row
 * number is also an index into m_plan. m_plan keeps the proposal unchanged, and plan() lays the
 * table's boxes and names over a copy of it. The check after an edit and the final one in accept()
 * both pass that merged plan to NamePlan::problem(), so a name is judged with the other rows as
 * they stand at that moment.
 */
#include "widgets/nameplandialog.h"

#include "library/namerules.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used directly as column indexes, so the order must match the header labels set in the
// constructor.
enum Column { File, Name, Why };

QString why(const NamePlan::Entry &entry)
{
    // The first reason that applies wins: a name both numbered and altered for its letters is
    // explained by the clash alone.
    if (entry.name.isEmpty())
        return NamePlanDialog::tr("Nothing of its name can be read by the device: type a name");
    if (entry.numbered)
        return NamePlanDialog::tr("Another file of this batch has its name");
    if (entry.renamed())
        return NamePlanDialog::tr("The device cannot read some of its letters");
    return QString();
}

// Says why the names were changed: letters the device cannot read, names
// that meet in the batch, or both.
QString intro(const QVector<NamePlan::Entry> &plan)
{
    const bool letters = std::any_of(plan.cbegin(), plan.cend(),
                                     [](const NamePlan::Entry &entry) { return !NameRules::whyNot(entry.own).isEmpty(); });
    const bool meet = std::any_of(plan.cbegin(), plan.cend(), [](const NamePlan::Entry &entry) { return entry.numbered; });
    const QString rest = NamePlanDialog::tr("These files will be copied under the names below: "
                                            "change any name, or clear a file's box to leave it out.");
    QString why;
    // The sentence on letters is also the fallback when neither cause is found, so the text always
    // gives some reason before the instructions.
    if (letters || !meet)
        why = NamePlanDialog::tr(
            "The device reads only Latin letters, digits and signs other than <>:\"|?* in names. ");
    if (meet)
        why += NamePlanDialog::tr("Some files of this batch would take the same name on the drive. ");
    return why + rest;
}

} // namespace

NamePlanDialog::NamePlanDialog(const QVector<NamePlan::Entry> &plan, QWidget *parent)
    : QDialog(parent)
    , m_table(new QTableWidget(plan.size(), 3, this))
    , m_problem(new QLabel(this))
    , m_plan(plan)
{
    setWindowTitle(tr("Names on the drive"));
    auto *text = new QLabel(intro(plan), this);
    text->setObjectName(QStringLiteral("namePlanIntro"));
    text->setWordWrap(true);
    m_table->setObjectName(QStringLiteral("namePlanTable"));
    m_table->setHorizontalHeaderLabels({tr("File"), tr("Name on the drive"), tr("Why")});
    m_table->verticalHeader()->hide();
    for (int row = 0; row < plan.size(); ++row) {
        auto *file = new QTableWidgetItem(QFileInfo(plan[row].source).fileName());
        file->setToolTip(file->text());
        // Without ItemIsEditable the source name stays fixed while its box can still be ticked.
        file->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        file->setCheckState(plan[row].skip ? Qt::Unchecked : Qt::Checked);
        m_table->setItem(row, File, file);
        auto *name = new QTableWidgetItem(plan[row].name);
        name->setToolTip(name->text());
        m_table->setItem(row, Name, name);
        auto *reason = new QTableWidgetItem(why(plan[row]));
        reason->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, Why, reason);
    }
    // Long names are elided in the middle (their endings show), whole in
    // their tooltips: a 255-byte name keeps the dialog on the screen.
    m_table->setTextElideMode(Qt::ElideMiddle);
    // Fitted to the contents first, then capped: a column that needs 400 pixels gets 240, one that
    // needs 90 keeps 90.
    m_table->resizeColumnsToContents();
    for (const int column : {File, Name})
        m_table->setColumnWidth(column, std::min(m_table->columnWidth(column), 240));
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The Why column follows an edit: the refusal of a name typed, or that
    // the name is the user's own.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Setting the Why cell below raises itemChanged again, and this test ends that nested
        // call. The rows were filled before the connection was made, so filling them does not come
        // here.
        if (item->column() != Name)
            return;
        const int row = item->row();
        // Trimmed as in plan(), so spaces typed around the proposed name do not count as an edit.
        // Typing the proposal back restores its first reason.
        const QString name = item->text().trimmed();
        QString reason = why(m_plan[row]);
        if (name != m_plan[row].name) {
            reason = NamePlan::problem(this->plan(), row, name);
            if (reason.isEmpty())
                reason = tr("Named by you");
        }
        // This changes the same item, so the handler runs once more; that run sets an equal
        // tooltip, which raises no further signal.
        item->setToolTip(item->text());
        if (QTableWidgetItem *cell = m_table->item(row, Why)) {
            cell->setText(reason);
            cell->setToolTip(reason);
        }
    });
    m_problem->setObjectName(QStringLiteral("namePlanProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Copy"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_table);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    const int width = std::max(560, m_table->horizontalHeader()->length() + 60);
    const QScreen *shown = screen();
    // At most nine tenths of the screen's width. The height grows by 30 for each row up to 12: 3
    // rows give 270, 12 or more give 540.
    resize(shown ? std::min(width, shown->availableGeometry().width() * 9 / 10) : width,
           180 + 30 * std::min<int>(int(plan.size()), 12));
}

QVector<NamePlan::Entry> NamePlanDialog::plan() const
{
    QVector<NamePlan::Entry> plan = m_plan;
    for (int row = 0; row < plan.size(); ++row) {
        // A cleared box means skip. Both cells exist for every row because the constructor creates
        // them.
        plan[row].skip = m_table->item(row, File)->checkState() != Qt::Checked;
        plan[row].name = m_table->item(row, Name)->text().trimmed();
    }
    return plan;
}

void NamePlanDialog::accept()
{
    const QVector<NamePlan::Entry> edited = plan();
    for (int row = 0; row < edited.size(); ++row) {
        if (edited[row].skip)
            continue;
        // Rows left out are not checked themselves, but the whole plan is passed, with their skip
        // flags set. The first problem found keeps the dialog open and selects the name to
        // correct.
        const QString problem = NamePlan::problem(edited, row, edited[row].name);
        if (!problem.isEmpty()) {
            m_problem->setText(problem);
            m_problem->show();
            m_table->setCurrentCell(row, Name);
            return;
        }
    }
    QDialog::accept();
}
