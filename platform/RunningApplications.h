#pragma once

class QString;

/// Which programs run in this session, told by their names on the session bus. For any thread, with or without a
/// QCoreApplication. Only the bus is asked, so a program that hangs holds nobody up. Without a bus nothing runs.
namespace RunningApplications {

/// Makes this process the one that runs under the identifier. False only when another process already is.
bool claim(const QString &identifier);
bool isRunning(const QString &identifier);

/// Says that this process has finished launching, and listens for messages.
void markLaunched(const QString &identifier);
bool hasFinishedLaunching(const QString &identifier);

} // namespace RunningApplications
