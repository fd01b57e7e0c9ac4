#pragma once

#include "browser/entries/EntryModel.h"

#include <QTreeView>

/// An archive's entries with name, size and kind.
class EntryOutline : public QTreeView
{
    Q_OBJECT

public:
    explicit EntryOutline(QWidget *parent = nullptr);

    const EntryModel &entries() const { return m_model; }
    void setListing(const QNLAPreviewWrapper::Listing &listing);

    /// Shows a spinner.
    void setLoading(bool isLoading);
    bool isLoading() const { return m_spinner != nullptr; }

    /// A new search text also expands every folder, so that all matches show.
    void setFilter(const EntryFilter &filter);

    /// In row order.
    QNLAArchiveFileItem::Items selectedArchiveItems() const;

    /// Whether the button is still held with which the last drag was requested.
    bool isAwaitingDrag() const;

signals:
    void entrySelected(const QNLAArchiveFileItem &item);
    void entryDoubleClicked(const QNLAArchiveFileItem &item);
    /// The user has begun to drag the selected entries.
    void dragRequested();

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void startDrag(Qt::DropActions) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void expandEveryFolder();
    /// The kind takes the room that the names leave, and the names what the kinds leave.
    void layOutColumns();

    EntryModel m_model;
    QWidget *m_spinner = nullptr;
    bool m_hasRequestedDrag = false;
};
