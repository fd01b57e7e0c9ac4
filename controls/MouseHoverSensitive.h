#pragma once

#include "controls/DrawnButton.h"

/// Makes a widget know whether the pointer is over it, and repaints it when that changes.
template <typename Widget>
class HoverSensitive : public Widget
{
public:
    explicit HoverSensitive(QWidget *parent = nullptr) : Widget(parent) {}

    bool isMoseHovering() const { return m_isMoseHovering; }

    /// An owner clears it when a click has opened something and the pointer may leave unnoticed.
    void setMoseHovering(bool isHovering)
    {
        m_isMoseHovering = isHovering;
        this->update();
    }

protected:
    void enterEvent(QEnterEvent *) override { setMoseHovering(true); }
    void leaveEvent(QEvent *) override { setMoseHovering(false); }
    void hideEvent(QHideEvent *) override { setMoseHovering(false); }

private:
    bool m_isMoseHovering = false;
};

using MouseHoverSensitiveView = HoverSensitive<QWidget>;

class MouseHoverSensitiveButton : public HoverSensitive<DrawnButton>
{
public:
    using HoverSensitive::HoverSensitive;

    QString buttonTitle() const { return m_buttonTitle; }

    /// The title that the subclass draws; also the accessible name.
    void setButtonTitle(const QString &title);

private:
    QString m_buttonTitle;
};
