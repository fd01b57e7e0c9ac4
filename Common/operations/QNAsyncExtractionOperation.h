#pragma once

#include "Common/operations/QNAsyncOperation.h"
#include "Common/rows/QNFile.h"
#include "archive-library/QNLAWrapper.h"

/// Extracts the archive of one row. The wrapper's `archiveObject` is that row, a `QNFile`.
class QNAsyncExtractionOperation : public QNAsyncOperation
{
public:
    QNAsyncExtractionOperation(QNFile qnFile, QString desDir, std::optional<QString> matchedPassword,
                               QStringList allSavedPasswords, bool unlinkOnSuccess, bool isPartOfVolume,
                               std::shared_ptr<QNLAWrapperDelegate> delegate);
    ~QNAsyncExtractionOperation() override;

    /// The job's own copy of the row.
    QNFile qnFile() const;

    /// Also stops a running extraction, whose completion still comes, as stopped. A job that had not started delivers
    /// none.
    void cancel() override;

    // All three run on the main thread. The job is still in its queue during the last.
    std::function<void()> startedParsingBlock;
    std::function<void(double fraction)> extractionProgressBlock;
    /// The path is empty unless the job succeeded.
    QNLAWrapper::ExtractionBlock extractionCompletionBlock;

private:
    void main() override;
    QNLAWrapper::Extraction extraction();

    const QNFile m_qnFile;
    std::atomic<QNFileActionStatus> m_actionStatus;
    const std::shared_ptr<QNLAWrapper> m_wrapper = std::make_shared<QNLAWrapper>();
    const QString m_desDir;
    const std::optional<QString> m_matchedPassword;
    const QStringList m_allSavedPasswords;
    const bool m_unlinkOnSuccess;
    const bool m_isPartOfVolume;
    const std::shared_ptr<QNLAWrapperDelegate> m_delegate;
};
