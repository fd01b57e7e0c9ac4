/*
 * Paints list cells in two layers: a fill for the selection, then the normal content drawn as if
 * the cell were not selected.
 */
#include "controls/QNNSTableRowView.h"

#include "platform/widgets/Colors.h"

#include <QPainter>

void QNNSTableRowView::drawSelectionInRect(QPainter &painter, const QStyleOptionViewItem &cell)
{
    if (cell.state.testFlag(QStyle::State_Selected))
        painter.fillRect(cell.rect, Colors::cellSelectionBgColor.color());
}

void QNNSTableRowView::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    drawSelectionInRect(*painter, option);
    QStyleOptionViewItem content = option;
    // Otherwise the base class would add its own highlight, selected text colour and focus mark on
    // top of the fill.
    if (option.state.testFlag(QStyle::State_Selected))
        content.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, content, index);
}
