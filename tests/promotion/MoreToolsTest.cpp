/*
 * Tests the sheet that shows a web page with further tools: which page comes next, whether its
 * scripts run, and what appears when it cannot be loaded. A local server supplies the pages and
 * records requests, while the sheet's progress indicator tells when loading is over. The stored
 * page list and index decide what a sheet loads, so they are set before it is made.
 */
#include "Common/settings/QNDefaults.h"
#include "controls/ProgressIndicatorLayer.h"
#include "platform/Maker.h"
#include "platform/widgets/Appearance.h"
#include "promotion/MoreToolsViewController.h"
#include "tests/support/Files.h"
#include "tests/support/Input.h"
#include "tests/support/MakerServer.h"
#include "tests/support/Support.h"

#include <QLabel>

// Inside the web engine there is a `delete` with the wrong size, which is not ours to mend.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char *__asan_default_options()
{
    // AddressSanitizer calls this hook while it starts, so the option holds before main() runs.
    return "new_delete_type_mismatch=0";
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

const QWidget *webViewOf(const QWidget &sheet)
{
    const QList<QWidget *> widgets = sheet.findChildren<QWidget *>();
    // Goes by class name, so no header of the web engine is needed. The result is null if the
    // sheet has made no web view.
    const auto found =
        std::ranges::find_if(widgets, [](const QWidget *widget) { return widget->inherits("QWebEngineView"); });
    return found == widgets.end() ? nullptr : *found;
}

[[nodiscard]] bool showUntilLoaded(MoreToolsViewController &sheet)
{
    sheet.show();
    // The indicator must be running and really visible right after show(). Its stopping means only
    // that the attempt is over, whether the page loaded or failed.
    return sheet.progressIndicator->isRunning() && !sheet.progressIndicator->visibleRegion().isEmpty() &&
           waitUntil([&] { return !sheet.progressIndicator->isRunning(); }, 50'000);
}

} // namespace

TEST(MoreTools, ThePagesTakeTurns)
{
    const QString builtIn = Maker::address(Maker::recommendationPage).toString();
    // The index names the page to take and then moves on, from 2 to 0 in a list of three. One out
    // of range restarts at the first page and is not wrapped: 7 in a list of two gives "a", not
    // "b". An empty list falls back to the built-in page.
    const std::tuple<QStringList, int, QString, int> cases[] = {
        {{"a", "b", "c"}, 0, "a", 1}, {{"a", "b", "c"}, 2, "c", 0}, {{"a", "b"}, 7, "a", 1},
        {{"a", "b"}, -1, "a", 1},     {{}, 3, builtIn, 0},
    };
    // Fixes the appearance, so that the query does not depend on the desktop's theme.
    Appearance::shared().setDarkOverride(false);
    for (const auto &[pages, index, page, nextIndex] : cases) {
        QNDefaults::set(Settings::webAdList, pages);
        QNDefaults::set(Settings::lastWebDisplayIndex, index);
        EXPECT_EQ(MoreToolsViewController::takeNextPage().toString(), page + "?isDark=0");
        EXPECT_EQ(QNDefaults::value(Settings::lastWebDisplayIndex), nextIndex);
    }
    Appearance::shared().setDarkOverride(true);
    EXPECT_EQ(MoreToolsViewController::takeNextPage().query(), "isDark=1");
}

TEST(MoreTools, ARealPageRunsButCannotPutUpDialogs)
{
    MakerServer server;
    // An open alert would hold up the script, so the request after it proves that no dialog is
    // waiting. The path is computed, and "/ran42" can come only from a script that ran.
    server.serve("/recommend/zip-ad.html", "<html><script>alert('Hello'); fetch('/ran' + 6 * 7)</script></html>");
    MoreToolsViewController sheet;
    int closings = 0;
    sheet.onCloseAction = [&](MoreToolsAction) { ++closings; };
    ASSERT_TRUE(showUntilLoaded(sheet));
    EXPECT_TRUE(waitUntil([&] { return server.requests.contains("/ran42"); }));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));

    clickButton(sheet, "MoreToolsViewController.Cancel"_key);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(closings, 1);
}

TEST(MoreTools, APageThatDoesNotLoadIsSaidToHaveFailedAndNotShown)
{
    MakerServer server;
    server.serve("/gone.html", "<html><body>Not Found: the server's own page</body></html>", 404);
    server.serve("/broken.html", "<html><body>Internal Server Error</body></html>", 500);
    server.serve("/tools.html", "<html><body>Our tools</body></html>");
    // The first flag tells whether a web view is made at all; a local file and a malformed address
    // do not get that far. The second tells whether the view is shown: 404 and 500 bring a
    // readable body, but the status makes them failures.
    const std::tuple<QString, bool, bool> cases[] = {
        {QUrl::fromLocalFile(writeFile("local.html", "secret")).toString(), false, false},
        {"http://[not an address", false, false},
        {"http://127.0.0.1:2/nobody-listens", true, false},
        {server.address("/gone.html").toString(), true, false},
        {server.address("/broken.html").toString(), true, false},
        {server.address("/tools.html").toString(), true, true},
    };
    for (const auto &[address, isTried, isLoaded] : cases) {
        QNDefaults::set(Settings::webAdList, {address});
        MoreToolsViewController sheet;
        ASSERT_TRUE(showUntilLoaded(sheet)) << qPrintable(address);
        const QWidget *webView = webViewOf(sheet);
        EXPECT_EQ(webView != nullptr, isTried) << qPrintable(address);
        EXPECT_EQ(webView && webView->isVisible(), isLoaded) << qPrintable(address);
        EXPECT_EQ(sheet.notLoadedLabel->isVisible(), !isLoaded) << qPrintable(address);
    }
}
