// Started at login. Starts the application, and stays until that tells it to go.

#include "Common/shared/GlobalVariables.h"
#include "platform/DistributedNotification.h"
#include "platform/InstalledApplications.h"
#include "platform/RunningApplications.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    using namespace GlobalVariables;
    const QCoreApplication helper(argc, argv);

    // In this order, an application that is starting just now is either seen running or finds us listening.
    const DistributedNotification dismissal(KillLaucher, MainAppIdentifier);
    QObject::connect(&dismissal, &DistributedNotification::received, &helper, &QCoreApplication::quit);
    RunningApplications::claim(LoginHelperIdentifier);
    if (RunningApplications::isRunning(MainAppIdentifier))
        return EXIT_SUCCESS;

    if (const std::optional<QUrl> application = InstalledApplications::find(MainAppIdentifier))
        InstalledApplications::launch(*application);
    return QCoreApplication::exec();
}
