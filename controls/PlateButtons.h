/*
 * Declares a button whose look is passed in at construction, and subclasses that differ only in
 * what they pass.
 */
#pragma once

#include "controls/DrawnButton.h"
#include "controls/drawings/QNPCComponents.h"

#include <functional>

/// A large coloured button with a title of its own, which is looked up each time it is drawn.
class PlateButton : public DrawnButton
{
public:
    // With the fixed size policy of the base class, layouts keep the button at exactly this size.
    QSize sizeHint() const override { return m_naturalSize; }

protected:
    PlateButton(QNPCComponents::PlateDrawing &drawing, QSize naturalSize, std::function<QString()> title,
                QWidget *parent);
    void draw(QPainter &painter) const override;

private:
    // Held by reference, so the drawing has to outlive the button.
    QNPCComponents::PlateDrawing &m_drawing;
    QSize m_naturalSize;
    // Called in the constructor and again at every paint, so whatever it captures must live as
    // long as the button.
    std::function<QString()> m_title;
};

class CompressButton : public PlateButton
{
public:
    explicit CompressButton(QWidget *parent = nullptr);
};

class ExtractButton : public PlateButton
{
public:
    explicit ExtractButton(QWidget *parent = nullptr);
};

class SecureExtractButton : public PlateButton
{
public:
    explicit SecureExtractButton(QWidget *parent = nullptr);
};

class CancelSecureExtractButton : public PlateButton
{
public:
    explicit CancelSecureExtractButton(QWidget *parent = nullptr);
};
