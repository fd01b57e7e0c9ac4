/*
 * Ties each row icon to its drawing and its localized name, and wraps both in widgets. Item
 * delegates call the drawing function with a frame of their own; the button and the pending view
 * pass it their whole rectangle, so an icon comes from the same code either way.
 */
#include "controls/RowIcons.h"

#include "controls/drawings/QNPCComponents.h"
#include "platform/Localization.h"
#include "platform/widgets/Colors.h"

#include <QPainter>

namespace {

// Leaves 4 to spare over the 36 that the tallest icon needs.
constexpr QSize naturalFrame{40, 40};

} // namespace

void drawRowIcon(QPainter &painter, const QRectF &frame, RowIcon icon)
{
    using namespace QNPCComponents;
    const QColor tint = Colors::actionButtonTint;
    // The first three icons take the tint; the other three are drawn without one. A new enumerator
    // needs a case here as well as a name in `rowIconName`.
    switch (icon) {
    case RowIcon::previewArchive:
        return drawPreviewArchiveActionWithFrame(painter, frame, tint);
    case RowIcon::revealCompressed:
        return drawRealCompressedFileActionWithFrame(painter, frame, tint);
    case RowIcon::revealExtracted:
        return drawReavalExtractedActionWithFrame(painter, frame, tint);
    case RowIcon::error:
        return drawErrorFileActionWithFrame(painter, frame);
    case RowIcon::pending:
        return drawPendingOperationActionWithFrame(painter, frame);
    case RowIcon::revealIncomplete:
        return drawIncompleteExtractionActionWithFrame(painter, frame);
    }
}

QString rowIconName(RowIcon icon)
{
    // Indexed by the enumerator's value, so the keys must keep the order of `RowIcon`: `error` is
    // 3 and picks the fourth key.
    constexpr TextKey names[] = {"RowIcon.PreviewArchive"_key,  "RowIcon.RevealCompressed"_key,
                                 "RowIcon.RevealExtracted"_key, "RowIcon.Error"_key,
                                 "RowIcon.Pending"_key,         "RowIcon.RevealIncomplete"_key};
    return localized(names[int(icon)]);
}

RowIconButton::RowIconButton(RowIcon icon, QWidget *parent) : DrawnButton(parent), m_icon(icon)
{
    setAccessibleName(rowIconName(icon));
    // Reads back the name set just before, so the two calls cannot be swapped.
    setToolTip(accessibleName());
}

QSize RowIconButton::sizeHint() const
{
    return naturalFrame;
}

void RowIconButton::draw(QPainter &painter) const
{
    drawRowIcon(painter, rect(), m_icon);
}

PendingOperationView::PendingOperationView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(rowIconName(RowIcon::pending));
    setToolTip(accessibleName());
}

QSize PendingOperationView::sizeHint() const
{
    return naturalFrame;
}

// As a plain widget this view opens its own painter, where `RowIconButton` is handed one.
void PendingOperationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawRowIcon(painter, rect(), RowIcon::pending);
}
