/*
 * Tests the promotion offered at start-up, from the choice of its file by language to the window
 * and the history of those shown. A local server supplies a JSON record and its icon; launch()
 * starts from a good record, applies changes, runs the check and returns the window or null. Most
 * cases differ from the good record in one point, so a missing window can be put down to that
 * point.
 */
#include "Common/settings/QNDefaults.h"
#include "promotion/StartUpPromotion/StartUpPromotionWindowController.h"
#include "promotion/StartUpPromotion/StartupPromotionManager.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/MakerServer.h"
#include "tests/support/Support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using testing::ElementsAre;

namespace {

// Leaves icon.png behind in the current folder, overwritten by the next call. The row with a local
// icon address below relies on that file.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save("icon.png");
    return readFile("icon.png");
}

class StartUpPromotion : public testing::Test
{
protected:
    StartUpPromotion() { server.serve("/icon", png(64, 64)); }

    /// The window, if a launch shows one for a good record with these changes.
    StartUpPromotionWindowController *launch(const QJsonObject &changes, int status = 200)
    {
        QJsonObject record{{"enable", true},
                           {"promotion_id", "new"},
                           {"icon", server.address("/icon").toString()},
                           {"bundle_url", "https://store.example/"},
                           {"bundle_id_list", QJsonArray()}};
        for (const QString &key : changes.keys())
            record[key] = changes[key];
        server.serve("/promotion/promotion-en.json", QJsonDocument(record).toJson(), status);
        StartupPromotionManager::shared().checkPromotion();
        // The record and its icon are fetched first, so looking for the window any earlier would
        // find none.
        waitForFetches();
        return visibleWindow<StartUpPromotionWindowController>();
    }

    MakerServer server;
    OpenedUrls opened;
};

} // namespace

TEST_F(StartUpPromotion, ItsFileIsThatOfTheSystemsFirstLanguage)
{
    // Only the first language counts: Japanese before Chinese gives "en". The script may be spelt
    // out, as in zh-Hant-HK, or follow from the region, as in zh-TW.
    const std::pair<QStringList, QString> cases[] = {
        {{"zh-Hans-CN"}, "zh-Hans"}, {{"zh_CN"}, "zh-Hans"},  {{"zh-Hant-HK"}, "zh-Hant"},
        {{"zh-TW"}, "zh-Hant"},      {{"ja", "zh-CN"}, "en"}, {{}, "en"},
    };
    for (const auto &[languages, file] : cases)
        EXPECT_EQ(StartupPromotionManager::remoteUrl(languages).path(), "/promotion/promotion-" + file + ".json");
}

TEST_F(StartUpPromotion, IsShownOnceAndStaysAfterItsButton)
{
    QNDefaults::set(Settings::promotionHistory, {"old"});
    auto *window = launch({{"title", "<b>Title</b>"}, {"description", QJsonValue::Null}, {"btn_text", "Buy & Try"}});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->promotionTitle->text(), "<b>Title</b>");
    EXPECT_EQ(window->promotionTitle->textFormat(), Qt::PlainText);
    // In a button's text Qt takes a single "&" as the mark of a shortcut key, so it is doubled to
    // appear as typed.
    EXPECT_EQ(window->downloadBtn->text(), "Buy && Try");
    window->downloadBtn->click();
    EXPECT_THAT(opened.urls, ElementsAre(QUrl("https://store.example/")));
    EXPECT_TRUE(window->isVisible());
    window->close();

    // The same promotion_id is now in the history, so a second launch shows nothing; the older
    // entry stays in front of it.
    EXPECT_FALSE(launch({}));
    EXPECT_THAT(QNDefaults::value(Settings::promotionHistory), ElementsAre("old", "new"));
}

TEST_F(StartUpPromotion, AHostileRecordOpensNothingAndFitsTheScreen)
{
    const QString endless = QString("word ").repeated(5000);
    auto *window =
        launch({{"bundle_url", "file:///bin/sh"}, {"title", endless}, {"description", endless}, {"btn_text", endless}});
    ASSERT_TRUE(window);
    window->downloadBtn->click();
    EXPECT_THAT(opened.urls, testing::IsEmpty());
    // boundedTo() takes the smaller width and the smaller height, so the sizes are equal only if
    // the window fits in both directions.
    EXPECT_EQ(window->size().boundedTo(window->screen()->size()), window->size());
    delete window;
}

TEST_F(StartUpPromotion, ASkippedOneIsNotRecorded)
{
    // Makes a.Pro count as installed. One installed program in bundle_id_list is enough to skip
    // the promotion, even though a.Standard is absent.
    writeFile(".local/share/applications/a.Pro.desktop", "[Desktop Entry]\nType=Application\nName=A\nExec=true\n");
    server.serve("/text", "no picture");
    server.serve("/wide", png(5000, 1));
    // A good picture with a bad status, so the status alone must rule it out. As the last call of
    // png() it also leaves a good 64 by 64 icon.png, which the local row can be refused only for
    // its address.
    server.serve("/refused", png(64, 64), 403);
    const std::pair<const char *, QJsonValue> flaws[] = {
        {"enable", false},
        {"enable", "true"},
        {"promotion_id", QJsonValue::Null},
        {"bundle_url", QJsonValue::Null},
        {"title", 1},
        {"bundle_id_list", QJsonValue::Null},
        {"bundle_id_list", QJsonArray{"a.Standard", "a.Pro"}},
        {"icon", server.address("/text").toString()},
        {"icon", server.address("/wide").toString()},
        {"icon", server.address("/refused").toString()},
        {"icon", QUrl::fromLocalFile(homePath("icon.png")).toString()},
    };
    for (const auto &[key, value] : flaws)
        ASSERT_FALSE(launch({{key, value}})) << key << ' ' << qPrintable(value.toVariant().toString());
    ASSERT_FALSE(launch({}, 500));
    EXPECT_FALSE(QNDefaults::stored(Settings::promotionHistory));

    // Shows that none of the skipped launches used up the id "new", and that a list of programs
    // not installed is no obstacle.
    const std::unique_ptr<QWidget> window(launch({{"bundle_id_list", QJsonArray{"a.Standard"}}}));
    EXPECT_TRUE(window);
}
