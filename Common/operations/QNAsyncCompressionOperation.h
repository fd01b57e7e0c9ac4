#pragma once

#include "Common/operations/ProgressFilter.h"
#include "Common/operations/QNAsyncOperation.h"
#include "Common/rows/QNFile.h"
#include "archive-library/QNLAWrapper.h"

/// Writes one zip archive of the rows' files. Once begun, it runs to its end even if the job is cancelled.
class QNAsyncCompressionOperation : public QNAsyncOperation
{
public:
    /// An empty password means none. The volume size is in bytes, 0 for no split.
    QNAsyncCompressionOperation(QList<QNFile> compressingFiles, QString path, QString compressionPassword,
                                int compressionLevel, qint64 volumeSize);

    QString path() const { return m_path; }

    /// On a worker thread. Besides rising fractions it gets 0 at the start, and -1 when no fraction is known.
    std::function<void(double fraction)> compressionProgressBlock;

    /// On the main thread, while the job is still in its queue.
    std::function<void(bool success, bool cancelled, const QStringList &paths, QNLABaseWrapper &)>
        compressionCompletionBlock;

private:
    void main() override;
    QNLAWrapper::Compression compression();

    const QList<QNFile> m_compressingFiles;
    const std::shared_ptr<QNLAWrapper> m_wrapper = std::make_shared<QNLAWrapper>();
    const QString m_path;
    const QString m_compressionPassword;
    const int m_compressionLevel;
    const qint64 m_volumeSize;
    ProgressFilter m_progress;
};
