/*
 * Runs extractions through the main page and checks what they leave behind: files, row statuses,
 * messages, reveals, notifications and recorded events. Archives are made with command line tools,
 * damaged or cut where a test needs it, and handed to the page. A job may stop at a password
 * prompt, a folder panel or a question about damage, which the test answers with keys before it
 * waits for the jobs to end. Many tests allow one task at a time to fix the order of results, or
 * switch on the deletion of archives to show when an archive must survive. The last two go below
 * the usual path, to the progress counts and the decoder.
 */
#include "tests/MainPage/MainPage.h"

#include "Common/passwords/QNPasswordManager.h"
#include "View Controllers/Dialogs/ExtractionEndings.h"
#include "View Controllers/Dialogs/PasswordInputViewController.h"
#include "View Controllers/Dialogs/SecureExtractViewController.h"
#include "View Controllers/MainPage/flows/LibraryQuestions.h"
#include "View Controllers/MainPage/list/FileTable.h"
#include "archive-library/Dispatch.h"
#include "controls/QNMessageHUD.h"
#include "platform/Usage.h"
#include "promotion/RatingSchedule.h"
#include "tests/support/Decoders.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Rows.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

namespace {

class Extraction : public MainPage
{
protected:
    /// An empty password chooses the password notes.
    void unlockWith(const QString &password)
    {
        // Returns when the job has ended, so callers can check the result right away. The prompt
        // has to appear: with a password already saved for the archive, this would wait in vain.
        extract({"work/locked.zip"});
        auto &prompt = waitForWindow<PasswordInputViewController>();
        typeInto(prompt, password);
        pressIn(prompt, Qt::Key_Return);
        waitForJobs();
    }

    /// Leaves the job waiting at its question, halfway through.
    QMessageBox &extractDamagedArchive()
    {
        // Stored without compression (-0), the word "intact" can be found in the archive as it is.
        // "broken" has the same six letters' length, so all offsets stay right and only the
        // checksum of the entry fails. As the word follows 8 MB of data, the fault shows late.
        writeFile("docs/large.bin", randomBytes(8'000'000) + "intact");
        shell("zip -qr0 work/damaged.zip docs");
        patchFile("work/damaged.zip", "intact", "broken");
        extract({"work/damaged.zip"});
        return waitForWindow<QMessageBox>();
    }

    QNPasswordManager &passwords = QNPasswordManager::shared();
};

} // namespace

TEST_F(Extraction, ExtractsRevealsOnceAndGetsOutOfTheWay)
{
    QNDefaults::set(Settings::sendNotification, true);
    // The dot file goes into the archive, yet the tree expected below lists two names and the
    // result is still revealed.
    writeFile("docs/.hidden", "");
    shell("zip -qr work/docs.zip docs");
    // Not an archive: its row stays new and does not keep docs.zip from being extracted.
    writeFile("work/notes.txt", "");
    extract({"work/docs.zip", "work/notes.txt"});
    waitForJobs();

    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone, Status::new_));
    EXPECT_THAT(treeOf("work/docs"), ElementsAre("a.txt", "b.txt"));
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/docs")));
    EXPECT_EQ(QNDefaults::value(Settings::unarchiveCounter), 1);
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(waitUntil([this] { return desktop.notifications.size() == 1; }));

    // Once a job is done, the button of its row reveals the result again, hence the same path
    // twice.
    clickActionButton(0);
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/docs"), homePath("work/docs")));
}

TEST_F(Extraction, ABatchGoesToItsOuterFolderAndWithoutTheCheckRevealsOnlyItsLastResult)
{
    QNDefaults::set(Settings::checkSuspiciousFile, false);
    // One task at a time fixes which result is last: the first archive gives docs, the second
    // docs(1).
    QNDefaults::set(Settings::maximumTasks, 1);
    shell("mkdir work/inner; cp work/docs.zip work/inner");
    extract({"work/inner/docs.zip", "work/docs.zip"});
    // Asking again while they wait makes no second job.
    extract({"work/docs.zip"});
    waitForJobs();

    EXPECT_THAT(namesIn("work"), ElementsAre("docs", "docs(1)", "docs.zip", "inner", "locked.zip"));
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/docs(1)")));
    // Two archives, but one run, so the counter goes up by one.
    EXPECT_EQ(QNDefaults::value(Settings::unarchiveCounter), 1);
}

TEST_F(Extraction, TenArchivesOfTheSameContentAtOnceEachKeepTheirResultAndReplaceNothing)
{
    // Enough slots for all twenty archives to run side by side and compete for the same names.
    QNDefaults::set(Settings::maximumTasks, 20);
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // Both names that the archives would produce are taken beforehand, so each result needs a
    // number from 1 to 10.
    writeFile("work/docs/mine.txt", "earlier");
    writeFile("work/a.txt", "earlier");
    QStringList archives;
    for (int index = 0; index < 10; ++index) {
        archives << QString("work/folder%1.zip").arg(index) << QString("work/file%1.zip").arg(index);
        // The -j drops the folder, so these archives hold a bare a.txt and deliver a file where
        // the others deliver a folder.
        shell(QString("cp work/docs.zip work/folder%1.zip; zip -qj work/file%1.zip docs/a.txt").arg(index));
    }
    extract(archives);
    waitForJobs();

    EXPECT_THAT(statuses(), testing::Each(Status::extractingDone));
    EXPECT_EQ(readFile("work/docs/mine.txt"), "earlier");
    EXPECT_EQ(readFile("work/a.txt"), "earlier");
    const QStringList names = namesIn("work");
    // Two archives from the fixture, the two earlier items and twenty results. The twenty archives
    // themselves have moved to the trash.
    EXPECT_EQ(names.size(), 2 + 2 + 20) << names.join(' ').toStdString();
    for (int index = 1; index <= 10; ++index) {
        EXPECT_THAT(treeOf(QString("work/docs(%1)").arg(index)), ElementsAre("a.txt", "b.txt")) << index;
        EXPECT_EQ(readFile(QString("work/a(%1).txt").arg(index)), "first text") << index;
    }
    EXPECT_EQ(namesIn(".local/share/Trash/files").size(), 20);
}

TEST_F(Extraction, AsksOnceForAFolderWithoutAGrant)
{
    shell("mkdir other; cp work/docs.zip other");
    extract({"other/docs.zip"});
    // Refusing the folder ends the request without an error, and the row is ready for another try.
    pressIn(waitForWindow<QFileDialog>(), Qt::Key_Escape);
    EXPECT_THAT(statuses(), ElementsAre(Status::readyToPreview));

    extract({"other/docs.zip"});
    chooseInFolderPanel(makeFolder("chosen"));
    waitForJobs();
    QNDefaults::set(Settings::filesExtractFolder, homePath("chosen"));
    // Nothing answers a panel here: the folder chosen before is used without asking again, and the
    // taken name gives docs(1).
    extract({"other/docs.zip"});
    waitForJobs();
    EXPECT_THAT(namesIn("chosen"), ElementsAre("docs", "docs(1)"));
    EXPECT_THAT(namesIn("other"), ElementsAre("docs.zip"));
}

TEST_F(Extraction, AnArchiveInTheTrashExtractsToDownloadsAfterItsGrant)
{
    shell("mkdir -p Downloads .local/share/Trash/files; cp work/docs.zip .local/share/Trash/files");
    extract({".local/share/Trash/files/docs.zip"});
    // The panel already opens at Downloads, so the user merely has to confirm it.
    EXPECT_EQ(waitForWindow<QFileDialog>().directory().absolutePath(), homePath("Downloads"));
    chooseInFolderPanel(homePath("Downloads"));
    waitForJobs();
    EXPECT_THAT(namesIn("Downloads"), ElementsAre("docs"));
    EXPECT_THAT(namesIn(".local/share/Trash/files"), ElementsAre("docs.zip"));
}

TEST_F(Extraction, SaysWhyThereIsNothingToDo)
{
    // Nothing selected and nothing extractable are told apart by their messages.
    extract({});
    EXPECT_EQ(message(), localizedMessage(QNError::emptySelection));
    extract({"docs/a.txt"});
    EXPECT_EQ(message(), localizedMessage(QNError::noValidArchiveFiles));
}

TEST_F(Extraction, AWrongPasswordFailsAndTheRightOneIsRemembered)
{
    QNDefaults::set(Settings::rememberUnarchivePassword, true);
    unlockWith("wrong");
    EXPECT_THAT(statuses(), ElementsAre(Status::error));
    EXPECT_EQ(message(), localizedMessage(QNError::extractPasswordError));
    // A password that failed must not be stored, even with remembering switched on.
    EXPECT_THAT(passwords.retrievePasswords(), IsEmpty());

    unlockWith("secret");
    // The result is in docs and not docs(1), so the failed attempt left no folder behind.
    EXPECT_EQ(readFile("work/docs/a.txt"), "first text");
    EXPECT_THAT(passwords.retrievePasswordNotes(), ElementsAre("secret"));

    // No prompt is answered this time: the remembered password opens the archive, and using it
    // adds no second note.
    extract({"work/locked.zip"});
    waitForJobs();
    EXPECT_EQ(readFile("work/docs(1)/a.txt"), "first text");
    EXPECT_THAT(passwords.retrievePasswordNotes(), ElementsAre("secret"));
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("Extract_Password_Failed", "Extract_Success", "Extract_Success"));
}

TEST_F(Extraction, ASavedPasswordThatNoLongerFitsIsForgotten)
{
    const FileObject archive = FileObject::read(homePath("work/locked.zip")).value();
    // Saved under the address, name and size of the archive, so all three are read from the real
    // file for the entry to match.
    passwords.updatePasswordWithUrl(archive.url, archive.name, archive.size, "stale");
    extract({"work/locked.zip"});
    waitForJobs();
    EXPECT_EQ(message(), localizedMessage(QNError::extractPasswordError));

    // The prompt can only come up because the stale password was dropped after its failure.
    // Otherwise it would be tried again and fail again.
    unlockWith("secret");
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone));
    // The password typed just now is not kept either; this test does not switch on remembering.
    EXPECT_THAT(passwords.retrievePasswords(), IsEmpty());
}

TEST_F(Extraction, TriesThePasswordNotesAndSaysWhenNoneFits)
{
    passwords.addPasswordNote("other");
    unlockWith("");
    EXPECT_THAT(statuses(), ElementsAre(Status::error));
    EXPECT_EQ(message(), localizedMessage(QNError::extractPasswordError));

    // There are two notes now and one fits, so the job has to find it among them. The events
    // record each attempt and how it ended.
    passwords.addPasswordNote("secret");
    unlockWith("");
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone));
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("Passwordbook_Extract", "Extract_TryPasswordBook_Failed",
                                                     "Passwordbook_Extract", "Extract_TryPasswordBook_Success"));
}

TEST_F(Extraction, TheQuestionsOfSeveralJobsComeInTurn)
{
    shell("cp work/locked.zip work/second.zip");
    extract({"work/locked.zip", "work/second.zip"});
    // Escape ends just the job that asked. The prompt of the other one follows and is still
    // answered.
    pressIn(waitForWindow<PasswordInputViewController>(), Qt::Key_Escape);
    auto &second = waitForWindow<PasswordInputViewController>();
    typeInto(second, "secret");
    pressIn(second, Qt::Key_Return);
    waitForJobs();
    // Which of the two asks first is not fixed, so neither is the order of the statuses.
    EXPECT_THAT(statuses(), testing::UnorderedElementsAre(Status::cancelled, Status::extractingDone));
    EXPECT_EQ(message(), "");
}

TEST_F(Extraction, ADamagedEntryLetsTheUserStopOrGoOn)
{
    // Stopping removes what had been extracted up to then: no docs folder remains.
    pressIn(extractDamagedArchive(), Qt::Key_Escape);
    waitForJobs();
    EXPECT_THAT(statuses(), ElementsAre(Status::cancelled));
    EXPECT_THAT(namesIn("work"), ElementsAre("damaged.zip", "docs.zip", "locked.zip"));

    // The archive is the only place where the entry that was skipped still is.
    QNDefaults::set(Settings::deleteArchiveFile, true);
    extract({"work/damaged.zip"});
    pressIn(waitForWindow<QMessageBox>(), Qt::Key_Return);
    waitForJobs();
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingIncomplete));
    EXPECT_EQ(message(), localized("Error.Extract.LeftOut"_key).arg(1));
    // large.bin failed its checksum and is left out altogether, not delivered in its broken state.
    EXPECT_THAT(treeOf("work/docs"), ElementsAre("a.txt", "b.txt"));
    EXPECT_TRUE(QFile::exists("work/damaged.zip"));
}

TEST_F(Extraction, AnIncompleteResultStaysAWarningAndCountsForNoSuccess)
{
    QNDefaults::set(Settings::ratingInterval, 1);
    // U+202E turns the direction of the text after it, so shown raw this name would read like
    // "dab.txt". The question and the tooltip must spell the character out.
    writeFile(u"docs/\u202Etxt.bad"_qs, "intact");
    shell("zip -qr0 work/damaged.zip docs");
    patchFile("work/damaged.zip", "intact", "broken");
    extract({"work/damaged.zip"});
    auto &question = waitForWindow<QMessageBox>();
    EXPECT_EQ(question.text(), localized("Extracting.Error.Message"_key).arg("docs/<U+202E>txt.bad"));
    EXPECT_EQ(question.informativeText(), "damaged.zip");
    pressIn(question, Qt::Key_Return);
    waitForJobs();

    EXPECT_THAT(statuses(), ElementsAre(Status::extractingIncomplete));
    EXPECT_THAT(treeOf("work/docs"), ElementsAre("a.txt", "b.txt"));
    // Nothing is counted and no rating prompt falls due, even at an interval of 1.
    EXPECT_EQ(QNDefaults::value(Settings::unarchiveCounter), 0);
    EXPECT_FALSE(RatingSchedule::takeDuePrompt());
    EXPECT_THAT(revealed(), IsEmpty());

    // An item view gets its tooltip events through its viewport, so the position is that of the
    // cell in viewport coordinates, with the matching global point beside it.
    const QRect cell = list.tableView().visualRect(list.model().index(0, FileListModel::ActionsColumn));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.tableView().viewport()->mapToGlobal(cell.center()));
    // Delivered at once, not queued, so the tooltip text can be read on the next line.
    QApplication::sendEvent(list.tableView().viewport(), &help);
    const std::string tip = QToolTip::text().toStdString();
    EXPECT_THAT(tip,
                testing::HasSubstr(localized("Extraction.LeftOut.Count"_key).arg(1).toHtmlEscaped().toStdString()));
    // The tooltip is HTML, so the angle brackets of the spelled-out character must arrive escaped.
    EXPECT_THAT(tip, testing::HasSubstr("docs/&lt;U+202E&gt;txt.bad"));
    // The result was not revealed by itself, but the user can still ask for it.
    clickActionButton(0);
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/docs")));
}

TEST_F(Extraction, AfterAnIncompleteResultTheRunRevealsNothingMoreAndTheWindowStays)
{
    // The cases depend on the archives being handled in the order given.
    QNDefaults::set(Settings::maximumTasks, 1);
    writeFile("damaged/c.txt", "intact");
    shell("zip -qr0 work/damaged.zip damaged");
    patchFile("work/damaged.zip", "intact", "broken");
    // New rows each time, as the list keeps its order.
    shell("cd work; for n in 1 2; do cp damaged.zip $n-damaged.zip; cp docs.zip $n-docs.zip; done");
    const struct
    {
        QStringList archives;
        qsizetype revealedResults;
        int successes;
    } cases[] = {
        // The last job waits for its password until the banner of the first has gone.
        {{"work/1-damaged.zip", "work/locked.zip"}, 0, 1},
        {{"work/2-docs.zip", "work/2-damaged.zip"}, 1, 0},
    };
    // In the first case the damaged archive comes first, so the later good result is not revealed,
    // yet it counts. In the second the good result is revealed before the damage is met, and
    // nothing is counted as the run ends incomplete.
    for (const auto &[archives, revealedResults, successes] : cases) {
        // The counter carries over from case to case, so the difference is compared.
        const int countBefore = QNDefaults::value(Settings::unarchiveCounter);
        extract(archives);
        pressIn(waitForWindow<QMessageBox>(), Qt::Key_Return);
        if (archives.last() == "work/locked.zip") {
            auto &prompt = waitForWindow<PasswordInputViewController>();
            // Takes the first job's message away before the second job ends. The window must stay
            // even when no banner is showing any more.
            hideHUDMessage(&page);
            typeInto(prompt, "secret");
            pressIn(prompt, Qt::Key_Return);
        }
        waitForJobs();
        EXPECT_EQ(revealed().size(), revealedResults) << archives.first().toStdString();
        EXPECT_EQ(QNDefaults::value(Settings::unarchiveCounter) - countBefore, successes);
        EXPECT_FALSE(window.isMinimized());
        // Keeps the reveals of this case out of the count of the next.
        desktop.revealed.clear();
    }
}

TEST_F(Extraction, OfAZipCutShortTheWholeEntriesAreDeliveredIfTheUserGoesOn)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    QStringList names;
    for (int i = 1; i <= 20; ++i) {
        // Padded to two digits, as in f07, so that sorting by name gives the order in the archive.
        // The comparison with the first names below needs this.
        names << QString("f%1").arg(i, 2, 10, QChar('0'));
        writeFile("cut/" + names.back(), randomBytes(20'000, i));
    }
    // zip is quiet (-q), so the output is nothing but the bytes of the archive.
    const QByteArray whole = shell("zip -qj whole.zip cut/*; cat whole.zip");
    // About 400 kB are cut to some 360 kB. That loses the last entries and also the central
    // directory, which a zip keeps at its end, so the entries can only be found by reading from
    // the front.
    writeFile("work/cut.zip", whole.left(whole.size() * 9 / 10));

    ASSERT_TRUE(drop(urlsOf({"work/cut.zip"})));
    clickExtract();
    pressIn(waitForWindow<QMessageBox>(), Qt::Key_Escape);
    waitForJobs();
    EXPECT_THAT(namesIn("work"), ElementsAre("cut.zip", "docs.zip", "locked.zip"));

    extract({"work/cut.zip"});
    pressIn(waitForWindow<QMessageBox>(), Qt::Key_Return);
    waitForJobs();
    // What the cut broke off is left out, and the archive, which still holds the rest, is kept.
    EXPECT_EQ(message(), reportOf(QNLAWrapper::Ending::incomplete, "cut.zip", 1, /*isCutShort=*/true).text);
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingIncomplete));
    EXPECT_THAT(namesIn("work"), ElementsAre("cut", "cut.zip", "docs.zip", "locked.zip"));
    const QStringList delivered = namesIn("work/cut");
    // A loose lower bound: roughly eighteen entries lie whole before the cut, and the exact number
    // is not the point.
    EXPECT_GE(delivered.size(), 10);
    // What is delivered must be an unbroken run from the first entry on, with no gap.
    EXPECT_EQ(delivered, names.first(delivered.size()));
    for (const QString &name : delivered)
        EXPECT_EQ(readFile("work/cut/" + name), readFile("cut/" + name)) << name.toStdString();
}

TEST_F(Extraction, ACancelledJobIsNoFailure)
{
    QMessageBox &question = extractDamagedArchive();
    // The button cancels only while the row shows the job as running, so this status is awaited
    // first.
    ASSERT_TRUE(waitUntil([this] { return statuses().first() == Status::extracting; }));
    // Adding the file again leaves the job its row.
    select({"work/damaged.zip"});
    clickActionButton(0);
    // Return would mean going on, but the job is already cancelled and the late answer must not
    // revive it.
    pressIn(question, Qt::Key_Return);
    waitForJobs();

    EXPECT_THAT(statuses(), ElementsAre(Status::cancelled));
    EXPECT_FALSE(visibleWindow<QMessageBox>());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_THAT(namesIn("work"), ElementsAre("damaged.zip", "docs.zip", "locked.zip"));
}

TEST_F(Extraction, ARemovedRowTakesItsJobAlongWhetherQueuedOrUnderWay)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    QNDefaults::set(Settings::maximumTasks, 1);
    // With one slot, locked.zip holds it at its prompt while docs.zip stays queued. This gives one
    // job of each kind.
    extract({"work/locked.zip", "work/docs.zip"});
    auto &prompt = waitForWindow<PasswordInputViewController>();
    ASSERT_THAT(statuses(), testing::Contains(Status::pending));

    // The queued row goes first. Removing locked.zip before it would free the slot and let
    // docs.zip start.
    for (const char *archive : {"work/docs.zip", "work/locked.zip"}) {
        list.tableView().clearSelection();
        list.tableView().select({list.model().indexOf(rowFor(homePath(archive))).value()});
        QTest::keyClick(&list.tableView(), Qt::Key_Delete);
    }
    EXPECT_THAT(statuses(), IsEmpty());
    EXPECT_EQ(page.operationQueueManager.actionQueue().operationCount(), 0);
    // The prompt may outlast its row. Even the right password must then extract nothing.
    if (prompt.isVisible()) {
        typeInto(prompt, "secret");
        pressIn(prompt, Qt::Key_Return);
    }
    // The queue is empty by now, but the library may still be winding down. Looking at the folder
    // earlier could miss files that it writes late.
    ASSERT_TRUE(waitUntil([] { return !isArchiveLibraryBusy(); }));
    EXPECT_THAT(namesIn("work"), ElementsAre("docs.zip", "locked.zip"));
}

TEST_F(Extraction, AFailureIsReportedAndNotHiddenByALaterSuccess)
{
    QNDefaults::set(Settings::sendNotification, true);
    QNDefaults::set(Settings::maximumTasks, 1);
    // Random bytes under an archive's name, so the failure lies in the content and not in the
    // choice of file.
    writeFile("work/junk.zip", randomBytes(500));
    extract({"work/junk.zip", "work/docs.zip"});
    waitForJobs();

    EXPECT_THAT(statuses(), ElementsAre(Status::error, Status::extractingDone));
    EXPECT_EQ(waitForWindow<QMessageBox>().text(), localizedMessage(QNError::extractError));
    // The later success must not minimise the window while the failure is still to be read.
    EXPECT_FALSE(window.isMinimized());
    EXPECT_THAT(Usage::recordedEvents(), ElementsAre("Extract_Failed", "Extract_Success"));
    ASSERT_TRUE(waitUntil([this] { return desktop.notifications.size() == 2; }));
    // With one task at a time the failed job ends first, so its notification is the first of the
    // two.
    EXPECT_EQ(desktop.notifications[0].title,
              localized("QNNotificationContent.showExtractFailedNotification.title"_key));
}

TEST_F(Extraction, AFullDiskIsNotBlamedOnTheArchiveAndDoesNotCostIt)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // 2 MB of zeros pack into a few kilobytes. The archive is far below the limit set next, while
    // its large entry exceeds it.
    shell("head -c 2M /dev/zero >docs/large.bin; zip -qr work/docs.zip docs");
    const FileSizeLimit limit(1'000'000);
    extract({"work/docs.zip"});
    waitForJobs();

    EXPECT_EQ(waitForWindow<QMessageBox>().text(), localizedMessage(QNError::writeError));
    // No partial folder remains, and the archive is kept although deletion is switched on.
    EXPECT_THAT(namesIn("work"), ElementsAre("docs.zip", "locked.zip"));
}

TEST_F(Extraction, ASetIsExtractedOnceHoweverManyOfItsVolumesAreChosen)
{
    QNDefaults::set(Settings::deleteArchiveFile, true);
    // At 64k a volume, 100,000 random bytes need two volumes in each set.
    writeFile("large.bin", randomBytes(100'000));
    // The last two only have the names of volumes.
    shell("zip -q -s 64k work/a.zip large.bin; 7zz a -px -v64k work/b.7z large.bin;"
          "cd work; mv docs.zip c.part1.rar; cp c.part1.rar c.part2.rar; rm locked.zip");
    // b.7z is given with its second volume first, as the order of choice must not matter.
    extract({"work/a.z01", "work/a.zip", "work/b.7z.002", "work/b.7z.001", "work/c.part1.rar", "work/c.part2.rar"});
    // Only b.7z has a password. One prompt is answered, as its two volumes make one job.
    auto &prompt = waitForWindow<PasswordInputViewController>();
    typeInto(prompt, "x");
    pressIn(prompt, Qt::Key_Return);
    waitForJobs();

    // Two results are from the real sets and two from the files that merely look like volumes. All
    // the volumes are gone, including those that had no job of their own.
    EXPECT_THAT(namesIn("work"), ElementsAre("docs", "docs(1)", "large(1).bin", "large.bin"));
    // The volume chosen first carries the job of its set and the other returns to its earlier
    // state. The two .rar names are separate archives, so both are done.
    EXPECT_THAT(statuses(), ElementsAre(Status::extractingDone, Status::readyToPreview, Status::extractingDone,
                                        Status::readyToPreview, Status::extractingDone, Status::extractingDone));
}

TEST_F(Extraction, AMissingVolumeIsNamedAsTheCause)
{
    // 200,000 bytes at 64k a volume make four volumes, so the second one removed below lies in the
    // middle of each set.
    writeFile("large.bin", randomBytes(200'000));
    // The last volume of a split zip, and the first of an older RAR set, are named like archives of their own; a copy
    // without neighbours tells only by its headers.
    shell("zip -q -s 64k work/set.zip large.bin; 7zz a -v64k work/set.7z large.bin; rm work/set.{z02,7z.002};"
          "cp work/set.zip work/alone.zip");
    QStringList volumes = {"work/set.z01", "work/set.7z.001", "work/set.zip", "work/alone.zip"};
    // The RAR samples are optional: without the variable, the zip and 7z cases still run.
    if (!qEnvironmentVariableIsEmpty("ARCHIVE_SAMPLES")) {
        shell(R"(cp "$ARCHIVE_SAMPLES"/rar3-old.r00 work/old.r00; cp "$ARCHIVE_SAMPLES"/rar3-old.rar work/old.rar;)"
              "cp work/old.rar work/alone.rar");
        volumes << "work/old.rar"
                << "work/alone.rar";
    }
    for (const QString &volume : std::as_const(volumes)) {
        extract({volume});
        waitForJobs();
        // Whichever volume is chosen, the message names the missing part, and no box reports a
        // damaged archive.
        EXPECT_EQ(message(), localizedMessage(QNError::inValidVolumeFiles)) << volume.toStdString();
        EXPECT_FALSE(visibleWindow<QMessageBox>()) << volume.toStdString();
    }
}

TEST_F(Extraction, SuspiciousFilesAreReviewedBeforeTheReveal)
{
    shell("mkdir film; cd film; echo x | tee film.mp4 SETUP.EXE .hidden.url; cd ..; zip -qr work/film.zip film");
    extract({"work/film.zip"});
    auto &review = waitForWindow<SecureExtractViewController>();
    EXPECT_EQ(review.tableview->model()->rowCount(), 1);
    // The result is already on disk, but the reveal and the minimising wait for the answer to the
    // review.
    EXPECT_THAT(revealed(), IsEmpty());
    EXPECT_FALSE(window.isMinimized());

    pressIn(review, Qt::Key_Return);
    // Both conditions are awaited together, since the clean-up and the reveal follow the key press
    // in their own time.
    EXPECT_TRUE(waitUntil([this] { return namesIn("work/film").size() == 1 && !desktop.revealed.isEmpty(); }));
    EXPECT_THAT(revealed(), ElementsAre(homePath("work/film")));
}

TEST_F(Extraction, TheCountsOfManyEntriesReachTheMainThreadAsOne)
{
    QList<std::pair<int, int>> shown;
    const auto questions = std::make_shared<LibraryQuestions>(QNFile(), &page, [&](int done, int total) {
        shown.append({done, total});
    });
    QNLAWrapper wrapper;
    // The loop never returns to the event loop, so nothing can be shown while it runs. If every
    // count were posted by itself, 200,000 calls would be waiting afterwards; the test expects
    // one, with the latest values.
    for (int count = 1; count <= 200'000; ++count)
        questions->unarchiverDidExtracted(wrapper, count, 200'000);
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_THAT(shown, ElementsAre(std::pair(200'000, 200'000)));
}

TEST_F(Extraction, CancellingEndsTheDecoderAtOnceAndLeavesNothing)
{
    writeFile("first.bin", randomBytes(4'000'000));
    // tar keeps the order given, so the 4 MB of first.bin lie ahead of the small second entry.
    shell("seq 5 >second; bsdtar -cJf work/faulty.tar.xz first.bin second");
    const DecoderFault fault("hang-late:pass");
    extract({"work/faulty.tar.xz"});
    // Cancelling proves something only if a decoder is at work at that moment.
    ASSERT_GT(busyDecoder(), 0);
    ASSERT_TRUE(waitUntil([this] { return statuses() == QList{Status::extracting}; }));
    clickActionButton(0);
    EXPECT_TRUE(waitUntil([this] { return statuses() == QList{Status::cancelled}; }));
    waitForJobs();
    // The decoder has to be gone as well, not just the row marked as cancelled.
    EXPECT_TRUE(decoders().empty());
    EXPECT_THAT(namesIn("work"), ElementsAre("docs.zip", "faulty.tar.xz", "locked.zip"));
}
