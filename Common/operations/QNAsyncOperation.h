#pragma once

#include <atomic>
#include <functional>
#include <memory>

class OperationQueue;

enum class QueuePriority { veryLow = -8, normal = 0 };

/// A job of the action queue, made with `std::make_shared`. Set its closures and priority before it is queued.
class QNAsyncOperation : public std::enable_shared_from_this<QNAsyncOperation>
{
public:
    /// A job only moves forward, so `finished` is final.
    enum class State { ready, executing, finished };

    virtual ~QNAsyncOperation() = default;

    State state() const { return m_state; }
    bool isReady() const { return state() == State::ready; }
    bool isExecuting() const { return state() == State::executing; }
    bool isFinished() const { return state() == State::finished; }
    bool isCancelled() const { return m_isCancelled; }

    /// Runs `main` on this thread, unless the job has been cancelled.
    void start();

    /// On the main thread. Finishes the job at once, though work that has begun may go on for a while.
    virtual void cancel();

    QueuePriority queuePriority = QueuePriority::normal;

    /// Runs once, on a later turn of the main thread, when the job has finished and left its queue.
    std::function<void()> completionBlock;

protected:
    /// Begins the work, which ends with a call of `finish` on the main thread; that may come before this has returned.
    virtual void main() = 0;
    void finish();

private:
    friend OperationQueue;

    std::atomic<State> m_state = State::ready;
    std::atomic<bool> m_isCancelled = false;
    OperationQueue *m_queue = nullptr;
};
