/*
 * Takes ownership of a session bus name as the sign that a program runs. A second name, with
 * ".Launched" added, tells that it is ready; the bus drops both when the program's connection
 * ends.
 */
#include "platform/RunningApplications.h"

#include "platform/BusCall.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace {

QString launchedName(const QString &identifier)
{
    return identifier + ".Launched";
}

} // namespace

bool RunningApplications::claim(const QString &identifier)
{
    // Through Qt, which has to know our names to deliver the calls that are addressed to them.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return true;
    const auto reply = bus->registerService(identifier);
    // By default registerService neither queues nor replaces, so a name that another process holds
    // comes back as not registered. A failed call counts as claimed.
    return !reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool RunningApplications::isRunning(const QString &identifier)
{
    return QDBusReply<bool>(askBusDaemon("NameHasOwner", {identifier})).value();
}

void RunningApplications::markLaunched(const QString &identifier)
{
    claim(launchedName(identifier));
}

bool RunningApplications::hasFinishedLaunching(const QString &identifier)
{
    return isRunning(launchedName(identifier));
}
