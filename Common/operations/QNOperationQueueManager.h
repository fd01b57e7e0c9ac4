#pragma once

#include "Common/operations/OperationQueue.h"

#include <optional>

struct QNFile;

/// Owns the queue on which the main page's extractions and compressions run. Main thread only.
class QNOperationQueueManager
{
public:
    /// Made at the first call, which is when the limit is read from the settings.
    OperationQueue &actionQueue();

    /// Cancels the first extraction job of the row, and tells whether there was one.
    bool cancelExtraction(const QNFile &row);

    /// For quitting: drops the waiting jobs, stops the running ones even in the middle of a question, and returns once
    /// they have removed what they had half made. No archive work is possible afterwards.
    void shutDown();

private:
    std::optional<OperationQueue> m_actionQueue;
};
