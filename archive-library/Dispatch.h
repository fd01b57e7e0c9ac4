#pragma once

#include <functional>

/// On the main thread runs the work at once; from any other thread posts it there.
void safe_dispatch_async_main(std::function<void()> work);

/// From the main thread hands the work to a thread of the library; on any other thread runs it at once.
void safe_dispatch_async_global(std::function<void()> work);

/// Hands the work to a thread of the library, whichever thread calls.
void dispatchInBackground(std::function<void()> work);

/// Whether a thread of the library has work, as it has for every job until its completion is posted.
bool isArchiveLibraryBusy();

/// For quitting, on the main thread: stops all running work, leaves open questions unanswered, and returns once every
/// job has removed what it had half made. Jobs started later fail at once.
void shutDownArchiveLibrary();
/// For tests, which shut the library down many times in one process, once nothing runs: later jobs work again.
void restartArchiveLibrary();
bool isArchiveLibraryShuttingDown();
