#include "archive-library/Dispatch.h"
#include "extensions/preview/PreviewViewController.h"
#include "extensions/preview/ProcessFolder.h"
#include "platform/StandardFolders.h"
#include "tests/browser/Entries.h"

#include <QDialog>
#include <QLabel>
#include <QProcess>

using testing::IsEmpty;

namespace {

/// An X server of the test's own, for a program that is used from outside.
class XServer
{
public:
    XServer()
    {
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
        EXPECT_TRUE(waitUntil([this] { return m_server.canReadLine(); }));
        qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

private:
    QProcess m_server;
};

void pressInWindow(const QProcess &program, const QString &key)
{
    shell(QString("timeout 60 xdotool search --sync --all --onlyvisible --pid %1 --name x.zip windowraise "
                  "windowfocus --sync && xdotool key %2")
              .arg(program.processId())
              .arg(key));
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
}
