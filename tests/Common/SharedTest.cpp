#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "platform/MessageChannel.h"
#include "platform/RunningApplications.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <plist/plist.h>

using namespace GlobalVariables;

namespace {

const QUrl awkwardUrl = QUrl::fromLocalFile("/data/a \"b\" 100%25 #1 _ü压.zip");

int runPeer(const QStringList &arguments)
{
    return QProcess::execute(programPath("shared-peer"), arguments);
}

/// A message that asks to compress `awkwardUrl`, with one member replaced, or removed when there is no value.
QByteArray archiveWith(const char *key, plist_t value)
{
    const QByteArray sound = WormMessage{WormMessageAction::archive, {awkwardUrl}}.encode();
    plist_t root = nullptr;
    plist_from_bin(sound.constData(), sound.size(), &root);
    uint64_t index = 0;
    plist_get_uid_val(plist_access_path(root, 2, "$top", "root"), &index);
    plist_t message = plist_array_get_item(plist_dict_get_item(root, "$objects"), index);
    if (value)
        plist_dict_set_item(message, key, value);
    else
        plist_dict_remove_item(message, key);

    char *bytes = nullptr;
    uint32_t size = 0;
    plist_to_bin(root, &bytes, &size);
    const QByteArray archive(bytes, size);
    std::free(bytes);
    plist_free(root);
    return archive;
}

} // namespace

TEST(WormMessage, DecodesOnlyAMessageWithAListOfUrls)
{
    const WormMessage extraction{WormMessageAction::extract, {awkwardUrl}};
    EXPECT_EQ(WormMessage::decode(archiveWith("action", plist_new_uint(5))), extraction);
    EXPECT_EQ(WormMessage::decode(archiveWith("action", nullptr)), extraction);

    EXPECT_FALSE(WormMessage::decode(archiveWith("selectedUrls", nullptr)));
    for (const int otherObject : {0, 1, 99})
        EXPECT_FALSE(WormMessage::decode(archiveWith("selectedUrls", plist_new_uid(otherObject))));
    for (const auto &[name, otherName] : {std::pair("WormMessage", "OtherObject"), {"NSURL", "NSSet"}})
        EXPECT_FALSE(WormMessage::decode(extraction.encode().replace(name, otherName))) << name;
}

TEST(WormMessage, SurvivesCodingAndWithstandsDamage)
{
    const WormMessage message{WormMessageAction::preview, {awkwardUrl, QUrl("file:///b.7z")}};
    const QByteArray archive = message.encode();
    EXPECT_TRUE(archive.startsWith("bplist00"));
    EXPECT_EQ(WormMessage::decode(archive), message);

    for (qsizetype index = 0; index < archive.size(); ++index) {
        EXPECT_FALSE(WormMessage::decode(archive.left(index)));
        QByteArray damaged = archive;
        damaged[index] = char(~damaged[index]);
        // Some damage leaves another sound message; none may crash the reader.
        WormMessage::decode(damaged);
    }
}

TEST(MessageChannel, ReachesAnApplicationThatHasLaunchedOnce)
{
    const SessionBus bus;
    ASSERT_TRUE(RunningApplications::claim(MainAppIdentifier));
    EXPECT_TRUE(RunningApplications::isRunning(MainAppIdentifier));
    EXPECT_FALSE(RunningApplications::hasFinishedLaunching(MainAppIdentifier));
    EXPECT_EQ(runPeer({"claim"}), 1);

    QObject listener;
    QByteArrayList received;
    MessageChannel(SharedGroupIdentifier, RightMouseIdentifier).listen(&listener, [&](const QByteArray &message) {
        received << message;
    });
    RunningApplications::markLaunched(MainAppIdentifier);

    // Two announcements find one file.
    ASSERT_EQ(runPeer({"preview", "file:///replaced.zip"}), 0);
    ASSERT_EQ(runPeer({"preview", awkwardUrl.toEncoded()}), 0);
    const QString folder = QString(".local/share/%1/wormhole").arg(SharedGroupIdentifier);
    EXPECT_EQ(namesIn(folder), QStringList{"com.dorvane.qn.rightmouse.action.archive"});
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    ASSERT_TRUE(MessageChannel(SharedGroupIdentifier, RightMouseIdentifier).send("last"));
    ASSERT_TRUE(waitUntil([&] { return received.last() == "last"; }));

    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(WormMessage::decode(received.first()), WormMessage({WormMessageAction::preview, {awkwardUrl}}));
    EXPECT_FALSE(sharedSuite().RightMouseSelectedUrls());
}

TEST(SharedSuite, CarriesAPendingTaskFromAnotherProcessWithoutABus)
{
    EXPECT_FALSE(sharedSuite().RightMouseSelectedUrls());
    EXPECT_EQ(runPeer({"claim"}), 0);
    ASSERT_EQ(runPeer({"preview", awkwardUrl.toEncoded()}), 0);
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::preview);
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), QList{awkwardUrl});

    sharedSuite().set(Setting<int>{"RightMouseActionKey"}, 7);
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::extract);
    for (const SharedSuite::Urls &urls : {SharedSuite::Urls(QList<QUrl>()), SharedSuite::Urls()}) {
        sharedSuite().setRightMouseSelectedUrls(urls);
        EXPECT_EQ(SharedSuite().RightMouseSelectedUrls(), urls);
    }
}

TEST(SharedSuite, LosesNoChangeWhenProcessesWriteAtOnce)
{
    constexpr int count = 30;
    shell(QString("for writer in a b c; do '%1' store $writer %2 & done; wait")
              .arg(programPath("shared-peer"))
              .arg(count));
    for (const QByteArray writer : {"a", "b", "c"}) {
        for (int number = 0; number < count; ++number)
            ASSERT_EQ(sharedSuite().stored(Setting<int>{(writer + QByteArray::number(number)).constData()}), number);
    }
}

TEST(SharedSuite, KeepsEverythingWhenAWriterIsKilled)
{
    constexpr Setting<QString> bulk{"bulk"};
    sharedSuite().set(SharedSuite::hideActionPreview, true);
    for (int round = 0; round < 5; ++round) {
        sharedSuite().remove(bulk);
        QProcess writer;
        writer.start(programPath("shared-peer"), {"rewrite"});
        ASSERT_TRUE(waitUntil([&] { return sharedSuite().value(bulk) > QChar('a' + round); }));
        writer.kill();
        writer.waitForFinished();

        EXPECT_EQ(SharedSuite().value(bulk).size(), 1'000'000);
        EXPECT_TRUE(SharedSuite().value(SharedSuite::hideActionPreview));
    }
}
