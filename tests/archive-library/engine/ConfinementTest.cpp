/*
 * Lists and extracts archives of many formats and checks that the filter around the decoder
 * processes ends none of them, apart from one that is made to fail. The table of cases says how
 * each archive is made, and several threads take cases from it, each case working in a folder of
 * its own. Whatever the filter ends is reported by a notice to a list that the threads share under
 * a mutex. The notice is set before the threads start and cleared after they have been joined, and
 * then the list must hold exactly the one expected entry.
 */
#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"
#include "tests/support/Decoders.h"

#include "archive-library/engine/remote/ChildProcess.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace engine;
using namespace testing;

namespace {

/// What the filter ended, from any thread.
struct FilterEnds
{
    // Held for each access to the list below, as notices may come from several threads at once.
    std::mutex mutex;
    std::vector<std::string> children;
};

// The object is made at the first call, which the language keeps to one thread, and it lasts until
// the program ends. The notice can thus reach it without capturing anything.
FilterEnds &filterEnds()
{
    static FilterEnds ends;
    return ends;
}

/// One archive for the decoders, made in a folder of its own that holds "t", with names in UTF-8, and "legacy",
/// with a name in each of the older encodings.
struct Case
{
    // Shown when a check fails. The name "faulty tar" also tells the worker which case has to
    // fail.
    std::string name;
    /// A shell command, or an lha of these headers.
    QString command;
    // When this is set, the archive is built from it and the command is not run.
    std::optional<LhaStyle> lha = std::nullopt;
    /// The first or only volume.
    QString archive = "a";
};

std::vector<Case> cases()
{
    std::vector<Case> cases;
    // "%1" stands for the kind of tar. Its warnings say that pax keeps the legacy names as bytes.
    const std::pair<const char *, const char *> compressors[] = {
        {"", "bsdtar --format %1 -cf a t legacy 2>/dev/null"},
        {"gzip", "bsdtar --format %1 -cf - t legacy 2>/dev/null | gzip >a"},
        {"bzip2", "bsdtar --format %1 -cf - t legacy 2>/dev/null | bzip2 >a"},
        {"xz", "bsdtar --format %1 -cf - t legacy 2>/dev/null | xz -0 >a"},
        {"zstd", "bsdtar --format %1 -cf - t legacy 2>/dev/null | zstd -q >a"},
        {"lz4", "bsdtar --format %1 -cf - t legacy 2>/dev/null | lz4 -q >a"},
        {"lzip", "bsdtar --format %1 -cf - t legacy 2>/dev/null | lzip -0 >a"},
        {"compress", "bsdtar --format %1 -Zcf a t legacy 2>/dev/null"},
    };
    // Each of the three kinds of tar is combined with each of the eight ways of packing, which
    // makes 24 cases.
    for (const char *tar : {"ustar", "gnutar", "pax"}) {
        for (const auto &[compressor, command] : compressors)
            cases.push_back({std::string(tar) + ' ' + compressor, QString(command).arg(tar)});
    }
    for (const char *cpio : {"odc", "newc"})
        cases.push_back({std::string("cpio ") + cpio, QString("bsdtar --format %1 -cf a t legacy").arg(cpio)});
    cases.push_back({"iso Joliet Rock Ridge", "xorriso -as mkisofs -quiet -J -R -o a t 2>/dev/null"});
    cases.push_back({"iso of bsdtar", "bsdtar --format iso9660 --options joliet,rockridge -cf a t"});
    cases.push_back({"xar", "bsdtar --format xar -cf a t"});
    // Files are named one by one here, because an ar has no folders to hold them.
    cases.push_back({"ar", "ar rc a t/large t/run legacy/*"});
    // Each level gives two cases, and levels 2 and 3 give three more for the code pages, 14 in
    // all.
    for (const int level : {0, 1, 2, 3}) {
        const std::string name = "lha level " + std::to_string(level);
        cases.push_back({name, {}, LhaStyle{.level = level}});
        cases.push_back({name + " in Shift JIS", {}, LhaStyle{.level = level, .encoding = "Shift_JIS"}});
        if (level >= 2) {
            cases.push_back({name + " in code page 932 and UTF-16",
                             {},
                             LhaStyle{.level = level, .encoding = "Shift_JIS", .hasUtf16 = true, .codePage = 932}});
            cases.push_back({name + " in code page 1251",
                             {},
                             LhaStyle{.level = level, .encoding = "windows-1251", .codePage = 1251}});
            cases.push_back(
                {name + " in code page 54321", {}, LhaStyle{.level = level, .encoding = "GBK", .codePage = 54321}});
        }
    }
    // The libarchive road, then that of 7zz, which takes what libarchive cannot decode.
    const std::pair<const char *, const char *> sevenZips[] = {
        {"7z LZMA", "-m0=LZMA"},
        {"7z LZMA2 on many threads", "-m0=LZMA2:d=64k -mmt=4 -mc=16"},
        {"7z stored", "-m0=Copy"},
        {"7z BCJ", "-m0=BCJ -m1=LZMA2"},
        {"7z not solid", "-ms=off"},
        {"7z PPMd", "-m0=PPMd"},
        {"7z BZip2 on many threads", "-m0=BZip2 -mmt=4"},
        {"7z BCJ2", "-m0=BCJ2 -m1=LZMA2 -m2=LZMA -m3=LZMA -mb0s0:1 -mb0s1:2 -mb0s2:3"},
        {"7z ARM64", "-m0=ARM64 -m1=LZMA2"},
        {"7z Delta", "-m0=Delta:4 -m1=LZMA2"},
        {"7z encrypted", "-psecret"},
        {"7z encrypted on many threads, not solid", "-psecret -m0=LZMA2:d=64k -mmt=4 -ms=off"},
        {"7z with encrypted names", "-psecret -mhe"},
    };
    // The archive is renamed to plain "a", so that its kind has to be told from its content and
    // not from its ending.
    for (const auto &[name, switches] : sevenZips)
        cases.push_back({name, QString("7zz a -snl -t7z %1 a.7z t >/dev/null; mv a.7z a").arg(switches)});
    // Volumes keep their numbered names, since the later ones are looked for beside the first.
    cases.push_back({"7z in volumes", "7zz a -snl -t7z -v100k a.7z t >/dev/null", std::nullopt, "a.7z.001"});
    cases.push_back({"7z encrypted in volumes", "7zz a -snl -t7z -psecret -mhe -v100k a.7z t >/dev/null", std::nullopt,
                     "a.7z.001"});
    cases.push_back({"zip Deflate64", "7zz a -snl -tzip -mm=Deflate64 a.zip t >/dev/null; mv a.zip a"});
    // Without the samples these cases are left out and the test still runs with the others.
    if (!qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES")) {
        // The name up to its first dot is what the volumes of a set have in common:
        // "rar5-vols.part1.rar" gives "rar5-vols.*", which copies each part into the folder of the
        // case.
        for (const char *sample :
             {"rar3-old.rar", "rar3-subdirs.rar", "rar5-crc.rar", "rar5-solid.rar", "rar5-subdirs.rar",
              "rar5-hlink.rar", "rar5-symlink-unix.rar", "rar5-vols.part1.rar", "unicode2.rar"})
            cases.push_back({sample, "cp \"$ARCHIVE_SAMPLES\"/" + QString(sample).section('.', 0, 0) + ".* .",
                             std::nullopt, sample});
    }
    return cases;
}

/// Names that the encoding can hold, in folders; UTF-8 without one.
Members lhaMembersIn(const std::string &encoding)
{
    // The backslash separates folders here. In Shift JIS the second byte of 表 and of ソ is that of
    // a backslash too, so a reader that splits the raw bytes would break these names apart.
    const Member japanese = {"表\\ソフトウェアの説明書.txt", "first"};
    const Member russian = {"Мои документы\\отчет о работе.txt", "second"};
    const Member chinese = {"中文目录\\新建文件夹\\readme.txt", std::string(100'000, 'x')};
    // Shift JIS and GBK both contain the Cyrillic letters, so the Russian name can go with either.
    if (encoding == "Shift_JIS")
        return {japanese, russian};
    if (encoding == "GBK")
        return {chinese, russian};
    if (encoding == "windows-1251")
        return {russian, {"plain.txt"}};
    return {japanese, russian, chinese};
}

} // namespace

TEST(Confinement, NoFormatOrRoadMakesACallThatTheFilterRefuses)
{
    // Hex digits shrink to about half when packed and give the compressors real work, at 1,200,000
    // bytes. The random file beside it does not shrink.
    writeFile("tree/t/large", randomBytes(300'000).toHex().repeated(2));
    writeFile("tree/t/sub/random", randomBytes(200'000, 2));
    writeFile("tree/t/sub/é 日本.txt", "text");
    // Each item is an encoding and a name with a colon between them. The name is converted for the
    // file's name, while its content keeps the UTF-8 form. The tree also has an empty folder, a
    // symbolic link and a hard link.
    shell("cd tree/t; mkdir empty; ln -s sub/random link; echo run >run; ln run same; cd ..; mkdir legacy;"
          "for name in CP932:表ソフト.txt GBK:中文目录.txt BIG5:繁體中文.txt EUC-KR:한국어.txt CP866:Отчет.txt "
          "LATIN1:Ärger.txt; do printf %s \"${name#*:}\" >\"legacy/$(printf %s \"${name#*:}\" | iconv -t "
          "\"${name%%:*}\")\"; done");
    std::vector<Case> all = cases();
    // One that the filter ends, which shows that the others would be seen.
    all.push_back({"faulty tar", "bsdtar -cf a t"});
    setFilterEndNotice([](const std::string &what) {
        const std::lock_guard lock(filterEnds().mutex);
        filterEnds().children.push_back(what);
    });
    // The fault stays set while all the cases run, yet only the one in the folder "faulty" is
    // expected to fail.
    const DecoderFault fault("forbidden:listing");

    std::atomic<size_t> nextCase = 0;
    const auto work = [&] {
        // Taking the number and raising it is one atomic step, so no two threads get the same
        // case. A thread that gets a number past the end stops.
        for (size_t index; (index = nextCase++) < all.size();) {
            const Case &one = all[index];
            const QString folder = one.name == "faulty tar" ? "faulty" : QString("case-%1").arg(index);
            // The folder does not exist yet, so it becomes a copy of the tree itself, with links
            // and undecodable names kept as they are.
            shell("cp -a tree " + folder);
            if (one.lha)
                writeFile(folder + "/a", lhaOf(lhaMembersIn(one.lha->encoding), *one.lha));
            else
                shell("cd " + folder + " && " + one.command);
            // The password is given for each archive and must do no harm where none is needed.
            Reading reading(folder + '/' + one.archive, "secret");
            const ResultCode listed = reading.list();
            // The listing already fails, and the case ends there. An extraction would start
            // another decoder and could add a second entry to the list.
            if (folder == "faulty") {
                EXPECT_EQ(listed, IllegalData);
                continue;
            }
            EXPECT_EQ(listed, Success) << one.name;
            EXPECT_THAT(reading.listed, Not(IsEmpty())) << one.name;
            EXPECT_TRUE(reading.extractsCleanly(folder + "/out")) << one.name;
        }
    };
    std::vector<std::thread> workers;
    // The number of processors may be reported as 0 when it is not known, so at least one worker
    // is started.
    for (unsigned count = std::clamp(std::thread::hardware_concurrency(), 1U, 6U); count > 0; --count)
        workers.emplace_back(work);
    for (std::thread &worker : workers)
        worker.join();
    // Only after the joins, since a decoder that was still at work could otherwise be ended
    // unnoticed.
    setFilterEndNotice(nullptr);

    const std::lock_guard lock(filterEnds().mutex);
    // An empty list would mean that the notice does not work, and a second entry that some format
    // needs a call which the filter refuses.
    EXPECT_THAT(filterEnds().children, ElementsAre(HasSubstr("listing of a by libarchive")));
}
