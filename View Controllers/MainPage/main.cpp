#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "View Controllers/MainPage/AppDelegate.h"
#include "archive-library/Dispatch.h"
#include "platform/Log.h"
#include "platform/OpenedLocations.h"
#include "platform/SingleInstance.h"
#include "platform/Termination.h"
#include "platform/widgets/Look.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

#include <sys/prctl.h>

namespace {

QList<QUrl> urlsInArguments(const QCoreApplication &program)
{
    return commandLineLocations(program, "Extracts archives, shows what they hold, and makes zip archives.", "file",
                                "[FILE_OR_URL...]", {QUrl(GlobalVariables::RightMenuUrl).scheme()});
}

/// When a session ends and takes the display with it, Qt calls `exit` from inside the event loop. That destroys the
/// main thread's own objects before the static ones, which the jobs still need to clean up after themselves.
void stopJobsAtExit()
{
    struct Guard
    {
        ~Guard() { shutDownArchiveLibrary(); }
    };
    thread_local const Guard guard;
}

} // namespace

int main(int argc, char **argv)
{
    // It holds typed passwords: no other process of the user, a decoder taken over included, may read its memory,
    // environment or descriptors, and it leaves no core.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // A display that goes while it is drawn to, or a limit of file size, must not end the program by a signal before
    // its jobs have cleaned up: the write fails instead, and the job, or with the display the program, ends as usual.
    failWritesInsteadOfSignalling();
    QApplication::setApplicationName("VelmoCrateon");
    QApplication::setApplicationVersion(QNDefaults::appVersion());
    QApplication::setDesktopFileName(GlobalVariables::MainAppIdentifier);
    if (answersWithoutADisplay(argc, argv)) {
        const QCoreApplication answering(argc, argv);
        urlsInArguments(answering);
    }
    // Qt takes this from the environment as the display opens, and only the first window would use it.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    const QApplication application(argc, argv);

    // Before anything touches the log, the cache or the settings, which belong to the one that runs.
    const QList<QUrl> urls = urlsInArguments(application);
    SingleInstance instance(GlobalVariables::MainAppIdentifier);
    const SingleInstance::Role role = instance.start(urls, startupId);
    if (role == SingleInstance::Role::handedOver)
        return EXIT_SUCCESS;
    if (role == SingleInstance::Role::unanswered) {
        std::fputs("VelmoCrateon: it is already running, but does not answer\n", stderr);
        return EXIT_FAILURE;
    }

    Log::start();
    quitOnTerminationSignals();
    stopJobsAtExit();
    QNDefaults::applyLanguage();
    installLook();
    QApplication::setWindowIcon(QIcon(":/images/app-icon.svg"));

    AppDelegate delegate;
    QObject::connect(&instance, &SingleInstance::activationRequested, &delegate, &AppDelegate::openMainWindow);
    QObject::connect(&instance, &SingleInstance::openRequested, &delegate, &AppDelegate::openLocations);
    delegate.applicationDidFinishLaunching();
    delegate.applicationOpen(urls);
    const int status = QApplication::exec();
    delegate.applicationWillTerminate();
    return status;
}
