#pragma once

/// Has SIGTERM, SIGINT and SIGHUP end the main event loop, so that the program cleans up as for any other quit.
/// The same signal a second time ends the process at once.
void quitOnTerminationSignals();

/// Has a write past a file-size limit, or to a pipe or socket that nobody reads, fail with its error rather than end
/// the process by a signal, so that a job that meets one fails and cleans up. Children get the signals back.
void failWritesInsteadOfSignalling();
