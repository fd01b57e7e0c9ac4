#pragma once

/// Has SIGTERM, SIGINT and SIGHUP end the main event loop, so that the program cleans up as for any other quit.
/// The same signal a second time ends the process at once.
void quitOnTerminationSignals();
