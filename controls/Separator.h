#pragma once

#include "controls/DarkAwareView.h"

/// The hairline between two strips of a window.
inline QWidget *makeSeparator()
{
    auto *line = new DarkAwareView;
    line->setBgColor(Colors::separator);
    line->setFixedHeight(1);
    return line;
}
