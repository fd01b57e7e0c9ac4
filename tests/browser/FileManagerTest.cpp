#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/WormMessage.h"
#include "platform/MessageChannel.h"
#include "tests/browser/Entries.h"
#include "tests/browser/XDrag.h"
#include "tests/support/Screen.h"
#include "tests/support/SessionBus.h"
#include "tests/support/XServer.h"

#include <QFileInfo>
#include <QProcess>

namespace {

/// GNOME Files with one window on a folder, below and to the right of where the application's windows open.
class GnomeFiles
{
public:
    explicit GnomeFiles(const QString &folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its usual renderer wants a graphics card.
        environment.insert("GSK_RENDERER", "cairo");
        m_process.setProcessEnvironment(environment);
        m_process.start("nautilus", {"--new-window", homePath(folder)});
        m_window =
            Screen()
                .waitForWindow([this](const ScreenWindow &window) { return window.process == m_process.processId(); })
                .id;
        shell("xdotool windowmove " + QString::number(m_window) + " 500 300");
    }

    ~GnomeFiles()
    {
        m_process.terminate();
        m_process.waitForFinished(60'000);
    }

    static constexpr QPoint inside = {1000, 650};
    quint32 window() const { return m_window; }

private:
    QProcess m_process;
    quint32 m_window = 0;
};

} // namespace

TEST(FileManager, TakesWholeCopiesOfWhatIsDraggedOutOfTheBrowserEvenOnceItHasClosed)
{
    writeSampleFiles();
    shell("ln -s /etc/hostname docs/link; zip -qry x.zip docs top.txt; mkdir dest");
    QNDefaults::set(Settings::alreadyShowTutorial, true);
    const XServer server;
    const SessionBus bus;
    const GnomeFiles files("dest");
    QProcess application;
    // Qt's account of the drag tells when the file manager has answered it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "qt.qpa.xdnd.debug=true");
    application.setProcessEnvironment(environment);
    application.start(programPath("VelmoCrateon"));
    const Screen screen;
    screen.waitForWindow([](const ScreenWindow &window) { return window.name == "Velmo Crateon"; });

    // As the file manager's menu asks for a preview.
    ASSERT_TRUE(MessageChannel(GlobalVariables::SharedGroupIdentifier, GlobalVariables::RightMouseIdentifier)
                    .send(WormMessage{WormMessageAction::preview, {QUrl::fromLocalFile(homePath("x.zip"))}}.encode()));
    const QString browser =
        QString::number(screen.waitForWindow([](const ScreenWindow &window) { return window.name == "x.zip"; }).id);
    shell("timeout 60 xdotool windowmove " + browser + " 0 0 windowraise " + browser + " windowfocus --sync " +
          browser);
    const QByteArray offered = dragFromFocusedWindow({60, 95});
    EXPECT_EQ(QUrl(offered.trimmed()).fileName(), "docs");
    // Closing the browser at once must not take the copy away from the receiver.
    // Qt cancels a drop that the target has not answered yet, so each move waits for the file manager's answer.
    QByteArray dragLog;
    const auto moveAndWaitForAnswer = [&](const QString &move) {
        dragLog += application.readAllStandardError();
        const qsizetype from = dragLog.size();
        shell("xdotool " + move);
        return waitUntil([&] {
            dragLog += application.readAllStandardError();
            const qsizetype position =
                dragLog.indexOf("sending XdndPosition to target: " + QByteArray::number(files.window()), from);
            return position >= 0 && dragLog.indexOf("received XdndStatus", position) >= 0;
        });
    };
    ASSERT_TRUE(
        moveAndWaitForAnswer(QString("mousemove %1 %2").arg(GnomeFiles::inside.x()).arg(GnomeFiles::inside.y())));
    ASSERT_TRUE(moveAndWaitForAnswer("mousemove_relative 10 10"));
    shell("xdotool mouseup 1 key Escape");
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::none_of(screen.visibleWindows(),
                                    [](const ScreenWindow &window) { return window.name == "x.zip"; });
    }));

    // The file manager gives a file its name before it writes the content.
    EXPECT_TRUE(waitUntil([] {
        return shell("diff -r --no-dereference docs dest/docs >/dev/null 2>&1 && echo same || true") == "same\n";
    }));
    EXPECT_EQ(readFile("dest/docs/deep/b.txt"), "b.txt");
    EXPECT_EQ(QFileInfo("dest/docs/link").symLinkTarget(), "/etc/hostname");
    EXPECT_EQ(readFile(QUrl(offered.trimmed()).toLocalFile() + "/deep/b.txt"), "b.txt") << "copied, not moved";

    application.terminate();
    EXPECT_TRUE(application.waitForFinished(60'000));
}
