/*
 * Presents a finished drive comparison as a summary line and a tree with one group for songs and
 * one for files. The constructor does the work: it copies both lists, sorts them by rank(), fills
 * the tree and sizes the columns. rows() later reads the tree back as plain text, so it depends on
 * the group titles and column order set there.
 */
#include "widgets/comparedialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using DriveCopy::State;

// Differences first, what is the same last.
int rank(State state)
{
    switch (state) {
    case State::Differs: return 0;
    case State::OnlyInA: return 1;
    case State::OnlyInB: return 2;
    case State::Same: return 3;
    }
    // Reached only by a value outside the enum, which then sorts with the same ones.
    return 3;
}

// "Friday/03 — Title" for "PLAYLIST/Friday/03.qel".
QString songName(const DriveCopy::Song &song)
{
    const QFileInfo file(song.path);
    // The folder's name comes from treating its path as a file: "PLAYLIST/Friday" gives "Friday".
    // completeBaseName() drops just the last suffix, so "a.b.qel" gives "a.b".
    const QString place = QFileInfo(file.path()).fileName() + QLatin1Char('/') + file.completeBaseName();
    return song.title.isEmpty() ? place : place + QStringLiteral(" \u2014 ") + song.title;
}

} // namespace

CompareDialog::CompareDialog(const DriveCopy::Comparison &comparison, const QString &nameA, const QString &nameB,
                             QWidget *parent)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
{
    setWindowTitle(tr("Compare Drives"));
    // Captures the names by reference, so it must not outlive the constructor.
    const auto stateText = [&nameA, &nameB](State state) {
        switch (state) {
        case State::Same:
            return tr("The same");
        case State::Differs:
            return tr("Differs");
        case State::OnlyInA:
            return tr("Only on %1").arg(nameA);
        case State::OnlyInB:
            return tr("Only on %1").arg(nameB);
        }
        return QString();
    };
    const int differ = int(comparison.files.size()) - comparison.count(State::Same);
    const QString first = nameA.left(1).toUpper() + nameA.mid(1); // it begins the sentence
    auto *summary = new QLabel(
        comparison.same()
            ? tr("%1 and %2 hold the same songs and files (%3 files).").arg(first, nameB).arg(comparison.files.size())
            : tr("%1 and %2 differ: %3 of %4 files.").arg(first, nameB).arg(differ).arg(comparison.files.size()),
        this);
    summary->setObjectName(QStringLiteral("compareSummary"));
    summary->setWordWrap(true);
    m_tree->setObjectName(QStringLiteral("compareTree"));
    m_tree->setHeaderLabels({tr("Song or file"), tr("State"), tr("What differs")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);

    QVector<DriveCopy::Song> songs = comparison.songs;
    // Stable, so entries of equal rank keep the comparison's order.
    std::stable_sort(songs.begin(), songs.end(), [](const auto &x, const auto &y) { return rank(x.state) < rank(y.state); });
    QVector<DriveCopy::File> files = comparison.files;
    std::stable_sort(files.begin(), files.end(), [](const auto &x, const auto &y) { return rank(x.state) < rank(y.state); });
    const int songsDiffer = int(std::count_if(songs.cbegin(), songs.cend(), [](const auto &song) { return song.state != State::Same; }));
    // Giving the parent to the constructor inserts the item, and the tree owns it.
    auto *songTop = new QTreeWidgetItem(m_tree, {tr("Songs: %1 of %2 differ").arg(songsDiffer).arg(songs.size())});
    for (const DriveCopy::Song &song : songs)
        new QTreeWidgetItem(songTop, {songName(song), stateText(song.state), song.why});
    auto *fileTop = new QTreeWidgetItem(m_tree, {tr("Files: %1 of %2 differ").arg(differ).arg(files.size())});
    for (const DriveCopy::File &file : files) {
        QString sizes;
        // Only a differing file has two sizes worth setting side by side; the column stays empty
        // for the others.
        if (file.state == State::Differs)
            sizes = tr("%1 bytes here, %2 there").arg(file.sizeA).arg(file.sizeB);
        new QTreeWidgetItem(fileTop, {file.path, stateText(file.state), sizes});
    }
    // Comes before the column sizing, which measures only rows laid out in expanded groups.
    m_tree->expandAll();
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->resizeColumnToContents(0);
    // Caps the width a long path asks for: 600 pixels become 420, while 300 stay 300.
    m_tree->setColumnWidth(0, std::min(m_tree->columnWidth(0), 420));
    m_tree->resizeColumnToContents(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(820, 480);
}

QStringList CompareDialog::rows() const
{
    QStringList rows;
    for (int top = 0; top < m_tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem *group = m_tree->topLevelItem(top);
        for (int i = 0; i < group->childCount(); ++i) {
            const QTreeWidgetItem *row = group->child(i);
            // section() cuts "Songs: 1 of 3 differ" down to "Songs". One arg() call fills all four
            // places at once, so a "%2" inside a path is left alone.
            rows << QStringLiteral("%1 / %2 / %3 / %4")
                        .arg(group->text(0).section(QLatin1Char(':'), 0, 0), row->text(1), row->text(0), row->text(2));
        }
    }
    return rows;
}
