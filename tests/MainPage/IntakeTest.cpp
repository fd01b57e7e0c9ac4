/*
 * Brings files into the application from outside the window: opened URLs, the download prompt,
 * messages from the file manager and a task left in the shared suite. Each test sends something in
 * by one or more of these ways and then checks the rows, the banner and the dialogs. Since work
 * may start some time after the sending call, tests wait for a visible result before they look at
 * the rows. When an item cannot be read, the whole batch must stay out of the list, and a banner
 * must give the reason.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "browser/ArchivePreviewWindowController.h"
#include "controls/QNMessageHUD.h"
#include "platform/MessageChannel.h"

#include <QFileDialog>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

/// Makes file modes bind this thread, and the threads and processes that it starts meanwhile, even as root.
class ModesBind
{
public:
    ModesBind() { mayOverride(false); }
    ~ModesBind() { mayOverride(true); }
    // A copy would lift the restriction at its own end, while the original is still meant to keep
    // it.
    ModesBind(const ModesBind &) = delete;
    ModesBind &operator=(const ModesBind &) = delete;

private:
    // Changes the effective set alone. The permitted set keeps the capabilities, and that is what
    // allows the destructor to raise them again.
    static void mayOverride(bool may)
    {
        __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        // Version 3 of the interface splits the capabilities over two 32-bit words. The number
        // divided by 32 picks the word and the remainder picks the bit.
        std::array<__user_cap_data_struct, 2> sets{};
        ASSERT_EQ(syscall(SYS_capget, &header, sets.data()), 0);
        for (const unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            __user_cap_data_struct &set = sets.at(capability / 32);
            const unsigned bit = 1U << (capability % 32);
            // Raising is limited to what is permitted. For an ordinary user nothing is added, and
            // capset does not fail over a capability the thread never had.
            set.effective = may ? set.effective | (set.permitted & bit) : set.effective & ~bit;
        }
        ASSERT_EQ(syscall(SYS_capset, &header, sets.data()), 0);
    }
};

class Intake : public MainPage
{
protected:
    static void sendFromFileManager(WormMessageAction action, const QStringList &paths)
    {
        ASSERT_TRUE(MessageChannel(GlobalVariables::SharedGroupIdentifier, GlobalVariables::RightMouseIdentifier)
                        .send(WormMessage{action, urlsOf(paths)}.encode()));
    }

    // Waits for the file before the jobs. The job may not have begun when this is called, and
    // waitForJobs alone would then find the page idle and return too soon.
    void waitForResult(const QString &path)
    {
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(homePath(path)); }));
        waitForJobs();
    }
};

} // namespace

TEST_F(Intake, OpenedArchivesAreExtractedEvenWhenListedButNotInOtherCompany)
{
    // An archive that comes along with the menu URL gets no row.
    application.applicationOpen(QList{QUrl("VelmoQuenzo://rightMenu")} + urlsOf({"work/locked.zip"}));
    EXPECT_THAT(statuses(), IsEmpty());
    // An archive opened together with another file is just listed. Extraction on opening is for an
    // archive that comes alone.
    application.applicationOpen(urlsOf({"work/docs.zip", "docs/a.txt"}));
    EXPECT_THAT(statuses(), ElementsAre(Status::readyToPreview, Status::new_));

    // Option j drops the folder from the entry's name, so the file comes out as work/a.txt.
    shell("zip -qj work/a.zip docs/a.txt");
    select({"work/a.zip"});
    application.applicationOpen(urlsOf({"work/a.zip"}));
    waitForResult("work/a.txt");
    EXPECT_THAT(statuses(), ElementsAre(Status::readyToPreview, Status::new_, Status::extractingDone));
    // The opened files must not stay stored once they have been handled, or they could be taken up
    // again later.
    EXPECT_FALSE(QNDefaults::openedFileURLs());
}

TEST_F(Intake, TheDownloadPromptExtractsItsFirstFileEvenWhenListed)
{
    select({"work/docs.zip"});
    // Two archives are named, but the single row afterwards shows that the second was neither
    // extracted nor listed.
    emit NotificationCenter::shared().kNotificationGlobalOpenAndExtract(
        {homePath("work/docs.zip"), homePath("work/locked.zip")});
    waitForResult("work/docs");
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone));
}

TEST_F(Intake, TheFileManagersMessagesRunAndBringTheWindowBack)
{
    sendFromFileManager(WormMessageAction::extract, {"work/docs.zip"});
    waitForResult("work/docs");
    // Archives the folder that the first message has just extracted, so the order of the two
    // matters.
    sendFromFileManager(WormMessageAction::archive, {"work/docs"});
    EXPECT_EQ(waitForWindow<ConfirmCompressionViewController>().savePath(), homePath("work/docs.zip"));
    EXPECT_FALSE(window.isMinimized());
    waitForWindow<ConfirmCompressionViewController>().reject();

    sendFromFileManager(WormMessageAction::preview, {"work/locked.zip"});
    auto &browser = waitForWindow<ArchivePreviewWindowController>();
    EXPECT_EQ(browser.windowTitle(), "locked.zip");
    browser.close();
}

TEST_F(Intake, AnUnreadableSelectionNeedsItsOwnFolder)
{
    sendFromFileManager(WormMessageAction::extract, {"work/docs.zip", "docs/missing.zip"});
    // The panel starts in the folder of the file that could not be read, not in the one of the
    // readable archive.
    EXPECT_EQ(waitForWindow<QFileDialog>().directory().path(), homePath("docs"));
    // Choosing "work" gives no access to "docs", so the selection is refused as a whole and even
    // docs.zip gets no row.
    chooseInFolderPanel(homePath("work"));
    EXPECT_EQ(message(), localizedMessage(QNError::noreadpermission));
    EXPECT_THAT(statuses(), IsEmpty());

    // The very folder is no help either while the file stays out of reach.
    hideHUDMessage(&page);
    sendFromFileManager(WormMessageAction::extract, {"work/docs.zip", "docs/missing.zip"});
    chooseInFolderPanel(homePath("docs"));
    EXPECT_EQ(message(), localizedMessage(QNError::noreadpermission));
    EXPECT_THAT(statuses(), IsEmpty());
}

TEST_F(Intake, AnItemThatCannotBeReadIsPointedOutHoweverItCame)
{
    shell("cp work/docs.zip work/closed.zip; chmod 0 work/closed.zip");
    // Lives until the end of the test. Without it a run as root could read the file in spite of
    // mode 0, and no banner would come.
    const ModesBind modesBind;
    const QList<QUrl> urls = urlsOf({"work/docs.zip", "work/closed.zip"});
    const std::function<void()> waysIn[] = {
        [&] { application.applicationOpen(urls); },
        [&] { emit list.filesDropped(urls); },
        [&] { emit NotificationCenter::shared().kNotificationGlobalOpenAndExtract({urls[1].toLocalFile()}); },
    };
    for (const auto &bringIn : waysIn) {
        // Takes away the banner of the previous way in. Otherwise the wait below could be
        // satisfied by the old message.
        hideHUDMessage(&page);
        bringIn();
        EXPECT_TRUE(waitUntil([this] { return message() == localizedMessage(QNError::noreadpermission); }));
        EXPECT_THAT(statuses(), IsEmpty());
    }
}

TEST_F(Intake, ANameThatIsNotUtf8IsPointedOutAndNothingIsDoneWithoutIt)
{
    // The single byte E9 is not valid UTF-8. The URL below carries it as %E9, and the message
    // shows U+FFFD in its place.
    shell("cp work/docs.zip work/caf$'\\xe9'.zip");
    const QList<QUrl> urls = {QUrl::fromLocalFile(homePath("work/docs.zip")),
                              QUrl(QUrl::fromLocalFile(homePath("work")).toString() + "/caf%E9.zip")};
    const std::function<void()> waysIn[] = {
        [&] { application.applicationOpen(urls); },
        [&] { page.addFiles(urls); },
        [&] {
            sendFromFileManager(WormMessageAction::archive, {urls[0].toLocalFile(), urls[1].toLocalFile()});
        },
    };
    for (const auto &bringIn : waysIn) {
        hideHUDMessage(&page);
        bringIn();
        EXPECT_TRUE(waitUntil([this] { return message().contains(u"caf\uFFFD.zip"); }));
        // docs.zip is readable and well named, yet it must not be listed without its companion.
        EXPECT_THAT(statuses(), IsEmpty());
    }
}

TEST_F(Intake, APendingTaskRunsOnceHoweverOftenTheWindowIsOpened)
{
    // Leaves a task in the shared suite, then opens the window twice, by the menu URL and
    // directly. Either call could pick the task up, but one compression sheet is all that may
    // appear.
    sharedSuite().setRightMouseAction(WormMessageAction::archive);
    sharedSuite().setRightMouseSelectedUrls(urlsOf({"docs"}));
    application.applicationOpen({QUrl(GlobalVariables::RightMenuUrl)});
    application.openMainWindow();
    // It waits as long as the task, so a second run would have come before its end.
    application.applicationOpen(urlsOf({"work/docs.zip"}));
    waitForResult("work/docs");
    EXPECT_EQ(window.findChildren<ConfirmCompressionViewController *>().size(), 1);
}
