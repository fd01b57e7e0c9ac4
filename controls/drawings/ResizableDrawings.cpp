/*
 * Draws the button plates and the drop target, each laid out at a fixed natural size and scaled
 * into the caller's frame. The four button functions differ only in the `Plate` they pass on to
 * `drawPlate`, which paints the background, then an icon if there is one, then the title. Since a
 * `Canvas` is in effect throughout, positions, font sizes and the corner radius are all in natural
 * units.
 */
#include "controls/drawings/QNPCComponents.h"

#include "controls/drawings/Canvas.h"
#include "controls/drawings/Icons.h"
#include "controls/drawings/Title.h"
#include "platform/widgets/Fonts.h"

namespace QNPCComponents {

namespace {

struct Plate
{
    QSize size;
    QColor color;
    // Null for a plate without an icon; its title is then centred instead of starting at the left
    // of `titleBox`.
    const Icon *icon;
    QRectF titleBox;
    int fontSize;
    // Applies as given when Avenir is installed or the plate has no icon; otherwise 1 is used
    // instead.
    qreal lift;
};

// The title box begins to the right of the icon and ends at the plate's edge: 53.11 + 88.89 = 142.
constexpr Plate compressPlate{footerButtonSize,  green, &Icons::compressBox, {53.11, 5.83, 88.89, 23},
                              Fonts::systemSize, 2.5};
constexpr Plate extractPlate{footerButtonSize,  green, &Icons::extractBox, {61.7, 5.83, 79.3, 23},
                             Fonts::systemSize, 2.5};
constexpr Plate secureExtractPlate{sheetButtonSize, green, nullptr, {0, 8, 140, 20}, 12, 1.5};
constexpr Plate cancelPlate{sheetButtonSize, slate, nullptr, {0, 9, 140, 20}, 12, 1.5};

void drawPlate(QPainter &painter, const QRectF &frame, ResizingBehavior resizing, const QString &text,
               const Plate &plate)
{
    // Has to come before any drawing. With aspect fit, a footer button in a frame of 284 by 70 is
    // drawn at twice its size, title included.
    const Canvas canvas(painter, plate.size, frame, resizing);
    fillRounded(painter, QRectF({}, plate.size), plateRadius, plate.color);
    if (plate.icon)
        painter.fillPath(plate.icon->path(), nearWhite);
    const TitleAttributes attributes{Fonts::title(plate.fontSize), plate.icon ? Qt::AlignLeft : Qt::AlignHCenter};
    // Other fonts, lifted as far as Avenir, would stand visibly higher than the icon.
    const qreal lift = plate.icon && !Fonts::isAvenirInstalled() ? 1 : plate.lift;
    // Without Avenir, the compress title is lifted by 1 instead of 2.5, while the titles of the
    // sheet buttons keep their 1.5.
    drawTitle(painter, text, attributes, Qt::white, plate.titleBox, lift);
}

} // namespace

void drawCompressButton(QPainter &painter, const QRectF &frame, ResizingBehavior resizing, const QString &text)
{
    drawPlate(painter, frame, resizing, text, compressPlate);
}

void drawExtractButtonWithFrame(QPainter &painter, const QRectF &frame, ResizingBehavior resizing, const QString &text)
{
    drawPlate(painter, frame, resizing, text, extractPlate);
}

void drawSecureExtractButton(QPainter &painter, const QRectF &frame, ResizingBehavior resizing, const QString &text)
{
    drawPlate(painter, frame, resizing, text, secureExtractPlate);
}

void drawCancelSecureExtractButtonWithFrame(QPainter &painter, const QRectF &frame, ResizingBehavior resizing,
                                            const QString &text)
{
    drawPlate(painter, frame, resizing, text, cancelPlate);
}

void drawDropAcceptViewWithFrame(QPainter &painter, const QRectF &frame, ResizingBehavior resizing,
                                 const QColor &titleColor, bool highlighted, const QString &dropInstructionText)
{
    const Canvas canvas(painter, dropTargetSize, frame, resizing);

    // Highlighting changes the border alone; the sign inside stays grey blue.
    QColor borderColor = highlighted ? green : greyBlue;
    borderColor.setAlphaF(0.3F);
    QPen border(borderColor, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // At a line width of 2, dashes and gaps are 10 units long.
    border.setDashPattern({5, 5}); // in line widths
    QPainterPath outline;
    // Inset by 1, half the border's width, so the stroke reaches exactly to 0 and 350 across and
    // to 0 and 260 down.
    outline.addRect(1, 1, 348, 258);
    painter.strokePath(outline, border);

    painter.fillPath(Icons::dropSign.path(), greyBlue);
    drawTitle(painter, dropInstructionText, {Fonts::title(15)}, titleColor, {0, 167, 350, 25}, 2);
}

} // namespace QNPCComponents
