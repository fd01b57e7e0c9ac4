/*
 * Sets and reads a button's own title colour through its palette, where an unset brush stands for
 * no colour.
 */
#include "Common/utilities/ButtonTitle.h"

#include <QAbstractButton>

void setTitleColor(QAbstractButton &button, const std::optional<QColor> &color)
{
    // A palette with nothing set makes the button inherit again, which removes an earlier colour.
    QPalette palette;
    if (color) {
        palette = button.palette();
        palette.setColor(QPalette::ButtonText, *color);
    }
    button.setPalette(palette);

    QFont font;
    font.setPixelSize(18);
    button.setFont(font);
}

std::optional<QColor> titleColor(const QAbstractButton &button)
{
    if (!button.palette().isBrushSet(QPalette::Active, QPalette::ButtonText))
        return std::nullopt;
    return button.palette().color(QPalette::Active, QPalette::ButtonText);
}
