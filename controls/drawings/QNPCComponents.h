#pragma once

#include "controls/drawings/ResizingBehavior.h"

#include <QColor>
#include <QString>

class QPainter;

/// The vector drawings of the buttons and row icons. Each leaves the painter as it found it.
namespace QNPCComponents {

// The artwork's fixed palette, the same in both appearances.
inline constexpr QColor green{102, 187, 106};
inline constexpr QColor red{229, 115, 115};
inline constexpr QColor amber{254, 203, 83};
/// Apart from the amber of waiting, and strong enough on white.
inline constexpr QColor orange{245, 124, 0};
inline constexpr QColor greyBlue{176, 190, 197};
/// Dark enough under a white title to read as a button that works, which the grey blue does not.
inline constexpr QColor slate{84, 110, 122};
inline constexpr QColor nearWhite{245, 245, 245};

// Toolbar buttons: a background, a title at the bottom and an icon of fixed size near the top.

struct ToolbarLook
{
    QColor bgNormal;
    QColor bgHighlighted;
    /// For the icons that have no colour of their own.
    QColor tintColor;
    QColor titleColor;
    bool highlighted = false;
    QString text;
};

using ToolbarDrawing = void(QPainter &painter, const QRectF &frame, const ToolbarLook &look);
ToolbarDrawing drawAddFilesWithFrame, drawDeleteFilesWithFrame, drawTipsWithFrame, drawMoreToolsWithFrame,
    drawFeedbackWithFrame, drawPasswordWithFrame, drawSettingsWithFrame, drawExtractAllWithFrame,
    drawExtractSelectedWithFrame;

// Drawings that are scaled, with their titles, from a natural size.

inline constexpr QSize footerButtonSize{142, 35};
inline constexpr QSize sheetButtonSize{140, 35};
inline constexpr QSize dropTargetSize{350, 260};
inline constexpr qreal plateRadius = 3;

using PlateDrawing = void(QPainter &painter, const QRectF &frame, ResizingBehavior resizing, const QString &text);
PlateDrawing drawCompressButton, drawExtractButtonWithFrame, drawSecureExtractButton,
    drawCancelSecureExtractButtonWithFrame;

void drawDropAcceptViewWithFrame(QPainter &painter, const QRectF &frame, ResizingBehavior resizing,
                                 const QColor &titleColor, bool highlighted, const QString &dropInstructionText);

// Row icons, placed in the frame at their natural size.

void drawPreviewArchiveActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint);
void drawRealCompressedFileActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint);
void drawReavalExtractedActionWithFrame(QPainter &painter, const QRectF &frame, const QColor &actionButtonTint);
void drawErrorFileActionWithFrame(QPainter &painter, const QRectF &frame);
void drawPendingOperationActionWithFrame(QPainter &painter, const QRectF &frame);
void drawIncompleteExtractionActionWithFrame(QPainter &painter, const QRectF &frame);

} // namespace QNPCComponents
