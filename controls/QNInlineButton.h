#pragma once

#include "controls/DrawnButton.h"
#include "platform/widgets/Colors.h"

/// A small pill for use inside a line of text or a row.
class QNInlineButton : public DrawnButton
{
    Q_OBJECT

public:
    explicit QNInlineButton(const QString &title = {}, QWidget *parent = nullptr);

    /// Always white: the colour belongs to the title, not to the button.
    QColor titleColor() const { return Qt::white; }

    /// Colours the present title; another title has the usual colour again.
    void setTitleColor(AdaptiveColor color);

    QSize sizeHint() const override;

protected:
    void draw(QPainter &painter) const override;
    void drawFocus(QPainter &painter) const override;

private:
    QString m_coloredTitle;
    AdaptiveColor m_color = Colors::text;
};
