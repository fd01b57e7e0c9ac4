/*
 * Follows an entry from a click, double click or drag through its extraction into the cache to the
 * pane, the opened file or the drop. The cache folder is inspected directly to see what is reused,
 * refused or removed. Because extraction runs in the background, the tests wait for a result with
 * comesToShow or waitUntil, and use settle() before checking that something did not happen. Sample
 * files contain their own name, which is why comesToShow is given a file name as the expected
 * content.
 */
#include "View Controllers/Dialogs/QNPasswordAlert.h"
#include "platform/Usage.h"
#include "promotion/VideoPromoteView.h"
#include "tests/browser/Browser.h"

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>

using testing::ElementsAre;
using testing::IsEmpty;
using Preview = BrowserTest;

namespace {

/// Presses the button on the entry and moves away, through the window so that the button counts as held.
void beginDrag(const Browser &browser, const QString &path)
{
    // The events go to the window, so the position is translated from the outline's viewport into
    // window coordinates.
    const QPoint start = browser.outline.viewport()->mapTo(browser.window, browser.positionOf(path));
    QTest::mousePress(browser.window->windowHandle(), Qt::LeftButton, {}, start);
    // Two pixels is less than Qt's usual drag distance of ten; the next moves exceed it and start
    // the drag.
    for (const int distance : {2, 30, 60})
        QTest::mouseMove(browser.window->windowHandle(), start + QPoint(distance, 0));
}

// Goes through the same window handle as the press, so that Qt sees the held button come up.
void releaseButton(const Browser &browser)
{
    QTest::mouseRelease(browser.window->windowHandle(), Qt::LeftButton);
}

} // namespace

TEST_F(Preview, ShowsTheSelectedFileFromTheCacheAndKeepsItForAFolder)
{
    shell("tar czf x.tgz docs top.txt");
    const Browser browser("x.tgz");
    QSignalSpy extractions(&browser.view.extractor(), &EntryExtractor::extractionStarted);
    for (const QString path : {"docs/deep/b.txt", "top.txt", "docs/deep/b.txt"}) {
        browser.click(path);
        EXPECT_TRUE(browser.comesToShow(path.section('/', -1)));
    }
    // Three clicks cause two extractions: the second visit to b.txt is served from the cache.
    EXPECT_EQ(extractions.size(), 2);

    browser.click("docs");
    settle();
    EXPECT_EQ(browser.shown().name, "b.txt");

    // The cached copy is emptied behind the browser's back. Showing the right content again means
    // that the damaged copy was noticed and extracted anew.
    writeFile(browser.cacheFolder() + "/top.txt", "");
    browser.click("top.txt");
    EXPECT_TRUE(browser.comesToShow("top.txt"));
}

TEST_F(Preview, MovingQuicklyEndsOnTheLastEntry)
{
    // Forty files, of which the even ones hold 300,000 lines and the odd ones a single line, so
    // slow and quick extractions alternate.
    shell("mkdir in; cd in; for n in {10..49}; do seq $((n % 2 ? 1 : 300000)) > $n.txt; done;"
          "zip -q ../x.zip *");
    const Browser browser("x.zip");
    browser.click("10.txt");
    // Thirty-nine steps lead from 10.txt to 49.txt. The pauses of 0 to 3 milliseconds let a new
    // selection arrive at different stages of the previous extraction.
    for (int step = 0; step < 39; ++step) {
        QTest::keyClick(&browser.outline, Qt::Key_Down);
        QTest::qWait(step % 4);
    }
    settle();
    EXPECT_EQ(browser.shown().name, "49.txt");
    EXPECT_EQ(visibleWindow<QMessageBox>(), nullptr);
}

TEST_F(Preview, ADoubleClickOpensAFileAndAFolderOnlyWhenComplete)
{
    shell("zip -qr x.zip docs");
    const Browser browser("x.zip");
    // Opening b.txt puts it into the cache, which completes docs/deep, as that folder holds
    // nothing else. docs also contains a.txt, which has not been extracted, so the last double
    // click opens nothing.
    for (const char *path : {"docs/deep/b.txt", "docs/deep", "docs"}) {
        browser.doubleClick(path);
        settle();
    }
    EXPECT_THAT(opened.urls, ElementsAre(QUrl::fromLocalFile(browser.cacheFolder() + "/docs/deep/b.txt"),
                                         QUrl::fromLocalFile(browser.cacheFolder() + "/docs/deep")));
}

TEST_F(Preview, ADamagedEntryIsReportedOnceAndNotOpened)
{
    writeFile("bad.txt", "sound content");
    // The entry is stored uncompressed and changed to a word of equal length, so the archive still
    // lists but the checksum of the content fails.
    shell("zip -q0 x.zip bad.txt; sed -i s/sound/wrong/ x.zip");
    const Browser browser("x.zip");
    browser.doubleClick("bad.txt");
    EXPECT_EQ(dismissAlert(), localized("Error.Extract.Support"_key));
    settle();
    EXPECT_EQ(visibleWindow<QMessageBox>(), nullptr);
    EXPECT_THAT(opened.urls, IsEmpty());
}

TEST_F(Preview, ALinkOutOfTheCacheIsNeverFollowed)
{
    writeFile("private/secret.txt", "secret");
    // One link leads to a file and one to a folder, both by absolute path to a place outside the
    // cache.
    shell("ln -s $PWD/private/secret.txt link.txt; ln -s $PWD/private door; tar cf x.tar link.txt door docs/a.txt");
    Browser browser("x.tar");
    // Records files the pane reports as shown. A link must be described as a link, without its
    // target being handed on.
    QSignalSpy handedOn(&browser.view.pane(), &PreviewPane::fileShown);
    for (const QString link : {"link.txt", "door"}) {
        browser.doubleClick(link);
        settle();
        EXPECT_EQ(browser.shown().name, link);
        EXPECT_EQ(browser.shown().type.name(), "inode/symlink");
    }
    EXPECT_THAT(opened.urls, IsEmpty());
    EXPECT_THAT(handedOn, IsEmpty());

    // A link where the listing has a folder.
    writeFile("private/a.txt", "secret");
    ASSERT_TRUE(QFile::link(homePath("private"), browser.cacheFolder() + "/docs"));
    const QNLAArchiveFileItem &behindLink = *browser.outline.entries().itemAt(browser.indexOf("docs/a.txt"));
    // A file of the right name can be reached through the link, but it lies outside the cache and
    // must not count as the extracted copy.
    EXPECT_FALSE(browser.view.extractor().cache().isComplete(behindLink));

    const QString cache = browser.cacheFolder();
    browser.close();
    settle();
    EXPECT_THAT(namesIn(cache), IsEmpty());
    // Clearing the cache removes the link itself and leaves the files behind it alone.
    EXPECT_THAT(namesIn("private"), ElementsAre("a.txt", "secret.txt"));
}

TEST_F(Preview, ADragOffersCompleteCopiesThatOutliveAWrongPasswordAndTheWindow)
{
    writeFile("docs/deep/c.txt", "c");
    shell("zip -qr x.zip docs top.txt; cp top.txt locked.txt; zip -q -P right x.zip locked.txt");
    Browser browser("x.zip");
    // This caches b.txt but not c.txt, so the drag of docs/deep has to fetch the missing file
    // before it offers the folder.
    for (const QString path : {"docs/a.txt", "docs/deep/b.txt"}) {
        browser.click(path);
        ASSERT_TRUE(browser.comesToShow(path.section('/', -1)));
    }
    const QString cache = browser.cacheFolder();
    QList<QUrl> offered;
    QStringList offeredFiles;
    // Both lists are filled at the moment of the offer, while the QDrag exists. Looking at the
    // folder later would not show whether it was complete when offered.
    QObject::connect(&browser.view, &ArchiveEntriesView::draggedOut, [&] {
        offered = browser.outline.findChild<QDrag *>()->mimeData()->urls();
        offeredFiles = namesIn(cache + "/docs/deep");
    });

    beginDrag(browser, "docs/deep");
    ASSERT_TRUE(waitUntil([&] { return !offered.isEmpty(); }));
    releaseButton(browser);
    EXPECT_THAT(offered, ElementsAre(QUrl::fromLocalFile(cache + "/docs/deep")));
    EXPECT_THAT(offeredFiles, ElementsAre("b.txt", "c.txt"));

    // Any later, the copy might be ready first.
    QObject::connect(&browser.outline, &EntryOutline::dragRequested, [&] { releaseButton(browser); });
    // The button comes up as soon as the drag is requested, before the copy is ready, so the user
    // is told to drag again.
    beginDrag(browser, "top.txt");
    EXPECT_EQ(browser.message(), localized("ArchiveEntriesView.DragAgain"_key));

    browser.click("locked.txt");
    auto &question = waitForWindow<QNPasswordAlert>();
    typeInto(question, "wrong");
    pressIn(question, Qt::Key_Return);
    EXPECT_EQ(dismissAlert(), localized("Error.Password"_key));

    browser.close();
    settle();
    // Only the folder that was dragged out survives; the previewed docs/a.txt and the copy of
    // top.txt go with the window.
    EXPECT_THAT(treeOf(cache), ElementsAre("docs/", "docs/deep/", "docs/deep/b.txt", "docs/deep/c.txt"));
}

TEST_F(Preview, TheCacheGoesWithTheLastBrowserOfItsArchive)
{
    shell("zip -qr x.zip docs top.txt");
    Browser first("x.zip");
    // A browser that closes before its listing is done must not take the cache from the first one,
    // which is still open.
    Browser(QString("x.zip"), Browser::notAtAll).close();
    Browser second("x.zip");
    const QString cache = first.cacheFolder();
    first.click("top.txt");
    ASSERT_TRUE(first.comesToShow("top.txt"));

    // Closing follows the click at once, so an extraction may still be under way when the first
    // browser goes.
    first.click("docs/a.txt");
    first.close();
    settle();
    EXPECT_EQ(readFile(cache + "/top.txt"), "top.txt");
    second.close();
    settle();
    // Looks one level above the cache, so that files left beside it would be found too.
    EXPECT_THAT(treeOf(cache + "/..").filter(".txt"), IsEmpty());
}

TEST_F(Preview, ThePlayerPromotionCoversTheLatestSoundOrFilmAndNothingElse)
{
    shell("echo film >film.mkv; echo song >song.mp3; zip -q media.zip film.mkv song.mp3 top.txt");
    const Browser browser("media.zip");
    // Joins the content of every promotion in the window. An old promotion left next to a new one
    // would therefore show up as extra text.
    const auto promotedAfterClicking = [&](const QString &entry) {
        browser.click(entry);
        EXPECT_TRUE(waitUntil([&] { return browser.shown().name == entry; }));
        QByteArrayList contents;
        for (const auto *promotion : browser.window->findChildren<VideoPromoteView *>())
            contents << readFile(promotion->mediaFileURL.toLocalFile());
        return contents.join();
    };
    EXPECT_EQ(promotedAfterClicking("film.mkv"), "film\n");
    EXPECT_EQ(promotedAfterClicking("song.mp3"), "song\n");
    EXPECT_EQ(promotedAfterClicking("top.txt"), "");
    EXPECT_EQ(promotedAfterClicking("film.mkv"), "film\n");
    // Closing one promotion does not suppress the next.
    clickButton(*browser.window, "Promote.Button.Close"_key);
    EXPECT_EQ(promotedAfterClicking("song.mp3"), "song\n");
    // Film, song, film and song make four; the click on top.txt adds none.
    EXPECT_EQ(Usage::recordedEvents().count("VideoPromoteView_ShownFromExtracter"), 4);
}
