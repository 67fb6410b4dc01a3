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

    // Frames the row that files dragged over the tree would land in; an
    // invalid index takes the frame away.
    void setDropFolder(const QModelIndex &folder);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPersistentModelIndex m_dropFolder;
};

#endif
