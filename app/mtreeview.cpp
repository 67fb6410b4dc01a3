/*
 * Marks one remembered row as the drop target and passes key presses on through the view's pressed
 * signal.
 */
#include "app/mtreeview.h"

#include <QPainter>

MTreeView::MTreeView()
    : QTreeView(nullptr)
{
}

void MTreeView::setDropFolder(const QModelIndex &folder)
{
    // Column 0 stands for the whole row, so moving between its columns repaints nothing.
    const QModelIndex row = folder.siblingAtColumn(0);
    if (row == m_dropFolder)
        return;
    m_dropFolder = row;
    viewport()->update();
}

void MTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!m_dropFolder.isValid() || index.siblingAtColumn(0) != m_dropFolder)
        return;
    // The style's own mark for a drop onto an item.
    QStyleOption frame;
    frame.initFrom(this);
    frame.rect = option.rect;
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &frame, painter, this);
}

void MTreeView::keyPressEvent(QKeyEvent *event)
{
    QTreeView::keyPressEvent(event);
    // Sent after the base class has handled the key, so it carries the new current item.
    emit pressed(currentIndex());
}
