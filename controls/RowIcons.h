#pragma once

#include "controls/DrawnButton.h"

/// What the action column shows for a row.
enum class RowIcon {
    previewArchive,
    revealCompressed,
    revealExtracted,
    error,
    pending,
    /// Reveals what an extraction delivered, which lacks some entries.
    revealIncomplete,
};

/// For item delegates, which have no widget per row. The tallest icon needs a frame 36 high.
void drawRowIcon(QPainter &painter, const QRectF &frame, RowIcon icon);

/// What the icon does or means, for its tool tip and accessible name.
QString rowIconName(RowIcon icon);

class RowIconButton : public DrawnButton
{
public:
    QSize sizeHint() const override;

protected:
    RowIconButton(RowIcon icon, QWidget *parent);
    void draw(QPainter &painter) const override;

private:
    RowIcon m_icon;
};

template <RowIcon shown>
class RowIconButtonWith : public RowIconButton
{
public:
    explicit RowIconButtonWith(QWidget *parent = nullptr) : RowIconButton(shown, parent) {}
};

using PreviewArchiveActionButton = RowIconButtonWith<RowIcon::previewArchive>;
using RevealCompressedFileActionButton = RowIconButtonWith<RowIcon::revealCompressed>;
using RevealExtractedButton = RowIconButtonWith<RowIcon::revealExtracted>;
using ErrorFileActionButton = RowIconButtonWith<RowIcon::error>;
using RevealIncompleteButton = RowIconButtonWith<RowIcon::revealIncomplete>;

class PendingOperationView : public QWidget
{
public:
    explicit PendingOperationView(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
