/*
 * Keeps the title and the accessible name in step, then asks for layout and painting.
 */
#include "controls/MouseHoverSensitive.h"

void MouseHoverSensitiveButton::setButtonTitle(const QString &title)
{
    m_buttonTitle = title;
    // Screen readers stumble over ligatures.
    setAccessibleName(title.normalized(QString::NormalizationForm_KC));
    updateGeometry();
    update();
}
