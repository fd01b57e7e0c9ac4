/*
 * Shows the entry model as a tree of three columns and turns selections, double clicks and drags
 * into signals that carry on to the owner. A drag has two steps: the view only asks for it, then
 * holds back mouse moves while the button stays down, until the owner has the files ready.
 * Searches open the folders, within a limit on depth. While a listing loads, a spinner lies over
 * the rows.
 */
#include "browser/pane/EntryOutline.h"

#include "browser/entries/Logging.h"
#include "controls/ProgressIndicatorLayer.h"
#include "controls/QNNSTableRowView.h"
#include "platform/Localization.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ColumnWidths.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>

namespace {

constexpr int spinnerSize = 30;
/// Lines the text up with the column's title.
constexpr int cellPadding = 5;
constexpr int sizeColumnWidth = 92;
constexpr int kindColumnWidth = 170;
/// The view lays its rows out by recursion, and a name can be thousands of folders deep.
constexpr int deepestExpansion = 100;
/// Qt carries a selection over cell by cell, which takes seconds for a huge one.
constexpr std::size_t largestKeptSelection = 1000;

/// The name stands out from its size and kind.
class EntryDelegate : public QNNSTableRowView
{
public:
    using QNNSTableRowView::QNNSTableRowView;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Adds the 2 * 5 = 10 pixels that `initStyleOption` takes away again, or a column fitted
        // to its text would still cut it short.
        const QSize size = QNNSTableRowView::sizeHint(option, index);
        return index.column() == EntryModel::NameColumn ? size : size + QSize(2 * cellPadding, 0);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *cell, const QModelIndex &index) const override
    {
        // The base class fills in the cell, so the changes must come after it.
        QNNSTableRowView::initStyleOption(cell, index);
        // Rows have one line.
        cell->text.replace(QChar::LineSeparator, ' ');
        if (index.column() == EntryModel::NameColumn) {
            cell->textElideMode = Qt::ElideMiddle;
        } else {
            // A size cell 92 wide keeps 82 for its text.
            cell->rect.adjust(cellPadding, 0, -cellPadding, 0);
            cell->palette.setColor(QPalette::Text, Colors::secondaryText);
        }
    }
};

} // namespace

EntryOutline::EntryOutline(QWidget *parent) : QTreeView(parent)
{
    setModel(&m_model);
    setItemDelegate(new EntryDelegate(this));
    setAccessibleName(localized("EntryOutline.Name"_key));
    setFrameShape(NoFrame);
    // The view measures one row and takes its height for all, which matters in a long listing.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIconSize({18, 18});
    setSelectionMode(ExtendedSelection);
    setDragEnabled(true);

    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(EntryModel::NameColumn, QHeaderView::Stretch);
    header()->resizeSection(EntryModel::SizeColumn, sizeColumnWidth);
    header()->resizeSection(EntryModel::KindColumn, kindColumnWidth);
    new ColumnFitting(*this, [this] { layOutColumns(); });
    // Holds the spinner over the rows. `setLoading` casts `layout()` to this type, so the two must
    // change together.
    new QGridLayout(this);

    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        qCDebug(browserLog) << "double click at row :" << index.row() << "column:" << index.column();
        if (const QNLAArchiveFileItem *item = m_model.itemAt(index))
            emit entryDoubleClicked(*item);
    });
}

void EntryOutline::setListing(const QNLAPreviewWrapper::Listing &listing)
{
    // The model's reset closes every folder, so a search that was already set has to open them
    // again.
    m_model.setListing(listing);
    if (!m_model.filter().searchText.isEmpty())
        expandEveryFolder();
}

void EntryOutline::layOutColumns()
{
    // In a viewport of 700 the name starts with 700 - 92 - 170 = 438. Only the kind is resized
    // below, since the name stretches over what remains.
    const int name = viewport()->width() - sizeColumnWidth - kindColumnWidth;
    const QList<int> widths = fitColumns({
        {kindColumnWidth, neededWidth(*this, EntryModel::KindColumn)},
        {name, neededWidth(*this, EntryModel::NameColumn)},
    });
    header()->resizeSection(EntryModel::KindColumn, widths[0]);
}

void EntryOutline::setLoading(bool isLoading)
{
    // Also removes the old spinner when loading is set twice, so there is never more than one.
    delete std::exchange(m_spinner, nullptr);
    if (!isLoading)
        return;
    auto *spinner = new ProgressIndicatorLayer(Colors::secondaryText, spinnerSize);
    spinner->setFixedSize(spinner->size());
    static_cast<QGridLayout *>(layout())->addWidget(spinner, 0, 0, Qt::AlignCenter);
    spinner->startAnimation();
    m_spinner = spinner;
}

void EntryOutline::setFilter(const EntryFilter &filter)
{
    // Has to be worked out before the model takes the new filter. A change of kinds alone, or an
    // emptied search, leaves the folders as the user had them.
    const bool isNewSearch = !filter.searchText.isEmpty() && filter.searchText != m_model.filter().searchText;
    // Must come before the filter is set, since that is when the selection is carried over.
    if (selectedArchiveItems().size() > largestKeptSelection)
        clearSelection();
    m_model.setFilter(filter);
    if (isNewSearch)
        expandEveryFolder();
}

void EntryOutline::expandEveryFolder()
{
    if (m_model.depth() <= deepestExpansion)
        expandAll();
    else
        expandToDepth(deepestExpansion);
}

QNLAArchiveFileItem::Items EntryOutline::selectedArchiveItems() const
{
    return m_model.itemsIn(selectionModel()->selection());
}

void EntryOutline::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Looks at the whole selection, not just the change. If a Ctrl-click takes the current entry
    // out of three, the end of the last range stands in for it. When nothing is left selected
    // there is no signal, so the owner is not told.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return;
    const QModelIndex last = selection.last().bottomRight();
    if (const QNLAArchiveFileItem *item = m_model.itemAt(selection.contains(currentIndex()) ? currentIndex() : last))
        emit entrySelected(*item);
}

void EntryOutline::startDrag(Qt::DropActions)
{
    // Set before the signal, because a receiver may have its files at once and ask
    // `isAwaitingDrag` while the signal is still being delivered.
    m_hasRequestedDrag = true;
    emit dragRequested();
}

bool EntryOutline::isAwaitingDrag() const
{
    // Both tests are needed: the flag outlasts the release of the button, and the button is also
    // held down for selecting.
    return m_hasRequestedDrag && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void EntryOutline::mousePressEvent(QMouseEvent *event)
{
    // A new press makes the last request stale. Otherwise its held button would pass for the old
    // one, and a late drag could begin under it.
    m_hasRequestedDrag = false;
    QTreeView::mousePressEvent(event);
}

void EntryOutline::mouseMoveEvent(QMouseEvent *event)
{
    // While the entries are made ready for the drag, the held button must not go on to select others.
    if (!isAwaitingDrag())
        QTreeView::mouseMoveEvent(event);
}
