/*
 * Runs the extraction of one archive through the wrapper and keeps the row's status up to date
 * meanwhile. `main` prepares the wrapper and passes it the request from `extraction`, whose
 * closures move the status on, forward the progress and finally call `finish`. The status is
 * atomic and kept apart from the constant row; `qnFile` joins the two. `cancel` works from outside
 * by raising the wrapper's stop flag.
 */
#include "Common/operations/QNAsyncExtractionOperation.h"

#include "platform/MainThread.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcExtraction, "velmo.operations", QtInfoMsg)

} // namespace

// The status is read from the member, as the parameter has been moved from by then. This relies on
// `m_qnFile` being declared before `m_actionStatus`.
QNAsyncExtractionOperation::QNAsyncExtractionOperation(QNFile qnFile, QString desDir,
                                                       std::optional<QString> matchedPassword,
                                                       QStringList allSavedPasswords, bool unlinkOnSuccess,
                                                       bool isPartOfVolume,
                                                       std::shared_ptr<QNLAWrapperDelegate> delegate)
    : m_qnFile(std::move(qnFile)), m_actionStatus(m_qnFile.actionStatus), m_desDir(std::move(desDir)),
      m_matchedPassword(std::move(matchedPassword)), m_allSavedPasswords(std::move(allSavedPasswords)),
      m_unlinkOnSuccess(unlinkOnSuccess), m_isPartOfVolume(isPartOfVolume), m_delegate(std::move(delegate))
{}

QNAsyncExtractionOperation::~QNAsyncExtractionOperation()
{
    qCDebug(lcExtraction) << "Operation Deinited";
}

QNFile QNAsyncExtractionOperation::qnFile() const
{
    QNFile row = m_qnFile;
    row.actionStatus = m_actionStatus;
    return row;
}

void QNAsyncExtractionOperation::cancel()
{
    // The base class only marks the job as finished and takes it out of the queue; work that has
    // begun learns of the cancel through this flag.
    m_wrapper->isStop = true;
    QNAsyncOperation::cancel();
}

void QNAsyncExtractionOperation::main()
{
    if (isCancelled()) {
        m_actionStatus = QNFileActionStatus::cancelled;
        return;
    }
    // Set before `archiveObject` is filled below, since that takes a copy of the row with the
    // status of the moment.
    m_actionStatus = QNFileActionStatus::extractionParsing;
    m_wrapper->delegate = m_delegate;
    m_wrapper->archiveTag = static_cast<qint64>(m_qnFile.fileObject.hash());
    m_wrapper->archiveObject = qnFile();
    m_wrapper->isVolumes = m_isPartOfVolume;
    // A cancel may have come while the job was being set up.
    if (isCancelled()) {
        m_actionStatus = QNFileActionStatus::cancelled;
        return;
    }

    // The captured `self` keeps the job alive until the main thread has run the block.
    if (startedParsingBlock)
        onMainThread([this, self = shared_from_this()] { startedParsingBlock(); });
    m_wrapper->unarchiveFile(extraction());
}

QNLAWrapper::Extraction QNAsyncExtractionOperation::extraction()
{
    const auto self = shared_from_this();
    const auto parsed = [this, self](engine::ResultCode code, QNLAWrapper &) {
        qCDebug(lcExtraction) << "parsed with:" << int(code);
        m_actionStatus = QNFileActionStatus::extracting;
    };
    const auto progressed = [this, self](double fraction, QNLAWrapper &) {
        if (extractionProgressBlock)
            extractionProgressBlock(fraction);
    };
    const auto completed = [this, self](QNLAWrapper::Ending ending, const QString &path, QNLAWrapper &wrapper) {
        if (extractionCompletionBlock)
            extractionCompletionBlock(ending, path, wrapper);
        // After a cancel the job is already finished, and this call then changes nothing.
        finish();
    };
    return {.file = m_qnFile.fileObject.path,
            .desDir = m_desDir,
            .tryPasswords = m_allSavedPasswords,
            .pwd = m_matchedPassword.value_or(QString()),
            .unlinkOnSuccess = m_unlinkOnSuccess,
            .archiveParsedBlock = parsed,
            .progressBlock = progressed,
            .compeleteBlock = completed};
}
