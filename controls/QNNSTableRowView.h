#pragma once

#include <QStyledItemDelegate>

/// The delegate, or base of the delegate, of a list whose selected rows are filled with `cellSelectionBgColor`.
/// Their text and icons keep their colours.
class QNNSTableRowView : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Fills the cell if it is selected. A subclass that paints a cell by itself calls this first.
    static void drawSelectionInRect(QPainter &painter, const QStyleOptionViewItem &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
