/*
 * Takes one extraction from opening the archive to handing over its result. perform() calls
 * extract(), which has the engine parse the archive and then write the entries into a folder
 * inside the hidden one. Meanwhile the engine calls back for passwords, encodings, progress and
 * finished entries, and these callbacks record what happened in the run's counters, m_leftOut and
 * m_breakReason, and cancellation in the wrapper. From that, perform() decides whether the entries
 * may be delivered, and deliver() moves them out.
 */
#include "archive-library/ExtractionRun.h"

#include "archive-library/FreeNames.h"
#include "archive-library/Logging.h"
#include "archive-library/QNFileControl.h"
#include "archive-library/engine/TextEncodings.h"
#include "platform/FileTree.h"

#include <fcntl.h>

namespace fs = std::filesystem;

// The enclosing folder's path is built from m_hiddenFolder, so that member must stay declared
// before it. The progress callback owns a copy of the block and retains the wrapper, so it uses
// nothing of this run.
QNLAWrapper::ExtractionRun::ExtractionRun(QNLAWrapper &wrapper, const Extraction &job, QString currentTryOtherEncoding)
    : m_wrapper(wrapper), m_job(job), m_currentTryOtherEncoding(std::move(currentTryOtherEncoding)),
      m_hiddenFolder(toPath(job.desDir)),
      m_enclosingFolder(m_hiddenFolder.path() / asFolderName(toPath(job.file).stem())),
      m_progress([block = job.progressBlock, wrapper = retain(&wrapper)](double fraction) {
          if (block)
              block(fraction, *wrapper);
      })
{}

QNLAWrapper::Outcome QNLAWrapper::ExtractionRun::perform()
{
    engine::ResultCode failure = engine::InputError;
    const auto unarchiver = engine::Extractor::open(toPath(m_job.file), &failure);
    if (!unarchiver) {
        m_wrapper.extractError = failure;
        return {};
    }
    const engine::ResultCode result = extract(*unarchiver);
    // Of an archive cut short, what was extracted whole is the user's, unless they choose to stop. They are asked as
    // for a damaged entry, also where the cut fell between entries, when no entry can be named.
    const bool isCutShort = result == engine::Truncated && m_extractedCount > 0 &&
                            mayContinueAfterError(m_leftOut.isEmpty() ? QString() : m_leftOut.last()) &&
                            !m_wrapper.isCancel;
    // The conditions above are tested in order: the user is asked only about a truncated archive
    // that yielded at least one entry, and isCancel is read after the question, which may set it.
    if (result != engine::Success && !isCutShort)
        return {};

    Outcome outcome{.path = deliver().value_or(QString()), .isCutShort = isCutShort};
    // No path means that nothing was delivered. If entries had been extracted, this is put down to
    // the output.
    if (outcome.path.isEmpty()) {
        m_wrapper.extractError = m_extractedCount > 0 ? engine::OutputError : engine::UnknownFailure;
    } else if (!m_leftOut.isEmpty() || isCutShort) {
        outcome.leftOut = m_leftOut;
    } else if (m_wrapper.parseError == engine::Success) {
        // Volumes are named dispensable only after a clean parse with no entry left out and no
        // cut; otherwise they may still hold data that the result lacks.
        for (const fs::path &volume : unarchiver->volumes())
            outcome.dispensableVolumes << fromPath(volume);
    }
    return outcome;
}

engine::ResultCode QNLAWrapper::ExtractionRun::extract(engine::Extractor &unarchiver)
{
    m_isParsing = true;
    const engine::ResultCode parsed = unarchiver.parse(*this);
    m_isParsing = false;
    m_wrapper.parseError = parsed;
    if (m_job.archiveParsedBlock && !isRetry())
        m_job.archiveParsedBlock(parsed, m_wrapper);
    if (parsed != engine::Success)
        qCDebug(archiveLog) << "Parsing" << m_job.file << "ended with:" << describe(parsed);
    m_parsedFilesCount = static_cast<int>(unarchiver.parsedCount().value_or(0));

    // A parse that failed for another reason than the password still leads to extraction, whose
    // result replaces this one, while parseError keeps the parse's.
    engine::ResultCode result = parsed;
    if (parsed != engine::WrongPassword && !shouldStop())
        result = unarchiver.extract(*this, {.destination = m_enclosingFolder});
    // The engine hears of a stop only when there is more to do.
    if (shouldStop())
        result = m_breakReason == engine::Success ? engine::Stopped : m_breakReason;

    // A stop has replaced the engine's result by now, so this records what broke the run off, or
    // Stopped if the caller ended it.
    m_wrapper.extractError = result;
    m_wrapper.setPwdFailedBreak(result == engine::WrongPassword);
    if (result != engine::Success)
        qCDebug(archiveLog) << "Extracting" << m_job.file << "ended with:" << describe(result);
    return result;
}

std::optional<QString> QNLAWrapper::ExtractionRun::deliver() const
{
    const std::size_t topLevelCount = itemsIn(m_enclosingFolder).size();
    if (topLevelCount == 0)
        return std::nullopt;
    if (!isRetry()) {
        // With a lone a.txt the holder is the enclosing folder, so a.txt itself is handed on. With
        // a.txt and b.txt it is the hidden folder, whose content is the enclosing folder with
        // both.
        const fs::path &holder = topLevelCount == 1 ? m_enclosingFolder : m_hiddenFolder.path();
        return QNFileControl::finalyzeProcessContentsOfDir(fromPath(holder), m_job.desDir);
    }

    // A retry's result is always a folder named after the archive, with the entries right inside it.
    const fs::path name = asFolderName(toPath(getFileNameFromPath(m_job.file)));
    const auto folder = moveToFreeName(m_enclosingFolder, toPath(m_job.desDir) / name, Numbering::AtEnd);
    if (!folder)
        return std::nullopt;
    // A null time array sets both timestamps to the present, which the move alone would not do.
    // Failure here does not affect the result.
    utimensat(AT_FDCWD, folder->c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    return fromPath(*folder);
}

bool QNLAWrapper::ExtractionRun::mayContinueAfterError(const QString &entry)
{
    // The exchange lets only the first caller ask. Flag and answer live in the wrapper, so later
    // errors reuse the answer; without a delegate it is to continue.
    if (!m_wrapper.showContinueAlert.exchange(true)) {
        const auto delegate = m_wrapper.delegate.lock();
        m_wrapper.m_mayContinue = !delegate || delegate->unarchiverContinueWithError(m_wrapper, entry);
        if (m_wrapper.m_mayContinue == false)
            m_wrapper.isCancel = true;
    }
    return m_wrapper.m_mayContinue.value_or(true);
}

bool QNLAWrapper::ExtractionRun::shouldStop()
{
    return m_breakReason != engine::Success || m_wrapper.isStopRequested();
}

std::string QNLAWrapper::ExtractionRun::password()
{
    const QString password = m_wrapper.passwordOrAsk([this] {
        const auto delegate = m_wrapper.delegate.lock();
        return delegate ? delegate->unarchiverNeedPassword(m_wrapper) : QString();
    });
    // An empty password counts as declining: the run ends as Stopped, not as WrongPassword.
    if (password.isEmpty()) {
        m_breakReason = engine::Stopped;
        m_wrapper.isCancel = true;
    }
    if (!isRetry())
        return password.toStdString();
    // A retry sends the same password as other bytes: "é" is two bytes in UTF-8 but one in
    // windows-1252. A password that the encoding cannot express becomes empty.
    return engine::encodeText(password.toStdU16String(), m_currentTryOtherEncoding.toStdString()).value_or("");
}

std::string QNLAWrapper::ExtractionRun::encodingFor(const engine::UndecodedNames &names)
{
    return m_wrapper.encodingFor(names);
}

bool QNLAWrapper::ExtractionRun::shouldExtract(const engine::Entry &entry)
{
    return !entry.isResourceFork;
}

void QNLAWrapper::ExtractionRun::progress(double fraction)
{
    // Unpacking takes about as long as extracting from what was unpacked.
    constexpr double unpackingShare = 0.5;
    // The share stays 0 unless the parse reports progress. Once it does, a fraction of 0.4 shows
    // as 0.2 while parsing and as 0.5 + 0.5 * 0.4 = 0.7 while extracting; otherwise extraction
    // shows it as 0.4.
    if (m_isParsing)
        m_parseShare = unpackingShare;
    m_progress.report(m_isParsing ? fraction * m_parseShare : m_parseShare + (1 - m_parseShare) * fraction);
}

void QNLAWrapper::ExtractionRun::entryFinished(const engine::Entry &entry, engine::ResultCode result)
{
    if (result == engine::Success) {
        ++m_extractedCount;
        if (const auto delegate = m_wrapper.delegate.lock())
            delegate->unarchiverDidExtracted(m_wrapper, m_extractedCount, m_parsedFilesCount);
        return;
    }

    qCDebug(archiveLog) << "The entry" << entry.path.c_str() << "failed:" << describe(result);
    m_leftOut << QString::fromStdString(entry.path);
    // Testing shouldStop() first keeps a run that is already ending from asking again or losing
    // its first reason. A wrong password ends the run without a question.
    if (!shouldStop() && (result == engine::WrongPassword || !mayContinueAfterError(m_leftOut.last())))
        m_breakReason = result;
}
