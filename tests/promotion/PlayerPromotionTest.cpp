/*
 * Tests a view and a banner that promote a video player, both with the player installed and
 * without it. The fixture puts a promotion on a host widget, counts the runs of its close handler
 * and records opened addresses; a shell script with a desktop entry stands in for the player. The
 * buttons then lead to the store, to the player or, if that cannot start, to the default
 * application.
 */
#include "platform/Maker.h"
#include "platform/Usage.h"
#include "promotion/VideoPromoteBanner.h"
#include "promotion/VideoPromoteView.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QMessageBox>

using testing::ElementsAre;

namespace {

class PlayerPromotions : public testing::Test
{
protected:
    /// The pro edition, as a script with this text.
    static void installPlayer(const QByteArray &script)
    {
        const QString program = writeFile("player", script);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        // The working folder named by Path= is not created here. A test in which the player is to
        // start must make it first; leaving it out is how a failed start is brought about.
        writeFile(".local/share/applications/" + Maker::text(Maker::proPlayerIdentifier) + ".desktop",
                  "[Desktop Entry]\nType=Application\nName=A\nPath=" + homePath("work").toUtf8() +
                      "\nExec=" + program.toUtf8() + " %F\n");
    }

    template <typename Promotion>
    Promotion &add()
    {
        // The host owns the promotion, so one that is still open at the end of a test goes with
        // it.
        auto *promotion = new Promotion(&host);
        promotion->mediaFileURL = film;
        promotion->closeHandler = [this] { ++handlerRuns; };
        host.show();
        promotion->show();
        return *promotion;
    }

    bool hasPromotion() const { return host.findChild<PlayerPromotion *>(); }

    // Objects given to deleteLater() wait for an event loop, and none need run after the last
    // click of a test, so they are deleted here.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget host;
    OpenedUrls opened;
    const QUrl film = QUrl::fromLocalFile(writeFile("a film.mkv", ""));
    int handlerRuns = 0;
};

} // namespace

TEST_F(PlayerPromotions, WithoutThePlayerTheViewLeadsToTheStoreAndStaysUntilClosed)
{
    add<VideoPromoteView>();
    clickButton(host, "Promote.Button.Install"_key);
    EXPECT_THAT(opened.urls, ElementsAre(Maker::address(Maker::playerStorePageFromView)));
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("VideoPromote_OpenStore"));
    EXPECT_TRUE(hasPromotion());

    clickButton(host, "Promote.Button.Close"_key);
    EXPECT_FALSE(hasPromotion());
    // Both buttons run the handler, although only the second one closes the view.
    EXPECT_EQ(handlerRuns, 2);
}

TEST_F(PlayerPromotions, TheBannerGoesWithEitherButtonAndReportsOnlyAnOpening)
{
    for (const TextKey button : {"Promote.Button.Install"_key, "Promote.Button.Close"_key}) {
        add<VideoPromoteBanner>();
        clickButton(host, button);
        EXPECT_FALSE(hasPromotion());
        // The counter is not reset between the rounds: Install brings it to 1, and Close must
        // leave it there.
        EXPECT_EQ(handlerRuns, 1);
    }
    EXPECT_THAT(opened.urls, ElementsAre(Maker::address(Maker::playerStorePageFromBanner)));
    EXPECT_THAT(Usage::recordedEvents(), testing::IsEmpty());
}

TEST_F(PlayerPromotions, ThePlayerGetsTheFileIfThereIsOne)
{
    makeFolder("work");
    // Each start appends its arguments in brackets, so a start without a file still leaves a
    // visible "[]". The relative name puts the record into the player's working folder.
    installPlayer("#!/bin/sh\necho \"[$*]\" >>starts\n");
    const auto startsAre = [](const QByteArray &starts) {
        return QFile::exists("work/starts") && readFile("work/starts") == starts;
    };
    auto &view = add<VideoPromoteView>();
    clickButton(host, "Promote.Button.Open"_key);
    const QByteArray first = '[' + film.toLocalFile().toUtf8() + "]\n";
    ASSERT_TRUE(waitUntil([&] { return startsAre(first); }));

    // The view is still open and looks at its file anew on the second click. The record then holds
    // both starts, the second without an argument.
    view.mediaFileURL.clear();
    clickButton(host, "Promote.Button.Open"_key);
    EXPECT_TRUE(waitUntil([&] { return startsAre(first + "[]\n"); }));
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("VideoPromote_OpenPlayer", "VideoPromote_OpenPlayer"));
}

TEST_F(PlayerPromotions, WhenThePlayerCannotStartTheDefaultApplicationIsOffered)
{
    // Its working folder is missing.
    installPlayer("#!/bin/sh\n");
    add<VideoPromoteView>();
    for (const TextKey answer : {"Error.Cancel"_key, "Error.OK"_key}) {
        clickButton(host, "Promote.Button.Open"_key);
        clickButton(waitForWindow<QMessageBox>(), answer);
    }
    // One address after two failed starts: Cancel opened nothing, and OK opened the film.
    EXPECT_THAT(opened.urls, ElementsAre(film));
}
