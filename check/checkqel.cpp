/*
 * Fills a dialog with the song files that LibraryCheck finds broken, one per table row, and shows
 * their number below. The constructor builds the widgets, then runs the check and fills the table,
 * so it returns only when the whole drive has been walked. The other methods pass the work on to
 * LibraryCheck.
 */
#include "check/checkqel.h"

#include "check/librarycheck.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CheckQel::CheckQel(const QString &drive)
    : QDialog(nullptr)
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    setWindowTitle(QStringLiteral("Error qel"));

    m_table = new QTableWidget;
    layout->addWidget(m_table);
    m_count = new QLabel(QStringLiteral("Error count: 0"));
    layout->addWidget(m_count);
    m_ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(m_ok);

    m_table->setColumnCount(1);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->hide();

    m_drive = drive;
    // showRows writes to m_table and m_count, so both must exist by now.
    showRows(LibraryCheck::brokenSongs(m_drive));

    connect(m_ok, SIGNAL(clicked(bool)), this, SLOT(reject()));
}

QStringList CheckQel::listFiles(const QString &folder) const
{
    return LibraryCheck::listFiles(folder);
}

bool CheckQel::checkFile(const QString &path) const
{
    return LibraryCheck::checkFile(m_drive, path);
}

void CheckQel::showRows(const QStringList &failed)
{
    // setItem needs the row to exist; the table then owns the item.
    m_table->setRowCount(failed.size());
    for (int row = 0; row < failed.size(); ++row)
        m_table->setItem(row, 0, new QTableWidgetItem(failed.at(row)));
    m_count->setText(QStringLiteral("Error count: %1").arg(failed.size()));
}
