/*
 * Packs small archives with zip, tar and bsdtar, opens them in a browser window and checks what
 * the outline lists, narrows or reports. The input exists on disk before the Browser is
 * constructed, since opening starts the listing. Tests where the listing cannot finish by itself
 * pass Browser::notAtAll, then answer the dialog or close the window. Column, search and filter
 * changes arrive asynchronously in places, so those checks poll with waitUntil.
 */
#include "browser/FilterViewController.h"
#include "tests/browser/Browser.h"
#include "tests/support/Decoders.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using testing::ElementsAre;
using testing::IsEmpty;
using Outline = BrowserTest;

namespace {

// Replaces the current search. A click on the toolbar item while the field is visible would hide
// it, so the click is made only when the field is hidden. Selecting everything first makes the
// typed text replace the previous search instead of extending it.
void search(const Browser &browser, const QString &text)
{
    QLineEdit &field = browser.window->archiverPreviewViewController->searchField();
    if (!field.isVisible())
        QTest::mouseClick(browser.window->searchToolbarItem, Qt::LeftButton);
    field.selectAll();
    typeInto(*browser.window, text);
    pressIn(*browser.window, Qt::Key_Return);
}

// The row must be an index in the first column, because its own data is taken as the name.
QStringList cells(const QModelIndex &row)
{
    return {row.data().toString(), row.siblingAtColumn(1).data().toString(), row.siblingAtColumn(2).data().toString()};
}

} // namespace

TEST_F(Outline, ListsNameSizeAndKindInTheArchivesOrder)
{
    // Sizes are shown in units of 1000, so 2500 bytes read "2.5 kB".
    writeFile("docs/paper.pdf", randomBytes(2500));
    // Neither docs nor docs/deep is named to zip, so their rows have to come from the paths of the
    // entries below them. The empty docs/folder.zip checks that a folder is not taken for an
    // archive because of its extension.
    shell("mkdir docs/folder.zip; zip -q x.zip top.txt docs/paper.pdf docs/folder.zip docs/deep/b.txt");
    Browser browser("x.zip");
    QAbstractItemModel &model = *browser.outline.model();
    // Fatal mode aborts at the first inconsistency in the model. The tester stays attached during
    // the expansion, the language changes and the search below.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(browser.window->windowTitle(), "x.zip");
    for (int column = 0; const char *title : {"Name", "Size", "Kind"})
        EXPECT_EQ(model.headerData(column++, Qt::Horizontal).toString(), title);
    browser.outline.expandAll();
    EXPECT_THAT(browser.rows(),
                ElementsAre("top.txt", "docs", "docs/paper.pdf", "docs/folder.zip", "docs/deep", "docs/deep/b.txt"));
    EXPECT_THAT(cells(browser.indexOf("docs/paper.pdf")), ElementsAre("paper.pdf", "2.5 kB", "PDF document"));
    EXPECT_THAT(cells(browser.indexOf("docs/folder.zip")), ElementsAre("folder.zip", "", "Folder"));
    EXPECT_TRUE(model.hasChildren(browser.indexOf("docs/folder.zip")));
    // The kind is read again from the same model after each switch, so it must follow the language
    // without the archive being opened anew.
    for (const auto &[language, kind] : {std::pair("zh-Hans", "PDF 文档"), std::pair("zh-Hant", "PDF 文件")}) {
        Localization::setLanguage(language);
        EXPECT_EQ(cells(browser.indexOf("docs/paper.pdf")).last(), kind);
    }

    search(browser, "b");
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.window, 60'000));
    // The first Escape ends the search and brings all six rows back; the second one closes the
    // window. The pointer is tested before use because closing may already have destroyed the
    // window.
    pressIn(*browser.window, Qt::Key_Escape);
    EXPECT_EQ(browser.rows().size(), 6);
    pressIn(*browser.window, Qt::Key_Escape);
    EXPECT_FALSE(browser.window && browser.window->isVisible());
}

TEST_F(Outline, AKindIsShownWholeWhileTheNamesHaveRoomForIt)
{
    writeFile("photos.tar.gz", "");
    shell("zip -q x.zip photos.tar.gz");
    Browser browser("x.zip");
    const QModelIndex kind = browser.outline.model()->index(0, EntryModel::KindColumn);
    // Ten pixels on top of the bare text width leave room for the cell's margins.
    const int needed = browser.outline.fontMetrics().horizontalAdvance(kind.data().toString()) + 10;
    EXPECT_TRUE(waitUntil([&] { return browser.outline.columnWidth(EntryModel::KindColumn) >= needed; }));
    const QModelIndex name = kind.siblingAtColumn(EntryModel::NameColumn);
    EXPECT_GE(browser.outline.columnWidth(EntryModel::NameColumn),
              browser.outline.fontMetrics().horizontalAdvance(name.data().toString()));
}

TEST_F(Outline, ASplitSetShowsTheSizeOfAllItsVolumes)
{
    // Random bytes do not compress, so with volumes of 100 × 1024 bytes the 300,000 bytes need
    // three: two full ones and the rest in tg.zip.
    writeFile("data.bin", randomBytes(300'000));
    shell("zip -q -s 100k tg.zip data.bin");
    qint64 total = 0;
    for (const char *volume : {"tg.z01", "tg.z02", "tg.zip"})
        total += QFileInfo(volume).size();
    // Nothing is clicked: with no entry selected, the pane describes the archive itself, and its
    // size must be the sum of the three volumes.
    const Browser browser("tg.zip");
    EXPECT_TRUE(waitUntil([&] { return browser.shown().name == "tg.zip" && browser.shown().size == total; }))
        << browser.shown().size;
}

TEST_F(Outline, EachSearchNarrowsEveryLevelAndKeepsFolders)
{
    writeFile("Äpfel.txt", "");
    shell("zip -q x.zip top.txt Äpfel.txt docs/a.txt docs/deep/b.txt");
    const Browser browser("x.zip");
    // The text is a regular expression matched without regard to case against the bare name:
    // "^[AB]\\." finds docs/a.txt although its path starts with d. Folders stay whether they match
    // or not, and a matching folder does not bring its files along, as "deep" shows. An unfinished
    // expression such as "[" leaves just the folders.
    const std::pair<QString, QStringList> cases[] = {
        {"TOP", {"top.txt", "docs", "docs/deep"}},
        {"^[AB]\\.", {"docs", "docs/a.txt", "docs/deep", "docs/deep/b.txt"}},
        {"äp", {"Äpfel.txt", "docs", "docs/deep"}},
        {"^ä", {"Äpfel.txt", "docs", "docs/deep"}},
        {"deep", {"docs", "docs/deep"}},
        {"[", {"docs", "docs/deep"}},
    };
    for (const auto &[text, rows] : cases) {
        search(browser, text);
        EXPECT_EQ(browser.rows(), rows) << text.toStdString();
    }
    // Hiding the field also drops the search, so all six rows return.
    QTest::mouseClick(browser.window->searchToolbarItem, Qt::LeftButton);
    EXPECT_FALSE(browser.window->archiverPreviewViewController->searchField().isVisible());
    EXPECT_EQ(browser.rows().size(), 6);
}

TEST_F(Outline, ThePopoverFiltersByKindWithEveryClick)
{
    shell("touch a.JPG b.ogg c.mp3 d.PDF e; zip -q x.zip a.JPG b.ogg c.mp3 d.PDF e docs");
    const Browser browser("x.zip");
    browser.click("d.PDF");
    // The values are the positions of the buttons among the popover's children, so their order
    // must match that of the popover.
    enum Row { all, document, video, audio, image, others };
    // The clicks build on each other, starting with every kind shown. Video takes away b.ogg,
    // image takes away a.JPG, the next click on all restores both, and another one leaves only the
    // folder. The last three add one kind each.
    const std::pair<Row, QString> clicks[] = {
        {video, "a.JPG c.mp3 d.PDF e docs"},
        {image, "c.mp3 d.PDF e docs"},
        {all, "a.JPG b.ogg c.mp3 d.PDF e docs"},
        {all, "docs"},
        {others, "e docs"},
        {audio, "c.mp3 e docs"},
        {document, "c.mp3 d.PDF e docs"},
    };
    // The pairs are bound by reference, so the address of row tells which click this is. That is
    // how the selection is expected to hold for the first three clicks and to be lost from the
    // fourth, which hides d.PDF.
    for (const auto &[row, shown] : clicks) {
        QTest::mouseClick(browser.window->filterToolbarItem, Qt::LeftButton);
        auto *popover = browser.window->findChild<FilterViewController *>();
        QTest::mouseClick(popover->findChildren<QAbstractButton *>().at(row), Qt::LeftButton);
        EXPECT_EQ(browser.rows().join(' '), shown);
        // The selection follows its entry until that is hidden.
        EXPECT_EQ(browser.outline.selectionModel()->isSelected(browser.outline.currentIndex()) &&
                      browser.outline.currentIndex().data() == "d.PDF",
                  &row <= &clicks[2].first);

        QTest::keyClick(popover->window(), Qt::Key_Escape);
        EXPECT_FALSE(browser.window->isFilterSelected());
        // The popover must be gone before the next round, or findChild could return the old one.
        ASSERT_TRUE(waitUntil([&] { return !browser.window->findChild<FilterViewController *>(); }));
    }
    EXPECT_EQ(browser.window->archiverPreviewViewController->filterOptions().first().state, CheckState::disabled);
}

TEST_F(Outline, SearchesALongListingAndAVeryDeepName)
{
    // The mtree list describes 25,000 files that share the empty content of e. The transform puts
    // 30,000 folders named d in front of top.txt, a path of over 60,000 characters.
    shell(R"(touch e; { echo '#mtree'; seq -f 'file%g.txt type=file contents=e' 25000; } > list
             tar -cf deep.tar --transform "s|^|$(printf 'd/%.0s' {1..30000})|" top.txt
             bsdtar -cf x.tar --format pax @list @deep.tar)");
    const Browser browser("x.tar");
    search(browser, "[1-2]?5000|10001");
    // Only the start is compared, because every one of the nested d folders stays in the rows.
    EXPECT_THAT(browser.rows().mid(0, 6),
                ElementsAre("file5000.txt", "file10001.txt", "file15000.txt", "file25000.txt", "d", "d/d"));
}

TEST_F(Outline, TellsWhyAnArchiveCannotBeListed)
{
    writeFile("big.bin", randomBytes(200'000));
    // Without split.z01 the set lacks its first volume, while junk.zip is random bytes under an
    // archive's name. The two must be told apart in the message.
    shell("zip -q -s 64k split.zip big.bin; rm split.z01; cp big.bin junk.zip");
    for (const auto &[archive, message] : {std::pair("split.zip", "Error.MissingOtherVolumes"_key),
                                           std::pair("junk.zip", "Error.Extract.Support"_key)}) {
        const Browser browser(archive);
        EXPECT_EQ(browser.message(), localized(message));
        EXPECT_THAT(browser.rows(), IsEmpty());
    }
}

TEST_F(Outline, TheEncodingOfLegacyNamesIsAskedForOnceAndOverTheBrowser)
{
    // The file name goes into the archive as Big5 bytes.
    shell("mkdir in; cd in; printf text > \"$(printf 表.txt | iconv -t BIG5)\"; LC_ALL=C zip -qr ../x.zip .");
    const Browser browser("x.zip", Browser::notAtAll);
    // Another window is active when the question comes, so the sheet cannot get the right parent
    // merely by asking for the active window.
    QWidget activeWindow;
    activeWindow.show();
    activeWindow.activateWindow();
    auto &sheet = waitForWindow<QDialog>();
    EXPECT_EQ(sheet.parentWidget(), browser.window);
    auto *offers = sheet.findChild<QComboBox *>();
    // The offers end with the name as each encoding would read it, so the right one is found by
    // its result.
    offers->setCurrentIndex(offers->findText("表.txt", Qt::MatchEndsWith));
    sheet.accept();
    browser.waitForListing();

    // No further question is answered from here on: preview and extraction must both use the
    // encoding already chosen.
    browser.click("表.txt");
    EXPECT_TRUE(browser.comesToShow("text"));
    browser.extractAll();
    EXPECT_TRUE(waitUntil([] { return namesIn("out") == QStringList{"表.txt"}; }));
}

TEST_F(Outline, AListThatIsCutShortSaysSoInThePane)
{
    writeFile("big", randomBytes(300'000));
    // The random content keeps x.tgz near 300,000 bytes, so the cut falls inside the data of big,
    // after both names have been read.
    shell("tar czf x.tgz top.txt big; head -c 150000 x.tgz >cut.tgz");
    const Browser cut("cut.tgz");
    const PreviewPane &pane = cut.view.pane();
    EXPECT_THAT(cut.rows(), testing::UnorderedElementsAre("big", "top.txt"));
    ASSERT_TRUE(pane.noteLabel().isVisibleTo(&pane));
    EXPECT_EQ(pane.noteLabel().text(), localized("ArchiveEntriesView.ListIncomplete"_key));
    // The line stays while entries are shown.
    cut.click("top.txt");
    EXPECT_TRUE(cut.comesToShow("top.txt"));
    EXPECT_TRUE(pane.noteLabel().isVisibleTo(&pane));
    // The label must be tall enough for its text once wrapped to its width.
    EXPECT_GE(pane.noteLabel().height(), pane.noteLabel().heightForWidth(pane.noteLabel().width()));

    const Browser whole("x.tgz");
    EXPECT_FALSE(whole.view.pane().noteLabel().isVisibleTo(&whole.view.pane()));
}

TEST_F(Outline, ClosingWhileTheListingIsStuckEndsItsDecoder)
{
    writeFile("loop.xar", loopingXar());
    Browser browser("loop.xar", Browser::notAtAll);
    // A decoder has to be running first; otherwise the empty list after closing would prove
    // nothing.
    ASSERT_GT(busyDecoder(), 0);
    browser.close();
    EXPECT_TRUE(waitUntil([] { return decoders().empty(); }));
    settle();
}
