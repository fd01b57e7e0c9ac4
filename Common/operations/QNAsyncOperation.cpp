#include "Common/operations/QNAsyncOperation.h"

#include "Common/operations/OperationQueue.h"
#include "platform/MainThread.h"

#include <utility>

void QNAsyncOperation::start()
{
    if (State expected = State::ready; m_state.compare_exchange_strong(expected, State::executing))
        main();
}

void QNAsyncOperation::cancel()
{
    m_isCancelled = true;
    finish();
}

void QNAsyncOperation::finish()
{
    // The queue may be the last owner.
    const auto self = shared_from_this();
    if (m_state.exchange(State::finished) == State::finished)
        return;
    if (m_queue)
        m_queue->remove(self);
    // Moved out, since the block may hold the job.
    if (completionBlock)
        postToMainThread(std::exchange(completionBlock, {}));
}
