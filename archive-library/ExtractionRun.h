#pragma once

#include "archive-library/HiddenFolder.h"
#include "archive-library/ProgressRelay.h"
#include "archive-library/QNLAWrapper.h"
#include "archive-library/engine/Extractor.h"

/// One pass of the engine over the archive, with one password. It works in a hidden folder inside the destination,
/// which goes with it, so a partial result never bears a final name.
class QNLAWrapper::ExtractionRun : private engine::ExtractorDelegate
{
public:
    /// `currentTryOtherEncoding` is the password's encoding during a retry, and empty otherwise.
    ExtractionRun(QNLAWrapper &wrapper, const Extraction &job, QString currentTryOtherEncoding = {});

    Outcome perform();

private:
    bool isRetry() const { return !m_currentTryOtherEncoding.isEmpty(); }
    engine::ResultCode extract(engine::Extractor &unarchiver);
    std::optional<QString> deliver() const;
    bool mayContinueAfterError(const QString &entry);

    bool shouldStop() override;
    std::string password() override;
    std::string encodingFor(const engine::UndecodedNames &names) override;
    bool shouldExtract(const engine::Entry &entry) override;
    void progress(double fraction) override;
    void entryFinished(const engine::Entry &entry, engine::ResultCode result) override;

    QNLAWrapper &m_wrapper;
    const Extraction &m_job;
    const QString m_currentTryOtherEncoding;
    const HiddenFolder m_hiddenFolder;
    /// Receives the entries, and is itself the result when the archive has several top-level items.
    const std::filesystem::path m_enclosingFolder;
    ProgressRelay m_progress;
    /// Of the bar: what the parse takes, which has progress of its own only where it unpacks the archive first.
    double m_parseShare = 0;
    bool m_isParsing = false;
    int m_parsedFilesCount = 0;
    int m_extractedCount = 0;
    QStringList m_leftOut;
    /// Why this run gave up, if it did. Unlike the caller's stop, it does not hold for the next run.
    engine::ResultCode m_breakReason = engine::Success;
};
