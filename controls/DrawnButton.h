#pragma once

#include <QPushButton>

/// A real button whose face is a drawing. It adds the ring of keyboard focus, and fades the face when disabled.
/// A click does not take the focus from the list that the button acts on.
class DrawnButton : public QPushButton
{
    Q_OBJECT

public:
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    explicit DrawnButton(QWidget *parent);

    virtual void draw(QPainter &painter) const = 0;
    virtual void drawFocus(QPainter &painter) const;

    void paintEvent(QPaintEvent *event) final;
    bool hitButton(const QPoint &position) const override;

private:
    QPixmap face() const;
};
