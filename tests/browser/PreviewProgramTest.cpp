#include "Common/basics/QNError.h"
#include "archive-library/Dispatch.h"
#include "controls/QNMessageHUD.h"
#include "extensions/preview/PreviewViewController.h"
#include "extensions/preview/ProcessFolder.h"
#include "platform/Log.h"
#include "platform/StandardFolders.h"
#include "tests/browser/Entries.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/XServer.h"

#include <QDialog>
#include <QLabel>

#include <xcb/xcb.h>

using testing::IsEmpty;

namespace {

void pressInWindow(const QProcess &program, const QString &key)
{
    shell(QString("timeout 60 xdotool search --sync --all --onlyvisible --pid %1 --name x.zip windowraise "
                  "windowfocus --sync && xdotool key %2")
              .arg(program.processId())
              .arg(key));
}

template <typename Reply>
auto owned(Reply *reply)
{
    return std::unique_ptr<Reply, void (*)(void *)>(reply, free);
}

/// Asks for the dragged files as GTK 4 does: with no time stamp, from a window that is not the target.
QByteArray draggedFiles()
{
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> holder(xcb_connect(nullptr, nullptr),
                                                                                 xcb_disconnect);
    xcb_connection_t *x = holder.get();
    const auto atom = [x](std::string_view name) {
        return owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, name.size(), name.data()), nullptr))->atom;
    };
    const xcb_window_t window = xcb_generate_id(x);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_create_window(x, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0, nullptr);
    const xcb_atom_t files = atom("text/uri-list");
    xcb_convert_selection(x, window, atom("XdndSelection"), files, files, XCB_CURRENT_TIME);
    xcb_flush(x);
    owned(xcb_wait_for_event(x));

    const auto reply = owned(xcb_get_property_reply(x, xcb_get_property(x, 0, window, files, files, 0, 4096), nullptr));
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

} // namespace

TEST(PreviewProgram, ShowsAFileAndAHintForAFolderAndAsksForNoPassword)
{
    writeSampleFiles();
    shell("zip -qr x.zip docs; zip -q -P secret x.zip top.txt; 7zz a -psecret -mhe x.7z docs");
    {
        PreviewViewController window(homePath("x.zip"));
        PreviewViewController locked(homePath("x.7z"));
        window.show();
        const Entries entries(window);
        entries.waitForListing();
        Entries(locked).waitForListing();
        EXPECT_THAT(Entries(locked).rows(), IsEmpty());

        entries.click("docs");
        EXPECT_TRUE(entries.view.pane().previewLabel().isVisible());
        EXPECT_EQ(entries.shown().name, "");
        entries.click("docs/a.txt");
        EXPECT_TRUE(entries.comesToShow("a.txt"));
        EXPECT_FALSE(entries.view.pane().previewLabel().isVisible());

        std::optional<ExtractionOutcome> outcome;
        QObject::connect(&entries.view.extractor(), &EntryExtractor::requestEnded, [&](auto end) { outcome = end; });
        entries.click("top.txt");
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome, ExtractionOutcome::wrongPassword);
        EXPECT_EQ(entries.shown().name, "a.txt");
        EXPECT_EQ(visibleWindow<QDialog>(), nullptr);
    }
    shutDownArchiveLibrary();
}

TEST(PreviewProgram, ADragWhoseCopiesCannotBeMadeIsReportedAndOffersNothing)
{
    writeSampleFiles();
    writeFile("large.bin", randomBytes(2'000'000));
    writeFile("bad.txt", "sound content");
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
            std::optional<FileSizeLimit> fullDisk;
            if (name == "large.bin")
                fullDisk.emplace(1'000'000);
            entries.click(name);
            emit entries.outline.dragRequested();
            EXPECT_TRUE(waitUntil([&, error = error] {
                const QList<QNMessageHUD *> messages = window.findChildren<QNMessageHUD *>();
                return !messages.isEmpty() && messages.last()->text == localizedMessage(error);
            })) << name.toStdString();
        }
        EXPECT_FALSE(isOffered);
    }
    shutDownArchiveLibrary();
}

TEST(PreviewProgram, AStartClearsOnlyFoldersThatHaveLongBeenAbandoned)
{
    const QString parent = makeFolder("tmp");
    const ProcessFolder stillOpen(parent);
    QString justClosed;
    {
        ProcessFolder draggedFrom(parent);
        draggedFrom.keep();
        justClosed = draggedFrom.path();
        writeFile("tmp/abandoned/file", "");
        shell("touch -d '2 hours ago' tmp/abandoned " + stillOpen.path());
    }
    const ProcessFolder latest(parent);
    shutDownArchiveLibrary();

    const auto name = [](const QString &path) { return path.section('/', -1); };
    EXPECT_THAT(namesIn(parent),
                testing::UnorderedElementsAre(name(stillOpen.path()), name(justClosed), name(latest.path())));
}

TEST(PreviewProgram, TwoProcessesKeepTheirOwnCachesAndLeaveNothing)
{
    writeSampleFiles();
    shell("zip -qr x.zip docs top.txt");
    const QString temporary = makeFolder(StandardFolders::caches() + "/tmp-QNPreviewExtension");
    const auto copyCount = [&] { return treeOf(temporary).filter("top.txt").size(); };
    const QString applicationsFiles[] = {Log::logFilePath(), StandardFolders::caches() + "/tmp-VelmoCrateon/copy"};
    for (const QString &path : applicationsFiles)
        writeFile(path, "untouched");
    const XServer server;

    QProcess programs[2];
    const QString arguments[] = {"x.zip", QUrl::fromLocalFile(homePath("x.zip")).toString()};
    for (const int number : {0, 1}) {
        programs[number].start(programPath("QNPreviewExtension"), {arguments[number]});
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
    pressInWindow(program, "Home");

    QByteArray files;
    const auto moveOn = [&] {
        shell("xdotool mousemove_relative 15 0");
        files = draggedFiles();
        return !files.isEmpty();
    };
    // Until the listing is there, the press finds no row.
    ASSERT_TRUE(waitUntil([&] {
        shell("xdotool mouseup 1 getwindowfocus mousemove --window %1 100 42 mousedown 1");
        return waitUntil(moveOn, 2000);
    }));
    shell("xdotool mouseup 1");
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(treeOf(QUrl(files.trimmed()).toLocalFile()), treeOf("docs"));
}
