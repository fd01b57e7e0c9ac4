/*
 * Resolves text keys in the chosen language. A lookup settles the language first, then takes its
 * translator, which is loaded on first use and kept. Unless a language was set, it is derived from
 * the system's preferences when first needed.
 */
#include "platform/Localization.h"

#include <QDebug>
#include <QLocale>
#include <QTranslator>

#include <map>
#include <mutex>

namespace {

// Guards the chosen language and the catalogue map. It is not recursive, so nothing called under
// it may call language() or localized().
std::mutex mutex;
QString chosenLanguage;

const QTranslator &catalogue(const QString &language)
{
    // Never destroyed: workers may still look texts up while the process exits.
    static auto &catalogues = *new std::map<QString, QTranslator>;
    const std::lock_guard lock(mutex);
    const auto [entry, isNew] = catalogues.try_emplace(language);
    if (isNew && !entry->second.load(":/translations/" + language + ".qm"))
        qWarning() << "No texts for the language" << language;
    // Map nodes never move, so the reference stays valid after the lock is released.
    return entry->second;
}

} // namespace

QString localized(TextKey key)
{
    return localized(key, Localization::language());
}

QString localized(TextKey key, const QString &language)
{
    const QString text = catalogue(language).translate(nullptr, key.id);
    return text.isEmpty() ? QString::fromUtf8(key.id) : text;
}

QString Localization::applicationName()
{
    return localized("app.name"_key);
}

QStringList Localization::languages()
{
    return {"en", "zh-Hans", "zh-Hant"};
}

QString Localization::bestLanguage(const QStringList &preferredLocales)
{
    // The first English or Chinese entry decides: "fr-FR", "zh-TW", "en" skips French and gives
    // "zh-Hant".
    for (const QString &name : preferredLocales) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English)
            break;
        if (locale.language() == QLocale::Chinese)
            return locale.script() == QLocale::TraditionalHanScript ? "zh-Hant" : "zh-Hans";
    }
    return "en";
}

QString Localization::systemLanguage()
{
    return bestLanguage(QLocale::system().uiLanguages());
}

QString Localization::language()
{
    const std::lock_guard lock(mutex);
    if (chosenLanguage.isEmpty())
        chosenLanguage = systemLanguage();
    return chosenLanguage;
}

void Localization::setLanguage(const QString &code)
{
    const std::lock_guard lock(mutex);
    // An unknown code clears the choice, so the next language() asks the system again.
    chosenLanguage = languages().contains(code) ? code : QString();
}
