#include "widgets/mtreeview.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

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

void MTreeView::setEmptyState(const QString &text, QAction *action)
{
    if (text == m_emptyText && (m_emptyButton ? m_emptyButton->defaultAction() : nullptr) == action)
        return;
    m_emptyText = text;
    // An empty view shows its guidance alone: no column headers and no
    // scroll bar over nothing, so a small window still has room for it.
    setHeaderHidden(!text.isEmpty());
    setHorizontalScrollBarPolicy(text.isEmpty() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (action && !m_emptyButton) {
        m_emptyButton = new QToolButton(viewport());
        m_emptyButton->setObjectName(QStringLiteral("emptyStateButton"));
        m_emptyButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (m_emptyButton) {
        if (action)
            m_emptyButton->setDefaultAction(action);
        m_emptyButton->setVisible(action && !text.isEmpty());
        m_emptyButton->setToolTip(text);
        m_emptyButton->adjustSize();
    }
    placeEmptyButton();
    viewport()->update();
}

// The empty state's text as shown: whole where it fits above its button,
// else its first sentence (what is missing), so the button stays in sight;
// the button's tooltip has the whole text.
QString MTreeView::shownEmptyText() const
{
    const QRect area = viewport()->rect().adjusted(16, 0, -16, 0);
    const int room = area.height() - 2 * EmptyMargin - emptyButtonSpace();
    if (fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyText).height() <= room)
        return m_emptyText;
    const int end = m_emptyText.indexOf(QLatin1String(". "));
    return end > 0 ? m_emptyText.left(end + 1) : m_emptyText;
}

// The empty state's text, above its button, centred in the viewport; from
// its top where the viewport is too low for both, so no line ever hides
// under the header.
QRect MTreeView::emptyTextRect() const
{
    const QRect area = viewport()->rect().adjusted(16, 0, -16, 0);
    const QRect needed = fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, shownEmptyText());
    const int block = needed.height() + emptyButtonSpace();
    const int top = std::max(EmptyMargin, area.center().y() - block / 2);
    return QRect(area.left(), top, area.width(), needed.height());
}

int MTreeView::emptyButtonSpace() const
{
    return m_emptyButton && m_emptyButton->isVisible() ? EmptyGap + m_emptyButton->height() : 0;
}

void MTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(emptyTextRect(), Qt::AlignCenter | Qt::TextWordWrap, shownEmptyText());
}

// The empty state's button goes under its text whenever the viewport
// changes: the view resized, or its header hidden or shown.
bool MTreeView::viewportEvent(QEvent *event)
{
    const bool handled = QTreeView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        placeEmptyButton();
    return handled;
}

void MTreeView::placeEmptyButton()
{
    if (m_emptyButton && m_emptyButton->isVisible()) {
        const QRect text = emptyTextRect();
        m_emptyButton->move(viewport()->width() / 2 - m_emptyButton->width() / 2, text.bottom() + EmptyGap);
    }
}
