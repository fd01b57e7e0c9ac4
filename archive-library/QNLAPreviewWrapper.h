#pragma once

#include "archive-library/QNFileCategoryTree.h"
#include "archive-library/QNLABaseWrapper.h"
#include "archive-library/QNLANormalFileItem.h"

#include <set>

class QNLAPreviewWrapper;

/// Called on the worker thread. That thread may come to hold the last reference, so a delegate is a small object of
/// its own and never a widget.
class QNLAPreviewWrapperDelegate
{
public:
    virtual ~QNLAPreviewWrapperDelegate() = default;

    /// The worker waits for the answer, which is kept until the archive rejects it.
    virtual QString loadPreviewNeedPassword(QNLAPreviewWrapper &) { return {}; }

    /// An entry rejected the password, the empty one included. The next extraction asks again.
    virtual void passwordErrorOnPreviewExtraction(const QString & /*outputPath*/) {}
};

/// Lists one archive and extracts chosen entries into the preview cache. Every call returns at once; the work is done
/// one call at a time, and its blocks run on the main thread.
class QNLAPreviewWrapper : public QNLABaseWrapper
{
public:
    using Listing = std::shared_ptr<const QNFileCategoryTree>;
    /// The listing is null on failure. Damage or a cut hides only what lies behind it, and then the listing is not
    /// whole.
    using ListingBlock = std::function<void(Listing listing, bool success, QNLAPreviewWrapper &)>;
    using ProgressBlock = std::function<void(double fraction, QNLAPreviewWrapper &)>;
    /// The folder is the archive's cache folder, and empty without success. One failed entry is a failure.
    using ExtractionBlock = std::function<void(const QString &folder, bool success, bool cancelled)>;

    std::weak_ptr<QNLAPreviewWrapperDelegate> delegate;

    /// Also drops the archive's cache if the archive has changed.
    void loadPreviewArchiveItems(const QString &archivePath, ListingBlock compeletion);
    /// For good: a stopped wrapper lists no more.
    void stopLoadPreviewArchiveItems() { m_isStopPreview = true; }

    /// Puts the items, and all below them, at their `itemPath`. A file there is always complete.
    void extractSelectedEntries(const QString &archivePath, const QNLAArchiveFileItem::Items &fileItems,
                                ProgressBlock progressBlock, ExtractionBlock compeletion);
    /// Stops the extractions asked for so far, running or waiting, and no later one. Callable from any thread.
    void stopExtractSelectedEntries() { m_lastStopped = m_lastExtraction.load(); }
    /// Whether that was called since the last extraction was asked for.
    bool isStopExtract() const { return m_lastStopped == m_lastExtraction; }

    static QString itemPath(const QString &archivePath, const QNLAArchiveFileItem &item);
    /// The same below a folder named after the archive. This library puts nothing there.
    static QString itemPathAlt(const QString &archivePath, const QNLAArchiveFileItem &item);
    /// The folder is empty on return, however much it held: that is set aside and removed in the background.
    static void cleanTemporaryDirectoryCache();

    static void loadPreviewNormalItems(const QStringList &paths,
                                       std::function<void(const QNLANormalFileItem::Items &, bool)> compeletion);

    static QByteArray dataMD5(const QByteArray &data);
    static QString convertMd5Bytes2String(const QByteArray &digest);
    static QString dataMD5String(const QByteArray &data);
    static bool checkFileSizeIsZero(const QString &path);
    static QString deleteFirstPathComponent(const QString &path);

private:
    class Run;

    Listing list(const QString &archivePath);
    /// Opens and parses the archive anew; false when the result is of no use.
    bool openArchive(const QString &archivePath, Run &run);
    bool extract(const QString &archivePath, Run &run);
    QByteArray currentFingerprint() const;

    /// Held for the whole of a listing or an extraction; guards the three members below.
    std::mutex m_turn;
    std::unique_ptr<engine::Extractor> m_previewUnarchiver;
    QByteArray m_fingerprint;
    /// The last listing, whose entries tell what damage behind them spares.
    Listing m_listing;

    std::atomic<bool> m_isStopPreview = false;
    // Extractions are numbered, so that starting one does not take back the stop of the one before.
    std::atomic<int> m_lastExtraction = 0;
    std::atomic<int> m_lastStopped = -1;
};
