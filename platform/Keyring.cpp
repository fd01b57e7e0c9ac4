#include "platform/Keyring.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <future>

#include <dlfcn.h>

using namespace std::chrono_literals;

namespace {

Q_LOGGING_CATEGORY(lcKeyring, "velmo.keyring", QtInfoMsg)

constexpr auto service = "Velmo Crateon";

/// How long an unanswered unlock prompt may hold up quitting.
constexpr auto patienceAtQuit = 3s;
std::atomic<bool> isQuitting = false;

void watchForQuit()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { isQuitting = true; });
    // When the display goes, Qt calls `exit` with no word to anyone. The main thread's own objects go first, before the
    // thread pools that would wait for the keyring's thread.
    struct AtExit
    {
        ~AtExit() { isQuitting = true; }
    };
    thread_local const AtExit atExit;
}

/// QtKeychain ties itself to the first thread that uses it, so all calls share one thread that never expires.
struct KeyringThread : QThreadPool
{
    KeyringThread()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(-1);
    }
};

void waitOnKeyringThread(std::function<void()> work)
{
    static KeyringThread thread;
    const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    const std::future<void> done = task->get_future();
    thread.start([task] { (*task)(); });
    done.wait();
}

bool runToEnd(QKeychain::Job &job)
{
    // The Secret Service client answers through GLib's loop; with any other the answer would never come.
    if (!QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
        return false;

    QEventLoop loop;
    QTimer patience;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QObject::connect(&patience, &QTimer::timeout, &loop, [&] {
        if (isQuitting)
            loop.exit(1);
    });
    patience.start(patienceAtQuit);
    job.start();
    return loop.exec() == 0;
}

/// QtKeychain reports a dismissed unlock prompt as a missing item. A search tells the two apart without a prompt.
bool isLockedAway(const QString &name)
{
    using Attributes = QMap<QString, QString>;
    using Items = QList<QDBusObjectPath>;
    qDBusRegisterMetaType<Attributes>();

    auto search = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                 "org.freedesktop.Secret.Service", "SearchItems");
    search.setAutoStartService(false);
    search << QVariant::fromValue(Attributes{{"server", service}, {"user", name}});
    const QDBusPendingReply<Items, Items> unlockedAndLocked = QDBusConnection::sessionBus().call(search);
    return unlockedAndLocked.isValid() && !unlockedAndLocked.argumentAt<1>().isEmpty();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForQuit)

Keyring &Keyring::shared()
{
    static Keyring keyring;
    return keyring;
}

std::optional<QString> Keyring::read(const QString &name)
{
    std::optional<QString> secret;
    waitOnKeyringThread([&] {
        QKeychain::ReadPasswordJob job(service);
        if (run(job, name))
            secret = job.textData();
    });
    return secret;
}

bool Keyring::write(const QString &name, const QString &secret)
{
    bool isWritten = false;
    waitOnKeyringThread([&] {
        QKeychain::WritePasswordJob job(service);
        job.setTextData(secret);
        isWritten = run(job, name);
    });
    return isWritten;
}

bool Keyring::run(QKeychain::Job &job, const QString &name)
{
    if (m_isUnavailable)
        return false;
    job.setAutoDelete(false);
    job.setKey(name);

    const bool hasAnswered = runToEnd(job);
    if (hasAnswered && job.error() == QKeychain::NoError)
        return true;
    if (!hasAnswered || job.error() != QKeychain::EntryNotFound || isLockedAway(name)) {
        qCWarning(lcKeyring) << "The keyring is missing or locked:" << job.errorString();
        m_isUnavailable = true;
    }
    return false;
}

void forgetKeyring()
{
    Keyring::shared().m_isUnavailable = false;
    // QtKeychain loads the Secret Service client itself, and that client keeps its session for the whole process.
    waitOnKeyringThread([] {
        if (void *library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD)) {
            if (auto *disconnect = reinterpret_cast<void (*)()>(dlsym(library, "secret_service_disconnect")))
                disconnect();
            dlclose(library);
        }
    });
}
