#include "platform/ShownName.h"

#include <algorithm>

namespace {

/// The marks, embeddings, overrides and isolates that reorder the text around them, and the controls, which have no
/// glyph.
bool isEscaped(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

QString shownName(const QString &name)
{
    if (std::ranges::none_of(name, isEscaped))
        return name;
    QString shown;
    shown.reserve(name.size() + 16);
    for (const QChar character : name) {
        if (isEscaped(character))
            shown += QStringLiteral("<U+%1>").arg(character.unicode(), 4, 16, QChar('0')).toUpper();
        else
            shown += character;
    }
    return shown;
}
