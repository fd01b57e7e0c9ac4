#include "tests/support/SessionBus.h"

#include "tests/support/Files.h"

#include <stdexcept>

SessionBus::SessionBus()
{
    const QString configuration = writeFile(".run/bus.conf", R"(<busconfig>
  <type>session</type>
  <listen>unix:runtime=yes</listen>
  <servicedir>../.local/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>)");
    m_daemon.start("dbus-daemon", {"--nofork", "--print-address", "--config-file", configuration});
    if (!m_daemon.waitForReadyRead(60'000))
        throw std::runtime_error("dbus-daemon did not start");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_daemon.readLine().trimmed());
}

SessionBus::~SessionBus()
{
    m_daemon.terminate();
    m_daemon.waitForFinished();
}
