/*
 * Turns the rows of a request into extraction jobs and follows each job until its result is on
 * screen. extractTargetFiles settles the destination and access to it, start marks the rows
 * pending and plans the batch in the background, and enqueueExtraction queues a job for each
 * planned archive. The jobs report to handleEnding, which sets the row's state and hands usable
 * results to handleSuccess and presentResult. Rows travel as copies and are looked up in m_rows
 * again for each update, as they may be removed meanwhile. runStep counts the background steps, so
 * that allSucceeded waits for them as well as for the queue.
 */
#include "View Controllers/MainPage/flows/ExtractionFlow.h"

#include "Common/basics/ExtractionFolder.h"
#include "Common/grants/QNBookMarkCacher.h"
#include "Common/notifications/NotificationsManager.h"
#include "Common/operations/QNAsyncExtractionOperation.h"
#include "Common/operations/QNOperationQueueManager.h"
#include "Common/passwords/ArchivePasswords.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/ExtractionEndings.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "View Controllers/Dialogs/SecureExtractViewController.h"
#include "View Controllers/MainPage/PageMessages.h"
#include "View Controllers/MainPage/flows/LibraryQuestions.h"
#include "View Controllers/MainPage/flows/PathRules.h"
#include "View Controllers/MainPage/flows/ResultScan.h"
#include "View Controllers/MainPage/list/FileListModel.h"
#include "archive-library/QNFileControl.h"
#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Usage.h"
#include "platform/widgets/Attention.h"
#include "platform/widgets/Workspace.h"

#include <QFileInfo>

#include <utility>

namespace {

using Status = QNFileActionStatus;

// The whole batch shares one destination. A folder chosen in the settings wins; otherwise each
// archive proposes its own folder and outermostFolder reduces the proposals to one.
QString destinationFor(const QList<QNFile> &archives)
{
    if (const QString chosen = QNDefaults::value(Settings::filesExtractFolder); !chosen.isEmpty())
        return chosen;
    const ExtractionPlaces places = ExtractionPlaces::ofUser();
    QStringList folders;
    for (const QNFile &archive : archives)
        folders << extractionFolderFor(archive.fileObject.path, places);
    return outermostFolder(folders);
}

// What planBatch hands back from the background to start, which then updates the rows and queues
// the jobs.
struct Batch
{
    // Passed to every job alike, unlike the saved password, which is paired with one archive.
    QStringList notePasswords;
    /// Each archive with its saved password.
    QList<std::pair<QNFile, std::optional<QString>>> jobs;
    /// They need no job, as any one volume yields the whole set.
    QList<QNFile> furtherVolumes;
};

/// Reads from disk and may wait for the keyring.
Batch planBatch(const QList<QNFile> &archives)
{
    const QNPasswordManager &manager = QNPasswordManager::shared();
    // The volumes of a set matter here only when two of its files could be in the batch, so a
    // single archive, or a batch with no row marked as a volume, is spared the lookup in
    // volumesOf.
    const bool mayShareSets = archives.size() > 1 && std::ranges::any_of(archives, &QNFile::isPartOfVolume);
    Batch batch{.notePasswords = manager.retrievePasswordNotes()};
    QStringList covered;
    for (const QNFile &archive : archives) {
        const FileObject &file = archive.fileObject;
        // The first row of a set becomes the job and the later ones are set aside, so the order of
        // the rows decides. With part1 and part2 picked in that order, part1 gets the job,
        // volumesOf adds the paths of its set to `covered`, and part2 lands in furtherVolumes.
        if (covered.contains(file.path)) {
            batch.furtherVolumes << archive;
            continue;
        }
        // The corrected flag lives in this copy, which start passes on to the operation; the
        // listed row keeps its own.
        QNFile job = archive;
        // The name alone does not tell for the ".zip" of a split zip or the ".rar" of an older set.
        job.isPartOfVolume = archive.isPartOfVolume || QNFileControl::isPartOfVolumeSet(file.path);
        batch.jobs.emplace_back(job, manager.retrievePasswordMatching(file.name, file.size));
        if (mayShareSets)
            covered << QNFileControl::volumesOf(file.path);
    }
    return batch;
}

/// Nothing when the check is switched off.
std::optional<QStringList> checkSuspiciousFiles(const QString &resultPath)
{
    // An empty list is a different answer from nullopt: the check ran and found nothing.
    // presentResult treats the two differently.
    return QNDefaults::value(Settings::checkSuspiciousFile) ? std::optional(suspiciousFiles(resultPath)) : std::nullopt;
}

void revealIfWanted(const QString &resultPath)
{
    if (QNDefaults::value(Settings::openTargetExtractFolder))
        Workspace::reveal(resultPath);
}

} // namespace

ExtractionFlow::ExtractionFlow(QWidget *page, FileListModel &rows, QNOperationQueueManager &queueManager)
    : m_page(page), m_rows(rows), m_queueManager(queueManager)
{}

// Runs `work` in the background and then `done` with its result. The counter is a plain int, so
// this relies on runInBackground delivering the result on the thread that calls runStep.
template <typename Work, typename Done>
void ExtractionFlow::runStep(Work work, Done done)
{
    ++m_stepsUnderWay;
    runInBackground(this, std::move(work), [this, done = std::move(done)](const auto &result) {
        --m_stepsUnderWay;
        done(result);
        // Looked at after `done`, which may itself have queued jobs or started a step: the
        // planning step ends here with its jobs still queued, and the signal is left to a later
        // step.
        if (hasStepsUnderWay() || m_queueManager.actionQueue().operationCount() > 0)
            return;
        // m_extractSuccess speaks for the last ending alone, this flag for the whole run. With the
        // endings incomplete, succeeded, succeeded, the first is true but the flag is set too, so
        // no signal goes out. Clearing it here lets the next run begin afresh.
        const bool hasLeftOutEntries = std::exchange(m_hasLeftOutEntries, false);
        if (m_extractSuccess && !hasLeftOutEntries)
            emit allSucceeded();
    });
}

void ExtractionFlow::runStep(const std::function<void()> &work)
{
    // The other overload hands a result to `done`, and void cannot be passed as an argument, so a
    // dummy value stands in.
    const auto withResult = [work] {
        work();
        return true;
    };
    runStep(withResult, [](bool) {});
}

void ExtractionFlow::extractTargetFiles(const QList<QNFile> &rows)
{
    if (rows.isEmpty())
        return replaceMessage(m_page, QNError::emptySelection, HudType::Warning);
    // Refused only when every row is busy. In a mixed selection the busy rows are dropped by
    // archivesAmong and the others go ahead.
    if (std::ranges::all_of(rows, isBusy))
        return replaceMessage(m_page, QNError::stillInProcessing, HudType::Warning);
    const QList<QNFile> archives = archivesAmong(rows);
    if (archives.isEmpty())
        return showHUDMessage(m_page, localizedMessage(QNError::noValidArchiveFiles), HudType::Warning);

    const QString destination = destinationFor(archives);
    const QUrl destinationUrl = QUrl::fromLocalFile(destination);
    qCInfo(appLog).noquote() << "Extraction Destination resolved to:" + destinationUrl.toString();
    if (QNBookMarkCacher::shared().accessBookMark(destinationUrl)) {
        qCInfo(appLog).noquote() << "actionUnarchive check bookmark is valid:" + destination;
        return start(archives, destination);
    }

    qCInfo(appLog).noquote() << "actionUnarchive askForOpenFilePath:" + destination;
    // No row has changed state yet, so dismissing the dialog leaves nothing to undo. The folder
    // picked becomes the destination, even where it differs from the one proposed.
    requestFolderAccess(m_page, destinationUrl, localized("OpenPanel.SelectExtractLocation.Message"_key),
                        localized("OpenPanel.ExtractHere"_key), [this, archives](const std::optional<QUrl> &folder) {
                            if (!folder)
                                return;
                            QNBookMarkCacher::shared().store({*folder});
                            start(archives, folder->toLocalFile());
                        });
}

// Only a cancel that took hold counts. It keeps a step still running for an earlier, successful
// job from emitting allSucceeded once the queue is empty.
void ExtractionFlow::cancelExtraction(const QNFile &row)
{
    if (m_queueManager.cancelExtraction(row))
        m_extractSuccess = false;
}

QList<QNFile> ExtractionFlow::archivesAmong(const QList<QNFile> &rows)
{
    QList<QNFile> archives;
    for (const QNFile &row : rows) {
        if (isBusy(row))
            continue;
        const QString &name = row.fileObject.name;
        // This only tells the user; whether the row is taken is decided by the archive check that
        // follows.
        if (QNFileControl::checkNameTypeForEXE(name))
            replaceMessage(m_page, QNError::inValidEXEFiles, HudType::Error);
        if (QNFileControl::checkNameTypeForArchive(name))
            archives << row;
        else
            qCInfo(appLog).noquote() << "File" << name
                                     << "does not have a archive extension, extraction on it was skipped.";
    }
    return archives;
}

void ExtractionFlow::start(const QList<QNFile> &archives, const QString &destination)
{
    QList<QNFile> queued;
    for (const QNFile &archive : archives) {
        // Another request may have taken the row while this one waited for its folder.
        if (const std::optional<int> index = m_rows.indexOf(archive); index && isBusy(m_rows.files()[*index]))
            continue;
        // The mark is also a claim: when the plan is ready, only rows that are still pending get a
        // job.
        setState(archive, Status::pending, 0);
        queued << archive;
    }
    if (queued.isEmpty())
        return;
    // A run that ended without a step, by a failure or a cancel, leaves its warning behind.
    if (!hasStepsUnderWay() && m_queueManager.actionQueue().operationCount() == 0)
        m_hasLeftOutEntries = false;

    // The plan works on its own copy of the rows, since the list may change while it runs.
    const auto plan = [queued] { return planBatch(queued); };
    runStep(plan, [this, destination](const Batch &batch) {
        // These were marked pending above, and without a job nothing else would take them out of
        // that state.
        for (const QNFile &volume : batch.furtherVolumes)
            setState(volume, Status::readyToPreview, 0);
        for (const auto &[archive, savedPassword] : batch.jobs) {
            // A row removed while its batch was planned has no job to cancel, so it must get none.
            if (const std::optional<int> index = m_rows.indexOf(archive);
                index && m_rows.files()[*index].actionStatus == Status::pending)
                enqueueExtraction(archive, destination, savedPassword, batch.notePasswords);
        }
    });
}

void ExtractionFlow::enqueueExtraction(const QNFile &row, const QString &destination,
                                       const std::optional<QString> &savedPassword, const QStringList &notePasswords)
{
    // Held by a shared_ptr because LibraryQuestions calls shared_from_this to outlast its delayed
    // reports.
    const auto questions = std::make_shared<LibraryQuestions>(
        row, m_page, [this, row](int extracted, int parsed) { updateExtractedCount(row, extracted, parsed); });
    // The setting for deleting the archive is read now, so changing it later does not affect jobs
    // that are already queued.
    const auto job = std::make_shared<QNAsyncExtractionOperation>(row, destination, savedPassword, notePasswords,
                                                                  QNDefaults::value(Settings::deleteArchiveFile),
                                                                  row.isPartOfVolume, questions);
    job->startedParsingBlock = whileAlive(this, [this, row] { setState(row, Status::extractionParsing, 0); });
    job->extractionProgressBlock =
        whileAlive(this, [this, row](double fraction) { setState(row, Status::extracting, fraction); });
    job->extractionCompletionBlock =
        whileAlive(this, [this, row](QNLAWrapper::Ending ending, const QString &path, QNLAWrapper &wrapper) {
            handleEnding(row, ending, path, wrapper);
        });
    job->completionBlock = whileAlive(this, [this, name = row.fileObject.name] {
        qDebug().noquote() << ":::QNAsyncExtractionOperation for" << name << "completed,"
                           << m_queueManager.actionQueue().operationCount() << "to go.";
    });
    job->queuePriority = QueuePriority::veryLow;
    m_queueManager.actionQueue().addOperation(job);
}

// Returns whether the row was still listed. The secondary text holds the count of entries, which
// makes sense only during extraction, so every other status clears it.
bool ExtractionFlow::setState(const QNFile &row, QNFileActionStatus status, double progress)
{
    return m_rows.update(row, [&](QNFile &listed) {
        listed.actionStatus = status;
        listed.progress = progress;
        if (status != Status::extracting)
            listed.secondaryProgressText.reset();
    });
}

void ExtractionFlow::updateExtractedCount(const QNFile &row, int extracted, int parsed)
{
    // The count includes the entry that is being reported; the text names those before it.
    const int current = extracted - 1;
    // With extracted 8 and parsed 20 the text gets 7 and 20. A parsed count of 0 means that the
    // total is unknown, and the other text gets just the 7.
    const QString text = parsed > 0
                             ? localized("QNViewController.extracting.extractedOfKnownTotalNum"_key)
                                   .replace("%CUR%", QString::number(current))
                                   .replace("%TOT%", QString::number(parsed))
                             : localized("QNViewController.extracting.extractedOfUnknownTotalNum"_key).arg(current);
    m_rows.update(row, [&](QNFile &listed) { listed.secondaryProgressText = text; });
}

void ExtractionFlow::handleSuccess(const QNFile &row, const QString &resultPath, const QNLAWrapper &wrapper,
                                   bool isWhole)
{
    if (isWhole)
        NotificationsManager::showExtractSuccessNotification(resultPath);
    else
        NotificationsManager::showExtractFailedNotification(row.fileObject.path);
    // For a row removed in the meantime, the notification above has still gone out, but no
    // password is remembered and the result folder is left as it is.
    const bool isListed = setState(row, isWhole ? Status::extractingDone : Status::extractingIncomplete, 100);
    if (isListed) {
        m_rows.update(row, [&](QNFile &listed) {
            listed.resultPath = resultPath;
            listed.leftOut = wrapper.leftOut();
            listed.isCutShort = wrapper.isCutShort();
        });
        Usage::recordEvent(wrapper.isTry ? "Extract_TryPasswordBook_Success" : "Extract_Success");
        const QString password = wrapper.inputPwdStruct().password;
        if (!password.isEmpty() && QNDefaults::value(Settings::rememberUnarchivePassword))
            runStep([archive = row.fileObject, password] { rememberPassword(archive, password); });
    }

    // The job itself is still in the queue, unless a cancel came too late to stop it.
    const bool isLast = m_queueManager.actionQueue().operationCount() == (wrapper.isStop ? 0 : 1);
    // Hidden files go first, so that the check reports only on what remains. isLast is fixed
    // before this step starts, because the queue may have emptied or grown by the time the walk is
    // over.
    const auto walk = [resultPath, isListed] {
        if (isListed)
            removeHiddenFiles(resultPath);
        return checkSuspiciousFiles(resultPath);
    };
    runStep(walk, [this, resultPath, isLast, isWhole](const std::optional<QStringList> &suspicious) {
        presentResult(resultPath, suspicious, isLast, isWhole);
    });
}

void ExtractionFlow::presentResult(const QString &resultPath, const std::optional<QStringList> &suspicious, bool isLast,
                                   bool isWhole)
{
    // Goes up once for a run whose last job came out whole, not once per archive: five archives
    // extracted together add 1.
    if (isLast && isWhole)
        QNDefaults::set(Settings::unarchiveCounter, QNDefaults::value(Settings::unarchiveCounter) + 1);
    // With findings, the folder is revealed only through the dialog's callback. With the check on
    // and nothing found, each job reveals its result; with the check off, only the last one does.
    // So three archives give three reveals or one, provided that the setting wants any and no
    // entries were left out.
    if (suspicious && !suspicious->isEmpty())
        SecureExtractViewController::show(m_page, *suspicious, resultPath, /*asModalWindow=*/false,
                                          [resultPath] { revealIfWanted(resultPath); });
    // The file manager would open over the row that tells of the entries left out, in this run's later jobs too.
    else if ((suspicious || isLast) && !m_hasLeftOutEntries)
        revealIfWanted(resultPath);
}

// Cases that break go on to the message at the end, cases that return stay without it. A new
// Ending needs its own case, or the row would keep the state it had while the job ran.
void ExtractionFlow::handleEnding(const QNFile &row, QNLAWrapper::Ending ending, const QString &resultPath,
                                  const QNLAWrapper &wrapper)
{
    using Ending = QNLAWrapper::Ending;
    // Overwritten by each ending, so a later success hides an earlier failure.
    m_extractSuccess = ending == Ending::succeeded;
    const FileObject &archive = row.fileObject;
    switch (ending) {
    case Ending::succeeded:
        return handleSuccess(row, resultPath, wrapper, /*isWhole=*/true);
    case Ending::incomplete:
        // Lasts beyond this job: it holds back the reveal of later results and the allSucceeded
        // signal of this run.
        m_hasLeftOutEntries = true;
        handleSuccess(row, resultPath, wrapper, /*isWhole=*/false);
        break;
    case Ending::cancelledByUser:
    case Ending::stopped:
        setState(row, Status::cancelled, 0);
        return;
    case Ending::wrongPassword:
        if (!markFailed(row))
            return;
        Usage::recordEvent(wrapper.isTry ? "Extract_TryPasswordBook_Failed" : "Extract_Password_Failed");
        // The stored password is dropped only when the failed one was no try; it may wait for the
        // keyring, hence the step.
        if (!wrapper.isTry)
            runStep([archive] { forgetPassword(archive); });
        break;
    case Ending::missingVolume:
        if (!markFailed(row))
            return;
        break;
    case Ending::writeFailed:
    case Ending::noReadPermission:
    case Ending::temporaryFolderFull:
    case Ending::damaged:
        if (!markFailed(row))
            return;
        Usage::recordEvent("Extract_Failed");
        break;
    }
    // Reached by listed rows that failed and by every incomplete result, whether or not its row is
    // still listed.
    tellEnding(reportOf(ending, archive.name, wrapper.leftOut().size(), wrapper.isCutShort()), m_page, archive.url);
    // A result revealed earlier may cover the window.
    if (ending == Ending::incomplete)
        comeForward(*m_page);
}

bool ExtractionFlow::markFailed(const QNFile &row)
{
    // Sent before the row is looked up, so a failure is notified even when the row is gone; the
    // return value only governs what the page shows.
    NotificationsManager::showExtractFailedNotification(row.fileObject.path);
    if (!setState(row, Status::error, 0))
        return false;
    qCInfo(appLog).noquote() << "actionUnarchive handleExtractError file:" + row.fileObject.path;
    return true;
}
