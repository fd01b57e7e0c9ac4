/*
 * Shows the file list and turns keys, double clicks and drops into signals, leaving the work to
 * whoever is connected. Rows are passed as numbers of the model, which must outlive the table. A
 * delegate gives the texts their padding and the rows their height. Two columns start from fixed
 * widths, and layOutColumns divides what is left of the viewport among the other three.
 */
#include "View Controllers/MainPage/list/FileTable.h"

#include "View Controllers/MainPage/list/FileListModel.h"
#include "controls/QNDropTargeButton.h"
#include "controls/QNNSTableRowView.h"
#include "platform/widgets/ColumnWidths.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <set>

namespace {

constexpr int rowHeight = 44;
constexpr int sizeWidth = 92;
constexpr int actionsWidth = 200;
/// Lines the text up with the column's title.
constexpr int cellPadding = 5;

class TextCell : public QNNSTableRowView
{
public:
    using QNNSTableRowView::QNNSTableRowView;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The padding that paint takes off is added here, so a text 80 wide asks for 90 and still
        // fits.
        return {QNNSTableRowView::sizeHint(option, index).width() + 2 * cellPadding, rowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Drawn with the unpadded rectangle, so that the selection reaches the edges of the cell.
        drawSelectionInRect(*painter, option);
        // In line with the column's title.
        QStyleOptionViewItem padded = option;
        padded.rect.adjust(cellPadding, 0, -cellPadding, 0);
        // Names and paths lose their middle, which keeps the extension or file name at the end
        // readable.
        padded.textElideMode = index.column() == FileListModel::TypeColumn ? Qt::ElideRight : Qt::ElideMiddle;
        QNNSTableRowView::paint(painter, padded, index);
    }
};

} // namespace

FileTable::FileTable(FileListModel &model, QWidget *parent) : QTreeView(parent)
{
    setModel(&model);
    setItemDelegate(new TextCell(this));
    setFrameShape(NoFrame);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(ExtendedSelection);
    setIconSize({28, 28});
    setAcceptDrops(true);
    // Makes the view follow the mouse, so that delegates are told which cell it is over.
    viewport()->setAttribute(Qt::WA_Hover);

    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(FileListModel::PathColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(FileListModel::ActionsColumn, QHeaderView::Fixed);
    setColumnWidth(FileListModel::SizeColumn, sizeWidth);
    setColumnWidth(FileListModel::ActionsColumn, actionsWidth);
    new ColumnFitting(*this, [this] { layOutColumns(); });
    connect(this, &QTreeView::doubleClicked, this, [this, &model](const QModelIndex &cell) {
        // A quick double click on a button must not open a preview as well. A new row has no
        // button yet, so there its actions cell counts like the others.
        const bool hasHitButton = cell.column() == FileListModel::ActionsColumn &&
                                  model.files()[cell.row()].actionStatus != QNFileActionStatus::new_;
        if (!hasHitButton)
            emit previewRequested(cell.row());
    });
}

QList<int> FileTable::selectedRows() const
{
    // The selection model's own list takes quadratic time when the selection is scattered.
    std::set<int> rows;
    // Ranges come in the order of selecting, and the set puts their rows in ascending order
    // without duplicates.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    }
    return {rows.begin(), rows.end()};
}

void FileTable::select(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    QItemSelection selection;
    // Neighbouring rows are joined into one range: 1, 2, 3 and 7 become 1 to 3 and 7. This relies
    // on the ascending order.
    for (auto next = rows.begin(); next != rows.end();) {
        const int first = *next;
        int last = first;
        while (++next != rows.end() && *next == last + 1)
            ++last;
        selection.select(model()->index(first, 0), model()->index(last, FileListModel::ColumnCount - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::Select);
    // NoUpdate moves the current cell without touching the selection just made.
    selectionModel()->setCurrentIndex(model()->index(rows.last(), 0), QItemSelectionModel::NoUpdate);
    scrollTo(currentIndex());
}

void FileTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // The current row may lie outside the selection: with 2, 5 and 7 selected and 4 current,
        // row 7 is previewed. With nothing selected the key is swallowed, and the base class does
        // not get to use it for selecting.
        if (const QList<int> rows = selectedRows(); !rows.isEmpty())
            emit previewRequested(rows.contains(currentIndex().row()) ? currentIndex().row() : rows.last());
    } else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        emit removalRequested();
    } else {
        QTreeView::keyPressEvent(event);
    }
}

void FileTable::layOutColumns()
{
    // With a viewport 1000 wide, 708 are shared: 247 for the name, 155 for the type and the
    // remaining 306 for the path, so rounding loses nothing.
    const int shared = viewport()->width() - sizeWidth - actionsWidth;
    const int name = shared * 35 / 100;
    const int kind = shared * 22 / 100;
    const int path = shared - name - kind;
    // A path is shortened in its middle and still tells where the file is, so it gives room down to a third of the
    // width, and takes none.
    const QList<int> widths = fitColumns({
        {kind, neededWidth(*this, FileListModel::TypeColumn)},
        {name, neededWidth(*this, FileListModel::NameColumn)},
        {path, std::min(shared / 3, neededWidth(*this, FileListModel::PathColumn))},
    });
    // The path column gets no width here, because it stretches over whatever the others leave.
    setColumnWidth(FileListModel::TypeColumn, widths[0]);
    setColumnWidth(FileListModel::NameColumn, widths[1]);
}

void FileTable::dragEnterEvent(QDragEnterEvent *event)
{
    acceptLocalFiles(*event);
}

// The base class would ask the model about the cell under the mouse, whereas here the whole table
// is one target.
void FileTable::dragMoveEvent(QDragMoveEvent *event)
{
    acceptLocalFiles(*event);
}

void FileTable::dropEvent(QDropEvent *event)
{
    if (const QStringList paths = acceptLocalFiles(*event); !paths.isEmpty())
        emit filesDropped(paths);
}
