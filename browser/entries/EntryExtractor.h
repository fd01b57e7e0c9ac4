#pragma once

#include "browser/entries/EntryCache.h"

#include <QObject>

#include <deque>

class CacheLease;

/// `incomplete`: the archive gave no error, yet not every entry arrived.
enum class ExtractionOutcome { ready, cancelled, wrongPassword, notWritten, failed, incomplete };

/// Answers the library's password requests; this base class, with the empty password.
class PasswordSource : public QNLAPreviewWrapperDelegate
{
public:
    /// Told on the main thread how each listing and extraction ended. Yes has it repeated.
    virtual bool shouldTryAgainAfter(ExtractionOutcome) { return false; }
};

/// Lists one archive and brings its entries into the preview cache, one request at a time. For the main thread.
/// Destroying it stops the work, and no completion runs after that.
class EntryExtractor : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(ExtractionOutcome)>;

    EntryExtractor(const QString &archivePath, std::shared_ptr<PasswordSource> passwords);
    ~EntryExtractor() override;

    const QString &archivePath() const { return m_archivePath; }
    QNLAPreviewWrapper &previewWrapper() const { return *m_wrapper; }
    const std::shared_ptr<const CacheLease> &lease() const { return m_lease; }

    /// The completion gets null on failure.
    void loadArchiveItems(const std::function<void(const QNLAPreviewWrapper::Listing &)> &completion);

    // The rest is for after a successful listing.

    EntryCache cache() const { return EntryCache(m_listing); }

    /// Extracts those of the items that are not complete in the cache.
    void extractEntries(QNLAArchiveFileItem::Items items, Completion completion);

    /// The same for the one file that is to be shown. It takes the place of an earlier such request, and an empty copy
    /// does not count.
    void extractForPreview(const QNLAArchiveFileItem &item, Completion completion);
    /// The completion of that request is never called.
    void abandonPreview();

    /// Stops the request that is being worked on.
    void cancel();

signals:
    /// The library has been asked: not all that is wanted was in the cache.
    void extractionStarted();
    /// Above 0.
    void progressed(double fraction);
    /// Comes before the request's completion.
    void requestEnded(ExtractionOutcome outcome);

private:
    struct Request
    {
        QNLAArchiveFileItem::Items items;
        Completion completion;
        bool isPreview = false;
        bool isCancelled = false;
    };

    void enqueue(Request request);
    void startFirstRequest();
    void findMissingItems(bool refusesEmptyCopy, std::function<void(const QNLAArchiveFileItem::Items &)> then);
    void extract(const QNLAArchiveFileItem::Items &items);
    void extractionEnded(ExtractionOutcome outcome);
    void finishFirstRequest(ExtractionOutcome outcome);
    ExtractionOutcome outcomeOf(bool success) const;

    const QString m_archivePath;
    const std::shared_ptr<PasswordSource> m_passwords;
    const std::shared_ptr<QNLAPreviewWrapper> m_wrapper = std::make_shared<QNLAPreviewWrapper>();
    const std::shared_ptr<const CacheLease> m_lease;
    QNLAPreviewWrapper::Listing m_listing;
    /// The first is being worked on.
    std::deque<Request> m_requests;
};
