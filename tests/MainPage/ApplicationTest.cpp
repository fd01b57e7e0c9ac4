#include "tests/MainPage/MainPage.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/shared/GlobalVariables.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "platform/DistributedNotification.h"
#include "platform/Log.h"
#include "platform/RunningApplications.h"
#include "preferences/PreferenceWindowController.h"
#include "tests/support/KeyringService.h"
#include "tests/support/PasswordNotes.h"
#include "tests/support/XServer.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

using Application = MainPage;

/// The built program on a display of its own.
class Program : public testing::Test
{
protected:
    void SetUp() override
    {
        QNBookMarkCacher::shared().store({QUrl::fromLocalFile(makeFolder("work"))});
        shell("echo one >1.txt; echo two >2.txt; zip -q work/one.zip 1.txt; zip -q 'work/#2 %41.zip' 2.txt");
    }

    void start(const QString &archive)
    {
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(programPath("VelmoCrateon"), {archive});
    }

    XServer display;
    QProcess program;
};

} // namespace

TEST_F(Program, ExtractsItsArgumentAndThoseOfASecondStart)
{
    const SessionBus bus;
    const Desktop desktop;
    const QString stale = writeFile(".cache/VelmoCrateon/tmp-VelmoCrateon/stale", "");
    start("work/one.zip");
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 1; }));
    EXPECT_EQ(readFile("work/1.txt"), "one\n");
    EXPECT_FALSE(QFile::exists(stale));

    const QString inUse = writeFile(".cache/VelmoCrateon/tmp-VelmoCrateon/in-use", "");
    shell("cd work; '" + programPath("VelmoCrateon") + "' '#2 %41.zip'");
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 2; }));
    EXPECT_EQ(readFile("work/2.txt"), "two\n");
    EXPECT_TRUE(QFile::exists(inUse));
    EXPECT_EQ(readFile(Log::logFilePath()).count("Extraction Destination resolved to:"), 2);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(std::pair(program.exitStatus(), program.exitCode()), std::pair(QProcess::NormalExit, 0));
}

TEST_F(Program, RunsWithoutABusAndCleansUpWhenItsDisplayGoes)
{
    // The job stops at its question, with its hidden folder made.
    shell("echo intact >3.txt; zip -q0 work/damaged.zip 1.txt 3.txt");
    patchFile("work/damaged.zip", "intact", "broken");
    const QStringList before = namesIn("work");
    start("work/damaged.zip");
    ASSERT_TRUE(waitUntil([&] { return namesIn("work") != before; }));
    display.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(namesIn("work"), before);
}

TEST_F(Program, LeavesWhenItsDisplayGoesWhileTheKeyringDoesNotAnswer)
{
    KeyringService service;
    // With a password note stored, the extraction needs the keyring.
    storePasswordNoteOfAnEarlierRun("note");
    service.freeze();
    start("work/one.zip");
    ASSERT_TRUE(waitUntil([] { return readFile(Log::logFilePath()).contains("Extraction Destination resolved to:"); }));
    QTest::qWait(500);
    display.terminate();
    // Far less than the bus allows an unanswered call.
    ASSERT_TRUE(program.waitForFinished(15'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(homePath("work/1.txt")));
}

TEST_F(Program, KilledAmidAnExtractionItLeavesTheArchiveAndNothingUnderAFinalName)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // Far too large to be done before the kill.
    shell("head -c 8M /dev/zero | bzip2 -1 >piece; cat $(printf 'piece %.0s' {1..2000}) >work/slow.bin.bz2");
    writeFile("work/slow.bin", "earlier");
    const QByteArray visibleFiles = shell("cksum work/*");
    start("work/slow.bin.bz2");
    ASSERT_TRUE(waitUntil([] { return !shell("find work -type f -size +1M").isEmpty(); }));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(shell("cksum work/*"), visibleFiles);
}

TEST_F(Application, LaunchingSendsTheLoginHelperAwayAndKeepsWhatTheFirstLaunchRecorded)
{
    QNDefaults::setVersionAtFirstInstall("0.9");
    RunningApplications::claim(GlobalVariables::LoginHelperIdentifier);
    const DistributedNotification dismissal(GlobalVariables::KillLaucher, GlobalVariables::MainAppIdentifier);
    const QSignalSpy dismissals(&dismissal, &DistributedNotification::received);
    application.applicationDidFinishLaunching();

    EXPECT_TRUE(waitUntil([&] { return !dismissals.isEmpty(); }));
    EXPECT_TRUE(RunningApplications::hasFinishedLaunching(GlobalVariables::MainAppIdentifier));
    EXPECT_EQ(QNDefaults::value(Settings::versionAtFirstInstall), "0.9");
    EXPECT_EQ(QNDefaults::value(Settings::uuid).size(), 36);
}

TEST_F(Application, QuittingAmidJobsAndQuestionsLeavesNothingHalfMade)
{
    // Sparse, and far too large to be done before the quit.
    shell("truncate -s 64G work/huge.bin");
    const QStringList before = namesIn("work");
    select({"work/huge.bin"});
    page.compressFiles(list.selectedFiles());
    pressIn(waitForWindow<ConfirmCompressionViewController>(), Qt::Key_Return);
    extract({"work/locked.zip"});
    waitForWindow<PasswordInputViewController>();
    ASSERT_TRUE(waitUntil([this] { return statuses().contains(Status::compressing); }));

    application.applicationWillTerminate();
    EXPECT_EQ(namesIn("work"), before);
}

TEST_F(Application, WithoutAStatusAreaClosingTheWindowQuitsOnceTheJobsHaveEnded)
{
    QTimer::singleShot(0, [this] {
        extract({"work/docs.zip"});
        window.close();
    });
    QApplication::exec();
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone));
}

TEST_F(Application, TheMenusShortcutsOutliveTheMainWindowAndQuitWorksOverASheet)
{
    window.actionOpenPreference();
    auto &preferences = waitForWindow<PreferenceWindowController>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences));
    window.close();
    QTest::keyClick(&preferences, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(preferences.isVisible());

    application.openMainWindow();
    extract({"work/locked.zip"});
    auto &prompt = waitForWindow<PasswordInputViewController>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    QTimer::singleShot(0, &prompt, [&] {
        QTest::keyClick(&prompt, Qt::Key_Q, Qt::ControlModifier);
        QTimer::singleShot(0, &prompt, [] { QApplication::exit(EXIT_FAILURE); });
    });
    EXPECT_EQ(QApplication::exec(), EXIT_SUCCESS);
}
