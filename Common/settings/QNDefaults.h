#pragma once

#include "Common/settings/Settings.h"
#include "platform/SettingsStore.h"

#include <QUrl>

/// The standard suite, from any thread: `QNDefaults::value(Settings::maximumTasks)`.
namespace QNDefaults {

SettingsStore &standardSuite();

/// The setting's default when nothing is stored, or something of another type.
template <typename T>
T value(Setting<T> setting)
{
    return standardSuite().value(setting);
}

/// None when nothing is stored, or something of another type.
template <typename T>
std::optional<T> stored(Setting<T> setting)
{
    return standardSuite().stored(setting);
}

template <typename T>
void set(Setting<T> setting, const std::type_identity_t<T> &value)
{
    standardSuite().set(setting, value);
}

template <typename T>
void remove(Setting<T> setting)
{
    standardSuite().remove(setting);
}

QString defaultLanguage();
QString currentLanguage();

/// Stores the language and uses it for later texts. A code that is not one of ours means the default language.
void setLanguage(const QString &code);

/// Every program calls this at start-up, before it looks a text up.
void applyLanguage();

QString appVersion();
QString appDisplayName();
void setVersionAtFirstInstall(const QString &version);
std::optional<QStringList> webAdList();

/// Kept in the shared suite; setting none removes them.
std::optional<QList<QUrl>> openedFileURLs();
void setOpenedFileURLs(const std::optional<QList<QUrl>> &urls);

} // namespace QNDefaults

/// Forgets what the standard and the shared suites hold for this run only, so that each test starts afresh.
void forgetSettings();
