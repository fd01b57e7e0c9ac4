/*
 * Combines three sources into one dark or light answer: the override, the portal's choice and the
 * palette read at construction. Both portal paths, the first read and the later signals, go
 * through schemeIsDark into change(), as does setDarkOverride. change() compares the combined
 * answer before and after, so listeners and widgets hear of it only when the outcome differs.
 */
#include "platform/widgets/Appearance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QWidget>

#include <memory>

namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto settingsInterface = "org.freedesktop.portal.Settings";
constexpr auto appearanceGroup = "org.freedesktop.appearance";
constexpr auto schemeKey = "color-scheme";

std::optional<bool> schemeIsDark(QVariant scheme)
{
    enum { PreferDark = 1, PreferLight = 2 };

    // The portal's Read wraps the value in a second variant; its signal does not.
    while (scheme.metaType() == QMetaType::fromType<QDBusVariant>())
        scheme = scheme.value<QDBusVariant>().variant();
    const uint value = scheme.toUInt();
    // Any other number, or a value that does not convert and so reads as 0, means no choice, and
    // isDark() falls back to the palette.
    if (value != PreferDark && value != PreferLight)
        return std::nullopt;
    return value == PreferDark;
}

bool isDarkPalette(const QPalette &palette)
{
    // A window darker than its text is a dark palette; equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

std::unique_ptr<Appearance> &sharedAppearance()
{
    static std::unique_ptr<Appearance> appearance;
    return appearance;
}

} // namespace

Appearance &Appearance::shared()
{
    std::unique_ptr<Appearance> &appearance = sharedAppearance();
    if (!appearance)
        appearance.reset(new Appearance);
    return *appearance;
}

void Appearance::forget()
{
    // References obtained from shared() before this are dangling afterwards.
    sharedAppearance().reset();
}

Appearance::Appearance() : m_paletteIsDark(isDarkPalette(QApplication::palette()))
{
    if (const QByteArray name = qgetenv("VELMO_APPEARANCE"); name == "dark" || name == "light")
        m_override = name == "dark";
}

void Appearance::followDesktop()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;

    // The slot is matched by the names of its types, and nothing may have made this one known yet.
    qRegisterMetaType<QDBusVariant>();
    // No sender is named, because Qt would block to look up the owner of the name.
    bus.connect({}, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    read << QString(appearanceGroup) << QString(schemeKey);
    // The signal is already connected by now, so a change made while the read is under way is not
    // missed. The watcher belongs to the application but its handler is bound to this object, so
    // an answer that comes after forget() touches nothing. An error reply leaves the portal's
    // choice as it was.
    auto *call = new QDBusPendingCallWatcher(bus.asyncCall(read), QCoreApplication::instance());
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        if (const QDBusPendingReply<QDBusVariant> reply = *call; reply.isValid())
            change(m_portalIsDark, schemeIsDark(reply.value().variant()));
        call->deleteLater();
    });
}

void Appearance::setDarkOverride(std::optional<bool> isDark)
{
    change(m_override, isDark);
}

void Appearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == appearanceGroup && key == schemeKey)
        change(m_portalIsDark, schemeIsDark(value.variant()));
}

void Appearance::change(std::optional<bool> &source, std::optional<bool> isDark)
{
    const bool wasDark = this->isDark();
    // The source is stored even when the outcome stays the same. With a dark override, a portal
    // change to light is silent here, and takes effect once the override is removed.
    source = isDark;
    if (this->isDark() == wasDark)
        return;
    emit changed();
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}
