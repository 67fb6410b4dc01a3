/*
 * Shows the outcome of a library check as a one-column table with a count below. One constructor
 * runs the check itself and blocks until it ends; the other takes a finished result. Both call
 * build() first, since showRows() fills the widgets made there. showRows() runs once per dialog,
 * so a new check needs a new dialog.
 */
#include "widgets/checkqel.h"

#include "check/librarycheck.h"
#include "drive/filewalk.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CheckQel::CheckQel(const QString &drive)
    : QDialog(nullptr)
    , m_drive(drive)
{
    build();
    const LibraryCheck::Result result = LibraryCheck::run(m_drive);
    showRows(result.broken, result.unreadable);
}

CheckQel::CheckQel(const QString &drive, const LibraryCheck::Result &result)
    : QDialog(nullptr)
    , m_drive(drive)
{
    build();
    showRows(result.broken, result.unreadable);
}

void CheckQel::build()
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    setWindowTitle(tr("Error qel"));

    m_table = new QTableWidget;
    layout->addWidget(m_table);
    m_count = new QLabel(tr("Error count: 0"));
    layout->addWidget(m_count);
    m_incomplete = new QLabel;
    m_incomplete->setObjectName(QStringLiteral("incompleteLabel"));
    m_incomplete->setWordWrap(true);
    m_incomplete->hide();
    layout->addWidget(m_incomplete);
    m_ok = new QPushButton(tr("OK"));
    layout->addWidget(m_ok);

    m_table->setColumnCount(1);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->hide();

    // OK closes through reject(), so exec() returns Rejected.
    connect(m_ok, SIGNAL(clicked(bool)), this, SLOT(reject()));
}

QStringList CheckQel::listFiles(const QString &folder) const
{
    return FileWalk::listFiles(folder);
}

bool CheckQel::checkFile(const QString &path) const
{
    return LibraryCheck::checkFile(m_drive, path);
}

void CheckQel::showRows(const QStringList &failed, int unreadable)
{
    // The rows must exist first: setItem() ignores a row outside the table.
    m_table->setRowCount(failed.size());
    for (int row = 0; row < failed.size(); ++row)
        m_table->setItem(row, 0, new QTableWidgetItem(failed.at(row)));
    m_count->setText(tr("Error count: %1").arg(failed.size()));
    // Unread entries stay out of the count: 2 failed and 1 unreadable show "Error count: 2" and
    // the note in the singular. The label starts hidden and is shown only here.
    if (unreadable > 0) {
        m_incomplete->setText(
            unreadable == 1 ? tr("The check is incomplete: 1 file or folder could not be read.")
                            : tr("The check is incomplete: %1 files or folders could not be read.").arg(unreadable));
        m_incomplete->show();
    }
}
