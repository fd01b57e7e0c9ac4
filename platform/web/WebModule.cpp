#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <mutex>

#include <unistd.h>

namespace {

constexpr std::chrono::seconds loadTimeOut{60};

/// A page that stays on the web and cannot put up dialogs of its own.
class ConfinedPage : public QWebEnginePage
{
public:
    explicit ConfinedPage(QWebEngineProfile *profile) : QWebEnginePage(profile)
    {
        setBackgroundColor(Qt::transparent);
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        connect(this, &QWebEnginePage::newWindowRequested, [](const QWebEngineNewWindowRequest &request) {
            if (request.isUserInitiated())
                openWebAddress(request.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return isWebAddress(url) || (!isMainFrame && url.scheme() == "about");
    }

    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
};

/// Drawing with the GPU would need a shared OpenGL context, made at the start of every run. Qt 6.4 crashes when it
/// tries to log that context and there is none, so that log stays off whatever the logging rules say.
void drawWithoutOpenGl()
{
    QQuickWindow::setSceneGraphBackend("software");

    static QLoggingCategory::CategoryFilter usualFilter = nullptr;
    usualFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
        if (usualFilter)
            usualFilter(category);
        if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0)
            category->setEnabled(QtInfoMsg, false);
    });
}

/// The first profile starts the engine.
std::unique_ptr<QWebEngineProfile> makeProfile()
{
    static std::once_flag once;
    std::call_once(once, drawWithoutOpenGl);

    // The engine refuses to run its sandbox as root. The programs that we start later must not inherit the switch.
    constexpr const char *noSandbox = "QTWEBENGINE_DISABLE_SANDBOX";
    const bool needsSwitch = geteuid() == 0 && !qEnvironmentVariableIsSet(noSandbox);
    if (needsSwitch)
        qputenv(noSandbox, "1");
    auto profile = std::make_unique<QWebEngineProfile>();
    if (needsSwitch)
        qunsetenv(noSandbox);

    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    return profile;
}

class PageView : public QWebEngineView
{
public:
    explicit PageView(std::unique_ptr<QWebEngineProfile> profile)
        : m_profile(std::move(profile)), m_page(m_profile.get())
    {
        setPage(&m_page);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    }

    /// A load that ends now must not be reported to an owner that is being destroyed.
    ~PageView() override { blockSignals(true); }

private:
    // In this order: a profile must outlive its pages.
    const std::unique_ptr<QWebEngineProfile> m_profile;
    ConfinedPage m_page;
};

} // namespace

QWidget *velmoMakeWebView(const QUrl &url, const LoadEnded &loadEnded)
{
    auto *view = new PageView(makeProfile());
    auto *timeOut = new QTimer(view);
    timeOut->setSingleShot(true);
    timeOut->callOnTimeout(view, [view, loadEnded] {
        view->stop();
        loadEnded(false);
    });
    // False also for an HTTP status of 400 or more, whose page is the server's and not the one asked for.
    QObject::connect(view, &QWebEngineView::loadFinished, timeOut, [timeOut, loadEnded](bool isLoaded) {
        timeOut->stop();
        loadEnded(isLoaded);
    });
    timeOut->start(loadTimeOut);

    QWebEngineHttpRequest request(url);
    request.setHeader("Cache-Control", "no-cache");
    view->load(request);
    return view;
}
