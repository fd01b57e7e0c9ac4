#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"

#include "archive-library/engine/TextEncodings.h"

#include <QFileInfo>

using namespace engine;
using namespace testing;

namespace {

std::string encoded(const QString &text, const std::string &encoding)
{
    return encodeText(text.toStdU16String(), encoding).value();
}

} // namespace

TEST(Names, LegacyEncodingsAreGuessedAndComeOutRight)
{
    // 表 and ソ end in a backslash in Shift JIS, 功 in Big5. 目录 in GBK is also valid UTF-8.
    const std::pair<const char *, QStringList> cases[] = {
        {"Shift_JIS", {"表/ソフトウェアの説明書.txt", "新しいフォルダ/会議の資料です.txt", "写真.jpg"}},
        {"GBK", {"目录/readme.txt", "目录/中文文件名称.txt", "我的文档/工作报告和会议记录.doc", "新建文件夹/图片.jpg"}},
        {"Big5", {"成功/繁體中文檔案名稱.txt", "我的文件/工作報告與會議記錄.doc", "新增資料夾/圖片.jpg"}},
        {"EUC-KR", {"새 폴더/한국어 파일 이름.txt", "내 문서/회의 자료와 보고서.doc", "사진.jpg"}},
        {"IBM866", {"Новая папка/отчет о работе.txt", "Мои документы/письмо другу.doc", "фотография.jpg"}},
    };
    for (auto [encoding, paths] : cases) {
        paths << "plain.txt";
        paths.sort();
        for (const auto make : {zipOf, tarOf, windowsZipOf, cabOf, lhaOf}) {
            SCOPED_TRACE(encoding + make({{"x"}}).left(8).toHex().toStdString());
            Members members;
            for (const QString &path : paths) {
                const QString stored = make == zipOf || make == tarOf ? path : QString(path).replace('/', '\\');
                members.push_back({encoded(stored, encoding), path.toStdString()});
            }
            writeFile("a", make(members));

            Reading unlisted("a");
            ASSERT_TRUE(unlisted.extractsCleanly());
            EXPECT_EQ(unlisted.written, paths);
            EXPECT_THAT(unlisted.encodingQuestions,
                        ElementsAre(Field(&UndecodedNames::detectedEncoding, canonicalEncodingName(encoding))));
            EXPECT_EQ(shell("find out -type f | wc -l").toInt(), paths.size());
            for (const QString &path : paths)
                EXPECT_EQ(readFile("out/" + path), path.toUtf8());

            Reading listed("a");
            ASSERT_EQ(listed.list(), Success);
            listed.givenEncoding = "IBM437";
            ASSERT_TRUE(listed.extractsCleanly());
            EXPECT_EQ(listed.listed, paths);
            EXPECT_EQ(listed.written, paths);
        }
    }
}

TEST(Names, AWordIsEnoughForAGuess)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Shift_JIS", "写真.jpg"},
        {"Shift_JIS", "テスト"},
        {"GB18030", "文档.txt"},
        {"Big5", "說明"},
        {"EUC-KR", "사진.jpg"},
        {"IBM866", "Отчет.doc"},
        {"windows-1252", "Ärger über Müller"},
    };
    for (const auto &[encoding, name] : cases) {
        Reading reading(writeFile("a", zipOf({{encoded(name, encoding)}})));
        ASSERT_EQ(reading.list(), Success);
        EXPECT_THAT(reading.listed, ElementsAre(name));
    }
}

TEST(Names, Utf8RaisesNoQuestionAndStaysAmongOthers)
{
    for (const auto make : {zipOf, tarOf}) {
        Reading clean(writeFile("a", make({{"日本語"}, {"café"}, {"©"}, {"back\\slash"}})));
        ASSERT_TRUE(clean.extractsCleanly());
        EXPECT_THAT(namesIn("out"), UnorderedElementsAre("日本語", "café", "©", "back\\slash"));
        EXPECT_THAT(clean.encodingQuestions, IsEmpty());

        Reading mixed(writeFile("b", make({{"日本語"}, {"café"}, {"©"}, {"th\xe9"}})));
        mixed.givenEncoding = "windows-1252";
        ASSERT_TRUE(mixed.extractsCleanly());
        EXPECT_THAT(namesIn("out"), UnorderedElementsAre("日本語", "café", "©", "thé"));
    }
}

TEST(Names, ThatTheChosenEncodingCannotDecodeStayApart)
{
    Reading reading(writeFile("a", zipOf({{"a\xe8"}, {"a\xe9"}})));
    reading.givenEncoding = "UTF-8";
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_THAT(namesIn("out"), ElementsAre("a%E8", "a%E9"));
}

TEST(Names, AStreamsLinksAndRefusalsWaitForTheEncodingToo)
{
    Reading reading(writeFile("a", tarOf({folder("\xe0", 0700),
                                          {"\xe0/\xe9"},
                                          {"._\xe9"},
                                          hardLink("hard", "\xe0/\xe9"),
                                          symbolicLink("soft", "\xe0/\xe9"),
                                          hardLink("orphan", "._\xe9")})));
    reading.givenEncoding = "ISO-8859-1";
    reading.wants = [](const Entry &entry) { return !entry.isResourceFork; };
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_THAT(treeOf("out"), UnorderedElementsAre("à/", "à/é", "hard", "soft", "orphan"));
    EXPECT_EQ(readFile("out/hard") + readFile("out/soft") + readFile("out/orphan"), "datadatadata");
    EXPECT_EQ(statusOf("out/à").st_mode & 0777, 0700);
}

TEST(Names, ResourceForksAreMarked)
{
    Reading reading(
        writeFile("a", zipOf({folder("__MACOSX"), {"__MACOSX/d/x"}, {"d/._x"}, {"d/x._y"}, {"__MACOSX2"}})));
    reading.wants = [](const Entry &entry) { return !entry.isResourceFork; };
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_THAT(reading.written, ElementsAre("__MACOSX2", "d/x._y"));
}

TEST(TextEncodings, EveryListedOneWorksAndIsKnownByItsAliases)
{
    for (const std::string &name : encodingNames()) {
        EXPECT_EQ(decodeText("a/b", name), u"a/b") << name;
        EXPECT_EQ(canonicalEncodingName(name), name);
    }
    EXPECT_EQ(canonicalEncodingName("sjis"), "Shift_JIS");
    EXPECT_EQ(canonicalEncodingName("CP866"), "IBM866");
    EXPECT_EQ(canonicalEncodingName("nonsense"), "");
    EXPECT_EQ(decodeText("\x95", "Shift_JIS"), std::nullopt);
    EXPECT_EQ(encodeText(u"日", "IBM866"), std::nullopt);
}

TEST(Names, ThatComeOutAlikeAreKeptApartAndListedAsWritten)
{
    // The later of two items stored with one name replaces the earlier; names that only decode or clean up alike are
    // two items.
    for (const auto make : {zipOf, tarOf}) {
        Members members{{"café", "one"},  {"caf\xe9", "two"},  {"caf\xe9", "three"},
                        folder("d\xe9"),  {"d\xe9/x", "four"}, folder("dé"),
                        {"dé/y", "five"}, {"x.txt", "six"},    {"./x.txt", "seven"}};
        if (make == tarOf)
            members.push_back(hardLink("link", "caf\xe9"));
        Reading reading(writeFile("a", make(members)));
        reading.givenEncoding = "windows-1252";
        ASSERT_TRUE(reading.extractsCleanly());
        EXPECT_THAT(treeOf("out"), IsSupersetOf({"café", "café(1)", "dé/", "dé/x", "dé/y", "x.txt", "x(1).txt"}));
        EXPECT_EQ(treeOf("out").size(), members.size() - 2);
        EXPECT_EQ(readFile("out/café") + readFile("out/café(1)"), "onethree");
        EXPECT_EQ(readFile("out/dé/x") + readFile("out/dé/y"), "fourfive");
        EXPECT_EQ(readFile("out/x.txt") + readFile("out/x(1).txt"), "sixseven");
        if (make == tarOf) {
            EXPECT_EQ(readFile("out/link"), "three");
        }

        QStringList written = reading.written;
        written.removeDuplicates();
        ASSERT_EQ(reading.list(), engine::Success);
        EXPECT_EQ(reading.listed, written);

        // Once listed, the items are known beforehand, and a link still finds its target's new name.
        ASSERT_TRUE(reading.extractsCleanly());
        if (make == tarOf) {
            EXPECT_EQ(readFile("out/link"), "three");
        }

        // An entry is chosen by its listed path.
        reading.wants = [](const Entry &entry) { return entry.path == "x(1).txt"; };
        ASSERT_EQ(reading.extract("chosen"), engine::Success);
        EXPECT_THAT(treeOf("chosen"), ElementsAre("x(1).txt"));
        EXPECT_EQ(readFile("chosen/x(1).txt"), "seven");
    }
}

TEST(Names, AFileAndAFolderOfOneNameAreBothKept)
{
    // The folder keeps the name, as it holds more than itself, whichever comes first and whether it is stored or only
    // implied by what lies in it. A tar is extracted as a stream, without a listing first.
    const std::vector<Members> cases = {
        {{"a", "file"}, folder("a"), {"a/b.txt", "b"}},
        {{"a", "file"}, {"a/b.txt", "b"}},
        {{"a/b.txt", "b"}, {"a", "file"}},
        {folder("a"), {"a/b.txt", "b"}, {"a", "file"}},
        {{"a", "file"}, {"a/c/b.txt", "b"}, {"a(1)", "other"}},
    };
    for (const auto make : {zipOf, tarOf}) {
        for (const Members &members : cases) {
            SCOPED_TRACE(members.size());
            Reading reading(writeFile("x", make(members)));
            ASSERT_TRUE(reading.extractsCleanly());
            EXPECT_EQ(readFile("out/a(1)"), "file");
            EXPECT_EQ(shell("find out/a -name b.txt -exec cat {} +"), "b");
            ASSERT_EQ(reading.list(), Success);
            EXPECT_THAT(reading.listed, Contains("a(1)"));
            for (const QString &path : reading.listed)
                EXPECT_TRUE(QFileInfo::exists("out/" + path)) << path.toStdString();

            reading.wants = [](const Entry &entry) { return entry.path == "a(1)"; };
            ASSERT_EQ(reading.extract("chosen"), Success);
            EXPECT_THAT(treeOf("chosen"), ElementsAre("a(1)"));
            EXPECT_EQ(readFile("chosen/a(1)"), "file");
        }
    }
}

TEST(Names, AStreamIsNamedAlikeWhetherOrNotItWasListed)
{
    // The first of these waits for the encoding and the others do not; the first still keeps the plain name.
    shell("echo one >$'caf\\xe9'; echo two >café; echo three >'café(1)'; echo four >x; ln x y;"
          "bsdtar --format newc -cf a.cpio $'caf\\xe9' café 'café(1)' x y");
    Reading reading("a.cpio");
    reading.givenEncoding = "windows-1252";
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_EQ(readFile("out/café") + readFile("out/café(1)") + readFile("out/café(1)(1)"), "one\ntwo\nthree\n");
    EXPECT_EQ(readFile("out/x") + readFile("out/y"), "four\nfour\n");

    const QStringList written = reading.written;
    ASSERT_EQ(reading.list(), Success);
    EXPECT_EQ(reading.listed, written);
}

TEST(Names, AStreamCutShortKeepsWhatCameBeforeTheCutAlsoUnderNamesThatWaited)
{
    shell("echo one >$'caf\\xe9'; echo two >b; seq 100000 >c;"
          "bsdtar --format newc -cf whole $'caf\\xe9' b c; head -c 100000 whole >a.cpio");
    Reading reading("a.cpio");
    reading.givenEncoding = "windows-1252";
    EXPECT_NE(reading.extract(), Success);
    EXPECT_THAT(treeOf("out"), ElementsAre("b", "café"));
    EXPECT_EQ(readFile("out/café") + readFile("out/b"), "one\ntwo\n");
}
