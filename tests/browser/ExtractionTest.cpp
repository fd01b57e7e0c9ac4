/*
 * Extracts from archives through the browser window and checks what reaches the disk, the
 * notifications, the file manager and the alerts. The usual path is to pack sample files with a
 * shell command, open a Browser, click entries and choose a folder. Extraction goes on after the
 * click returns, so a test waits with comesToNotify() or for an alert before it looks at the
 * result. Settings and the umask are shared by the whole process, so the place where a test sets
 * them decides which steps they affect.
 */
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/UnarchiveProgressViewController.h"
#include "archive-library/PreviewCache.h"
#include "browser/entries/EntryExport.h"
#include "tests/browser/Browser.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SessionBus.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenu>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Extraction : public BrowserTest
{
protected:
    Extraction() { QNDefaults::set(Settings::sendNotification, true); }

    [[nodiscard]] bool comesToNotify(qsizetype count, TextKey lastTitle) const
    {
        // Waits for at least count and then demands exactly count, so a surplus notification fails
        // too. The list grows over a whole test, so count includes earlier extractions.
        return waitUntil([&] { return desktop.notifications.size() >= count; }) &&
               desktop.notifications.size() == count && desktop.notifications.last().title == localized(lastTitle);
    }

    static constexpr TextKey succeeded = "QNNotificationContent.showExtractSuccessNotification.title"_key;
    static constexpr TextKey failed = "QNNotificationContent.showExtractFailedNotification.title"_key;

    // Declared before desktop, so the bus is there when desktop is built and outlives it.
    SessionBus bus;
    Desktop desktop;
};

/// Its one entry takes many seconds to extract.
void makeSlowArchive()
{
    // Concatenated bzip2 streams decode as one, so 200 copies of a 64 MiB piece unpack to 12.5
    // GiB, though the archive stays small.
    shell("head -c 64M /dev/zero | bzip2 -1 > piece; for n in {1..200}; do cat piece; done > slow.bin.bz2");
}

} // namespace

TEST_F(Extraction, AFullDiskIsNotBlamedOnTheArchive)
{
    // 2 MiB of zeros shrink to almost nothing, so the archive stays far below the limit of
    // 1'000'000 bytes and only the unpacked entry exceeds it.
    shell("head -c 2M /dev/zero >large.bin; zip -q x.zip large.bin");
    const Browser browser("x.zip");
    const FileSizeLimit limit(1'000'000);
    browser.click("large.bin");
    EXPECT_EQ(dismissAlert(), localized("Error.Write"_key));
    browser.extractAll();
    EXPECT_EQ(dismissAlert(), localized("Error.Write"_key));
    EXPECT_THAT(namesIn("out"), IsEmpty());
}

TEST_F(Extraction, ASelectedFolderArrivesWholeWithTimesModesAndLinks)
{
    shell("ln -s /etc/passwd docs/link; chmod 750 docs/a.txt docs/deep; touch -hd 2020-02-02 docs/* docs;"
          "tar czf x.tgz docs top.txt");
    writeFile("out/top.txt", "mine");
    const Browser browser("x.tgz");
    // The preview brings a.txt out of the archive ahead of the rest, and the folder extracted
    // below has to arrive whole all the same.
    browser.click("docs/a.txt");
    ASSERT_TRUE(browser.comesToShow("a.txt"));

    browser.click("top.txt");
    browser.click("docs", Qt::ControlModifier);
    browser.extractSelected();
    // There is one notification for each of the two selected items, while the target folder is
    // opened only once.
    ASSERT_TRUE(comesToNotify(2, succeeded));

    EXPECT_THAT(namesIn("out"), ElementsAre("docs", "top 2.txt", "top.txt"));
    EXPECT_EQ(readFile("out/top.txt") + readFile("out/top 2.txt"), "minetop.txt");
    const QString describe = "find docs -printf '%p %y %m %l %TY\\n' | sort; cat docs/a.txt docs/deep/b.txt";
    EXPECT_EQ(shell("cd out; " + describe), shell(describe));
    EXPECT_THAT(opened.urls, ElementsAre(QUrl::fromLocalFile(homePath("out"))));
    EXPECT_TRUE(waitUntil([&] { return desktop.revealed.size() == 2; }));
}

TEST_F(Extraction, TheCopiesAndTheCacheHaveTheUsersMask)
{
    shell("mkdir -p open/deep; echo x >open/file; chmod 777 open open/deep; chmod 666 open/file; tar cf x.tar open");
    // Set before the window opens, so that the cache is made under it as well as the copies. 777
    // and 666 without the bits of 077 leave 700 and 600.
    const mode_t before = umask(077);
    const Browser browser("x.tar");
    browser.click("open");
    browser.extractSelected();
    ASSERT_TRUE(comesToNotify(1, succeeded));
    umask(before);

    const QString modes = "find open -printf '%p %m\\n' | sort";
    EXPECT_EQ(shell("cd out; " + modes), "open 700\nopen/deep 700\nopen/file 600\n");
    EXPECT_EQ(shell("cd '" + PreviewCache(homePath("x.tar")).folder() + "'; " + modes), shell("cd out; " + modes));
}

TEST_F(Extraction, TheContextMenuExtractsTheSelectionAndNothingHappensWithoutOne)
{
    QNDefaults::set(Settings::openTargetExtractFolder, false);
    shell("zip -qr x.zip docs");
    const Browser browser("x.zip");
    // Nothing is selected yet, so the click must not bring up a folder panel.
    QTest::mouseClick(browser.window->extractSelectedButton, Qt::LeftButton);
    EXPECT_EQ(browser.window->findChild<QFileDialog *>(), nullptr);

    browser.click("docs/deep/b.txt");
    emit browser.outline.customContextMenuRequested({});
    auto &menu = waitForWindow<QMenu>();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions().first()).center());
    chooseInFolderPanel(makeFolder("out"));
    ASSERT_TRUE(comesToNotify(1, succeeded));
    EXPECT_THAT(namesIn("out"), ElementsAre("b.txt"));
    EXPECT_THAT(desktop.revealed, IsEmpty());
}

TEST_F(Extraction, AFailedCopyIsAFailureAndLeavesNothing)
{
    writeFile("docs/deep/large.bin", randomBytes(2'000'000));
    shell("zip -qr x.zip docs top.txt");
    const Browser browser("x.zip");
    browser.click("docs");
    // This first extraction runs without a limit and fills the cache. The limit below therefore
    // strikes the copy from the cache to the target, which is why the alert speaks of copying and
    // not of writing.
    browser.extractSelected("first");
    ASSERT_TRUE(comesToNotify(1, succeeded));

    const FileSizeLimit limit(1'000'000);
    browser.click("top.txt", Qt::ControlModifier);
    browser.extractSelected();
    EXPECT_EQ(dismissAlert(), localized("Error.CopyFile"_key));
    // One is from the first extraction and two are for the items of the second, where top.txt
    // arrives and the failure of docs comes last.
    EXPECT_TRUE(comesToNotify(3, failed));
    EXPECT_THAT(namesIn("out"), ElementsAre("top.txt"));

    // The same for a copy that is stopped half-way.
    EntryExport(browser.view.extractor().cache(), homePath("out"), [](qint64 bytes) {
        // Turns false with the first bytes copied, which ends the export inside docs.
        return bytes == 0;
    }).exportItem(*browser.outline.entries().itemAt(browser.indexOf("docs")));
    EXPECT_THAT(namesIn("out"), ElementsAre("top.txt"));
}

TEST_F(Extraction, TheWholeArchiveIsExtractedRevealedAndTrashedIfWanted)
{
    shell("mkdir in; zip -qr in/one.zip docs; zip -qr in/several.zip docs top.txt");
    const Browser one("in/one.zip");
    QTest::mouseClick(one.window->extractAllButton, Qt::LeftButton);
    EXPECT_EQ(waitForWindow<QFileDialog>().directory().path(), homePath("in"));
    chooseInFolderPanel(makeFolder("out"));
    ASSERT_TRUE(comesToNotify(1, succeeded));

    QNDefaults::set(Settings::deleteArchiveFile, true);
    const Browser several("in/several.zip");
    several.extractAll();
    ASSERT_TRUE(comesToNotify(2, succeeded));
    // one.zip holds a single top item, docs, which lands directly in out. several.zip holds two,
    // so it gets a folder of its own, named after the archive.
    shell("diff -r docs out/docs && diff -r docs out/several/docs");
    EXPECT_TRUE(waitUntil([&] { return desktop.revealed.size() == 2; }));
    EXPECT_THAT(desktop.revealed.last().toStdString(), testing::EndsWith("out/several"));
    // Only several.zip was extracted with deleteArchiveFile set, so one.zip remains.
    EXPECT_THAT(namesIn("in"), ElementsAre("one.zip"));
}

TEST_F(Extraction, ADamagedEntryCostsOnlyItselfAndADamagedArchiveIsReported)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    writeFile("bad.txt", "sound content");
    writeFile("worse.txt", "sound content");
    // With -0 the text is stored as it is, and both words have five letters, so sed leaves the
    // offsets intact and the checksums no longer match.
    shell("zip -q0 x.zip top.txt bad.txt worse.txt; sed -i s/sound/wrong/ x.zip");
    {
        // Nobody is asked whether to go on. The user hears what is missing in the browser, and the file manager
        // opens only when asked, since it would hide that.
        const Browser browser("x.zip");
        browser.extractAll();
        auto &alert = waitForWindow<QMessageBox>();
        EXPECT_EQ(alert.text(), localized("WholeExtraction.LeftOut.Title"_key));
        const std::string names = alert.informativeText().toStdString();
        EXPECT_THAT(names, testing::HasSubstr(localized("Extraction.LeftOut.Count"_key).arg(2).toStdString()));
        EXPECT_THAT(names, testing::AllOf(testing::HasSubstr("bad.txt"), testing::HasSubstr("worse.txt")));
        ASSERT_TRUE(comesToNotify(1, failed));
        EXPECT_THAT(desktop.revealed, IsEmpty());
        clickButton(alert, "WholeExtraction.LeftOut.Show"_key);
        ASSERT_TRUE(waitUntil([&] { return !desktop.revealed.isEmpty(); }));
        EXPECT_THAT(desktop.revealed.last().toStdString(), testing::EndsWith("out/top.txt"));
        EXPECT_THAT(treeOf("out"), ElementsAre("top.txt"));
        // deleteArchiveFile is set, yet an archive that was not extracted in full has to stay.
        EXPECT_TRUE(QFile::exists("x.zip"));
    }

    // Of what is cut short, the entries before the cut are delivered, and the one that it broke off is told.
    writeFile("big", randomBytes(300'000));
    // Random bytes do not shrink, so the cut at 150'000 falls about half-way through the 300'000
    // bytes of big. top.txt comes first in the tar and is complete before it.
    shell("tar czf x.tgz top.txt big; head -c 150000 x.tgz >cut.tgz");
    const Browser browser("cut.tgz");
    EXPECT_THAT(browser.rows(), testing::UnorderedElementsAre("big", "top.txt"));
    browser.extractAll("cut");
    auto &cutAlert = waitForWindow<QMessageBox>();
    EXPECT_EQ(cutAlert.text(), localized("WholeExtraction.LeftOut.Title"_key));
    const std::string told = cutAlert.informativeText().toStdString();
    EXPECT_THAT(told, testing::HasSubstr(localized("Extraction.LeftOut.CutShort"_key).toStdString()));
    EXPECT_THAT(told, testing::HasSubstr(localized("Extraction.LeftOut.Count"_key).arg(1).toStdString()));
    EXPECT_THAT(told, testing::HasSubstr("big"));
    EXPECT_TRUE(comesToNotify(2, failed));
    EXPECT_THAT(treeOf("cut"), ElementsAre("top.txt"));
    EXPECT_EQ(readFile("cut/top.txt"), readFile("top.txt"));
    EXPECT_TRUE(QFile::exists("cut.tgz"));
}

TEST_F(Extraction, CancellingAndClosingStopTheWorkWithoutAWord)
{
    makeSlowArchive();
    Browser browser("slow.bin.bz2");
    const auto cancel = [&] {
        QTest::mouseClick(waitForWindow<UnarchiveProgressViewController>().btnCancel, Qt::LeftButton);
        // Settling first gives the checks below their meaning: a late result would have shown its
        // dialog or banner by then.
        settle();
        EXPECT_EQ(visibleWindow<QDialog>(), nullptr);
        EXPECT_EQ(browser.window->findChild<QNMessageHUD *>(), nullptr);
    };
    browser.extractAll();
    cancel();
    browser.doubleClick("slow.bin");
    cancel();
    EXPECT_THAT(namesIn(browser.cacheFolder()), IsEmpty());

    browser.extractAll();
    // Closing has to hit a running extraction, so its progress dialog must have appeared first.
    waitForWindow<UnarchiveProgressViewController>();
    browser.close();
    settle();
    EXPECT_THAT(namesIn("out"), IsEmpty());
    EXPECT_THAT(desktop.notifications, IsEmpty());
    EXPECT_THAT(opened.urls, IsEmpty());
}

TEST_F(Extraction, NamesShowTheirDirectionControlsAndAreExtractedAsTheyAre)
{
    const QString folder = u"in\u2067"_qs, trick = u"\u202Etxt.exe"_qs, archive = u"\u202Bx.zip"_qs;
    writeFile(folder + '/' + trick, "x");
    // The pattern matches the folder without spelling its invisible last character in the command.
    shell("zip -qr x.zip in?*");
    QFile::rename("x.zip", archive);
    const Browser browser(archive);
    browser.outline.expandAll();

    EXPECT_EQ(browser.window->windowTitle(), "<U+202B>x.zip");
    // indexOf() goes by displayed names, so it takes the marked form, while fullPath() keeps the
    // raw characters.
    const QModelIndex entry = browser.indexOf("in<U+2067>/<U+202E>txt.exe");
    EXPECT_EQ(browser.outline.entries().itemAt(entry)->fullPath(), folder + '/' + trick);
    browser.click("in<U+2067>/<U+202E>txt.exe");
    ASSERT_TRUE(waitUntil([&] { return browser.shown().name == trick; }));
    QStringList captions;
    for (const QLabel *label : browser.view.pane().preview().findChildren<QLabel *>())
        captions << label->text();
    EXPECT_TRUE(captions.contains("<U+202E>txt.exe")) << captions.join(", ").toStdString();

    browser.extractAll();
    ASSERT_TRUE(comesToNotify(1, succeeded));
    EXPECT_EQ(readFile("out/" + folder + '/' + trick), "x");
}
