#include "archive-library/Dispatch.h"

#include "archive-library/Logging.h"
#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "platform/MainThread.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <thread>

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

/// The thread that asks how far the decoders are confined, which shutting down waits for: a line that it logged
/// while the program ends would meet the application as it goes. Never destroyed, as a pool thread may start it
/// while the statics go at exit.
struct ConfinementCheck
{
    std::mutex mutex;
    std::condition_variable ended;
    bool isRunning = false;
};

ConfinementCheck &confinementCheck()
{
    static auto *check = new ConfinementCheck;
    return *check;
}

/// Lets the process have as many descriptors as a large volume set takes, and says in the log how far the decoders
/// are confined. That is asked beside the first job, which need not wait the start of a child for a line in the log.
/// A thread of its own keeps the check out of the jobs' count and out of their pool, which a job's thread would
/// otherwise feed; a stop ends its child.
void prepareForTheFirstJob()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::allowAllDescriptors();
        {
            const std::lock_guard lock(confinementCheck().mutex);
            confinementCheck().isRunning = true;
        }
        std::thread([] {
            using engine::Confinement;
            const std::optional<Confinement> confinement = engine::decoderConfinement();
            if (confinement == Confinement::Refused)
                qCWarning(archiveLog, "The kernel refused the decoders' confinement, so archives that only they read "
                                      "cannot be opened");
            else if (confinement == Confinement::WithoutLandlock)
                qCInfo(archiveLog, "The kernel has no Landlock; the decoders are confined without it, and 7zz "
                                   "may read any file that the user can");
            const std::lock_guard lock(confinementCheck().mutex);
            confinementCheck().isRunning = false;
            confinementCheck().ended.notify_all();
        }).detach();
    });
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
    prepareForTheFirstJob();
    work();
}

void dispatchInBackground(std::function<void()> work)
{
    jobThreads().start([work = std::move(work)] {
        prepareForTheFirstJob();
        work();
    });
}

bool isArchiveLibraryBusy()
{
    return jobThreads().activeThreadCount() > 0;
}

void shutDownArchiveLibrary()
{
    isShuttingDown = true;
    abandonQuestions();
    // Every job now waits only on code that polls its stop, or on a child that is gone.
    engine::ChildProcess::stopAll();
    jobThreads().waitForDone();
    const std::unique_lock noneRunning(inlineJobs);
    // Its child is gone now, so it ends soon.
    std::unique_lock lock(confinementCheck().mutex);
    confinementCheck().ended.wait(lock, [] { return !confinementCheck().isRunning; });
}

void restartArchiveLibrary()
{
    resumeQuestions();
    engine::ChildProcess::allowAll();
    isShuttingDown = false;
}

bool isArchiveLibraryShuttingDown()
{
    return isShuttingDown;
}
