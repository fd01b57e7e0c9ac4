#include "platform/widgets/Look.h"

#include "platform/Localization.h"
#include "platform/widgets/Appearance.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/style/FlatStyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>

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

/// Qt's own texts, as in the file panel and the edit menus, in the interface language of the moment.
class ToolkitTexts : public QTranslator
{
public:
    explicit ToolkitTexts(QObject *parent) : QTranslator(parent)
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const auto &[language, file] : {std::pair{"zh-Hans", "qtbase_zh_CN"}, {"zh-Hant", "qtbase_zh_TW"}}) {
            if (auto *table = new QTranslator(this); table->load(file, folder))
                m_tables.insert(language, table);
        }
    }

    bool isEmpty() const override { return m_tables.isEmpty(); }

    QString translate(const char *context, const char *text, const char *disambiguation, int count) const override
    {
        const QTranslator *table = m_tables.value(Localization::language());
        return table ? table->translate(context, text, disambiguation, count) : QString();
    }

private:
    QHash<QString, const QTranslator *> m_tables;
};

/// Focus is marked for someone who moves it with the keyboard, and Qt keeps a window in that state for good once a
/// Tab has moved it. A click says that the mouse is in use again, so the mark would only linger, looking like a
/// field on whatever cell or button is current.
class KeyboardFocusEnd : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                window->update();
            }
        }
        return false;
    }
};

} // namespace

void installLook()
{
    // First, so that it sees the desktop's palette and not ours.
    Appearance &appearance = Appearance::shared();

    QApplication::installTranslator(new ToolkitTexts(qApp));
    QApplication::setStyle(new FlatStyle);
    static auto *const focusEnd = new KeyboardFocusEnd(qApp);
    qApp->installEventFilter(focusEnd);
    QApplication::setFont(Fonts::system());
    applyPalette();
    QObject::connect(&appearance, &Appearance::changed, qApp, applyPalette);
    appearance.followDesktop();
}
