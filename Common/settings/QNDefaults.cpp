/*
 * Gives typed access to the settings and keeps the interface language among the supported ones.
 * Most values live in `standardSuite`, while the opened files go through `sharedSuite`.
 */
#include "Common/settings/QNDefaults.h"

#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "platform/Localization.h"

namespace {

// An empty or unsupported code falls back to the system's language, both when it is read and when
// it is set.
QString supportedLanguage(const QString &code)
{
    return Localization::languages().contains(code) ? code : QNDefaults::defaultLanguage();
}

} // namespace

SettingsStore &QNDefaults::standardSuite()
{
    // Never destroyed: workers may still read settings while the process exits.
    static auto &suite = *new SettingsStore(GlobalVariables::MainAppIdentifier);
    return suite;
}

void forgetSettings()
{
    // Both suites have to be reset, as settings are spread over the two.
    QNDefaults::standardSuite().forgetThisRun();
    sharedSuite().forgetThisRun();
}

QString QNDefaults::defaultLanguage()
{
    return Localization::systemLanguage();
}

QString QNDefaults::currentLanguage()
{
    return supportedLanguage(value(Settings::language));
}

void QNDefaults::setLanguage(const QString &code)
{
    // Nothing is stored when the choice is already in effect.
    if (const QString chosen = supportedLanguage(code); chosen != currentLanguage())
        set(Settings::language, chosen);
    // Applied even without a change, so that `Localization` agrees with the setting in any case.
    applyLanguage();
}

void QNDefaults::applyLanguage()
{
    Localization::setLanguage(currentLanguage());
}

QString QNDefaults::appVersion()
{
    return VELMO_VERSION;
}

QString QNDefaults::appDisplayName()
{
    return Localization::applicationName();
}

void QNDefaults::setVersionAtFirstInstall(const QString &version)
{
    set(Settings::versionAtFirstInstall, version);
}

std::optional<QStringList> QNDefaults::webAdList()
{
    // `stored` can answer with nothing, which lets the caller tell a list never saved from an
    // empty one.
    return stored(Settings::webAdList);
}

std::optional<QList<QUrl>> QNDefaults::openedFileURLs()
{
    return sharedSuite().openedFileURLs();
}

void QNDefaults::setOpenedFileURLs(const std::optional<QList<QUrl>> &urls)
{
    sharedSuite().setOpenedFileURLs(urls);
}
