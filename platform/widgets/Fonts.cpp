#include "platform/widgets/Fonts.h"

#include "platform/Localization.h"

#include <QFontDatabase>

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

QFont Fonts::title(int size)
{
    static const QString family = "Avenir Next";
    static const bool isInstalled = QFontDatabase::families().contains(family);

    QFont font = system(size, QFont::Medium);
    if (isInstalled)
        font.setFamilies(QStringList{family} + font.families());
    return font;
}
