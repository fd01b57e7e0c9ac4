#include "platform/FileTree.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Usage.h"
#include "platform/widgets/Appearance.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

// Leaks inside the libraries we call: the web engine and its fonts, Qt PDF on a damaged file, and GIO when the keyring
// is missing.
extern "C" const char *__lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libQt6Pdf\nleak:g_malloc0";
}

// For the libraries that only some programs link: their singletons, and the archive library, which a test that quit
// has shut down. Where one is not linked, the program has nothing of it to reset.
[[gnu::weak]] void forgetKeyring();
[[gnu::weak]] void forgetPasswordStore();
[[gnu::weak]] void forgetGrants();
[[gnu::weak]] void forgetSettings();
[[gnu::weak]] void forgetServerConfiguration();
[[gnu::weak]] void restartArchiveLibrary();
namespace DefaultCompressionPassword {
[[gnu::weak]] void forget();
}

namespace {

/// Cuts the process off from the desktop of whoever runs the tests.
void isolate(const QString &home)
{
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_RUNTIME_DIR", "/.run"},
    };
    for (const auto &[variable, folder] : folders) {
        QDir().mkpath(home + folder);
        QFile::setPermissions(home + folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(home + folder));
    }
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "LANGUAGE", "http_proxy",
                                 "no_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        qunsetenv(variable);
    // Nothing listens there, so the requests that the application makes at its start never leave the machine.
    qputenv("https_proxy", "http://127.0.0.1:1");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("VELMO_MAKER_SERVER", "http://127.0.0.1:1");
    QDir::setCurrent(home);
}

/// Gives each test an empty home and the environment of the start, as CTest's process per test does, so that a
/// program of tests also passes when it runs whole. The home keeps its path: the settings and other singletons have
/// read it.
class FreshHomes : public testing::EmptyTestEventListener
{
public:
    explicit FreshHomes(QString home) : m_home(std::move(home)), m_environment(environment()) {}

    void OnTestStart(const testing::TestInfo &) override
    {
        restoreEnvironment();
        // Moved aside first, so that whatever the last test left running writes there rather than here.
        const QString used = m_home + ".used";
        removeTree(toPath(used));
        QDir().rename(m_home, used);
        removeTree(toPath(used));
        QDir().mkdir(m_home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        isolate(m_home);
        Localization::setLanguage({});
        Usage::forgetRecordedEvents();
        Log::forgetFile();
        // A test that quit left every later question unanswered.
        resumeQuestions();
        QApplication::setPalette(m_palette);
        Appearance::forget();
        for (void (*forget)() : {forgetKeyring, forgetPasswordStore, forgetGrants, DefaultCompressionPassword::forget,
                                 forgetSettings, forgetServerConfiguration, restartArchiveLibrary}) {
            if (forget)
                forget();
        }
    }

    void OnTestEnd(const testing::TestInfo &) override
    {
        // Chores that the test left on the pool would otherwise land in the next home.
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    using Environment = std::map<QByteArray, QByteArray>;

    static Environment environment()
    {
        Environment variables;
        for (char **entry = environ; *entry; ++entry) {
            const QByteArray line(*entry);
            const qsizetype equals = line.indexOf('=');
            variables.emplace(line.left(equals), line.mid(equals + 1));
        }
        return variables;
    }

    void restoreEnvironment() const
    {
        for (const auto &[name, value] : environment()) {
            if (!m_environment.contains(name))
                qunsetenv(name.constData());
        }
        for (const auto &[name, value] : m_environment)
            qputenv(name.constData(), value);
    }

    QString m_home;
    Environment m_environment;
    QPalette m_palette = QApplication::palette();
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);

    QTemporaryDir home(QDir::tempPath() + "/velmo-test-XXXXXX");
    home.setAutoRemove(false);
    isolate(home.path());

    int result = 0;
    {
        const QApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        testing::UnitTest::GetInstance()->listeners().Append(new FreshHomes(home.path()));
        result = RUN_ALL_TESTS();
        QThreadPool::globalInstance()->waitForDone();
    }
    QDir::setCurrent(QDir::tempPath());
    removeTree(toPath(home.path()));
    return result;
}
