#pragma once

#include <QObject>

#include <optional>

QT_BEGIN_NAMESPACE
class QDBusVariant;
QT_END_NAMESPACE

/// Whether the desktop is dark or light: the colour scheme of the desktop portal, else the palette that the program
/// started with. The environment variable VELMO_APPEARANCE ("dark" or "light") overrides both.
class Appearance : public QObject
{
    Q_OBJECT

public:
    static Appearance &shared();
    /// Drops the shared one, so that each test starts afresh with the palette and the environment of its own start.
    static void forget();

    bool isDark() const { return m_override.value_or(m_portalIsDark.value_or(m_paletteIsDark)); }

    /// Asks the portal, without waiting for its answer, and listens to it from then on.
    void followDesktop();

    /// Takes the place of the desktop's choice; none gives the choice back.
    void setDarkOverride(std::optional<bool> isDark);

signals:
    /// Every widget is repainted as well, so one that reads its colours while it paints need not listen.
    void changed();

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Appearance();
    void change(std::optional<bool> &source, std::optional<bool> isDark);

    bool m_paletteIsDark;
    std::optional<bool> m_portalIsDark;
    std::optional<bool> m_override;
};
