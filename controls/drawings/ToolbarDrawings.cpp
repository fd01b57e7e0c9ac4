/*
 * Paints the toolbar's buttons. The outer functions each choose an icon and its colour, and one
 * shared helper paints the rounded background, the title along the bottom edge and then the icon.
 * What varies with the button's state comes in through the look, so nothing is remembered between
 * calls.
 */
#include "controls/drawings/QNPCComponents.h"

#include "controls/drawings/Icons.h"
#include "controls/drawings/Title.h"
#include "platform/widgets/Painting.h"

#include <cmath>

namespace QNPCComponents {

namespace {

// The corners grow with the frame; they are 5 by 5 at the size that a button was designed for.
constexpr qreal usualCornerShare = 5.0 / 63;
// For a frame 86 wide this gives a radius of 5, where the usual share would give about 6.8.
constexpr qreal wideCornerShare = 5.0 / 86;
constexpr qreal cornerHeightShare = 5.0 / 45;
constexpr qreal titleStripHeight = 18;

void drawToolbarButton(QPainter &painter, const QRectF &frame, const ToolbarLook &look, const Icon &icon,
                       const QColor &iconColor, qreal cornerShare = usualCornerShare)
{
    const PainterScope scope(painter);
    QPainterPath background;
    // The two radii scale separately: a frame of 126 by 90 gets corners of 10 by 10, but one of
    // 126 by 45 gets 10 by 5.
    background.addRoundedRect(frame, frame.width() * cornerShare, frame.height() * cornerHeightShare);
    painter.fillPath(background, look.highlighted ? look.bgHighlighted : look.bgNormal);

    // The strip is both the wrapping width and the clip, so a title never rises more than 18 above
    // the bottom edge. Its middle lies 9 above that edge, and the lift of 2 puts the middle of the
    // text at 11.
    const QRectF strip(frame.x(), frame.bottom() - titleStripHeight, std::round(frame.width()), titleStripHeight);
    drawTitle(painter, look.text, toolbarTitleAttributes(), look.titleColor, strip, 2);

    // Filled last, because the background would otherwise cover it.
    painter.fillPath(icon.path(nearestDevicePixel(painter, icon.origin(frame))), iconColor);
}

} // namespace

void drawAddFilesWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::addFiles, green);
}

void drawDeleteFilesWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::deleteFiles, red);
}

void drawTipsWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    // The icon follows the look's tint here, whereas the buttons for adding, deleting and
    // extracting keep a fixed colour in every look.
    drawToolbarButton(painter, frame, look, Icons::tips, look.tintColor);
}

void drawMoreToolsWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::moreTools, look.tintColor);
}

void drawFeedbackWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::feedback, look.tintColor);
}

void drawPasswordWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::password, look.tintColor);
}

void drawSettingsWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::settings, look.tintColor);
}

void drawExtractAllWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::extractAll, green);
}

void drawExtractSelectedWithFrame(QPainter &painter, const QRectF &frame, const ToolbarLook &look)
{
    drawToolbarButton(painter, frame, look, Icons::extractSelected, green, wideCornerShare);
}

} // namespace QNPCComponents
