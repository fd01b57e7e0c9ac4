/*
 * Turns termination signals into an ordinary quit: a handler writes to an eventfd, whose notifier
 * then ends the event loop outside signal context.
 */
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace {

int wakeUp = -1;

} // namespace

void quitOnTerminationSignals()
{
    wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0)
        return;
    auto *notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        // Nothing reads the eventfd, so it stays readable and would fire the notifier again and
        // again.
        notifier->setEnabled(false);
        QCoreApplication::exit();
    });

    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action = {};
        // What `nohup` has turned off stays off.
        if (number == SIGHUP && sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        // Only async-signal-safe calls are allowed here, which rules out Qt; eventfd_write() is a
        // bare write().
        action.sa_handler = [](int) { eventfd_write(wakeUp, 1); };
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(number, &action, nullptr);
    }
}

void failWritesInsteadOfSignalling()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
