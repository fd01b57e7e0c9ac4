/*
 * Gives each button its drawing, natural size and title function, which the shared base uses for
 * size and painting. The footer buttons look their titles up by key, while those of the sheet
 * return fixed words.
 */
#include "controls/PlateButtons.h"

#include "platform/Localization.h"

using namespace QNPCComponents;

PlateButton::PlateButton(PlateDrawing &drawing, QSize naturalSize, std::function<QString()> title, QWidget *parent)
    : DrawnButton(parent), m_drawing(drawing), m_naturalSize(naturalSize), m_title(std::move(title))
{
    // Not what is painted, since `draw` asks for the title again; it gives the button a text that
    // accessibility can read.
    setText(m_title());
}

void PlateButton::draw(QPainter &painter) const
{
    // Stretching fills the whole widget, so the drawing covers the same area that takes clicks.
    m_drawing(painter, rect(), ResizingBehavior::stretch, m_title());
}

CompressButton::CompressButton(QWidget *parent)
    : PlateButton(
          drawCompressButton, footerButtonSize,
          [] { return localized("QNFooterViewController.footer.button.compress"_key); }, parent)
{}

ExtractButton::ExtractButton(QWidget *parent)
    : PlateButton(
          drawExtractButtonWithFrame, footerButtonSize,
          [] { return localized("QNFooterViewController.footer.button.extract"_key); }, parent)
{}

SecureExtractButton::SecureExtractButton(QWidget *parent)
    : PlateButton(
          drawSecureExtractButton, sheetButtonSize, [] { return "Secure Extract"; }, parent)
{}

CancelSecureExtractButton::CancelSecureExtractButton(QWidget *parent)
    : PlateButton(
          drawCancelSecureExtractButtonWithFrame, sheetButtonSize, [] { return "Cancel"; }, parent)
{}
