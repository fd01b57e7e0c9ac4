#pragma once

#include "archive-library/QNLAPreviewWrapper.h"
#include "browser/entries/EntryFilter.h"

#include <QAbstractItemModel>

class QItemSelection;

/// The entries of a listing that pass a filter, in the archive's order. A folder keeps its persistent index whatever
/// the filter, and so stays expanded in a view.
class EntryModel : public QAbstractItemModel
{
public:
    enum Column { NameColumn, SizeColumn, KindColumn, ColumnCount };

    using QAbstractItemModel::QAbstractItemModel;

    void setListing(QNLAPreviewWrapper::Listing listing);

    const EntryFilter &filter() const { return m_filter; }
    void setFilter(const EntryFilter &filter);

    /// Null for the invalid index.
    const QNLAArchiveFileItem *itemAt(const QModelIndex &index) const { return nodeAt(index).item; }
    /// From the top row to the bottom one.
    QNLAArchiveFileItem::Items itemsIn(const QItemSelection &selection) const;

    /// The number of components in the longest path.
    int depth() const { return m_depth; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex & = {}) const override { return ColumnCount; }
    bool hasChildren(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    /// Nodes are numbered as the rows of the fully expanded outline, after the root's 0. The number is an index's id.
    struct Node
    {
        const QNLAArchiveFileItem *item = nullptr;
        int parent = 0;
        /// Negative while the filter hides it.
        int row = 0;
        /// Where its shown children start in `m_children`.
        int firstChild = 0;
        int childCount = 0;
        bool isFolder = true;
    };

    const Node &nodeAt(const QModelIndex &index) const { return m_nodes[index.internalId()]; }
    QModelIndex indexOf(int node, int column) const;
    void numberItems();
    void markHiddenNodes();
    void applyFilter();

    QNLAPreviewWrapper::Listing m_listing;
    EntryFilter m_filter;
    std::vector<Node> m_nodes{1};
    std::vector<int> m_children;
    int m_depth = 0;
};
