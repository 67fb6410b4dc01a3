#include "widgets/mtreeview.h"

#include <QKeyEvent>
#include <QPainter>

MTreeView::MTreeView()
    : QTreeView(nullptr)
{
}

void MTreeView::setDropMark(const QModelIndex &row, DropMark mark)
{
    const QModelIndex first = row.siblingAtColumn(0);
    if (first == m_dropRow && mark == m_dropMark)
        return;
    m_dropRow = first;
    m_dropMark = mark;
    viewport()->update();
}

void MTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!m_dropRow.isValid() || index.siblingAtColumn(0) != m_dropRow)
        return;
    // The style's own marks: a frame for into, a line for before or after.
    QStyleOption frame;
    frame.initFrom(this);
    frame.rect = option.rect;
    if (m_dropMark == AboveRow)
        frame.rect.setHeight(0);
    else if (m_dropMark == BelowRow)
        frame.rect.setTop(option.rect.bottom() + 1);
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &frame, painter, this);
}

void MTreeView::keyPressEvent(QKeyEvent *event)
{
    // Alt+Up and Alt+Down move a song: where it cannot move (the action is
    // off), they do nothing rather than move the current row.
    if ((event->modifiers() & Qt::AltModifier) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
    emit pressed(currentIndex());
}
