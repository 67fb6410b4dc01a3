#ifndef MTREEVIEW_H
#define MTREEVIEW_H

#include <QTreeView>

// A tree view that treats every key press like a press on the current item,
// so keyboard navigation drives the same handling as the mouse.
class MTreeView : public QTreeView
{
    Q_OBJECT
public:
    MTreeView();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

#endif
