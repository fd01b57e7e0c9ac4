/*
 * Tests the preview in two ways: as PreviewViewController objects inside the test process, and as
 * the separate QNPreviewExtension program on an X server, driven by xdotool. The in-process tests
 * close their windows at the end of a block, then shut the archive library down and start it again
 * for the tests that follow. The others watch the program from outside through its exit code, its
 * decoder process and the files it leaves behind.
 */
#include "Common/basics/QNError.h"
#include "archive-library/Dispatch.h"
#include "controls/QNMessageHUD.h"
#include "extensions/preview/PreviewViewController.h"
#include "extensions/preview/ProcessFolder.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/StandardFolders.h"
#include "tests/browser/Entries.h"
#include "tests/browser/XDrag.h"
#include "tests/support/Decoders.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Screen.h"
#include "tests/support/XServer.h"

#include <QDialog>
#include <QLabel>

#include <csignal>

using testing::IsEmpty;

namespace {

// Finds the window by process and title, then raises and focuses it, because xdotool sends the key
// to whichever window has the focus. The timeout keeps a focus that never comes from blocking the
// test.
void pressInWindow(const QProcess &program, const QString &key)
{
    const ScreenWindow window = Screen().waitForWindow([&](const ScreenWindow &window) {
        return window.process == program.processId() && window.name.contains("x.zip");
    });
    const QString id = QString::number(window.id);
    shell("timeout 60 xdotool windowraise " + id + " windowfocus --sync " + id + " key " + key);
}

} // namespace

TEST(PreviewProgram, ShowsAFileAndAHintForAFolderAndAsksForNoPassword)
{
    writeSampleFiles();
    // Only top.txt is encrypted in x.zip, so its other entries can still be shown. In x.7z the
    // names are encrypted too.
    shell("zip -qr x.zip docs; zip -q -P secret x.zip top.txt; 7zz a -psecret -mhe x.7z docs");
    {
        PreviewViewController window(homePath("x.zip"));
        PreviewViewController locked(homePath("x.7z"));
        window.show();
        const Entries entries(window);
        entries.waitForListing();
        Entries(locked).waitForListing();
        // Without a password the listing ends with no rows instead of waiting for an answer.
        EXPECT_THAT(Entries(locked).rows(), IsEmpty());

        // No file has been shown yet, so the folder brings up the hint and the shown name is still
        // empty.
        entries.click("docs");
        EXPECT_TRUE(entries.view.pane().previewLabel().isVisible());
        EXPECT_EQ(entries.shown().name, "");
        entries.click("docs/a.txt");
        EXPECT_TRUE(entries.comesToShow("a.txt"));
        EXPECT_FALSE(entries.view.pane().previewLabel().isVisible());

        std::optional<ExtractionOutcome> outcome;
        // Connected before the click so that the end of the request cannot be missed.
        QObject::connect(&entries.view.extractor(), &EntryExtractor::requestEnded, [&](auto end) { outcome = end; });
        entries.click("top.txt");
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome, ExtractionOutcome::wrongPassword);
        // The failed request leaves the previous file in the pane, and no dialog opens.
        EXPECT_EQ(entries.shown().name, "a.txt");
        EXPECT_EQ(visibleWindow<QDialog>(), nullptr);
    }
    shutDownArchiveLibrary();
    restartArchiveLibrary();
}

TEST(PreviewProgram, SaysWhenTheArchiveCannotBeReadOrItsListIsIncomplete)
{
    writeSampleFiles();
    writeFile("junk.zip", randomBytes(5000));
    // libarchive goes round in circles in this one until the decoder is ended, here sooner than a user would wait.
    writeFile("loop.xar", loopingXar());
    // Set before the windows open, so that it already applies when their decoders start.
    setenv("VELMO_DECODER_SILENCE_LIMIT", "2", 1);
    writeFile("big", randomBytes(300'000));
    shell("tar czf x.tgz top.txt big; head -c 150000 x.tgz >cut.tgz");
    {
        PreviewViewController junk(homePath("junk.zip"));
        PreviewViewController loop(homePath("loop.xar"));
        PreviewViewController cut(homePath("cut.tgz"));
        Entries(junk).waitForListing();
        Entries(loop).waitForListing();
        Entries(cut).waitForListing();
        // Random bytes and a decoder that had to be ended lead to the same text for the user.
        for (const PreviewViewController *unreadable : {&junk, &loop}) {
            const PreviewPane &pane = unreadable->entries().pane();
            EXPECT_TRUE(pane.previewLabel().isVisibleTo(&pane));
            EXPECT_EQ(pane.previewLabel().text(), localized("PreviewViewController.Unreadable"_key));
        }
        // A partial list still counts as readable: it gets the note but not the hint that replaces
        // a preview.
        const PreviewPane &cutPane = cut.entries().pane();
        EXPECT_TRUE(cutPane.noteLabel().isVisibleTo(&cutPane));
        EXPECT_FALSE(cutPane.previewLabel().isVisibleTo(&cutPane));
    }
    shutDownArchiveLibrary();
    restartArchiveLibrary();
}

TEST(PreviewProgram, ADragWhoseCopiesCannotBeMadeIsReportedAndOffersNothing)
{
    writeSampleFiles();
    writeFile("large.bin", randomBytes(2'000'000));
    writeFile("bad.txt", "sound content");
    // Each entry fails in its own way. locked.txt needs a password, large.bin will not fit, and
    // bad.txt no longer matches its checksum. The -0 stores bad.txt uncompressed so that sed can
    // find the word, and the replacement has the same length, so the offsets in the archive stay
    // valid.
    shell("cp top.txt locked.txt; zip -q -P secret x.zip locked.txt; zip -q x.zip large.bin;"
          "zip -q0 x.zip bad.txt; sed -i s/sound/wrong/ x.zip");
    {
        PreviewViewController window(homePath("x.zip"));
        window.show();
        const Entries entries(window);
        entries.waitForListing();
        bool isOffered = false;
        QObject::connect(&entries.view, &ArchiveEntriesView::draggedOut, [&] { isOffered = true; });

        // Each message differs from the one before, so that each is seen to come.
        const std::pair<QString, QNError> cases[] = {
            {"locked.txt", QNError::copyFileError},
            {"large.bin", QNError::writeError},
            {"bad.txt", QNError::copyFileError},
        };
        for (const auto &[name, error] : cases) {
            // Declared inside the loop, so the limit is lifted at the end of the round. One
            // million bytes is half of what large.bin needs, so writing fails partway; bad.txt
            // then runs without a limit.
            std::optional<FileSizeLimit> fullDisk;
            if (name == "large.bin")
                fullDisk.emplace(1'000'000);
            entries.click(name);
            // The signal is emitted directly, so no mouse button or X server is needed.
            emit entries.outline.dragRequested();
            EXPECT_TRUE(waitUntil([&, error = error] {
                // Earlier messages may still be there, so the last one is compared.
                const QList<QNMessageHUD *> messages = window.findChildren<QNMessageHUD *>();
                return !messages.isEmpty() && messages.last()->text == localizedMessage(error);
            })) << name.toStdString();
        }
        EXPECT_FALSE(isOffered);
    }
    shutDownArchiveLibrary();
    restartArchiveLibrary();
}

TEST(PreviewProgram, AStartClearsOnlyFoldersThatHaveLongBeenAbandoned)
{
    const QString parent = makeFolder("tmp");
    const ProcessFolder stillOpen(parent);
    QString justClosed;
    {
        ProcessFolder draggedFrom(parent);
        // After keep() the folder outlives its object, as dragged files must.
        draggedFrom.keep();
        justClosed = draggedFrom.path();
        writeFile("tmp/abandoned/file", "");
        // Both folders are made two hours old, yet only the abandoned one may go: age alone is not
        // enough while a folder is in use. The time is set after the file is written, because
        // creating a file in a folder renews the folder's time.
        shell("touch -d '2 hours ago' tmp/abandoned " + stillOpen.path());
    }
    // Creating another folder under the same parent is the start that triggers the clearing.
    const ProcessFolder latest(parent);
    shutDownArchiveLibrary();

    const auto name = [](const QString &path) { return path.section('/', -1); };
    EXPECT_THAT(namesIn(parent),
                testing::UnorderedElementsAre(name(stillOpen.path()), name(justClosed), name(latest.path())));
    restartArchiveLibrary();
}

TEST(PreviewProgram, TwoProcessesKeepTheirOwnCachesAndLeaveNothing)
{
    writeSampleFiles();
    shell("zip -qr x.zip docs top.txt");
    const QString temporary = makeFolder(StandardFolders::caches() + "/tmp-QNPreviewExtension");
    // Counts the copies of top.txt below the shared folder. Two running programs must account for
    // two, which shows that they do not share a cache.
    const auto copyCount = [&] { return treeOf(temporary).filter("top.txt").size(); };
    // These files belong to the application, and neither the start nor the end of the preview
    // programs may touch them.
    const QString applicationsFiles[] = {Log::logFilePath(), StandardFolders::caches() + "/tmp-VelmoCrateon/copy"};
    for (const QString &path : applicationsFiles)
        writeFile(path, "untouched");
    const XServer server;

    QProcess programs[2];
    // The archive is given once as a relative path and once as a file URL; both forms have to
    // work.
    const QString arguments[] = {"x.zip", QUrl::fromLocalFile(homePath("x.zip")).toString()};
    for (const int number : {0, 1}) {
        programs[number].start(programPath("QNPreviewExtension"), {arguments[number]});
        // End selects the last row, top.txt, whose preview writes a copy. The key is repeated on
        // each poll because the listing may not be there yet when the window appears.
        ASSERT_TRUE(waitUntil([&] {
            pressInWindow(programs[number], "End");
            return copyCount() == number + 1;
        }));
    }
    for (const int number : {0, 1}) {
        pressInWindow(programs[number], "Escape");
        ASSERT_TRUE(programs[number].waitForFinished(60'000));
        EXPECT_EQ(programs[number].exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programs[number].exitCode(), 0) << programs[number].readAllStandardError().toStdString();
        // One copy is left after the first program ends and none after the second, so each removes
        // only its own.
        EXPECT_EQ(copyCount(), 1 - number);
    }
    EXPECT_THAT(namesIn(temporary), IsEmpty());
    for (const QString &path : applicationsFiles)
        EXPECT_EQ(readFile(path), "untouched");
}

TEST(PreviewProgram, WhatIsDraggedReachesAFileManagerAndOutlivesTheProcess)
{
    writeSampleFiles();
    shell("zip -qr x.zip docs");
    const XServer server;
    QProcess program;
    program.start(programPath("QNPreviewExtension"), {"x.zip"});
    // Home selects the first row, docs, which gives the drag its entry.
    pressInWindow(program, "Home");

    const QByteArray files = dragFromFocusedWindow({100, 42});
    shell("xdotool mouseup 1");
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
    // The comparison runs after the process has exited, so the offered folder must still be
    // complete by then.
    EXPECT_EQ(treeOf(QUrl(files.trimmed()).toLocalFile()), treeOf("docs"));
}

TEST(PreviewProgram, ClosingWhileTheListingIsStuckEndsTheDecoderAndTheProcess)
{
    writeFile("loop.xar", loopingXar());
    const XServer server;
    QProcess program;
    program.start(programPath("QNPreviewExtension"), {"loop.xar"});
    // The decoder's process id is taken while the program still runs, so that it can be looked up
    // after the program has ended.
    const std::vector<pid_t> busy = busyDecoders(1, pid_t(program.processId()));
    ASSERT_EQ(busy.size(), 1);
    // pressInWindow looks for x.zip in the title, so this window is searched for separately, by
    // process and name together.
    shell(QString("timeout 60 xdotool search --sync --all --onlyvisible --pid %1 --name loop.xar windowraise "
                  "windowfocus --sync && xdotool key Escape")
              .arg(program.processId()));
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // Signal 0 delivers nothing and only tests for the process, so a result other than 0 means
    // that the decoder is gone.
    EXPECT_TRUE(waitUntil([&] { return kill(busy.front(), 0) != 0; }));
}
