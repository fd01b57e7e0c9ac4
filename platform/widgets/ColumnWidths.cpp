/*
 * Shares out the width of a tree view's columns and decides when to do so again. ColumnFitting
 * watches the view, its model and its header, and gathers bursts of changes into one delayed call
 * of the given function. Once the user has dragged a column, it leaves the widths alone.
 */
#include "platform/widgets/ColumnWidths.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

QList<int> fitColumns(QList<ColumnSpace> columns)
{
    for (ColumnSpace &taker : columns) {
        for (ColumnSpace &giver : columns) {
            // A column gives only what it has beyond its need, so the total stays the same. With
            // widths 50 and 100 and needs 80 and 60, 30 moves across and leaves 80 and 70. When
            // space is short, earlier columns are served first.
            const int given = std::min(taker.needed - taker.width, giver.width - giver.needed);
            if (&giver == &taker || given <= 0)
                continue;
            giver.width -= given;
            taker.width += given;
        }
    }
    QList<int> widths;
    for (const ColumnSpace &column : columns)
        widths << column.width;
    return widths;
}

int neededWidth(const QTreeView &view, int column)
{
    // Public only in the base, which still asks the tree, with its indentation.
    return std::max(0, static_cast<const QAbstractItemView &>(view).sizeHintForColumn(column));
}

ColumnFitting::ColumnFitting(QTreeView &view, std::function<void()> layOut)
    : QObject(&view), m_layOut(std::move(layOut))
{
    view.installEventFilter(this);
    // The view must have its model already, since a model set later is not watched.
    const QAbstractItemModel *model = view.model();
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &ColumnFitting::layOutSoon);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitting::layOutSoon);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitting::layOutSoon);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitting::layOutSoon);
    connect(&view, &QTreeView::expanded, this, &ColumnFitting::layOutSoon);
    connect(&view, &QTreeView::collapsed, this, &ColumnFitting::layOutSoon);
    connect(view.header(), &QHeaderView::sectionResized, this, [this, &view] {
        // Resizes made by the layout function also arrive here; the pointer over the header with a
        // button held marks the user's own.
        m_hasUsersWidths |= view.header()->underMouse() && QGuiApplication::mouseButtons() != Qt::NoButton;
    });
}

bool ColumnFitting::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        layOutSoon();
    return false;
}

void ColumnFitting::layOutSoon()
{
    if (m_hasUsersWidths || std::exchange(m_isPending, true))
        return;
    // After the view has laid out its rows and scroll bar, which a width depends on.
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that changes made during the layout can ask for another one. The user
        // may have dragged a column since the timer was set, hence the second check.
        m_isPending = false;
        if (!m_hasUsersWidths)
            m_layOut();
    });
}
