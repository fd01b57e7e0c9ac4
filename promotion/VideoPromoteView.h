#pragma once

#include "promotion/PlayerPromotion.h"

/// The promotion that covers the preview of a sound or a film. It stays after its open button has been pressed;
/// `closeHandler` runs after either button.
class VideoPromoteView : public PlayerPromotion
{
    Q_OBJECT

public:
    explicit VideoPromoteView(QWidget *parent = nullptr);

private:
    void setupUI();
    void clickOpen();
    void clickClose();
};
