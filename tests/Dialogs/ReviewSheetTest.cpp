/*
 * Checks the sheet that lists possibly harmful files of a folder, rates them, and removes them on
 * Return or keeps them on Escape. Each test opens it through the fixture, answers with a key and
 * shuts the archive library down before it looks at the disk, so that removals have ended by then.
 */
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/SecureExtractViewController.h"
#include "archive-library/Dispatch.h"
#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QTreeView>

using testing::ElementsAre;

namespace {

class ReviewSheet : public testing::Test
{
protected:
    // The tests shut the library down themselves, so it has to run again for whatever test comes
    // next in this process.
    void TearDown() override { restartArchiveLibrary(); }

    SecureExtractViewController &review(const QString &folder, const QStringList &paths)
    {
        SecureExtractViewController::show(&m_window, paths, homePath(folder), false, [this] {
            // Fixes an order: the sheet is already gone from the screen when its owner hears of
            // the cancellation.
            EXPECT_EQ(visibleWindow<SecureExtractViewController>(), nullptr);
            ++m_cancellations;
        });
        return waitForWindow<SecureExtractViewController>();
    }

    int m_cancellations = 0;
    QWidget m_window;
};

QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column) { return model.index(row, column).data().toString(); };
        rows << cell(0) + '|' + cell(1) + '|' + cell(2);
    }
    return rows;
}

} // namespace

TEST_F(ReviewSheet, RatesTheFilesThatStillExistAndCancelKeepsThem)
{
    // U+202E makes the text after it run from right to left, which can disguise an ending. The
    // sheet has to spell the character out instead of obeying it.
    const QString pretender = u"\u202Eexe.txt.exe"_qs;
    shell("mkdir -p out/sub; touch out/FILE.EXE out/sub/site.url");
    writeFile("out/" + pretender, "");
    auto &sheet = review("out", {"FILE.EXE", "gone.exe", "sub/site.url", pretender});
    EXPECT_THAT(rowsOf(*sheet.tableview->model()),
                ElementsAre("High|FILE.EXE|Windows program", "Low|sub/site.url|Web link",
                            "High|<U+202E>exe.txt.exe|Windows program"));
    // Qt shows a tooltip that looks like HTML as rich text, so the brackets must arrive escaped,
    // or the mark would be taken for a tag and vanish.
    EXPECT_THAT(sheet.tableview->model()->index(2, 1).data(Qt::ToolTipRole).toString().toStdString(),
                testing::HasSubstr("&lt;U+202E&gt;exe.txt.exe"));

    pressIn(sheet, Qt::Key_Escape);
    shutDownArchiveLibrary();
    EXPECT_EQ(m_cancellations, 1);
    EXPECT_THAT(treeOf("out"), ElementsAre("FILE.EXE", "sub/", "sub/site.url", pretender));
}

TEST_F(ReviewSheet, ReturnRemovesThemAndRevealsTheFolderIfThatIsWanted)
{
    const SessionBus bus;
    Desktop desktop;
    shell("mkdir quiet shown; touch {quiet,shown}/{a.exe,movie.mkv}");
    QNDefaults::set(Settings::openTargetExtractFolder, false);
    pressIn(review("quiet", {"a.exe"}), Qt::Key_Return);
    QNDefaults::set(Settings::openTargetExtractFolder, true);
    pressIn(review("shown", {"a.exe"}), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return !desktop.revealed.isEmpty(); }));
    EXPECT_THAT(desktop.revealed, ElementsAre(homePath("shown")));
    shutDownArchiveLibrary();
    EXPECT_THAT(namesIn("quiet") + namesIn("shown"), ElementsAre("movie.mkv", "movie.mkv"));
    EXPECT_EQ(m_cancellations, 0);
}

TEST_F(ReviewSheet, RemovalNeverFollowsALink)
{
    QNDefaults::set(Settings::openTargetExtractFolder, false);
    // Three ways lead out of the folder: a linked parent, a path with two dots, and a linked
    // extraction folder. The file link.exe is itself a link, so the link goes and its target
    // stays.
    shell("mkdir mine out; touch mine/a.exe; ln -s ../mine out/through; ln -s ../mine out/link.exe; ln -s mine result");
    pressIn(review("out", {"through/a.exe", "../mine/a.exe", "link.exe"}), Qt::Key_Return);
    // The trailing slash matters, as it makes a path lookup resolve the link.
    pressIn(review("result/", {"a.exe"}), Qt::Key_Return);

    shutDownArchiveLibrary();
    EXPECT_THAT(namesIn("mine"), ElementsAre("a.exe"));
    EXPECT_THAT(namesIn("out"), ElementsAre("through"));
}
