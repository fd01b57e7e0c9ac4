// The other process in the tests of the shared suite and the message channel. Like the file manager's plug-in, it has
// no QCoreApplication.

#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "platform/MessageChannel.h"
#include "platform/RunningApplications.h"

namespace {

// With the prefix "a" and a count of 3 this stores a0, a1 and a2, one write each, so that several
// peers can get between each other's writes.
void storeNumbers(const QByteArray &prefix, int count)
{
    for (int number = 0; number < count; ++number)
        sharedSuite().set(Setting<int>{(prefix + QByteArray::number(number)).constData()}, number);
}

[[noreturn]] void rewriteForEver()
{
    // Each round writes a million copies of one letter, going from a to z and round again, so a
    // kill is likely to hit a write in progress.
    for (int round = 0;; ++round)
        sharedSuite().set(Setting<QString>{"bulk"}, QString(1'000'000, QChar('a' + round % 26)));
}

bool askForPreview(const QUrl &url)
{
    using namespace GlobalVariables;
    const WormMessage message{WormMessageAction::preview, {url}};
    // A main program that has finished launching gets the message at once. Otherwise the task is
    // left in the shared suite, to be picked up later.
    if (RunningApplications::hasFinishedLaunching(MainAppIdentifier))
        return MessageChannel(SharedGroupIdentifier, RightMouseIdentifier).send(message.encode());
    sharedSuite().setRightMouseAction(message.action);
    sharedSuite().setRightMouseSelectedUrls(message.selectedUrls);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArrayList arguments(argv + 1, argv + argc);
    const QByteArray command = arguments.value(0);
    // The exit code carries the result: 0 for success, 1 for failure.
    if (command == "preview")
        return askForPreview(QUrl::fromEncoded(arguments.value(1))) ? 0 : 1;
    if (command == "claim")
        return RunningApplications::claim(GlobalVariables::MainAppIdentifier) ? 0 : 1;
    if (command == "rewrite")
        rewriteForEver();
    // Any other command word ends up here. A missing count reads as 0, so nothing is stored.
    storeNumbers(arguments.value(1), arguments.value(2).toInt());
}
