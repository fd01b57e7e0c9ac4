/*
 * Runs ParceloHelper as a child process inside a Session and watches when it exits: after it has
 * started the application, straight away if that already runs, or on the right notification. The
 * fixture owns the process, and the tests judge it by its exit.
 */
#include "tests/extensions/Session.h"

#include "Common/shared/GlobalVariables.h"
#include "platform/DistributedNotification.h"
#include "platform/RunningApplications.h"

using namespace GlobalVariables;

namespace {

class LoginHelper : public Session
{
protected:
    void startHelper() { helper.start(programPath("ParceloHelper")); }

    bool quitsCleanly()
    {
        // The wait comes first, since exit status and code mean something only once the process
        // has ended.
        return waitUntil([this] { return helper.state() == QProcess::NotRunning; }) &&
               helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
    }

    QProcess helper;
};

} // namespace

TEST_F(LoginHelper, StartsTheApplicationWhichDismissesIt)
{
    startHelper();
    EXPECT_TRUE(quitsCleanly());
    EXPECT_TRUE(RunningApplications::hasFinishedLaunching(MainAppIdentifier));
}

TEST_F(LoginHelper, QuitsAtOnceWhenTheApplicationRuns)
{
    // The test process itself claims the identifier, so no real application has to start.
    RunningApplications::claim(MainAppIdentifier);
    startHelper();
    EXPECT_TRUE(quitsCleanly());
}

TEST_F(LoginHelper, OutlastsAFailedLaunchAndOtherNotifications)
{
    uninstallApplication();
    startHelper();
    ASSERT_TRUE(waitUntil([] { return RunningApplications::isRunning(LoginHelperIdentifier); }));

    // Each of these is wrong in one respect: the first has the right name but another sender, the
    // second the right sender but another name.
    DistributedNotification::post(KillLaucher, "com.example.Other");
    DistributedNotification::post(killHelper, MainAppIdentifier);
    EXPECT_FALSE(helper.waitForFinished(500));

    DistributedNotification::post(KillLaucher, MainAppIdentifier);
    EXPECT_TRUE(quitsCleanly());
}
