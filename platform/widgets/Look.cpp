#include "platform/widgets/Look.h"

#include "platform/widgets/Appearance.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/style/FlatStyle.h"

#include <QApplication>
#include <QToolTip>

namespace {

constexpr std::pair<QPalette::ColorRole, AdaptiveColor> roleColors[] = {
    {QPalette::Window, Colors::windowBackground},
    {QPalette::WindowText, Colors::text},
    {QPalette::Base, Colors::contentBackground},
    {QPalette::AlternateBase, Colors::alternateRow},
    {QPalette::Text, Colors::text},
    {QPalette::PlaceholderText, Colors::secondaryText},
    {QPalette::BrightText, Colors::errorText},
    {QPalette::Button, Colors::controlBackground},
    {QPalette::ButtonText, Colors::text},
    {QPalette::Highlight, Colors::cellSelectionBgColor},
    {QPalette::HighlightedText, Colors::text},
    {QPalette::Link, Colors::accentText},
    {QPalette::LinkVisited, Colors::accentText},
    {QPalette::ToolTipBase, Colors::popupBackground},
    {QPalette::ToolTipText, Colors::text},
    {QPalette::Light, Colors::controlBackground},
    {QPalette::Midlight, Colors::separator},
    {QPalette::Mid, Colors::separator},
    {QPalette::Dark, Colors::controlBorder},
    {QPalette::Shadow, Colors::controlBorder},
};

void applyPalette()
{
    QPalette palette;
    for (const auto &[role, color] : roleColors)
        palette.setColor(role, color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, Colors::disabledText);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
}

} // namespace

void installLook()
{
    // First, so that it sees the desktop's palette and not ours.
    Appearance &appearance = Appearance::shared();

    QApplication::setStyle(new FlatStyle);
    QApplication::setFont(Fonts::system());
    applyPalette();
    QObject::connect(&appearance, &Appearance::changed, qApp, applyPalette);
    appearance.followDesktop();
}
