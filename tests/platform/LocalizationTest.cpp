/*
 * Compares the text keys used in the sources with the translation files, and checks how a language
 * is chosen. The keys are found by searching the source text for the _key suffix, so no list has
 * to be kept by hand. Each language is then checked for missing, surplus and doubled texts and for
 * placeholders that differ from the English ones.
 */
#include "platform/Localization.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <set>

namespace {

QStringList matchesIn(const QString &folder, const QStringList &fileNames, const QString &pattern)
{
    const QRegularExpression expression(pattern);
    QStringList found;
    for (QDirIterator files(sourcePath(folder), fileNames, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        // Only the first group is collected, so a pattern has to put what it wants there.
        for (const auto &match : expression.globalMatch(QString::fromUtf8(readFile(files.next()))))
            found << match.captured(1);
    }
    return found;
}

QStringList keysInUse()
{
    QStringList keys;
    for (const QString &folder : QDir(sourcePath("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Tests may use invented keys, such as the one at the end of this file, and build folders
        // may hold generated sources.
        if (folder != "tests" && !folder.startsWith("build"))
            keys << matchesIn(folder, {"*.cpp", "*.h"}, R"re("([^"\n]+)"_key)re");
    }
    // Each key may appear once only, since the test takes one text off its list for each.
    keys.removeDuplicates();
    return keys;
}

std::set<QString> placeholdersOf(const QString &text)
{
    // A set, because a translation may reorder or repeat placeholders but not drop or add one.
    std::set<QString> found;
    for (const auto &match : QRegularExpression(R"(%[A-Z]+%|%\d|%@)").globalMatch(text))
        found.insert(match.captured());
    return found;
}

} // namespace

TEST(Localization, EveryKeyInUseHasOneTextInEachLanguageAndNoOtherHas)
{
    const QStringList used = keysInUse();
    for (const QString &language : Localization::languages()) {
        // Starts with every id in the file, and each key in use takes one away. A key that finds
        // none has no text. What is left over is unused, or the second of two texts with one id.
        QStringList surplus = matchesIn("resources/translations", {language + ".ts"}, R"re(<message id="([^"]+)")re");
        for (const QString &key : used) {
            SCOPED_TRACE((key + " in " + language).toStdString());
            EXPECT_TRUE(surplus.removeOne(key)) << "has no text";
            const QByteArray id = key.toUtf8();
            EXPECT_EQ(placeholdersOf(localized({id}, language)), placeholdersOf(localized({id}, "en")));
        }
        EXPECT_EQ(surplus, QStringList()) << "unused or defined twice in " << language.toStdString();
    }
}

TEST(Localization, PicksTheFirstLanguageThatSuits)
{
    // The first locale with a translation wins: German has none, so Hong Kong decides and gives
    // the traditional script. With no match at all, as for French, the choice is English.
    const std::pair<QStringList, QString> cases[] = {
        {{"zh_CN"}, "zh-Hans"},  {{"zh_TW"}, "zh-Hant"}, {{"de_DE", "zh-HK"}, "zh-Hant"},
        {{"en_GB", "zh"}, "en"}, {{"fr_FR"}, "en"},
    };
    for (const auto &[locales, language] : cases)
        EXPECT_EQ(Localization::bestLanguage(locales), language);
    // An unknown key is shown as itself.
    EXPECT_EQ(localized("No.Such.Key"_key), "No.Such.Key");
}
