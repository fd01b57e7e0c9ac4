/*
 * Exercises services that reach out to the desktop: the log file, bus notifications, opened
 * folders, installed programs, login items and the single running instance. Where a test needs the
 * bus, its SessionBus is declared first, so it is destroyed after the objects that use it. Most
 * effects arrive later than the call that causes them, so tests wait for them with waitUntil
 * before they compare. Launched programs are small shell scripts that leave their arguments in a
 * file, which shows exactly what reached them.
 */
#include "platform/DistributedNotification.h"
#include "platform/InstalledApplications.h"
#include "platform/Log.h"
#include "platform/LoginItem.h"
#include "platform/Maker.h"
#include "platform/SingleInstance.h"
#include "platform/UserNotifications.h"
#include "platform/widgets/Workspace.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QSignalSpy>

namespace {

/// A program that leaves its arguments, one a line, in the file "arguments".
QString writeRecorder(const QString &path)
{
    // A bare cd goes to the home folder, so the result lands there whatever folder the launcher
    // starts the script in. hasRecorderRun looks in the test's own working folder, so the two must
    // be the same. Writing to "partial" and renaming it means that "arguments" is complete as soon
    // as it exists.
    const QString program = writeFile(path, R"(#!/bin/sh
cd && printf '%s\n' "$@" > partial && mv partial arguments)");
    // The shell has to read the script as well as execute it, so both rights are needed.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    return program;
}

bool hasRecorderRun()
{
    return QFile::exists("arguments");
}

} // namespace

TEST(Log, EachRunStartsANewFileWithOneLineARecord)
{
    // The old text must survive both start() and a message outside appLog; the first appLog record
    // is what replaces it.
    writeFile(Log::logFilePath(), "the run before\n");
    Log::start();
    qWarning() << "for the console";
    EXPECT_EQ(readFile(Log::logFilePath()), "the run before\n");

    qCInfo(appLog).noquote() << "two\nlines";
    qCDebug(appLog) << "detail";
    // The line break inside the message must come out as a backslash and an "n", or one record
    // would fill two lines. In "two.nlines" the dot stands for that backslash.
    EXPECT_THAT(
        readFile(Log::logFilePath()).toStdString(),
        testing::MatchesRegex("[^\n]* INFO two.nlines .DesktopServicesTest.cpp:[^\n]*\n[^\n]* DEBUG detail [^\n]*\n"));
}

TEST(Maker, CanBePointedAtLoopbackOnly)
{
    // A server that is not loopback is ignored and the built-in address stays. The loopback one
    // replaces scheme, host and port but keeps the file name.
    qputenv("VELMO_MAKER_SERVER", "http://elsewhere.example");
    EXPECT_EQ(Maker::address(Maker::announcement).toString(), "https://config.dorvane.example/new-for-apps.json");
    qputenv("VELMO_MAKER_SERVER", "http://127.0.0.1:8080");
    EXPECT_EQ(Maker::address(Maker::announcement).toString(), "http://127.0.0.1:8080/new-for-apps.json");
}

TEST(DistributedNotification, ReachesOnlyTheObserverOfItsNameAndObject)
{
    const SessionBus bus;
    DistributedNotification observer("stop", "us");
    // An observer without an object hears its name from any sender's object. This one serves as
    // the end marker for the posts below.
    DistributedNotification last("last", {});
    const QSignalSpy stops(&observer, &DistributedNotification::received);
    const QSignalSpy lasts(&last, &DistributedNotification::received);

    // The first post has the wrong object, the second the wrong name, and the third fits the
    // observer. The fourth is the marker.
    for (const auto &[name, object] : {std::pair("stop", "them"), {"other", "us"}, {"stop", "us"}, {"last", ""}})
        ASSERT_TRUE(DistributedNotification::post(name, object));
    // The bus keeps the order of one sender's messages, so once the marker is here the earlier
    // ones have been delivered too. A count of 1 then means that the two others were held back,
    // not that they are late.
    ASSERT_TRUE(waitUntil([&] { return !lasts.isEmpty(); }));
    EXPECT_EQ(stops.size(), 1);
}

TEST(Workspace, WithoutABusRevealOpensTheFolder)
{
    // No SessionBus is made here, so there is no file manager to ask and the containing folder is
    // opened instead. The trailing slash must not count as a level: for "out/result/" the folder
    // is "out".
    OpenedUrls opened;
    Workspace::reveal(makeFolder("out/result") + '/');
    ASSERT_TRUE(waitUntil([&] { return !opened.urls.isEmpty(); }));
    EXPECT_EQ(opened.urls, QList{QUrl::fromLocalFile(homePath("out"))});
}

TEST(UserNotifications, EscapesMarkup)
{
    const SessionBus bus;
    Desktop desktop;
    UserNotifications service;
    // Only the body of a desktop notification may carry markup, so only there do "<" and "&"
    // become entities. Escaping the title as well would show "&amp;" to the user.
    service.deliver({.title = "a & b", .body = "<b>a & b</b>"});
    ASSERT_TRUE(waitUntil([&] { return !desktop.notifications.isEmpty(); }));
    EXPECT_EQ(desktop.notifications[0].title, "a & b");
    EXPECT_EQ(desktop.notifications[0].body, "&lt;b&gt;a &amp; b&lt;/b&gt;");
}

TEST(InstalledApplications, FindsUsableEntriesAndPassesFilesIntact)
{
    const auto install = [](const QString &name, const QString &lines) {
        return writeFile(".local/share/applications/" + name + ".desktop",
                         "[Desktop Entry]\nType=Application\nName=A\n" + lines.toUtf8());
    };
    // The entry's identifier is its file name without ".desktop", and find() returns the location
    // of the entry, not of the program. %F is replaced by the files to open.
    const QUrl player = QUrl::fromLocalFile(install("a.Player", "Exec=" + writeRecorder("player") + " --play %F\n"));
    install("a.Hidden", "Exec=true\nHidden=true\n");
    install("a.Removed", "Exec=/no/such/program\n");
    // These fail for different reasons: marked hidden, program absent, no such entry. The last
    // would lead back to the installed a.Player if it were simply joined to the folder, so an
    // identifier may not contain a path.
    for (const char *identifier : {"a.Hidden", "a.Removed", "a.Unknown", "../applications/a.Player"})
        EXPECT_FALSE(InstalledApplications::find(identifier)) << identifier;
    EXPECT_EQ(InstalledApplications::find("a.Player"), player);

    // The name holds characters that mean something to a shell, to an Exec line or to a URL. It
    // must arrive as one argument, so the recorder writes just two lines.
    const QString file = "/films/it's $(100%) #ü.mkv";
    ASSERT_TRUE(InstalledApplications::launch(player, {QUrl::fromLocalFile(file)}));
    ASSERT_TRUE(waitUntil(hasRecorderRun));
    EXPECT_EQ(readFile("arguments"), "--play\n" + file.toUtf8() + '\n');
}

TEST(LoginItem, StartsAProgramInAnAwkwardFolderAndGoesAway)
{
    const QString entry = homePath(".config/autostart/a.Helper.desktop");
    // Spaces, quotes, dollar, backslash and backticks all need escaping in an Exec line. Launching
    // the written entry shows that they are read back as the same path.
    const QString program = writeRecorder(R"(my "$apps" \ `here`/helper)");
    ASSERT_TRUE(setLoginItemEnabled("a.Helper", program, true));
    shell("desktop-file-validate " + entry);
    ASSERT_TRUE(InstalledApplications::launch(QUrl::fromLocalFile(entry)));
    EXPECT_TRUE(waitUntil(hasRecorderRun));

    EXPECT_TRUE(setLoginItemEnabled("a.Helper", program, false));
    EXPECT_FALSE(QFile::exists(entry));
    // Switching off an item that is already gone counts as success.
    EXPECT_TRUE(setLoginItemEnabled("a.Helper", program, false));
}

TEST(SingleInstance, TakesEitherTokenOfTheDesktopAndRefusesActionsItDoesNotHave)
{
    const SessionBus bus;
    SingleInstance instance("com.example.Single");
    ASSERT_EQ(instance.start({}), SingleInstance::Role::first);
    const QSignalSpy activations(&instance, &SingleInstance::activationRequested);
    // The object answers in this thread, so the calls may not block it.
    const auto call = [](const QString &method, const QVariantList &arguments) {
        // The object path is the bus name with its dots turned into slashes.
        QDBusMessage message = QDBusMessage::createMethodCall("com.example.Single", "/com/example/Single",
                                                              "org.freedesktop.Application", method);
        message.setArguments(arguments);
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(message);
        EXPECT_TRUE(waitUntil([&] { return pending.isFinished(); }));
        return pending.reply();
    };

    // A lone startup id serves as both tokens. When both are given, each variable gets its own, so
    // "wayland" does not displace "x11_TIME7".
    const std::pair<QVariantMap, QByteArray> cases[] = {
        {{{"desktop-startup-id", "click_TIME42"}}, "click_TIME42"},
        {{{"activation-token", "wayland"}, {"desktop-startup-id", "x11_TIME7"}}, "wayland"},
    };
    for (const auto &[platformData, token] : cases) {
        // Cleared for each case, so that a value left by the one before cannot pass for a new one.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
        EXPECT_EQ(call("Activate", {platformData}).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), token);
        EXPECT_EQ(qgetenv("DESKTOP_STARTUP_ID"), platformData.value("desktop-startup-id").toByteArray());
    }
    EXPECT_EQ(activations.size(), 2);

    const QDBusMessage refusal = call("ActivateAction", {"quit", QVariantList{}, QVariantMap{}});
    EXPECT_EQ(refusal.errorName(), QDBusError::errorString(QDBusError::InvalidArgs));
    // Still the two activations from the cases: a refused action must not also activate the
    // program.
    EXPECT_EQ(activations.size(), 2);
}
