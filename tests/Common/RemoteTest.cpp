/*
 * Feeds the remote configuration and the announcement with good and bad answers from a local
 * MakerServer. Configuration values end up in the shared serverInfo, and ServerConfigLoaded tells
 * that an answer was accepted. Announcements are first tested as pure parsing through
 * Announcement::find, then as the alert that fetchAnnouncement shows, whose default button may
 * open a web address.
 */
#include "Common/notifications/NotificationCenter.h"
#include "Common/remote/Announcement.h"
#include "Common/remote/ServerConfigHelper.h"
#include "tests/support/Desktop.h"
#include "tests/support/Input.h"
#include "tests/support/MakerServer.h"
#include "tests/support/Support.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <climits>

namespace {

QByteArray announcementFile(const QByteArray &languages)
{
    // "Other" has a number where an object is expected; a later check asks for it by name.
    return R"({"Other": 1, "VelmoCrateon": {"language": [)" + languages + "]}}";
}

QByteArray message(const QByteArray &group, const QByteArray &members)
{
    return "{\"" + group + R"(": {"url": "https://news.example/", "buttonTitle": "Go", )" + members + "}}";
}

} // namespace

TEST(RemoteConfiguration, TakesTheWellTypedMembersOfAnObject)
{
    MakerServer server;
    const QStringList builtIn{server.address("/recommend/zip-ad-player.html").toString()};
    // Each member is judged by itself: text, a fraction or a number in place of a boolean leaves
    // the default. One wrong element discards a list, while an empty list is accepted. A number
    // too large for an int becomes INT_MAX. The body counts even with status 503, but anything
    // that is not a JSON object posts no signal and changes nothing.
    const struct
    {
        const char *body;
        int status;
        int posts;
        int interval;
        bool phone;
        QStringList pages;
    } cases[] = {
        {R"({"rating_interval": 7, "enable_iphone_zip_ad": true, "web_ad_list": ["a", "b"]})",
         200,
         1,
         7,
         true,
         {"a", "b"}},
        {R"({"rating_interval": "7", "enable_iphone_zip_ad": 1, "web_ad_list": ["a", 2]})", 200, 1, 3, false, builtIn},
        {R"({"rating_interval": 7.5, "web_ad_list": []})", 200, 1, 3, false, {}},
        {R"({"rating_interval": 9223372036854775807})", 200, 1, INT_MAX, false, builtIn},
        {R"({"rating_interval": 7})", 503, 1, 7, false, builtIn},
        {"{}", 200, 1, 3, false, builtIn},
        {"[]", 200, 0, 3, false, builtIn},
        {"<html>", 200, 0, 3, false, builtIn},
    };
    for (const auto &[body, status, posts, interval, phone, pages] : cases) {
        SCOPED_TRACE(body);
        const QSignalSpy loaded(&NotificationCenter::shared(), &NotificationCenter::ServerConfigLoaded);
        QNServerData &info = ServerConfigHelper::shared().serverInfo;
        // The information is shared by the whole process, so without this reset a case would see
        // the values of the one before it.
        info = {};
        server.serve("/zip/native_config.json", body, status);
        ServerConfigHelper::shared().requestServerConfig();
        waitForFetches();
        EXPECT_EQ(loaded.size(), posts);
        // std::tie compares the three members by value, in order, without building copies.
        EXPECT_EQ(std::tie(info.rating_interval, info.enable_iphone_zip_ad, info.web_ad_list),
                  std::tie(interval, phone, pages));
    }
}

TEST(Announcement, IsTheFirstCompleteMessageOfTheLanguageGroup)
{
    const QByteArray english = message("en", R"("title": "one")");
    const QByteArray all =
        message("zh", R"("content": "zh")") + ',' + english + ',' + message("en", R"("title": "two")");
    // French and the C locale fall back to English, but Chinese without a "zh" group finds
    // nothing. One element that is not an object spoils the whole list, and a member that is not
    // text spoils its message. The first English message decides: with its title empty, the
    // complete one after it is not used instead. A missing link or button title also means no
    // announcement.
    const std::tuple<QByteArray, const char *, const char *> cases[] = {
        {all, "fr_FR", "one"},
        {all, "C", "one"},
        {all, "zh_TW", "zh"},
        {english, "zh_CN", "none"},
        {english + ", 1", "en_US", "none"},
        {message("en", R"("title": "")") + ',' + english, "en_US", "none"},
        {message("en", R"("title": "one", "rank": 1)"), "en_US", "none"},
        {R"({"en": {"title": "one", "url": "https://news.example/"}})", "en_US", "none"},
        {R"({"en": {"title": "one", "buttonTitle": "Go"}})", "en_US", "none"},
        {"not JSON", "en_US", "none"},
    };
    for (const auto &[languages, locale, expected] : cases) {
        const auto found = Announcement::find(announcementFile(languages), "VelmoCrateon", QLocale(locale));
        // Either text may be absent, so joining them gives the one that is there.
        EXPECT_EQ(found ? found->title + found->content : "none", expected) << languages.constData() << locale;
    }
    EXPECT_FALSE(Announcement::find(announcementFile(english), "Other", QLocale::c()));
}

TEST(Announcement, OnlyItsButtonOpensAnythingAndOnlyAWebAddress)
{
    MakerServer server;
    const OpenedUrls opened;
    // Serves the message with the given address, fetches it and returns the alert that appears.
    const auto announce = [&](const QByteArray &url) -> QMessageBox & {
        const QByteArray english = message("en", R"("title": "<b>a</b>", "content": "<i>b</i>")");
        server.serve("/new-for-apps.json", announcementFile(english).replace("https://news.example/", url));
        QNUtil::fetchAnnouncement("VelmoCrateon");
        return waitForWindow<QMessageBox>();
    };

    QMessageBox &alert = announce("https://escaped.example/");
    // The title and the content come from the network, so their tags must be shown as text and not
    // be rendered.
    for (const QLabel *label : alert.findChildren<QLabel *>())
        EXPECT_TRUE(label->text().isEmpty() || label->textFormat() == Qt::PlainText);
    pressIn(alert, Qt::Key_Escape);
    // The next announcement waits for a message box, and without this wait it could find the one
    // that is still closing.
    ASSERT_TRUE(waitUntil([] { return !visibleWindow<QMessageBox>(); }));
    announce("https://closed.example/").close();
    // Pressing the button is not enough: a file address must not be opened, or an announcement
    // could start a local program.
    announce("file:///bin/sh").defaultButton()->click();
    announce("https://news.example/").defaultButton()->click();
    // Of the four alerts only the last had both its button pressed and a web address.
    EXPECT_THAT(opened.urls, testing::ElementsAre(QUrl("https://news.example/")));
}
