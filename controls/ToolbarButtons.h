/*
 * Declares the toolbar buttons as one shared class plus a template that makes a distinct type for
 * each drawing function. Size and painting live in the shared class; the template only fixes which
 * drawing is passed to it.
 */
#pragma once

#include "controls/MouseHoverSensitive.h"
#include "controls/drawings/QNPCComponents.h"

/// Sizes itself to its `buttonTitle`: 45 high, and 20 wider than the title but at least 68.
class ToolbarButton : public MouseHoverSensitiveButton
{
public:
    QSize sizeHint() const override;

protected:
    // Protected, so a button can only be made through a derived class that supplies the drawing.
    ToolbarButton(QNPCComponents::ToolbarDrawing &drawing, QWidget *parent);
    void draw(QPainter &painter) const override;

private:
    // Refers to a function, so there is no lifetime or ownership to look after.
    QNPCComponents::ToolbarDrawing &m_drawing;
};

// The function itself is the template argument, so every instance can be constructed from a parent
// alone. Another button takes a function of the `ToolbarDrawing` signature and an alias below.
template <QNPCComponents::ToolbarDrawing &drawing>
class ToolbarButtonWith : public ToolbarButton
{
public:
    explicit ToolbarButtonWith(QWidget *parent = nullptr) : ToolbarButton(drawing, parent) {}
};

using AddFileButton = ToolbarButtonWith<QNPCComponents::drawAddFilesWithFrame>;
using DeleteButton = ToolbarButtonWith<QNPCComponents::drawDeleteFilesWithFrame>;
using TipsButton = ToolbarButtonWith<QNPCComponents::drawTipsWithFrame>;
using MoreToolsButton = ToolbarButtonWith<QNPCComponents::drawMoreToolsWithFrame>;
using FeedbackButton = ToolbarButtonWith<QNPCComponents::drawFeedbackWithFrame>;
using PasswordButton = ToolbarButtonWith<QNPCComponents::drawPasswordWithFrame>;
using SettingsButton = ToolbarButtonWith<QNPCComponents::drawSettingsWithFrame>;
using ExtractAllButton = ToolbarButtonWith<QNPCComponents::drawExtractAllWithFrame>;
using ExtractSelectedButton = ToolbarButtonWith<QNPCComponents::drawExtractSelectedWithFrame>;
