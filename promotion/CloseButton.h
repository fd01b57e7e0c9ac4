#pragma once

#include "controls/DrawnButton.h"

/// The small cross in the corner of a promotion.
class CloseButton : public DrawnButton
{
public:
    explicit CloseButton(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void draw(QPainter &painter) const override;
};
