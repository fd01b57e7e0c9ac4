#pragma once

#include "platform/widgets/Colors.h"

#include <QWidget>

#include <optional>

/// A plain view whose background follows the appearance. It has none until `bgColor` is set.
class DarkAwareView : public QWidget
{
public:
    using QWidget::QWidget;

    std::optional<AdaptiveColor> bgColor() const { return m_bgColor; }
    void setBgColor(std::optional<AdaptiveColor> color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<AdaptiveColor> m_bgColor;
};
