#include "archive-library/Dispatch.h"

#include "platform/MainThread.h"

#include <QThreadPool>

#include <atomic>
#include <shared_mutex>

namespace {

std::atomic<bool> isShuttingDown = false;

/// Held, shared, by each job that runs on its caller's thread.
std::shared_mutex inlineJobs;

struct JobThreads : QThreadPool
{
    // Jobs mostly wait, for the engine's workers or for the user, so the number of cores is no limit to them.
    JobThreads() { setMaxThreadCount(256); }
};

QThreadPool &jobThreads()
{
    static JobThreads threads;
    return threads;
}

} // namespace

void safe_dispatch_async_main(std::function<void()> work)
{
    onMainThread(std::move(work));
}

void safe_dispatch_async_global(std::function<void()> work)
{
    if (isMainThread()) {
        dispatchInBackground(std::move(work));
        return;
    }
    const std::shared_lock running(inlineJobs);
    work();
}

void dispatchInBackground(std::function<void()> work)
{
    jobThreads().start(std::move(work));
}

bool isArchiveLibraryBusy()
{
    return jobThreads().activeThreadCount() > 0;
}

void shutDownArchiveLibrary()
{
    isShuttingDown = true;
    abandonQuestions();
    jobThreads().waitForDone();
    const std::unique_lock noneRunning(inlineJobs);
}

void restartArchiveLibrary()
{
    resumeQuestions();
    isShuttingDown = false;
}

bool isArchiveLibraryShuttingDown()
{
    return isShuttingDown;
}
