/*
 * Sizes the toolbar buttons and paints them by handing colours, title and hover state to the
 * drawing function each was constructed with.
 */
#include "controls/ToolbarButtons.h"

#include "controls/drawings/Title.h"
#include "platform/widgets/Colors.h"

ToolbarButton::ToolbarButton(QNPCComponents::ToolbarDrawing &drawing, QWidget *parent)
    : MouseHoverSensitiveButton(parent), m_drawing(drawing)
{}

QSize ToolbarButton::sizeHint() const
{
    // Measured in the toolbar title's font, not the widget's own. A title 40 wide needs 60 and
    // gets 68; one 60 wide gets 80.
    const int titleWidth = QFontMetrics(toolbarTitleAttributes().font).horizontalAdvance(buttonTitle());
    return {std::max(68, titleWidth + 20), 45};
}

void ToolbarButton::draw(QPainter &painter) const
{
    m_drawing(painter, rect(),
              {
                  .bgNormal = Colors::toolbarBgColorNormal,
                  .bgHighlighted = Colors::toolbarBgColorHighlighted,
                  .tintColor = Colors::toolbarTextColor,
                  .titleColor = Colors::toolbarTextColor,
                  .highlighted = isMoseHovering(),
                  .text = buttonTitle(),
              });
}
