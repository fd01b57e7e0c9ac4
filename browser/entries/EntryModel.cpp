/*
 * Presents a listing as a tree over a flat vector of nodes, where a node's place in the vector is
 * the id of its indexes. A new listing numbers the nodes once; each filter then gives the shown
 * ones their rows and writes their numbers into their parent's stretch of one shared child table.
 * Lookups by the view only read these two vectors. As a filter never changes the numbers, an old
 * index can be carried over to its new row.
 */
#include "browser/entries/EntryModel.h"

#include "archive-library/QNFileControl.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/FileIcons.h"

#include <QItemSelection>
#include <QThread>

#include <algorithm>
#include <future>
#include <span>

namespace {

constexpr TextKey columnTitles[] = {
    "ArchivePreviewViewController.NameColumn.Title"_key,
    "ArchivePreviewViewController.FilePathTableColumn.Title"_key,
    "ArchivePreviewViewController.SizeTableColumn.Title"_key,
};

Qt::Alignment alignmentOf(int column)
{
    return Qt::AlignVCenter | (column == EntryModel::SizeColumn ? Qt::AlignRight : Qt::AlignLeft);
}

QString cellText(const QNLAArchiveFileItem &item, int column)
{
    if (column == EntryModel::NameColumn)
        return shownName(item.relativePath());
    if (column == EntryModel::SizeColumn)
        return item.isDirectory() ? QString() : fileSizeText(item.fileEntry().size);
    return item.isDirectory() ? QNFileControl::typeDescriptionFor("inode/directory")
                              : QNFileControl::humanReadableFileTypeForFileName(item.relativePath());
}

QIcon iconOf(const QNLAArchiveFileItem &item)
{
    return item.isDirectory() ? QNFileControl::folderIcon() : QNFileControl::iconForFilePath(item.relativePath());
}

} // namespace

void EntryModel::setListing(QNLAPreviewWrapper::Listing listing)
{
    // Nodes point into the listing, so both are replaced within one reset. The listing must not be
    // null. The filter set earlier stays in force for the new one.
    beginResetModel();
    m_listing = std::move(listing);
    numberItems();
    applyFilter();
    endResetModel();
}

void EntryModel::numberItems()
{
    // Node 0 is the root, without an item. An invalid index has the id 0 as well, so `nodeAt`
    // needs no special case for it.
    m_nodes.assign(1, {});
    m_nodes.reserve(m_listing->itemCount() + 1);
    m_children.resize(m_listing->itemCount());
    m_depth = 0;

    // Every item gets a stretch of `m_children` with room for all its children. With two items at
    // the top, the first holding three children, that one's stretch is 2 to 4 and the next begins
    // at 5.
    auto firstFreeChild = int(m_listing->getItemArray().size());
    std::vector<int> ancestors = {0};
    // A folder that the archive only implies is shown like any other, at the top too: what it holds would be out of
    // reach otherwise.
    forEachItem(m_listing->getItemArray(), [&](const QNLAArchiveFileItem &item) {
        // Goes back up to the item's parent, which must have been visited before it. For an item
        // at the top the parent has to be null, which matches the root.
        while (m_nodes[ancestors.back()].item != item.parent())
            ancestors.pop_back();
        // The root counts as one ancestor, so an item at the top has depth 1.
        m_depth = std::max(m_depth, int(ancestors.size()));
        m_nodes.push_back(
            {.item = &item, .parent = ancestors.back(), .firstChild = firstFreeChild, .isFolder = item.isDirectory()});
        ancestors.push_back(int(m_nodes.size()) - 1);
        firstFreeChild += int(item.children().size());
    });
}

void EntryModel::setFilter(const EntryFilter &filter)
{
    emit layoutAboutToBeChanged();
    m_filter = filter;
    applyFilter();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // The id in an old index is still its node's number, though its row may be out of date. A node
    // that is now hidden gets an invalid index and so drops out of the selection.
    for (const QModelIndex &index : before)
        after << indexOf(int(index.internalId()), index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Sets only whether a node is shown: the 0 is a placeholder that `applyFilter` replaces with the
// real row.
void EntryModel::markHiddenNodes()
{
    const auto mark = [this](std::span<Node> nodes) {
        const EntryMatcher matcher(m_filter);
        for (Node &node : nodes)
            node.row = matcher.accepts(*node.item) ? 0 : -1;
    };
    // The user is waiting, so a long listing is shared out among the cores.
    const std::size_t share = std::max<std::size_t>(10'000, m_nodes.size() / QThread::idealThreadCount());
    std::vector<std::future<void>> others;
    std::span<Node> rest = std::span(m_nodes).subspan(1);
    for (; rest.size() > share; rest = rest.subspan(share))
        others.push_back(std::async(std::launch::async, mark, rest.first(share)));
    // The futures wait for their tasks when they are destroyed, so all marks are set on return.
    mark(rest);
}

void EntryModel::applyFilter()
{
    const bool showsAll = m_filter == EntryFilter{};
    if (!showsAll)
        markHiddenNodes();

    // The top level is narrowed like every other: in an archive without folders it is all there is to search.
    m_nodes.front().childCount = 0;
    // A parent comes before its children, so its count is back at 0 before they add to it. Of
    // three children with the second hidden, the rows become 0, -1 and 1. `showsAll` is tested
    // first because rows may still be negative from the last filter.
    for (int number = 1; number < std::ssize(m_nodes); ++number) {
        Node &node = m_nodes[number];
        node.childCount = 0;
        if (showsAll || node.row >= 0) {
            Node &parent = m_nodes[node.parent];
            node.row = parent.childCount++;
            m_children[parent.firstChild + node.row] = number;
        }
    }
}

QNLAArchiveFileItem::Items EntryModel::itemsIn(const QItemSelection &selection) const
{
    // Marking by number lists an entry once even if several ranges touch it, and gives the order
    // of the outline rather than that of the clicks.
    std::vector<bool> isSelected(m_nodes.size());
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); range.isValid() && row <= range.bottom(); ++row)
            isSelected[index(row, 0, range.parent()).internalId()] = true;
    }
    QNLAArchiveFileItem::Items items;
    for (std::size_t number = 1; number < m_nodes.size(); ++number) {
        if (isSelected[number])
            items.push_back(m_nodes[number].item);
    }
    return items;
}

QModelIndex EntryModel::indexOf(int node, int column) const
{
    return node == 0 || m_nodes[node].row < 0 ? QModelIndex() : createIndex(m_nodes[node].row, column, node);
}

QModelIndex EntryModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || row >= rowCount(parent) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column, m_children[nodeAt(parent).firstChild + row]);
}

QModelIndex EntryModel::parent(const QModelIndex &child) const
{
    // A parent's index is in column 0, the only one with children. For an item at the top the
    // parent is node 0, which gives the invalid index.
    return indexOf(nodeAt(child).parent, 0);
}

int EntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : nodeAt(parent).childCount;
}

bool EntryModel::hasChildren(const QModelIndex &parent) const
{
    // An empty folder has its triangle too.
    return parent.column() <= 0 && nodeAt(parent).isFolder;
}

Qt::ItemFlags EntryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return nodeAt(index).isFolder ? flags : flags | Qt::ItemNeverHasChildren;
}

QVariant EntryModel::data(const QModelIndex &index, int role) const
{
    const QNLAArchiveFileItem *item = itemAt(index);
    if (item && role == Qt::DisplayRole)
        return cellText(*item, index.column());
    if (item && role == Qt::DecorationRole && index.column() == NameColumn)
        return iconOf(*item);
    if (item && role == Qt::TextAlignmentRole)
        return alignmentOf(index.column()).toInt();
    return {};
}

QVariant EntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return localized(columnTitles[section]);
    return role == Qt::TextAlignmentRole ? alignmentOf(section).toInt() : QVariant();
}
