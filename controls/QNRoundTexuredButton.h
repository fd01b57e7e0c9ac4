#pragma once

#include "controls/DrawnButton.h"
#include "platform/widgets/Colors.h"

/// A rounded button that shows its `text` in colours of the owner's choice: white on grey until they are set.
class QNRoundTexuredButton : public DrawnButton
{
    Q_OBJECT

public:
    explicit QNRoundTexuredButton(const QString &title = {}, QWidget *parent = nullptr);

    /// The pair at the foot of a sheet: a green one that answers Return, and a quiet one.
    static QNRoundTexuredButton *confirming(const QString &title, QWidget *parent = nullptr);
    static QNRoundTexuredButton *cancelling(const QString &title, QWidget *parent = nullptr);

    AdaptiveColor bgColor() const { return m_bgColor; }
    void setBgColor(AdaptiveColor color);
    AdaptiveColor titleColor() const { return m_titleColor; }
    void setTitleColor(AdaptiveColor color);

    QSize sizeHint() const override;

protected:
    void draw(QPainter &painter) const override;

private:
    AdaptiveColor m_bgColor = Qt::darkGray;
    AdaptiveColor m_titleColor = Qt::white;
};
