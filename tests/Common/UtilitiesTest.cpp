/*
 * Checks small shared helpers one at a time: which language choices get stored, how a free file
 * name is found, how a file's kind follows from its extension, and how a button's title colour is
 * set and cleared. The tests don't depend on each other, and the table-driven ones run the same
 * checks over rows of input and expected result.
 */
#include "Common/basics/FileTypeChecking.h"
#include "Common/basics/FileUrls.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/ButtonTitle.h"
#include "Common/utilities/QNUtil.h"
#include "platform/Localization.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QPushButton>

TEST(Utilities, LanguageIsStoredOnlyWhenItChanges)
{
    QNDefaults::setLanguage("en");
    EXPECT_FALSE(QNDefaults::stored(Settings::language));
    QNDefaults::setLanguage("zh-Hant");
    EXPECT_EQ(localized("Error.OK"_key), "確定");
    // "Base" comes back as "en". Coming from "zh-Hant" that is a change, so this time a value is
    // written.
    QNDefaults::setLanguage("Base");
    EXPECT_EQ(QNDefaults::stored(Settings::language), "en");

    QNDefaults::set(Settings::language, "zh-Hans");
    QNDefaults::applyLanguage();
    EXPECT_EQ(localized("Error.OK"_key), "确定");
}

TEST(Utilities, UniqueFileUrlCountsOnFromTwo)
{
    // The link points nowhere, yet its name counts as taken. With "a.zip" and "a 2.zip" both
    // there, the count goes on to "a 3.zip".
    shell("touch a.zip 'a 2.zip' .hidden b.tar.gz && mkdir dir && ln -s nowhere link");
    const std::pair<QString, QString> cases[] = {
        {"free.zip", "free.zip"}, {"a.zip", "a 3.zip"},       {"dir/", "dir 2"},
        {".hidden", ".hidden 2"}, {"b.tar.gz", "b.tar 2.gz"}, {"link", "link 2"},
    };
    for (const auto &[name, free] : cases)
        EXPECT_EQ(uniqueFileURL(QUrl::fromLocalFile(homePath() + '/' + name)).toLocalFile(), homePath() + '/' + free);
}

TEST(Utilities, KindsGoByTheLastExtensionInAnyCase)
{
    const std::tuple<QString, QString, bool> cases[] = {
        {"a/Movie.MKV", "video", true}, {"song.OGG", "video", true}, {"track.mp3", "audio", true},
        {"old.rmvb", "video", true},    {"p.JPEG", "image", false},  {"Keynote.key", "document", false},
        {"a.mp3.gz", "", false},        {"a.mp3/mp3", "", false},    {".png", "", false},
    };
    for (const auto &[path, kind, isAudiovisual] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Each path is put to all four checks, so a row with an empty kind expects four refusals.
        EXPECT_EQ(FileTypeChecking::isVideoFile(path), kind == "video");
        EXPECT_EQ(FileTypeChecking::isAudioFile(path), kind == "audio");
        EXPECT_EQ(FileTypeChecking::isImageFile(path), kind == "image");
        EXPECT_EQ(FileTypeChecking::isDocumentFile(path), kind == "document");
        EXPECT_EQ(QNUtil::fileConforms(QUrl::fromLocalFile(path), QNUtil::audiovisualContent()), isAudiovisual);
    }
}

TEST(Utilities, ATitleColourCanBeTakenBack)
{
    QPushButton button;
    setTitleColor(button, Qt::white);
    EXPECT_EQ(titleColor(button), QColor(Qt::white));
    setTitleColor(button, std::nullopt);
    EXPECT_FALSE(titleColor(button));
}
