#include "tests/support/SessionBus.h"

#include "tests/support/Files.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>
#include <utility>

namespace {

/// Qt connects to the session bus once per process, so the tests of one program share this daemon. Its socket lies
/// outside the home, which each test gets anew; the services that it activates are read from the current home.
class Daemon
{
public:
    Daemon()
    {
        const QString configuration = m_folder.filePath("bus.conf");
        QFile file(configuration);
        if (!file.open(QFile::WriteOnly))
            throw std::runtime_error("Cannot write the bus configuration");
        file.write(QString(R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>)")
                       .arg(m_folder.path(), homePath(".local/share/dbus-1/services"))
                       .toUtf8());
        file.close();
        m_process.start("dbus-daemon", {"--nofork", "--print-address", "--config-file", configuration});
        if (!m_process.waitForReadyRead(60'000))
            throw std::runtime_error("dbus-daemon did not start");
        address = m_process.readLine().trimmed();
    }

    ~Daemon()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    QByteArray address;

private:
    QTemporaryDir m_folder{QDir::tempPath() + "/velmo-bus-XXXXXX"};
    QProcess m_process;
};

/// Gives up the names that this process took in earlier tests, which a process of its own per test would not have.
void releaseNames()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *daemon = bus.interface();
    if (!daemon)
        return;
    for (const QString &name : daemon->registeredServiceNames().value()) {
        if (!name.startsWith(':') && daemon->serviceOwner(name).value() == bus.baseService())
            daemon->unregisterService(name);
    }
}

} // namespace

SessionBus::SessionBus()
{
    static bool isStarted = false;
    static Daemon daemon;
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.address);
    if (std::exchange(isStarted, true))
        releaseNames();
}
