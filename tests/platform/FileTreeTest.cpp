#include "platform/FileTree.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <unistd.h>

using testing::ElementsAre;

TEST(FileTree, NeverFollowsALink)
{
    writeFile("outside/precious", "x");
    writeFile("tree/b/file", "x");
    shell("ln -s ../outside tree/a; ln -s outside link");

    EXPECT_THAT(treeOf("tree"), ElementsAre("a", "b/", "b/file"));
    EXPECT_THAT(treeOf("link"), ElementsAre());
    EXPECT_FALSE(removeTree("tree"));
    EXPECT_FALSE(removeTree("link/"));
    EXPECT_FALSE(itemExists("tree") || itemExists("link"));
    EXPECT_THAT(treeOf("outside"), ElementsAre("precious"));
}

TEST(FileTree, ReachesBelowTheLongestPath)
{
    constexpr int depth = 3000;
    for (int level = 0; level < depth; ++level)
        ASSERT_TRUE(mkdir("deep", 0700) == 0 && chdir("deep") == 0);
    ASSERT_EQ(chdir(qPrintable(homePath())), 0);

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
    EXPECT_EQ(moveWithoutReplacing("new", "dangling"), std::errc::file_exists);
    EXPECT_FALSE(moveWithoutReplacing("new", "free"));
    EXPECT_EQ(readFile("old") + readFile("free"), "oldnew");
}
