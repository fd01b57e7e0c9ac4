/*
 * Tests how a file manager process hands tasks to the main program, with a separate shared-peer
 * process in the other role. A task travels as a WormMessage, encoded as a keyed binary property
 * list, through a MessageChannel when the main program has launched, and through the SharedSuite
 * otherwise. Since the bytes come from another process, many tests damage them: some edit a sound
 * archive through libplist, others build one byte by byte to get shapes that the library would not
 * write.
 */
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/PlistScan.h"
#include "Common/shared/SharedSuite.h"
#include "platform/DistributedNotification.h"
#include "platform/MessageChannel.h"
#include "platform/RunningApplications.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QThread>

#include <plist/plist.h>

using namespace GlobalVariables;

namespace {

// fromLocalFile takes the text literally, so "%25" is part of the file name and its percent sign
// is escaped once more in the address.
const QUrl awkwardUrl = QUrl::fromLocalFile("/data/a \"b\" 100%25 #1 _ü压.zip");

int runPeer(const QStringList &arguments)
{
    // Blocks until the peer exits and returns its exit code. No events are delivered meanwhile, so
    // a listener in this process cannot react between two calls.
    return QProcess::execute(programPath("shared-peer"), arguments);
}

/// A message that asks to compress `awkwardUrl`, with one member replaced, or removed when there is no value.
QByteArray archiveWith(const char *key, plist_t value)
{
    const QByteArray sound = WormMessage{WormMessageAction::archive, {awkwardUrl}}.encode();
    plist_t root = nullptr;
    plist_from_bin(sound.constData(), sound.size(), &root);
    uint64_t index = 0;
    // In a keyed archive "$top" holds only the number of the root object; the object itself is in
    // the "$objects" array at that index.
    plist_get_uid_val(plist_access_path(root, 2, "$top", "root"), &index);
    plist_t message = plist_array_get_item(plist_dict_get_item(root, "$objects"), index);
    // The tree takes over the value, so freeing the root frees it too.
    if (value)
        plist_dict_set_item(message, key, value);
    else
        plist_dict_remove_item(message, key);

    char *bytes = nullptr;
    uint32_t size = 0;
    plist_to_bin(root, &bytes, &size);
    const QByteArray archive(bytes, size);
    // The QByteArray has its own copy by now, and the buffer from the library has to be freed
    // separately.
    std::free(bytes);
    plist_free(root);
    return archive;
}

/// A binary property list written by hand, with references of one byte.
QByteArray binaryPlist(const QByteArrayList &objects, quint8 topObject = 0)
{
    QByteArray bytes = "bplist00";
    QByteArray offsets;
    for (const QByteArray &object : objects) {
        // Offsets are four bytes, highest first. The top one is fixed at zero, which is enough for
        // objects that start below 16 MiB.
        offsets += char(0);
        offsets += char(bytes.size() >> 16);
        offsets += char(bytes.size() >> 8);
        offsets += char(bytes.size());
        bytes += object;
    }
    const qsizetype table = bytes.size();
    bytes += offsets;
    // The trailer gives the offset size in byte 6, the reference size in byte 7, and then three
    // big-endian numbers of eight bytes: object count, top object and position of the offset
    // table. Only the last byte of the first two is filled, so this helper can handle up to 255
    // objects.
    QByteArray trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = 1;
    trailer[15] = char(objects.size());
    trailer[23] = char(topObject);
    for (int index = 0; index < 4; ++index)
        trailer[31 - index] = char(table >> (8 * index));
    return bytes + trailer;
}

/// A keyed archive whose "$objects" are arrays nested `depth` deep, written by hand, since the library's writer
/// recurses as its reader does. References have four bytes.
QByteArray nestedArchive(int depth)
{
    QByteArray bytes = "bplist00";
    QList<quint32> offsets;
    const auto reference = [](quint32 object) {
        const char bytes[] = {char(object >> 24), char(object >> 16), char(object >> 8), char(object)};
        return QByteArray(bytes, 4);
    };
    offsets << bytes.size();
    // Object 0 is a dictionary with one entry: its key is object 1, the string, and its value
    // object 2, the outermost array.
    bytes += char(0xD1) + reference(1) + reference(2);
    offsets << bytes.size();
    // The marker 0x58 stands for an ASCII string of eight characters.
    bytes += "\x58$objects";
    for (int level = 0; level < depth; ++level) {
        offsets << bytes.size();
        // The offset of this array is already in the list, so the size of the list is the number
        // of the next array: the first one is object 2 and refers to 3. The innermost array is
        // empty and ends the chain.
        bytes += level + 1 < depth ? char(0xA1) + reference(quint32(offsets.size())) : QByteArray(1, char(0xA0));
    }
    const qsizetype table = bytes.size();
    for (const quint32 offset : offsets)
        bytes += reference(offset);
    QByteArray trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = 4;
    for (int index = 0; index < 4; ++index) {
        trailer[15 - index] = char(offsets.size() >> (8 * index));
        trailer[31 - index] = char(table >> (8 * index));
    }
    return bytes + trailer;
}

} // namespace

TEST(PlistScan, MeasuresTheNestingAndRefusesWhatIsUnsound)
{
    // A message nests four levels deep, and so does this archive.
    for (const QByteArray &fourDeep :
         {WormMessage{WormMessageAction::archive, {awkwardUrl}}.encode(), nestedArchive(3)}) {
        EXPECT_TRUE(isShallowBinaryPlist(fourDeep, 4));
        EXPECT_FALSE(isShallowBinaryPlist(fourDeep, 3));
    }
    plist_t shallow = nullptr;
    const QByteArray fourDeep = nestedArchive(3);
    plist_from_bin(fourDeep.constData(), uint32_t(fourDeep.size()), &shallow);
    // The library can follow the path down to the innermost array, which shows that the
    // handwritten bytes are a valid archive.
    EXPECT_TRUE(plist_access_path(shallow, 3, "$objects", 0, 0));
    plist_free(shallow);

    // The chain 3 to 9 is seven deep; it is met first from the top, and then again two levels further down.
    QByteArrayList shared{QByteArray::fromHex("a20301"), QByteArray::fromHex("a102"), QByteArray::fromHex("a103")};
    for (int object = 3; object < 9; ++object)
        shared << QByteArray::fromHex("a1") + char(object + 1);
    shared << QByteArray::fromHex("a0");
    // The long way counts: the top, two arrays between and the chain of seven make 10. A scan that
    // ignored the chain on meeting it again would keep the 8 of the short way and wrongly accept a
    // limit of 9.
    EXPECT_TRUE(isShallowBinaryPlist(binaryPlist(shared), 10));
    EXPECT_FALSE(isShallowBinaryPlist(binaryPlist(shared), 9));

    // In the fourth case 0xAF announces a count that follows, and the count is 0xFFFFFFFF, far
    // more references than there are bytes. In the third, reference 7 points into a table with a
    // single object.
    const std::pair<const char *, QByteArray> unsound[] = {
        {"an array that holds itself", binaryPlist({QByteArray::fromHex("a100")})},
        {"a cycle through two", binaryPlist({QByteArray::fromHex("a101"), QByteArray::fromHex("a100")})},
        {"a reference past the table", binaryPlist({QByteArray::fromHex("a107")})},
        {"a count past the end", binaryPlist({QByteArray::fromHex("af12ffffffff00")})},
        {"a top object past the table", binaryPlist({QByteArray::fromHex("a0")}, 3)},
        {"a trailer alone", QByteArray("bplist00") + QByteArray(32, '\0')},
        {"another format", QByteArray("<?xml version=\"1.0\"?><plist><array/></plist>") + QByteArray(32, '\0')},
    };
    // Apart from the cycles, nothing here is nested anywhere near 100 levels, so the refusal has
    // to come from the defect itself.
    for (const auto &[what, archive] : unsound)
        EXPECT_FALSE(isShallowBinaryPlist(archive, 100)) << what;
    // The same builder with a sound object passes, so the refusals above are not caused by the way
    // it writes archives.
    EXPECT_TRUE(isShallowBinaryPlist(binaryPlist({QByteArray::fromHex("a0")}), 1));
}

TEST(WormMessage, RefusesWhatWouldExhaustTheReaderBeforeReadingIt)
{
    const QByteArray deep = nestedArchive(100'000);
    // Each level takes five bytes for its array and four for its offset, about 900,000 in all. The
    // check makes sure that the nesting was really written.
    EXPECT_GT(deep.size(), 800'000);
    EXPECT_FALSE(isShallowBinaryPlist(deep, 100));
    // The refusal must come before the library sees the archive, since its reader recurses once
    // for each level.
    EXPECT_FALSE(WormMessage::decode(deep));

    // The reader would take this: the trailer still describes the message at the start.
    const QByteArray sound = WormMessage{WormMessageAction::archive, {awkwardUrl}}.encode();
    // Offsets count from the start of the data and a reader finds the trailer in the last 32
    // bytes, so a copy of it after the padding still leads to the message. Only the size gives
    // this one away.
    EXPECT_FALSE(WormMessage::decode(sound + QByteArray(MessageChannel::maximumMessageSize, '\0') + sound.right(32)));
}

TEST(WormMessage, DecodesOnlyAMessageWithAListOfUrls)
{
    const WormMessage extraction{WormMessageAction::extract, {awkwardUrl}};
    // An unknown action and a missing one both read as extract, although the archive was made with
    // another action.
    EXPECT_EQ(WormMessage::decode(archiveWith("action", plist_new_uint(5))), extraction);
    EXPECT_EQ(WormMessage::decode(archiveWith("action", nullptr)), extraction);

    EXPECT_FALSE(WormMessage::decode(archiveWith("selectedUrls", nullptr)));
    // Object 0 is the null entry of a keyed archive, 1 is an object that is no list, and 99 lies
    // past the end.
    for (const int otherObject : {0, 1, 99})
        EXPECT_FALSE(WormMessage::decode(archiveWith("selectedUrls", plist_new_uid(otherObject))));
    // Each new class name is as long as the one it replaces, so lengths and offsets stay valid and
    // only the class is wrong.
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
        // Every shortened form is refused, from the empty one to the one that lacks a single byte.
        EXPECT_FALSE(WormMessage::decode(archive.left(index)));
        QByteArray damaged = archive;
        // Inverts all eight bits of one byte, each byte in its turn.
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
    // Claiming the name is not the same as having launched: until markLaunched is called, a peer
    // leaves its task in the shared suite.
    EXPECT_FALSE(RunningApplications::hasFinishedLaunching(MainAppIdentifier));
    // This process holds the name, so the peer's claim fails.
    EXPECT_EQ(runPeer({"claim"}), 1);

    QObject listener;
    QByteArrayList received;
    // Atomic because the first callback counts on another thread while the test reads the value on
    // this one.
    std::atomic<int> readOnListenersThread = 0;
    // The channel is a temporary, so listening goes on after it is gone. The first callback turns
    // the bytes into a message away from the listener's thread, and the second receives the result
    // on that thread.
    MessageChannel(SharedGroupIdentifier, RightMouseIdentifier)
        .listen<QByteArray>(
            &listener,
            [&](const QByteArray &message) {
                readOnListenersThread += QThread::currentThread() == listener.thread();
                return std::optional(message);
            },
            [&](const QByteArray &message) {
                EXPECT_EQ(QThread::currentThread(), listener.thread());
                received << message;
            });
    // Has to come before the peers run, or they would store their tasks in the suite instead of
    // sending them.
    RunningApplications::markLaunched(MainAppIdentifier);

    // Two announcements find one file.
    ASSERT_EQ(runPeer({"preview", "file:///replaced.zip"}), 0);
    // The first message is still unread, since no events have been delivered, and this one
    // replaces it.
    ASSERT_EQ(runPeer({"preview", awkwardUrl.toEncoded()}), 0);
    const QString folder = QString(".local/share/%1/wormhole").arg(SharedGroupIdentifier);
    // The file name ends in "archive" although the message asks for a preview; the action is in
    // the content, not in the name.
    EXPECT_EQ(namesIn(folder), QStringList{"com.dorvane.qn.rightmouse.action.archive"});
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    // A file too large to be a message is dropped unread.
    writeFile(folder + "/com.dorvane.qn.rightmouse.action.archive",
              QByteArray(MessageChannel::maximumMessageSize + 1, 'x'));
    // The file was written past the channel, so it has to be announced by hand.
    ASSERT_TRUE(DistributedNotification::post(RightMouseIdentifier));
    ASSERT_TRUE(waitUntil([&] { return namesIn(folder).isEmpty(); }));
    // Serves as an end mark: had the oversized file been delivered, it would have arrived before
    // this message.
    ASSERT_TRUE(MessageChannel(SharedGroupIdentifier, RightMouseIdentifier).send("last"));
    ASSERT_TRUE(waitUntil([&] { return received.last() == "last"; }));

    // Only the second preview and the end mark arrived, neither the replaced message nor the
    // oversized file.
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(readOnListenersThread, 0);
    EXPECT_EQ(WormMessage::decode(received.first()), WormMessage({WormMessageAction::preview, {awkwardUrl}}));
    EXPECT_FALSE(sharedSuite().RightMouseSelectedUrls());
}

TEST(SharedSuite, CarriesAPendingTaskFromAnotherProcessWithoutABus)
{
    EXPECT_FALSE(sharedSuite().RightMouseSelectedUrls());
    // There is no session bus here, and a claim succeeds without one.
    EXPECT_EQ(runPeer({"claim"}), 0);
    // The peer finds no launched main program, so it leaves the task in the suite, where this
    // process reads it back.
    ASSERT_EQ(runPeer({"preview", awkwardUrl.toEncoded()}), 0);
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::preview);
    EXPECT_EQ(sharedSuite().RightMouseSelectedUrls(), QList{awkwardUrl});

    sharedSuite().set(Setting<int>{"RightMouseActionKey"}, 7);
    // A stored number that matches no action reads as extract, just as it does in a decoded
    // message.
    EXPECT_EQ(sharedSuite().RightMouseAction(), WormMessageAction::extract);
    // An empty list and no list at all are different values and must stay so. A new SharedSuite
    // reads them back, so the answer does not come from the object that wrote them.
    for (const SharedSuite::Urls &urls : {SharedSuite::Urls(QList<QUrl>()), SharedSuite::Urls()}) {
        sharedSuite().setRightMouseSelectedUrls(urls);
        EXPECT_EQ(SharedSuite().RightMouseSelectedUrls(), urls);
    }
}

TEST(SharedSuite, LosesNoChangeWhenProcessesWriteAtOnce)
{
    constexpr int count = 30;
    // Three writers run side by side in the background and the shell waits for all of them. A
    // writer that saved an outdated copy of the settings would wipe out the keys the others had
    // added since.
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
        // Without this the value from the previous round could end the wait before the new writer
        // has stored anything.
        sharedSuite().remove(bulk);
        QProcess writer;
        writer.start(programPath("shared-peer"), {"rewrite"});
        // A long run of a letter sorts after that letter alone, so round 0 goes on after the first
        // value and round 4 only when the run of "e" is stored. The kill thus comes after a
        // different number of writes each time.
        ASSERT_TRUE(waitUntil([&] { return sharedSuite().value(bulk) > QChar('a' + round); }));
        writer.kill();
        // After this the writer can no longer change the store.
        writer.waitForFinished();

        // Whichever value was stored last must be there in full length, and the unrelated setting
        // must have survived the interrupted write.
        EXPECT_EQ(SharedSuite().value(bulk).size(), 1'000'000);
        EXPECT_TRUE(SharedSuite().value(SharedSuite::hideActionPreview));
    }
}
