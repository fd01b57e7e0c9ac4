#pragma once

#include "Common/operations/QNAsyncOperation.h"

#include <QList>
#include <QString>

/// Starts jobs on worker threads, by priority and then in order, no more at once than its limit. Main thread only.
class OperationQueue
{
    Q_DISABLE_COPY_MOVE(OperationQueue)

public:
    using Operations = QList<std::shared_ptr<QNAsyncOperation>>;

    OperationQueue(QString name, int maxConcurrentOperationCount);

    /// Cancels what is left, without waiting for it.
    ~OperationQueue();

    QString name() const { return m_name; }

    void addOperation(const std::shared_ptr<QNAsyncOperation> &operation);

    /// The jobs that have not finished: first those that were started, then the waiting ones in their turn.
    Operations operations() const { return m_started + m_waiting; }
    qsizetype operationCount() const { return m_started.size() + m_waiting.size(); }

    void cancelAllOperations();

private:
    friend QNAsyncOperation;

    void remove(const std::shared_ptr<QNAsyncOperation> &operation);
    void startWaiting();

    QString m_name;
    int m_limit;
    Operations m_started;
    Operations m_waiting;
};
