/*
 * Carries one compression job through a single call of the archive wrapper. `main` labels the
 * wrapper and hands it the request that `compression` builds, and the wrapper reports back through
 * the two closures in it. Each closure holds a shared pointer to the job, so the job outlives its
 * removal from the queue. The completion closure ends the job with `finish`.
 */
#include "Common/operations/QNAsyncCompressionOperation.h"

#include <QFileInfo>

namespace {

// Atomic, so that jobs starting on different threads still get distinct tags.
std::atomic<qint64> compressionCounter = 0;

} // namespace

QNAsyncCompressionOperation::QNAsyncCompressionOperation(QList<QNFile> compressingFiles, QString path,
                                                         QString compressionPassword, int compressionLevel,
                                                         qint64 volumeSize)
    : m_compressingFiles(std::move(compressingFiles)), m_path(std::move(path)),
      m_compressionPassword(std::move(compressionPassword)), m_compressionLevel(compressionLevel),
      m_volumeSize(volumeSize)
{}

void QNAsyncCompressionOperation::main()
{
    // No `finish` is needed on this way out, since `cancel` has already called it.
    if (isCancelled())
        return;
    m_wrapper->archiveTag = ++compressionCounter;
    m_wrapper->archiveObject = m_compressingFiles;
    if (isCancelled())
        return;
    m_wrapper->archiveZipFile(compression());
}

QNLAWrapper::Compression QNAsyncCompressionOperation::compression()
{
    const auto self = shared_from_this();
    const auto progressed = [this, self](double fraction, QNLAWrapper &) {
        // After 0.5, a fraction of 0.5005 is dropped and 0.502 passes. 0 and -1 never rise above
        // the last fraction, so they are let through by value.
        if ((m_progress.advancesTo(fraction) || fraction == 0 || fraction == -1) && compressionProgressBlock)
            compressionProgressBlock(fraction);
    };
    const auto completed = [this, self](bool success, bool cancelled, const QString &path, QNLAWrapper &wrapper) {
        if (compressionCompletionBlock)
            compressionCompletionBlock(success, cancelled, path.isEmpty() ? QStringList() : QStringList{path}, wrapper);
        // Comes last, because the completion block is promised a job that is still in its queue.
        finish();
    };
    return {.files = pathsOf(m_compressingFiles),
            .desPath = m_path,
            .desName = QFileInfo(m_path).completeBaseName(),
            .pwd = m_compressionPassword,
            .level = m_compressionLevel,
            .useAES = false,
            .volumeSize = m_volumeSize,
            .progressBlock = progressed,
            .compeleteBlock = completed};
}
