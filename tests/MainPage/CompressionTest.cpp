/*
 * Drives compression through the main page as a user would, then checks the files on disk and the
 * rows in the list. Each test starts from a folder of random data. A request selects paths and
 * clicks the compress button, which opens a confirmation sheet. Return on that sheet starts the
 * job and Escape drops the request. Settings have to be in place before the request, and results
 * are read after the jobs have been waited for.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/passwords/QNPasswordManager.h"
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "View Controllers/MainPage/QNFooterViewController.h"
#include "View Controllers/MainPage/list/FileListModel.h"
#include "platform/Usage.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/Labels.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

namespace {

class Compression : public MainPage
{
protected:
    // Random bytes hardly shrink, so the archive stays about as large as its source. The split
    // test relies on this: 2.5 MB in volumes of 1 MB gives two full ones and a rest.
    Compression() { writeFile("work/report/data.bin", randomBytes(2'500'000)); }

    void requestCompression(const QStringList &paths)
    {
        select(paths);
        page.footerViewController->compressButton->click();
    }

    static ConfirmCompressionViewController &sheet() { return compressionSheet(); }
};

} // namespace

TEST_F(Compression, WritesAnEncryptedZipAndTurnsItsPlaceholderIntoItsRow)
{
    const QSignalSpy started(&page, &QNViewController::compressionStarted);
    const QSignalSpy ended(&page, &QNViewController::compressionEnded);
    requestCompression({"work/report"});
    sheet().passwordComboBox->setRealPassword("secret");
    sheet().compressLevelSlider->setValue(2);
    pressIn(sheet(), Qt::Key_Return);
    waitForJobs();

    // Unpacking with the password must give back the same tree, and the leading ! makes the last
    // command succeed only if the wrong password is refused.
    shell("unzip -qP secret work/report.zip -d out; diff -r out/report work/report; ! unzip -tP wrong work/report.zip");
    EXPECT_THAT(statuses(), ElementsAre(Status::new_, Status::compressingDone));
    EXPECT_EQ(list.files()[1].fileObject, FileObject::read(homePath("work/report.zip")));
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/report.zip")));
    EXPECT_EQ(QNDefaults::value(Settings::compressionLevel), 2);
    EXPECT_EQ(std::pair(started.size(), ended.size()), std::pair(qsizetype(1), qsizetype(1)));
    // Polled, as the password may reach the store after the job has ended.
    EXPECT_TRUE(waitUntil([] { return QNPasswordManager::shared().retrieveCompressPassword().contains("secret"); }));
}

TEST_F(Compression, TheSheetShowsTheNameThatIsWrittenWhenTheAskedOneIsTaken)
{
    writeFile("work/report.zip", "taken");
    requestCompression({"work/report"});
    EXPECT_EQ(sheet().savePathTextField->text(), homePath("work/report 2.zip"));
    EXPECT_FALSE(sheet().volumesLabel->isVisibleTo(&sheet()));
    // Typing replaces the proposed name but keeps folder and extension, so "new" becomes
    // work/new.zip.
    typeInto(sheet(), "new");
    EXPECT_EQ(sheet().savePathTextField->text(), homePath("work/new.zip"));
    // One Backspace for each letter of "new". Typing "report" then asks for the taken name again,
    // this time by hand.
    pressIn(sheet(), QKeySequence("Backspace, Backspace, Backspace"));
    typeInto(sheet(), "report");
    pressIn(sheet(), Qt::Key_Return);
    waitForJobs();
    EXPECT_THAT(namesIn("work"), ElementsAre("docs.zip", "locked.zip", "report", "report 2.zip", "report.zip"));
}

TEST_F(Compression, SplitsIntoVolumesBesideTheLeftoverOfAnEarlierSetAndSaysSoFirst)
{
    QNDefaults::set(Settings::splitToVolumes, true);
    QNDefaults::set(Settings::eachVolumeSize, 1);
    // A single stray volume is enough to make the name taken, even though no report.zip exists.
    writeFile("work/report.z02", "leftover");
    requestCompression({"work/report"});
    EXPECT_EQ(sheet().savePathTextField->text(), homePath("work/report 2.zip"));
    ASSERT_TRUE(sheet().volumesLabel->isVisibleTo(&sheet()));
    // Each name is kept in one piece when the line wraps.
    EXPECT_EQ(sheet().volumesLabel->text(),
              u"In volumes of 1 MB, as many as it takes: report\u00A02.z01, report\u00A02.z02 … report\u00A02.zip"_qs);
    pressIn(sheet(), Qt::Key_Return);
    waitForJobs();

    EXPECT_EQ(readFile("work/report 2.z01").size(), 1'000'000);
    EXPECT_EQ(readFile("work/report 2.z02").size(), 1'000'000);
    shell("7zz x -oout 'work/report 2.zip'; diff -r out/report work/report");
    // The new row stands for the whole set.
    qint64 total = 0;
    // The sum is a little over 2.5 MB. A row that counted just the .zip would show about half a
    // megabyte.
    for (const char *volume : {"work/report 2.z01", "work/report 2.z02", "work/report 2.zip"})
        total += QFileInfo(homePath(volume)).size();
    EXPECT_TRUE(waitUntil(
        [&] { return list.model().index(1, FileListModel::SizeColumn).data().toString() == fileSizeText(total); }));
}

TEST_F(Compression, QueuedArchivesKeepTheirNamesTheirRowsAndTheirSources)
{
    // A job that waits for its password holds the others back.
    QNDefaults::set(Settings::maximumTasks, 1);
    requestCompression({"work/report"});
    requestCompression({"work/report"});
    requestCompression({"work/report"});
    extract({"work/locked.zip"});
    ASSERT_TRUE(waitUntil([this] { return window.findChild<PasswordInputViewController *>(); }));
    // The first and third sheets are accepted and the second is dismissed. Nothing has been
    // written yet, so the third can get "report 2.zip" only if the name of the queued first one
    // counts as taken.
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Return})
        pressIn(sheet(), answer);
    auto &prompt = waitForWindow<PasswordInputViewController>();

    // Rows are now the source folder, locked.zip and the two queued archives, so row 2 is an
    // archive still to be written.
    chooseInContextMenu(2, "QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"_key);
    EXPECT_EQ(message(), localized("HUD.message.CompressingCanNotRemove"_key));
    // Row 0 is the source and row 3 a queued archive. Only the source leaves the list; it comes
    // back at the end as a new row, and the jobs still compress it.
    list.removeFiles({list.files()[0], list.files()[3]});
    list.addFiles(urlsOf({"work/report"}));
    EXPECT_THAT(statuses(), ElementsAre(testing::_, Status::pending, Status::pending, Status::new_));

    // Cancelling the extraction frees the single slot for both queued jobs.
    pressIn(prompt, Qt::Key_Escape);
    waitForJobs();
    EXPECT_THAT(statuses(),
                ElementsAre(Status::cancelled, Status::compressingDone, Status::compressingDone, Status::new_));
    EXPECT_THAT(namesIn("work"), ElementsAre("docs.zip", "locked.zip", "report", "report 2.zip", "report.zip"));
}

TEST_F(Compression, AFailureLeavesAMessageAndNoRow)
{
    makeFolder("work/empty");
    requestCompression({"work/empty"});
    pressIn(sheet(), Qt::Key_Return);
    EXPECT_EQ(message(), localizedMessage(QNError::emptyFolder));

    requestCompression({"work/report"});
    // The source vanishes while the sheet is open, so this failure comes from the job. The empty
    // folder above was refused without a recorded event.
    shell("rm -r work/report");
    pressIn(sheet(), Qt::Key_Return);
    waitForJobs();
    EXPECT_EQ(message(), localizedMessage(QNError::archiveError));
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("Archive_Failed"));
    EXPECT_THAT(statuses(), ElementsAre(Status::new_, Status::new_));
}
