/*
 * Works through a queue of requests whose first element is the one in progress. A request has its
 * items checked against the cache on a background thread, the missing ones extracted by the
 * library, and the cache checked again before it is finished and the next one starts. The queue
 * belongs to the main thread, and the background step works on copies. Replies refer to the first
 * element without naming it, so only finishFirstRequest() may remove it.
 */
#include "browser/entries/EntryExtractor.h"

#include "browser/entries/CacheLease.h"
#include "browser/entries/Logging.h"
#include "platform/Background.h"
#include "platform/FileTree.h"

#include <QPointer>

using Items = QNLAArchiveFileItem::Items;

namespace {

// The type is checked first, so that the size is never asked of a link.
bool isEmptyCopy(const EntryCache &cache, const QNLAArchiveFileItem &item)
{
    return cache.typeOf(item) == std::filesystem::file_type::regular &&
           QNLAPreviewWrapper::checkFileSizeIsZero(fromPath(cache.pathOf(item)));
}

} // namespace

EntryExtractor::EntryExtractor(const QString &archivePath, std::shared_ptr<PasswordSource> passwords)
    : m_archivePath(archivePath), m_passwords(std::move(passwords)), m_lease(std::make_shared<CacheLease>(archivePath))
{
    m_wrapper->delegate = m_passwords;
}

EntryExtractor::~EntryExtractor()
{
    m_wrapper->isStop = true;
}

void EntryExtractor::loadArchiveItems(const std::function<void(const QNLAPreviewWrapper::Listing &)> &completion)
{
    const auto listed = [this, completion](const QNLAPreviewWrapper::Listing &listing, bool success, auto &) {
        // A repeat reuses the same completion, so the caller hears only of the last try.
        if (m_passwords->shouldTryAgainAfter(outcomeOf(success)))
            return loadArchiveItems(completion);
        // Stored before the completion runs, which may already call cache().
        m_listing = listing;
        completion(listing);
    };
    m_wrapper->loadPreviewArchiveItems(m_archivePath, whileAlive(this, listed));
}

void EntryExtractor::extractEntries(Items items, Completion completion)
{
    enqueue({std::move(items), std::move(completion)});
}

void EntryExtractor::extractForPreview(const QNLAArchiveFileItem &item, Completion completion)
{
    abandonPreview();
    enqueue({{&item}, std::move(completion), /*isPreview=*/true});
}

void EntryExtractor::abandonPreview()
{
    if (m_requests.empty())
        return;
    // The first request stays, whatever its kind, because a reply for it is still due.
    m_requests.erase(std::remove_if(m_requests.begin() + 1, m_requests.end(), std::mem_fn(&Request::isPreview)),
                     m_requests.end());
    if (m_requests.front().isPreview) {
        // A preview in progress loses its completion but keeps its place until the library has
        // answered; finishFirstRequest() then removes it as cancelled.
        m_requests.front().completion = {};
        cancel();
    }
}

void EntryExtractor::cancel()
{
    if (m_requests.empty())
        return;
    // The flag is needed besides the call to the library: during the cache check nothing is being
    // extracted yet, and startFirstRequest() reads the flag afterwards.
    m_requests.front().isCancelled = true;
    m_wrapper->stopExtractSelectedEntries();
}

void EntryExtractor::enqueue(Request request)
{
    m_requests.push_back(std::move(request));
    // A size of 1 means that nothing was in progress. Otherwise finishFirstRequest() starts this
    // request when its turn comes.
    if (m_requests.size() == 1)
        startFirstRequest();
}

void EntryExtractor::startFirstRequest()
{
    findMissingItems(m_requests.front().isPreview, [this](const Items &missing) {
        // A cancelled request is passed on as ready too; finishFirstRequest() turns that into
        // cancelled.
        if (missing.empty() || m_requests.front().isCancelled)
            finishFirstRequest(ExtractionOutcome::ready);
        else
            extract(missing);
    });
}

void EntryExtractor::findMissingItems(bool refusesEmptyCopy, std::function<void(const Items &)> then)
{
    // Runs on a background thread, so it owns its item list and its cache object, which also keeps
    // the listed items alive.
    const auto find = [cache = cache(), items = m_requests.front().items, refusesEmptyCopy]() mutable {
        std::erase_if(items, [&](const QNLAArchiveFileItem *item) {
            const bool isCached = cache.isComplete(*item) && !(refusesEmptyCopy && isEmptyCopy(cache, *item));
            if (isCached)
                qCDebug(browserLog) << "file exist:" << cache.pathOf(*item).c_str();
            return isCached;
        });
        return items;
    };
    runInBackground(this, find, std::move(then));
}

void EntryExtractor::extract(const Items &items)
{
    const auto progress = [this](double fraction, auto &) {
        if (fraction <= 0)
            return;
        qCDebug(browserLog) << fraction;
        emit progressed(fraction);
    };
    // With the lease, the cache is not cleared before the library has stopped writing to it.
    const auto completion = [this, lease = m_lease](const QString &, bool success, bool cancelled) {
        extractionEnded(cancelled ? ExtractionOutcome::cancelled : outcomeOf(success));
    };
    for (const QNLAArchiveFileItem *item : items)
        qCDebug(browserLog) << "try extract file ==>" << item->fullPath();
    emit extractionStarted();
    m_wrapper->extractSelectedEntries(m_archivePath, items, whileAlive(this, progress), whileAlive(this, completion));
}

ExtractionOutcome EntryExtractor::outcomeOf(bool success) const
{
    if (success)
        return ExtractionOutcome::ready;
    if (m_wrapper->extractError == engine::WrongPassword)
        return ExtractionOutcome::wrongPassword;
    return m_wrapper->extractError == engine::OutputError ? ExtractionOutcome::notWritten : ExtractionOutcome::failed;
}

void EntryExtractor::extractionEnded(ExtractionOutcome outcome)
{
    // A repeat goes through the cache check again, so entries that arrived before the failure are
    // not extracted twice. If 1 of 3 is complete, the next try asks for 2.
    if (m_passwords->shouldTryAgainAfter(outcome))
        return startFirstRequest();
    if (outcome != ExtractionOutcome::ready)
        return finishFirstRequest(outcome);
    // Reported success is checked against the cache. Empty copies are accepted here, or a file
    // that really is empty would always end as incomplete.
    findMissingItems(/*refusesEmptyCopy=*/false, [this](const Items &missing) {
        finishFirstRequest(missing.empty() ? ExtractionOutcome::ready : ExtractionOutcome::incomplete);
    });
}

void EntryExtractor::finishFirstRequest(ExtractionOutcome outcome)
{
    const Request ended = std::move(m_requests.front());
    m_requests.pop_front();
    // Cancellation wins over any other outcome, even if the library finished first.
    if (ended.isCancelled)
        outcome = ExtractionOutcome::cancelled;
    if (outcome != ExtractionOutcome::ready && outcome != ExtractionOutcome::cancelled)
        qCWarning(browserLog) << "failed to extract file:" << m_archivePath;

    // A double click or a drag waits behind the preview of its entry, and must not bring the same question again. It
    // shares the failure instead, which has been told once.
    std::vector<Completion> sharers;
    // Only requests for exactly the same items share: when the preview of A fails, a waiting
    // request for A ends with it, while one for A and B still runs. An abandoned preview has no
    // completion, so those waiting behind it run on their own.
    if (outcome != ExtractionOutcome::ready && ended.isPreview && ended.completion) {
        std::erase_if(m_requests, [&](Request &waiting) {
            if (waiting.items != ended.items)
                return false;
            sharers.push_back(std::move(waiting.completion));
            return true;
        });
    }
    // This must come before the callbacks. If one of them enqueues into an empty queue, enqueue()
    // starts that request itself, and starting the first request afterwards would run it twice.
    if (!m_requests.empty())
        startFirstRequest();

    const QPointer<EntryExtractor> self(this);
    emit requestEnded(outcome);
    if (ended.completion)
        ended.completion(outcome);
    // A callback may destroy this object, after which the remaining sharers are not called. The
    // list is a local variable, so the loop itself stays valid.
    for (const Completion &completion : sharers) {
        if (self && completion)
            completion(outcome);
    }
}
