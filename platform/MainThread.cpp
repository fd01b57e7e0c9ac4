/*
 * Lets worker threads hand work to the main thread and, through PendingQuestion, wait for an
 * answer from it. One mutex guards the settled flags, the quit flag and the store into the
 * worker's result. One condition variable wakes the waiting workers, and each then checks its own
 * flags.
 */
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace {

std::mutex mutex;
std::condition_variable changed;
bool areQuestionsAbandoned = false;

bool isQuitting()
{
    const std::lock_guard lock(mutex);
    return areQuestionsAbandoned;
}

} // namespace

bool isMainThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

void postToMainThread(std::function<void()> work)
{
    if (qApp)
        QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

void onMainThread(std::function<void()> work)
{
    if (isMainThread())
        work();
    else
        postToMainThread(std::move(work));
}

void PendingQuestion::wait(const std::function<void(std::shared_ptr<PendingQuestion>)> &ask)
{
    if (isMainThread())
        qFatal("The main thread cannot wait for its own answer");

    const auto isSettled = std::make_shared<bool>(false);
    // `ask` belongs to the blocked worker, and an answer may come while it still runs. Waiting for
    // this flag as well keeps the worker there until `ask` has returned.
    const auto hasAsked = std::make_shared<bool>(false);
    postToMainThread([isSettled, hasAsked, &ask] {
        // Once questions are abandoned the worker has left, and `ask` with it.
        if (isQuitting())
            return;
        auto question = std::make_shared<PendingQuestion>();
        question->m_isSettled = isSettled;
        ask(std::move(question));

        const std::lock_guard lock(mutex);
        *hasAsked = true;
        changed.notify_all();
    });

    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return (*hasAsked && *isSettled) || areQuestionsAbandoned; });
    *isSettled = true;
}

void PendingQuestion::settle(const std::function<void()> &store)
{
    const std::lock_guard lock(mutex);
    if (std::exchange(*m_isSettled, true) || areQuestionsAbandoned)
        return;
    // Still under the lock, so the worker cannot return while its local result is being written.
    // `store` must not settle or abandon questions itself, as the mutex is not recursive.
    store();
    changed.notify_all();
}

PendingQuestion::~PendingQuestion()
{
    settle([] {});
}

void abandonQuestions()
{
    const std::lock_guard lock(mutex);
    areQuestionsAbandoned = true;
    changed.notify_all();
}

void resumeQuestions()
{
    // What was posted meanwhile must still find the askers gone.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    const std::lock_guard lock(mutex);
    areQuestionsAbandoned = false;
}
