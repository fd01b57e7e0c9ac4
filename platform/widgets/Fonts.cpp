/*
 * Builds fonts as ordered lists of families, in which a later one supplies the characters that the
 * earlier ones lack. The title font extends the system font's list and so keeps its fallbacks.
 */
#include "platform/widgets/Fonts.h"

#include "platform/Localization.h"

#include <QFontDatabase>

namespace {

constexpr auto avenirFamily = "Avenir Next";

} // namespace

QFont Fonts::system(int size, QFont::Weight weight)
{
    static const QString desktopFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    // Left to itself, the fallback takes the forms of Han characters from the locale, often the Japanese ones.
    QStringList families{desktopFamily};
    if (const QString language = Localization::language(); language != "en")
        families.append(language == "zh-Hant" ? "Noto Sans CJK TC" : "Noto Sans CJK SC");

    QFont font(families);
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

bool Fonts::isAvenirInstalled()
{
    // Looked up once, so a font installed while the program runs counts only after a restart.
    static const bool isInstalled = QFontDatabase::families().contains(avenirFamily);
    return isInstalled;
}

QFont Fonts::title(int size)
{
    QFont font = system(size, QFont::Medium);
    if (isAvenirInstalled())
        font.setFamilies(QStringList{avenirFamily} + font.families());
    return font;
}
