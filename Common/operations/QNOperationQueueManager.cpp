/*
 * Creates the action queue on first use, finds a row's extraction in it, and at quitting empties
 * it before the archive library goes down.
 */
#include "Common/operations/QNOperationQueueManager.h"

#include "Common/operations/QNAsyncExtractionOperation.h"
#include "Common/settings/QNDefaults.h"
#include "archive-library/Dispatch.h"

OperationQueue &QNOperationQueueManager::actionQueue()
{
    if (!m_actionQueue)
        m_actionQueue.emplace("com.qn.queue.default", QNDefaults::value(Settings::maximumTasks));
    return *m_actionQueue;
}

bool QNOperationQueueManager::cancelExtraction(const QNFile &row)
{
    for (const auto &operation : actionQueue().operations()) {
        // The queue holds compressions too, which the cast passes over. `qnFile` gives the row
        // with its current status.
        if (auto *job = dynamic_cast<QNAsyncExtractionOperation *>(operation.get()); job && job->qnFile() == row) {
            job->cancel();
            return true;
        }
    }
    return false;
}

void QNOperationQueueManager::shutDown()
{
    actionQueue().cancelAllOperations();
    shutDownArchiveLibrary();
}
