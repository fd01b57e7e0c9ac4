#pragma once

#include <QString>
#include <QStringList>

/// The id of a visible text. Written as a literal with the suffix `_key`, which is how the tests find every key in use.
struct TextKey
{
    const char *id = "";
};

constexpr TextKey operator""_key(const char *id, std::size_t)
{
    return {id};
}

/// The key's text in the interface language; the key itself when the table lacks it. Callable from any thread.
QString localized(TextKey key);
QString localized(TextKey key, const QString &language);

namespace Localization {

/// The name that users know the application by.
QString applicationName();

/// "en", "zh-Hans" and "zh-Hant".
QStringList languages();

/// The first of our languages that suits one of the given locale names, else "en".
QString bestLanguage(const QStringList &preferredLocales);
QString systemLanguage();

/// The language of later lookups; the system's until it is set, and for a code that is not one of ours.
QString language();
void setLanguage(const QString &code);

} // namespace Localization
