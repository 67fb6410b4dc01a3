#ifndef MTREEVIEW_H
#define MTREEVIEW_H

#include <QPersistentModelIndex>
#include <QTreeView>

class QAction;
class QToolButton;

// A tree view that treats every key press like a press on the current item,
// so keyboard navigation drives the same handling as the mouse.
class MTreeView : public QTreeView
{
    Q_OBJECT
public:
    MTreeView();

    // Where dragged entries would land, as the style marks it: into a row
    // (framed), or before or after it (a line).
    enum DropMark { IntoRow, AboveRow, BelowRow };
    void setDropMark(const QModelIndex &row, DropMark mark = IntoRow);
    // Takes the mark away.
    void clearDropMark() { setDropMark(QModelIndex()); }

    // A sentence shown in the tree while it has nothing to show (empty: none),
    // and a button for the action that mends it under it (none: no button).
    void setEmptyState(const QString &text, QAction *action = nullptr);
    QString emptyText() const { return m_emptyText; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // Where the empty state's sentence goes: the middle of the view.
    QString shownEmptyText() const;
    QRect emptyTextRect() const;
    int emptyButtonSpace() const;
    void placeEmptyButton();
    static constexpr int EmptyMargin = 4;
    static constexpr int EmptyGap = 10;

    QPersistentModelIndex m_dropRow;
    QString m_emptyText;
    QToolButton *m_emptyButton = nullptr;
    DropMark m_dropMark = IntoRow;
};

#endif
