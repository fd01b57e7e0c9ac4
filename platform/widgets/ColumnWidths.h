#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QTreeView;

/// A column as it is laid out, and the width that its widest text needs.
struct ColumnSpace
{
    int width = 0;
    int needed = 0;
};

/// The widths after each column that its text does not fit, in order, has taken what the others have beyond their own
/// needs. The total stays, and no column gives up more than its spare room.
QList<int> fitColumns(QList<ColumnSpace> columns);

/// What the widest text of the column needs among the rows shown and those near them, as the delegate sizes a cell,
/// with the tree's indentation.
int neededWidth(const QTreeView &view, int column);

/// Lays a view's columns out anew by `layOut` when its rows change, at most once a turn of the event loop, and when
/// the view is resized, until the user drags the edge of a column.
class ColumnFitting : public QObject
{
public:
    ColumnFitting(QTreeView &view, std::function<void()> layOut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutSoon();

    std::function<void()> m_layOut;
    bool m_hasUsersWidths = false;
    bool m_isPending = false;
};
