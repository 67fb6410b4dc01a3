#include "app/mtreeview.h"

MTreeView::MTreeView()
    : QTreeView(nullptr)
{
}

void MTreeView::keyPressEvent(QKeyEvent *event)
{
    QTreeView::keyPressEvent(event);
    emit pressed(currentIndex());
}
