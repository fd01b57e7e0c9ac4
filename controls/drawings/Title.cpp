/*
 * Supplies the font of toolbar titles and draws a title in a box, where a clip cuts whatever does
 * not fit.
 */
#include "controls/drawings/Title.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Painting.h"

TitleAttributes toolbarTitleAttributes()
{
    return {Fonts::title(Fonts::labelSize)};
}

void drawTitle(QPainter &painter, const QString &text, const TitleAttributes &attributes, const QColor &color,
               const QRectF &box, qreal lift)
{
    const PainterScope scope(painter);
    painter.setFont(attributes.font);
    painter.setPen(color);
    // The clip stays on the box while the text is lifted, and only narrows a clip already in
    // force.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box.translated(0, -lift),
                     int(attributes.alignment | Qt::AlignVCenter) | Qt::TextWordWrap | Qt::TextDontClip, text);
}
