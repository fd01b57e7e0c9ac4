/*
 * Checks how the application starts, takes arguments, asks, and ends, at two levels. The Program
 * tests run the built binary as a process of its own on a private X display and watch it from
 * outside, through files, its log, its windows and the session bus. The Application tests call the
 * application object inside the test process, on the fixture of the main page. Tests that
 * interrupt work first wait for a sign that it is under way, and look at the folders only after
 * the process has ended or the terminating call has returned.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "platform/DistributedNotification.h"
#include "platform/Log.h"
#include "platform/MessageChannel.h"
#include "platform/RunningApplications.h"
#include "platform/StandardFolders.h"
#include "platform/Usage.h"
#include "preferences/PreferenceWindowController.h"
#include "tests/support/Decoders.h"
#include "tests/support/KeyringService.h"
#include "tests/support/PasswordNotes.h"
#include "tests/support/Screen.h"
#include "tests/support/XServer.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

using Application = MainPage;

/// Unlike `readFile`, content to wait for: the program makes its log anew when it starts.
bool logContains(const QByteArray &text)
{
    // A log that is not there yet counts as one without the text, so a caller that polls simply
    // goes on waiting.
    QFile log(Log::logFilePath());
    return log.open(QFile::ReadOnly) && log.readAll().contains(text);
}

/// The built program on a display of its own.
class Program : public testing::Test
{
protected:
    void SetUp() override
    {
        QNBookMarkCacher::shared().store({QUrl::fromLocalFile(makeFolder("work"))});
        // The second name is a trap for code that treats a path as a URL: the hash would start a
        // fragment, and %41 would be decoded to the letter A.
        shell("echo one >1.txt; echo two >2.txt; zip -q work/one.zip 1.txt; zip -q 'work/#2 %41.zip' 2.txt");
    }

    void start(const QStringList &arguments)
    {
        // Forwarded output lands in the test's own and cannot be read back, so tests that compare
        // error messages start the process themselves.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(programPath("VelmoCrateon"), arguments);
    }

    /// Whether the window manager keeps the main window out of the task bar, once the window is on screen.
    static std::optional<bool> skipsTaskBar()
    {
        // Each lookup may fail, since the window can be missing or vanish between the two
        // commands. The command still ends with status zero and prints nothing.
        const QByteArray state = shell("w=$(xdotool search --name '^Velmo Crateon$' 2>/dev/null | head -1) || true; "
                                       "[ -z \"$w\" ] || xprop -id $w _NET_WM_STATE 2>/dev/null || true");
        // An unset property is printed without its type and gives nullopt as well. As nullopt
        // equals neither true nor false, a wait for either value goes on until there is a real
        // state.
        if (!state.startsWith("_NET_WM_STATE(ATOM)"))
            return std::nullopt;
        return state.contains("_NET_WM_STATE_SKIP_TASKBAR");
    }

    // Members are destroyed in reverse order, so a program that still runs is killed before its
    // display goes.
    XServer display;
    QProcess program;
};

} // namespace

TEST_F(Program, ExtractsItsArgumentAndThoseOfASecondStart)
{
    const SessionBus bus;
    const Desktop desktop;
    // Left over from an earlier run, this must be cleared by the first start.
    const QString stale = writeFile(".cache/VelmoCrateon/tmp-VelmoCrateon/stale", "");
    start({"work/one.zip"});
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 1; }));
    EXPECT_EQ(readFile("work/1.txt"), "one\n");
    EXPECT_FALSE(QFile::exists(stale));

    // Made while the first instance runs, this stands for a file that it is using. The second
    // start must hand over its argument without clearing the folder.
    const QString inUse = writeFile(".cache/VelmoCrateon/tmp-VelmoCrateon/in-use", "");
    // The relative name only makes sense in the second process's working folder, so it has to be
    // resolved there before it is handed to the first, which runs elsewhere.
    shell("cd work; '" + programPath("VelmoCrateon") + "' '#2 %41.zip'");
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 2; }));
    EXPECT_EQ(readFile("work/2.txt"), "two\n");
    EXPECT_TRUE(QFile::exists(inUse));
    // Both extractions are in one log: the first instance did both, and the second start did not
    // make the log anew.
    EXPECT_EQ(readFile(Log::logFilePath()).count("Extraction Destination resolved to:"), 2);

    // This sends SIGTERM. Left to its default action, the signal would end the process at once and
    // be reported as a crash exit, so a normal exit with 0 means that the program handled it.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(std::pair(program.exitStatus(), program.exitCode()), std::pair(QProcess::NormalExit, 0));
}

TEST_F(Program, RunsWithoutABusAndCleansUpWhenItsDisplayGoes)
{
    // The job stops at its question, with its hidden folder made.
    shell("echo intact >3.txt; zip -q0 work/damaged.zip 1.txt 3.txt");
    // With -0 the text is stored uncompressed and can be found in the archive. The replacement has
    // the same length, so all offsets stay valid and only the checksum of 3.txt fails.
    patchFile("work/damaged.zip", "intact", "broken");
    // Taken after the archive is patched, so the next change in the folder can only come from the
    // program.
    const QStringList before = namesIn("work");
    start({"work/damaged.zip"});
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
    start({"work/one.zip"});
    // Without this wait the display could go before the program has asked the keyring, and the
    // test would pass without meeting the blocked call.
    ASSERT_TRUE(service.waitForCallWhileFrozen());
    display.terminate();
    // Far less than the bus allows an unanswered call.
    ASSERT_TRUE(program.waitForFinished(20'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(homePath("work/1.txt")));
}

TEST_F(Program, KilledAmidAnExtractionItLeavesTheArchiveAndNothingUnderAFinalName)
{
    // With this set, a finished extraction removes the archive, so the kill must not cost the user
    // the archive too. Concatenated bzip2 streams unpack as one: the printf below names the same
    // piece 2000 times, which makes 2000 times 8 MiB, about 15.6 GiB, out of a small file.
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // Far too large to be done before the kill.
    shell("head -c 8M /dev/zero | bzip2 -1 >piece; cat $(printf 'piece %.0s' {1..2000}) >work/slow.bin.bz2");
    // Holds the final name already, so a result written straight to it would show as a changed
    // checksum.
    writeFile("work/slow.bin", "earlier");
    // The glob skips names that begin with a dot. A killed process cannot clean up, so a hidden
    // partial result may stay, but nothing visible may differ.
    const QByteArray visibleFiles = shell("cksum work/*");
    start({"work/slow.bin.bz2"});
    // A file can go while find looks.
    ASSERT_TRUE(waitUntil([] { return !shell("find work -type f -size +1M 2>/dev/null || true").isEmpty(); }));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(shell("cksum work/*"), visibleFiles);
}

TEST_F(Program, OnAFullDiskAnExtractionFailsAndKeepsTheArchiveAndEarlierFiles)
{
    // A real full disk, not a file size limit: a small filesystem of its own, in a mount namespace of its own.
    if (!shell("unshare -rm true 2>/dev/null && echo yes || true").startsWith("yes"))
        GTEST_SKIP() << "no user and mount namespaces here";
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // Random bytes do not compress, so the archive takes about 1.5 MB of the 4 MiB filesystem and
    // leaves some 2.7 MB. The contents need 1.5 MB and 3 MiB, so the disk fills up in whatever
    // order they are unpacked.
    writeFile("staging/docs/noise.bin", randomBytes(1'500'000));
    // The docs folder is made again with an older zeros.bin, so the destination already has a
    // folder and a file of the archived names.
    shell("cd staging; head -c 3M /dev/zero >docs/zeros.bin; zip -qr full.zip docs; rm -r docs; mkdir docs; "
          "echo earlier >docs/zeros.bin");
    const QByteArray before = shell("cd staging; find . -type f -exec cksum {} + | sort");
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The -r option maps the user to root inside the namespace, which the mount needs. The copy
    // comes after the mount, since the mount hides what was in the folder before.
    program.start("unshare",
                  {"-rm", "bash", "-c",
                   "mount -t tmpfs -o size=4m none work && cp -r staging/* work && exec \"$0\" work/full.zip",
                   programPath("VelmoCrateon")});
    ASSERT_TRUE(waitUntil([] { return logContains("handleExtractError"); }));

    // The filesystem is only seen from inside the namespace.
    const QString work = QString("/proc/%1/root%2").arg(program.processId()).arg(homePath("work"));
    EXPECT_EQ(shell("cd '" + work + "'; find . -type f -exec cksum {} + | sort"), before);
    // With -A hidden names are listed too, so the partial result must be gone as well.
    EXPECT_EQ(shell("ls -A '" + work + "'"), "docs\nfull.zip\n");
    EXPECT_THAT(namesIn(".local/share/Trash/files"), IsEmpty());
    program.kill();
    ASSERT_TRUE(program.waitForFinished(60'000));
}

TEST_F(Program, ALimitOfFileSizeFailsTheExtractionAndTheProgramGoesOn)
{
    // The limit below is 100 blocks, or 102400 bytes, so writing these 300000 bytes fails about a
    // third of the way. The archive is larger than the limit too, but is made before it applies.
    writeFile("staging/large.bin", randomBytes(300'000));
    shell("cd staging; zip -q ../work/large.zip large.bin");
    const QStringList before = namesIn("work");
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // In blocks of 1024 bytes.
    program.start("bash", {"-c", "ulimit -f 100; exec \"$0\" work/large.zip", programPath("VelmoCrateon")});
    // The wait also ends if the process dies, so that case fails at the next check instead of
    // running into the timeout.
    ASSERT_TRUE(
        waitUntil([&] { return logContains("handleExtractError") || program.state() == QProcess::NotRunning; }));
    // The system sends SIGXFSZ for a write beyond the limit, and by default that ends the process.
    // Still running means that the program got a failed write to handle instead.
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(namesIn("work"), before);
    program.kill();
    ASSERT_TRUE(program.waitForFinished(60'000));
}

TEST_F(Program, KilledAmidACompressionItLeavesTheSourcesAndNothingUnderAFinalName)
{
    const SessionBus bus;
    // The wait below counts exactly two windows, the main one and the sheet, so a tutorial must
    // not add a third.
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    // Sparse, and far too large to be done before the kill.
    shell("mkdir work/big; echo small >work/big/small.txt; truncate -s 64G work/big/huge.bin; echo earlier "
          ">work/big.zip");
    const auto visibleFiles = [] {
        // Size and time stand in for a checksum, which would have to read all 64 GiB. Folders are
        // listed by name alone, because a hidden file made inside one changes its time. Hidden
        // entries are pruned.
        return shell("find work -name '.?*' -prune -o -type d -print -o -printf '%p %s %T@\\n' | sort");
    };
    const QByteArray before = visibleFiles();
    start({});
    ASSERT_TRUE(
        waitUntil([] { return RunningApplications::hasFinishedLaunching(GlobalVariables::MainAppIdentifier); }));
    // Sent only after the launch has finished, so that there is a receiver for the message.
    ASSERT_TRUE(MessageChannel(GlobalVariables::SharedGroupIdentifier, GlobalVariables::RightMouseIdentifier)
                    .send(WormMessage{WormMessageAction::archive, urlsOf({"work/big"})}.encode()));
    // As a user would: confirm the suggested name, in the sheet that came last.
    const auto visibleWindows = [] {
        return shell("xdotool search --onlyvisible --name . 2>/dev/null | sort -n || true");
    };
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().count('\n') == 2; }));
    // Window ids of one client grow as it makes windows, so the second in numeric order is the
    // sheet. No window manager runs here, and windowactivate would need one, hence windowfocus.
    shell("xdotool windowfocus --sync " + visibleWindows().split('\n')[1] + " key Return");
    ASSERT_TRUE(
        waitUntil([] { return !shell("find work -path '*/.*' -type f -size +1M 2>/dev/null || true").isEmpty(); }));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(visibleFiles(), before);
    EXPECT_EQ(readFile("work/big.zip"), "earlier\n");
}

TEST_F(Program, OffersToSetADamagedPasswordStoreAsideInAnAlertOverTheMainWindow)
{
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    const QString store = StandardFolders::applicationSupport() + "/PasswordItems.sqlite";
    // Random bytes lack the header of an SQLite database, so the store cannot be opened as one.
    const QByteArray damaged = randomBytes(8192);
    writeFile(store, damaged);
    const WindowManager windowManager;
    const Screen screen;
    start({});

    // Qt names a dialog's type, and then the usual one for window managers that do not know it.
    const auto programsWindow = [&](bool isDialog) -> std::optional<ScreenWindow> {
        for (const ScreenWindow &window : screen.visibleWindows()) {
            if (window.process == program.processId() &&
                window.types.value(0) == (isDialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL"))
                return window;
        }
        return std::nullopt;
    };
    std::optional<ScreenWindow> alert;
    // Until both have settled where the window manager puts them.
    EXPECT_TRUE(waitUntil([&] {
        const std::optional<ScreenWindow> main = programsWindow(false);
        alert = programsWindow(true);
        // While one of the two is missing there is nothing to compare. The alert found in the last
        // round is kept outside the lambda, since its id is needed for the key press.
        if (!main || !alert || !main->geometry.contains(alert->geometry))
            return false;
        // Containment alone would accept an alert in a corner. The centres may differ by 2 pixels
        // sideways and by 40 up or down.
        const QPoint offCentre = alert->geometry.center() - main->geometry.center();
        return std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 40;
    })) << "no alert in the middle of the main window";
    ASSERT_TRUE(alert);

    // As a user would: take the offer.
    shell("xdotool windowactivate --sync " + QString::number(alert->id) + " key Return");
    const QString aside = StandardFolders::applicationSupport() + "/PasswordItems damaged.sqlite";
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(aside); }));
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_TRUE(waitUntil([&] {
        QFile file(store);
        // A database file starts with these 15 characters and a zero byte. The length of 16 takes
        // in the literal's own terminator. The file can exist before its header is written, so
        // this too is polled.
        return file.open(QFile::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
    }));
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(60'000));
}

TEST_F(Program, AWaitingQuestionComesBackOverTheFileManagerThatAResultOpened)
{
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    // One job at a time puts the password question after the first result, which is when the file
    // manager would come to the front.
    QNDefaults::set(Settings::maximumTasks, 1);
    shell("zip -q -P secret work/locked.zip 1.txt");
    const SessionBus bus;
    const Desktop desktop;
    const WindowManager windowManager;
    const Screen screen;
    start({"work/one.zip", "work/locked.zip"});
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 1; }));

    // The file manager's window, which opens while the next job asks, or just before, and takes the focus.
    QProcess fileManager;
    fileManager.start("xmessage", {"-title", "Files", "files"});
    const ScreenWindow files = screen.waitForWindow([](const ScreenWindow &window) { return window.name == "Files"; });
    // Without --sync, which waits for the window to become active: the question may take the focus
    // back at once, and the command could then wait in vain.
    shell("xdotool windowactivate " + QString::number(files.id));

    const auto programsQuestion = [&]() -> std::optional<ScreenWindow> {
        for (const ScreenWindow &window : screen.visibleWindows()) {
            if (window.process == program.processId() && window.types.value(0) == "_NET_WM_WINDOW_TYPE_DIALOG")
                return window;
        }
        return std::nullopt;
    };
    const auto asksForAttention = [] {
        return shell("w=$(xdotool search --name '^Velmo Crateon$' 2>/dev/null | head -1) || true; "
                     "[ -z \"$w\" ] || xprop -id $w _NET_WM_STATE 2>/dev/null || true")
            .contains("_NET_WM_STATE_DEMANDS_ATTENTION");
    };
    // Where the window manager lets it, the question takes the focus back; where not, the task bar's entry asks.
    EXPECT_TRUE(waitUntil([&] {
        const std::optional<ScreenWindow> question = programsQuestion();
        // An existing question is not enough: it must be the active window, or the main window
        // must carry the attention state.
        return question && (screen.activeWindow() == question->id || asksForAttention());
    })) << "the question stays behind the file manager";

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(60'000));
    fileManager.kill();
    fileManager.waitForFinished();
}

TEST_F(Program, DocksInAStatusAreaAndLeavesTheTaskBarOnlyWhileTheAreaIsThere)
{
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    const WindowManager windowManager;
    const Screen screen;
    const auto startStatusArea = [&](QProcess &area) {
        area.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request"});
        // A status area announces itself by owning this selection, whose last digit is the screen
        // number. A failed assertion here leaves only the lambda, not the test.
        ASSERT_TRUE(waitUntil([&] { return screen.hasOwner("_NET_SYSTEM_TRAY_S0"); }));
    };
    QProcess statusArea;
    startStatusArea(statusArea);
    start({});
    // Not the same as negating the result: nullopt is unequal to false, so this also waits for the
    // window to appear.
    ASSERT_TRUE(waitUntil([] { return skipsTaskBar() == false; }));

    const auto programsWindow = [&](const auto &isWanted) -> std::optional<ScreenWindow> {
        for (const ScreenWindow &window : screen.visibleWindows()) {
            if (window.process == program.processId() && isWanted(window))
                return window;
        }
        return std::nullopt;
    };
    const auto named = [](const QString &name) {
        return [name](const ScreenWindow &window) { return window.name == name; };
    };
    const auto isTooltip = [](const ScreenWindow &window) {
        return window.types.contains("_NET_WM_WINDOW_TYPE_TOOLTIP");
    };
    // Docking moves the icon about until the area has fitted itself around it, at the screen's right edge.
    std::optional<ScreenWindow> icon;
    ASSERT_TRUE(waitUntil([&] {
        const QList<ScreenWindow> windows = screen.visibleWindows();
        const auto area = std::ranges::find(windows, QString("panel"), &ScreenWindow::name);
        // QRect counts its right edge as the last pixel inside, so on a screen 1280 wide the area
        // has to end at 1279.
        if (area == windows.end() || area->geometry.right() != screen.size().width() - 1)
            return false;
        // Each round swaps in the icon just found and compares it with that of the round before.
        // The first round therefore never succeeds, and an icon must keep its place for two
        // rounds. Tooltips are left out, as the pointer can raise one.
        const std::optional<ScreenWindow> before =
            std::exchange(icon, programsWindow([&](const ScreenWindow &window) {
                              return area->geometry.contains(window.geometry) && !isTooltip(window);
                          }));
        if (!icon || !before || before->geometry != icon->geometry)
            return false;
        const QPoint middle = icon->geometry.center();
        shell(QString("xdotool mousemove %1 %2").arg(middle.x()).arg(middle.y()));
        // The click below goes to whatever lies under the pointer, so the icon itself has to be
        // there first.
        return screen.windowUnderPointer() == icon->id;
    })) << "no icon in the status area";
    shell("xdotool click 1");
    // Qt gives its menus no window type of their own, but its tooltips one.
    const auto menu = [&](const ScreenWindow &window) {
        return window.isOverrideRedirect && window.id != icon->id && !isTooltip(window);
    };
    EXPECT_TRUE(waitUntil([&] { return programsWindow(menu).has_value(); })) << "the menu";

    // As a user would: close the menu, open the settings and tick the third box.
    shell("xdotool key Escape");
    // An open menu takes the keyboard, so the shortcut that follows must wait until it has gone.
    ASSERT_TRUE(waitUntil([&] { return !programsWindow(menu); }));
    const auto activate = [&](const QString &name) {
        // Asks again in each round, since a window manager may refuse or delay a request. Success
        // is judged by the active window, because the keys sent afterwards go there.
        return waitUntil([&] {
            const std::optional<ScreenWindow> window = programsWindow(named(name));
            if (window && screen.activeWindow() == window->id)
                return true;
            if (window)
                shell("xdotool windowactivate " + QString::number(window->id) + " 2>/dev/null || true");
            return false;
        });
    };
    ASSERT_TRUE(activate("Velmo Crateon"));
    shell("xdotool key ctrl+comma");
    ASSERT_TRUE(activate("Settings"));
    shell("xdotool key Tab Tab Tab space");
    EXPECT_TRUE(waitUntil([] { return skipsTaskBar() == true; }));
    EXPECT_TRUE(
        readFile(".config/VelmoCrateon/com.dorvane.mac.utility.zip.json").contains(R"("enableHideDockerIcon": true)"));

    // Nothing else would bring the windows back.
    statusArea.kill();
    statusArea.waitForFinished();
    // The setting is still on, so the entry in the task bar returns only because the area has
    // gone. Otherwise the windows would be out of reach.
    EXPECT_TRUE(waitUntil([] { return skipsTaskBar() == false; }));
    QProcess laterStatusArea;
    startStatusArea(laterStatusArea);
    EXPECT_TRUE(waitUntil([] { return skipsTaskBar() == true; }));

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(60'000));
    laterStatusArea.kill();
    laterStatusArea.waitForFinished();
}

TEST_F(Application, LaunchingSendsTheLoginHelperAwayAndKeepsWhatTheFirstLaunchRecorded)
{
    QNDefaults::setVersionAtFirstInstall("0.9");
    // Takes the helper's name for the test, so that the application believes the helper to be
    // running and has someone to dismiss.
    RunningApplications::claim(GlobalVariables::LoginHelperIdentifier);
    const DistributedNotification dismissal(GlobalVariables::KillLaucher, GlobalVariables::MainAppIdentifier);
    // The spy has to listen before the launch, or it could miss the notification.
    const QSignalSpy dismissals(&dismissal, &DistributedNotification::received);
    application.applicationDidFinishLaunching();

    EXPECT_TRUE(waitUntil([&] { return !dismissals.isEmpty(); }));
    EXPECT_TRUE(RunningApplications::hasFinishedLaunching(GlobalVariables::MainAppIdentifier));
    EXPECT_EQ(QNDefaults::value(Settings::versionAtFirstInstall), "0.9");
    // A UUID without braces has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(QNDefaults::value(Settings::uuid).size(), 36);
    EXPECT_EQ(Usage::recordedEvents().count("App_Launch"), 1);
}

TEST_F(Application, QuittingForgetsTheFileManagersSelectionAndTellsTheLoginHelper)
{
    sharedSuite().setRightMouseAction(WormMessageAction::preview);
    sharedSuite().setRightMouseSelectedUrls(urlsOf({"work/docs.zip"}));
    const DistributedNotification farewell(GlobalVariables::killHelper, GlobalVariables::MainAppIdentifier);
    const QSignalSpy farewells(&farewell, &DistributedNotification::received);
    application.applicationWillTerminate();

    EXPECT_TRUE(waitUntil([&] { return !farewells.isEmpty(); }));
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), std::nullopt);
    // Only the selection goes; the file manager keeps the action it last asked for.
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::preview);
}

TEST_F(Application, QuittingAmidJobsAndQuestionsLeavesNothingHalfMade)
{
    // Sparse, and far too large to be done before the quit.
    shell("truncate -s 64G work/huge.bin");
    const QStringList before = namesIn("work");
    select({"work/huge.bin"});
    page.compressFiles(list.selectedFiles());
    pressIn(compressionSheet(), Qt::Key_Return);
    extract({"work/locked.zip"});
    waitForWindow<PasswordInputViewController>();
    // By now one job is writing and another waits for its password, so the quit meets both states.
    ASSERT_TRUE(waitUntil([this] { return statuses().contains(Status::compressing); }));

    // The folder is compared without any waiting, so the call may return only after the jobs have
    // stopped and their partial files are removed.
    application.applicationWillTerminate();
    EXPECT_EQ(namesIn("work"), before);
}

TEST_F(Application, WithoutAStatusAreaClosingTheWindowQuitsOnceTheJobsHaveEnded)
{
    // Runs as the first thing inside the event loop. Done before exec, a quit caused by closing
    // the window would have no loop to end.
    QTimer::singleShot(0, [this] {
        extract({"work/docs.zip"});
        window.close();
    });
    QApplication::exec();
    // Reached only because the loop ended by itself. The finished status shows that the quit
    // waited for the job instead of cutting it off.
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone));
}

TEST_F(Application, TheMenusShortcutsOutliveTheMainWindowAndQuitWorksOverASheet)
{
    window.actionOpenPreference();
    auto &preferences = waitForWindow<PreferenceWindowController>();
    // Shortcuts are matched against the active window, so a key sent too early would have no
    // effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences, 60'000));
    window.close();
    QTest::keyClick(&preferences, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(preferences.isVisible());

    application.openMainWindow();
    extract({"work/locked.zip"});
    auto &prompt = waitForWindow<PasswordInputViewController>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt, 60'000));
    QTimer::singleShot(0, &prompt, [&] {
        QTest::keyClick(&prompt, Qt::Key_Q, Qt::ControlModifier);
        // A way out in case Ctrl+Q does nothing: the loop then ends with a failure code, and the
        // test fails instead of hanging.
        QTimer::singleShot(0, &prompt, [] { QApplication::exit(EXIT_FAILURE); });
    });
    EXPECT_EQ(QApplication::exec(), EXIT_SUCCESS);
}

TEST_F(Application, QuittingEndsDecodersWhereverTheyAre)
{
    writeFile("work/loop.xar", loopingXar());
    shell("seq 100000 >numbers; 7zz a -m0=PPMd work/faulty.7z numbers >/dev/null");
    const DecoderFault fault("hang:-so");
    const QStringList before = namesIn("work");
    extract({"work/loop.xar", "work/faulty.7z"});
    // Both decoders must be at work when the quit comes, or the empty list after it would prove
    // nothing.
    ASSERT_EQ(busyDecoders(2).size(), 2);

    application.applicationWillTerminate();
    EXPECT_TRUE(decoders().empty());
    EXPECT_EQ(namesIn("work"), before);
}

TEST(CommandLine, BothProgramsAnswerHelpAndVersionWithoutADisplay)
{
    for (const QString &name : QStringList{"VelmoCrateon", "QNPreviewExtension"}) {
        SCOPED_TRACE(name.toStdString());
        for (const QString &option : QStringList{"--help", "-h", "--version"}) {
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // With neither variable set, a Qt program that opens its display cannot start, so both
            // options must be answered before that point.
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
            program.setProcessEnvironment(environment);
            program.start(programPath(name), {option});
            ASSERT_TRUE(program.waitForFinished(60'000));
            EXPECT_EQ(std::pair(program.exitStatus(), program.exitCode()), std::pair(QProcess::NormalExit, 0));
            const QString output = QString::fromUtf8(program.readAllStandardOutput());
            if (option == "--version")
                EXPECT_EQ(output, name + ' ' + QNDefaults::appVersion() + '\n');
            else
                EXPECT_THAT(output.toStdString(),
                            testing::AllOf(testing::StartsWith("Usage:"), testing::HasSubstr("--version")));
        }
    }
}

TEST_F(Program, NamesEachArgumentThatItLeavesOutAndOpensTheRest)
{
    const SessionBus bus;
    const Desktop desktop;
    // Kept separate, because the error output is compared below as a whole: one line for each
    // argument left out, in the order given, and nothing else.
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(programPath("VelmoCrateon"), {"work/missing.zip", "sftp://host.example/a.zip", "work/one.zip"});
    ASSERT_TRUE(waitUntil([&] { return desktop.revealed.size() == 1; }));
    EXPECT_EQ(readFile("work/1.txt"), "one\n");
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
              QStringList({"VelmoCrateon: work/missing.zip: no such file or folder, left out",
                           "VelmoCrateon: sftp://host.example/a.zip: this location has no path on this computer, "
                           "left out"}));

    // A second start says the same, and hands over what is left.
    QProcess second;
    second.start(programPath("VelmoCrateon"), {"work/missing.zip"});
    ASSERT_TRUE(second.waitForFinished(60'000));
    // Leaving an argument out is not a failure: the status is 0 even though nothing remains to
    // open.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError(), "VelmoCrateon: work/missing.zip: no such file or folder, left out\n");
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
}

TEST(CommandLine, AnUnknownOptionEndsEitherProgramWithStatusTwoBeforeAnyWindow)
{
    // An option of one dash is known only once the display has taken Qt's own.
    const XServer display;
    // The file exists, so the option is the only thing to complain about.
    writeFile("a.zip", "");
    for (const QString &name : QStringList{"VelmoCrateon", "QNPreviewExtension"}) {
        for (const QString &option : QStringList{"--bogus", "-x"}) {
            SCOPED_TRACE((name + ' ' + option).toStdString());
            QProcess program;
            program.start(programPath(name), {option, homePath("a.zip")});
            ASSERT_TRUE(program.waitForFinished(60'000));
            EXPECT_EQ(std::pair(program.exitStatus(), program.exitCode()), std::pair(QProcess::NormalExit, 2));
            EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
                      name + ": " + option + ": an unknown option; see --help\n");
        }
    }
}

namespace {

/// Owns the program's name on the bus and takes every call to it, but answers none.
class SilentInstance : public QDBusVirtualObject
{
public:
    SilentInstance()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The object comes before the name, so that whoever sees the name already finds something
        // to call.
        EXPECT_TRUE(bus.registerVirtualObject(path, this));
        EXPECT_TRUE(bus.registerService(GlobalVariables::MainAppIdentifier));
    }
    ~SilentInstance() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(GlobalVariables::MainAppIdentifier);
        bus.unregisterObject(path);
    }
    SilentInstance(const SilentInstance &) = delete;
    SilentInstance &operator=(const SilentInstance &) = delete;

    QString introspect(const QString &) const override { return {}; }
    // Returning true tells Qt that the message is dealt with, so no reply is sent. With false Qt
    // would answer with an error, and the caller would not be left waiting.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }

private:
    // Object paths use slashes where bus names use dots: a.b.c becomes /a/b/c. As a member it is
    // set before the constructor's body uses it.
    const QString path = '/' + QString(GlobalVariables::MainAppIdentifier).replace('.', '/');
};

} // namespace

TEST_F(Program, SaysSoWhenTheRunningInstanceDoesNotAnswer)
{
    const SessionBus bus;
    // Declared after the bus, so it gives up its name while the bus is still there.
    const SilentInstance running;
    program.start(programPath("VelmoCrateon"), {"work/one.zip"});
    // Far less than the bus allows an unanswered call.
    ASSERT_TRUE(program.waitForFinished(20'000));
    EXPECT_EQ(std::pair(program.exitStatus(), program.exitCode()), std::pair(QProcess::NormalExit, 1));
    EXPECT_EQ(program.readAllStandardError(), "VelmoCrateon: it is already running, but does not answer\n");
    // The new process must not do the work itself, since the silent instance still counts as the
    // one that runs.
    EXPECT_FALSE(QFile::exists(homePath("work/1.txt")));
}

TEST_F(Application, ALocationWithoutALocalPathIsReportedAndTheOthersOpen)
{
    application.openLocations({QUrl("sftp://host.example/a.zip"), QUrl::fromLocalFile(homePath("work/docs.zip"))});
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), "“sftp://host.example/a.zip” cannot be opened: it has no path on this computer.");
    // One row for two locations: the refused one gets no job, and it does not hold up the other.
    EXPECT_TRUE(waitUntil([&] { return statuses().size() == 1; }));
}
