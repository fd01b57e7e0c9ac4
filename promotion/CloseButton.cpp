#include "promotion/CloseButton.h"

#include "platform/Localization.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

CloseButton::CloseButton(QWidget *parent) : DrawnButton(parent)
{
    setText(localized("Promote.Button.Close"_key));
    setToolTip(text());
    setAttribute(Qt::WA_Hover);
}

void CloseButton::draw(QPainter &painter) const
{
    if (underMouse())
        fillRounded(painter, rect(), controlRadius, isDown() ? Colors::pressedOverlay : Colors::hoverOverlay);
    strokeCross(painter, QRectF(rect()).center(), Colors::secondaryText);
}
