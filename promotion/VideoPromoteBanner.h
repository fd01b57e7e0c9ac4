#pragma once

#include "promotion/PlayerPromotion.h"

/// The promotion as a strip, for the preview panel. Either button removes it; `closeHandler` runs only after the open
/// button.
class VideoPromoteBanner : public PlayerPromotion
{
    Q_OBJECT

public:
    explicit VideoPromoteBanner(QWidget *parent = nullptr);

private:
    void setupUI();
    void clickOpen();
};
