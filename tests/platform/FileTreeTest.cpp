/*
 * Checks listing, removing and moving of file trees where plain path handling goes wrong: links,
 * locked folders, very deep nesting, taken names and names that are not UTF-8. The functions that
 * remove and move return an error, so EXPECT_FALSE means success. Many tests keep files outside
 * the tree and look at them afterwards, since the harm would be done there.
 */
#include "platform/FileTree.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <sys/wait.h>
#include <unistd.h>

using testing::ElementsAre;

TEST(FileTree, NeverFollowsALink)
{
    writeFile("outside/precious", "x");
    writeFile("tree/b/file", "x");
    shell("ln -s ../outside tree/a; ln -s outside link");

    // The link "a" is listed as an item, without a slash and without what lies behind it.
    EXPECT_THAT(treeOf("tree"), ElementsAre("a", "b/", "b/file"));
    EXPECT_THAT(treeOf("link"), ElementsAre());
    EXPECT_FALSE(removeTree("tree"));
    // With the slash the system would resolve the link to the folder behind it. The link itself
    // has to go, and "outside" has to keep its file.
    EXPECT_FALSE(removeTree("link/"));
    EXPECT_FALSE(itemExists("tree") || itemExists("link"));
    EXPECT_THAT(treeOf("outside"), ElementsAre("precious"));
}

namespace {

/// Runs the work as the owner of the test's files: root needs no rights, so it would never change a mode.
int asOwner(const std::function<int()> &work)
{
    if (geteuid() != 0)
        return work();
    constexpr uid_t nobody = 65534;
    shell("chown -R 65534:65534 . && chmod 711 .");
    const pid_t child = fork();
    // The group is changed first, because the right to do so is lost with the user. A result of 99
    // means that the change failed, which the work's own results of 0 to 3 cannot be mistaken for.
    // _exit keeps the child from running the test program's exit handlers.
    if (child == 0)
        _exit(setgid(nobody) == 0 && setuid(nobody) == 0 ? work() : 99);
    int status = -1;
    waitpid(child, &status, 0);
    shell("chmod 700 .");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(FileTree, LockedFoldersAreOpenedBeforeTheirModesChange)
{
    writeFile("outside/file", "precious");
    makeFolder("outside/folder");
    writeFile("tree/locked/inner/file", "x");
    makeFolder("moving/locked");
    // The links inside the locked folders lead to items with modes of their own. A mode changed by
    // path could follow such a link, which the modes compared below would reveal.
    shell("ln -s ../../../outside/file tree/locked/inner/link; ln -s ../../outside/folder tree/locked/folder;"
          "chmod 400 outside/file; chmod 500 outside/folder; chmod 0 tree/locked/inner; chmod 500 tree/locked;"
          "chmod 500 moving/locked");

    // Bit 1 stands for a failed removal and bit 2 for a failed move, so 3 would mean both. The
    // single | runs both steps even if the first fails.
    EXPECT_EQ(
        asOwner([] { return (removeTree("tree") ? 1 : 0) | (moveWithoutReplacing("moving/locked", "moved") ? 2 : 0); }),
        0);
    EXPECT_FALSE(itemExists("tree"));
    // Moving a folder to another parent needs the right to write to the folder itself. Its mode
    // must therefore be lifted for the move and be 500 again afterwards.
    EXPECT_EQ(shell("stat -c '%n %a' outside/file outside/folder moved"),
              "outside/file 400\noutside/folder 500\nmoved 500\n");
    EXPECT_EQ(readFile("outside/file"), "precious");
}

TEST(FileTree, ReachesBelowTheLongestPath)
{
    // 3000 levels of "deep/" make a path of about 15,000 bytes, while Linux takes 4096 in one
    // call. So the tree is built by stepping into each level, and must be listed and removed
    // without full paths.
    constexpr int depth = 3000;
    for (int level = 0; level < depth; ++level)
        ASSERT_TRUE(mkdir("deep", 0700) == 0 && chdir("deep") == 0);
    ASSERT_EQ(chdir(qPrintable(homePath())), 0);

    // The top folder is not part of its own listing.
    EXPECT_EQ(treeOf("deep").size(), depth - 1);
    EXPECT_FALSE(removeTree("deep"));
    EXPECT_FALSE(itemExists("deep"));
}

TEST(FileTree, AMoveReplacesNothing)
{
    writeFile("new", "new");
    writeFile("old", "old");
    shell("ln -s nowhere dangling");

    EXPECT_EQ(moveWithoutReplacing("new", "old"), std::errc::file_exists);
    // The link leads nowhere, so a check that follows links would call the name free. The link
    // still occupies it.
    EXPECT_EQ(moveWithoutReplacing("new", "dangling"), std::errc::file_exists);
    EXPECT_FALSE(moveWithoutReplacing("new", "free"));
    EXPECT_EQ(readFile("old") + readFile("free"), "oldnew");
}

TEST(FileTree, KeepsEveryByteOfANameThroughAString)
{
    const struct
    {
        const char *what;
        std::string bytes;
        bool isUtf8;
    } names[] = {
        {"UTF-8", "café/日本語 😀", true},
        {"U+10080, whose low surrogate looks like an escape", "\xf0\x90\x82\x80", true},
        {"Latin-1", "caf\xe9", false},
        {"Shift JIS", "\x95\x5c\x8e\xa6.txt", false},
        {"an overlong slash", "\xc0\xaf", false},
        {"an encoded surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"cut short", "\xe6\x97", false},
        {"stray bytes", "a\xff\xfe-\x80", false},
    };
    for (const auto &[what, bytes, isUtf8] : names) {
        SCOPED_TRACE(what);
        const QString text = fromPath(bytes);
        // Whatever the bytes are, the way to a string and back must return them, or the file could
        // no longer be opened. Valid UTF-8 also has to read as ordinary text, while other bytes
        // may not collapse into the replacement character.
        EXPECT_EQ(toPath(text).native(), bytes);
        EXPECT_EQ(text == QString::fromUtf8(bytes), isUtf8);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    }
}
