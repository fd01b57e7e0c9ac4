#include "Common/operations/OperationQueue.h"

#include "archive-library/Dispatch.h"

#include <algorithm>

OperationQueue::OperationQueue(QString name, int maxConcurrentOperationCount)
    : m_name(std::move(name)), m_limit(std::max(maxConcurrentOperationCount, 1))
{}

OperationQueue::~OperationQueue()
{
    cancelAllOperations();
}

void OperationQueue::addOperation(const std::shared_ptr<QNAsyncOperation> &operation)
{
    if (operation->isFinished())
        return;
    operation->m_queue = this;
    const auto place = std::ranges::upper_bound(std::as_const(m_waiting), operation->queuePriority, std::greater(),
                                                [](const auto &waiting) { return waiting->queuePriority; });
    m_waiting.insert(place, operation);
    startWaiting();
}

void OperationQueue::cancelAllOperations()
{
    // The waiting ones first, or each would be started in the place of a cancelled one.
    for (const auto &operation : std::exchange(m_waiting, {}) + m_started)
        operation->cancel();
}

void OperationQueue::remove(const std::shared_ptr<QNAsyncOperation> &operation)
{
    if (!m_started.removeOne(operation))
        m_waiting.removeOne(operation);
    startWaiting();
}

void OperationQueue::startWaiting()
{
    while (m_started.size() < m_limit && !m_waiting.isEmpty()) {
        m_started << m_waiting.takeFirst();
        // On the library's threads, so that shutting it down waits for these jobs too.
        dispatchInBackground([operation = m_started.last()] { operation->start(); });
    }
}
