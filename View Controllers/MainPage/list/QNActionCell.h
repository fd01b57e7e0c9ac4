#pragma once

#include "controls/QNNSTableRowView.h"
#include "controls/RowIcons.h"

#include <QTimer>

#include <variant>

class FileListModel;
struct QNFile;

/// A progress bar with a text above it, a detail beside that, and maybe a cancel button.
struct QNCancellableProgressView
{
    /// None for a bar that only shows activity.
    std::optional<double> fraction;
    QString primaryText;
    QString secondaryText;
    bool showsCancelButton = false;

    bool operator==(const QNCancellableProgressView &) const = default;
};

/// Draws the status column and takes the clicks on its buttons.
class QNActionCell : public QNNSTableRowView
{
    Q_OBJECT

public:
    using Look = std::variant<std::monostate, RowIcon, QNCancellableProgressView>;

    QNActionCell(const FileListModel &model, QAbstractItemView *view);

    static Look lookOf(const QNFile &row);
    /// Empty when the cell has no button.
    static QRect buttonRect(const Look &look, const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void previewArchive(int row);
    void revealCompressedFile(int row);
    void revealExtractedFiles(int row);
    void cancelExtraction(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    Look lookAt(const QModelIndex &index) const;
    /// Where the pointer is, in the view's coordinates like the cell.
    QString toolTipAt(const QModelIndex &index, const QRect &cell, QPoint position) const;
    void click(const Look &look, int row);

    const FileListModel &m_model;
    /// The cell whose button is held down, and what it showed then: the job may end before the release.
    QPersistentModelIndex m_pressedCell;
    size_t m_pressedKind = 0;
    /// Keeps an activity bar moving for as long as one gets painted.
    mutable QTimer m_nextFrame;
};
