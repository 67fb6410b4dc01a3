#ifndef MTREEVIEW_H
#define MTREEVIEW_H

#include <QPersistentModelIndex>
#include <QTreeView>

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPersistentModelIndex m_dropRow;
    DropMark m_dropMark = IntoRow;
};

#endif
