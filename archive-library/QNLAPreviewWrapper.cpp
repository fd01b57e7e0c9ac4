#include "archive-library/QNLAPreviewWrapper.h"

#include "archive-library/Dispatch.h"
#include "archive-library/FreeNames.h"
#include "archive-library/Logging.h"
#include "archive-library/PreviewCache.h"
#include "archive-library/ProgressRelay.h"
#include "archive-library/QNFileControl.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <set>

namespace {

using Paths = std::set<std::string, std::less<>>;

bool isAtOrBelow(std::string_view path, const Paths &chosen)
{
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        if (chosen.contains(path.substr(0, slash)))
            return true;
    }
    return chosen.contains(path);
}

/// After these, what could be read is still worth showing.
bool isUsableParseResult(engine::ResultCode result)
{
    using namespace engine;
    static const std::set usable = {Success,     UnknownFailure,      InputError, Truncated,
                                    IllegalData, DecompressionFailed, Stopped};
    return usable.contains(result);
}

} // namespace

/// Answers the engine during one listing or one extraction.
class QNLAPreviewWrapper::Run : public engine::ExtractorDelegate
{
public:
    Run(QNLAPreviewWrapper &wrapper, std::function<bool()> isStopped, Paths chosen = {}, ProgressBlock block = {})
        : m_wrapper(wrapper), m_isStopped(std::move(isStopped)), m_chosen(std::move(chosen)),
          m_progress([block = std::move(block), wrapper = retain(&wrapper)](double fraction) {
              if (block)
                  block(fraction, *wrapper);
          })
    {}

    /// The worst that happened to an entry, and that entry's path.
    engine::ResultCode failure = engine::Success;
    std::string failedPath;
    Paths written;

    bool isChosen(std::string_view path) const { return isAtOrBelow(path, m_chosen); }

    bool shouldStop() override
    {
        return failure == engine::WrongPassword || m_isStopped() || m_wrapper.isStop || isArchiveLibraryShuttingDown();
    }

    std::string password() override
    {
        const auto ask = [this] {
            const auto delegate = m_wrapper.delegate.lock();
            return delegate ? delegate->loadPreviewNeedPassword(m_wrapper) : QString();
        };
        return m_wrapper.passwordOrAsk(ask).toStdString();
    }

    std::string encodingFor(const engine::UndecodedNames &names) override { return m_wrapper.encodingFor(names); }

    bool shouldExtract(const engine::Entry &entry) override
    {
        return !entry.isResourceFork && isAtOrBelow(entry.path, m_chosen);
    }

    void progress(double fraction) override { m_progress.report(fraction); }

    void entryFinished(const engine::Entry &entry, engine::ResultCode result) override
    {
        if (result == engine::Success)
            written.emplace(entry.path);
        if (result == engine::Success || failure == engine::WrongPassword)
            return;
        failure = result;
        failedPath = entry.path;
    }

private:
    QNLAPreviewWrapper &m_wrapper;
    const std::function<bool()> m_isStopped;
    const Paths m_chosen;
    ProgressRelay m_progress;
};

void QNLAPreviewWrapper::loadPreviewArchiveItems(const QString &archivePath, ListingBlock compeletion)
{
    dispatchInBackground([self = retain(this), archivePath, compeletion = std::move(compeletion)]() mutable {
        Listing listing;
        try {
            listing = self->list(archivePath);
        } catch (const std::bad_alloc &) {
            self->extractError = engine::UnknownFailure;
        }
        postToMainThread([self, listing = std::move(listing), compeletion = std::move(compeletion)] {
            compeletion(listing, listing != nullptr, *self);
        });
    });
}

QNLAPreviewWrapper::Listing QNLAPreviewWrapper::list(const QString &archivePath)
{
    const std::lock_guard turn(m_turn);
    setInputPwdStruct({});
    Run run(*this, [this] { return m_isStopPreview.load(); });

    std::vector<engine::Entry> entries;
    extractError = openArchive(archivePath, run) ? m_previewUnarchiver->list(run, entries) : parseError.load();
    if (run.shouldStop())
        extractError = engine::Stopped;
    setPwdFailedBreak(extractError == engine::WrongPassword && !inputPwdStruct().password.isEmpty());
    // Damage or a missing part hides only what lies behind it.
    const bool isPartial =
        !entries.empty() && extractError != engine::Stopped && isUsableParseResult(extractError.load());
    if (extractError != engine::Success && !isPartial) {
        m_previewUnarchiver.reset();
        return nullptr;
    }

    PreviewCache(archivePath).dropIfStale(m_fingerprint);
    m_listing = std::make_shared<QNFileCategoryTree>(archivePath, std::move(entries), extractError == engine::Success);
    return m_listing;
}

bool QNLAPreviewWrapper::openArchive(const QString &archivePath, Run &run)
{
    engine::ResultCode failure = engine::InputError;
    auto extractor = engine::Extractor::open(toPath(archivePath), &failure);
    parseError = extractor ? extractor->parse(run) : failure;
    if (!extractor || !isUsableParseResult(parseError))
        return false;
    m_previewUnarchiver = std::move(extractor);
    m_fingerprint = currentFingerprint();
    return true;
}

QByteArray QNLAPreviewWrapper::currentFingerprint() const
{
    return PreviewCache::fingerprintOf(m_previewUnarchiver->volumes());
}

void QNLAPreviewWrapper::extractSelectedEntries(const QString &archivePath, const QNLAArchiveFileItem::Items &fileItems,
                                                ProgressBlock progressBlock, ExtractionBlock compeletion)
{
    Paths chosen;
    for (const QNLAArchiveFileItem *item : fileItems)
        chosen.emplace(item->fullPathBytes());
    const auto isStopped = [self = retain(this), number = ++m_lastExtraction] { return self->m_lastStopped >= number; };
    const auto run = std::make_shared<Run>(*this, isStopped, std::move(chosen), std::move(progressBlock));

    dispatchInBackground([this, archivePath, run, isStopped, compeletion = std::move(compeletion)]() mutable {
        const bool success = extract(archivePath, *run);
        postToMainThread([archivePath, success, isStopped, compeletion = std::move(compeletion)] {
            if (isStopped())
                compeletion({}, false, true);
            else
                compeletion(success ? PreviewCache(archivePath).folder() : QString(), success, false);
        });
    });
}

bool QNLAPreviewWrapper::extract(const QString &archivePath, Run &run)
{
    const std::lock_guard turn(m_turn);
    if (!m_previewUnarchiver) {
        qCWarning(archiveLog, "[previewUnarchiver == nil or it's not properly parsed] Please call "
                              "loadPreviewArchiveItems first and parse");
        return false;
    }
    if (run.shouldStop())
        return false;
    if (currentFingerprint() != m_fingerprint && !openArchive(archivePath, run)) {
        qCDebug(archiveLog, "Parse Error: %d", parseError.load());
        return false;
    }

    const PreviewCache cache(archivePath);
    engine::ResultCode result = engine::OutputError;
    if (cache.prepare(m_fingerprint))
        result =
            m_previewUnarchiver->extract(run, {.destination = toPath(cache.folder()), .isSharedDestination = true});
    // Damage behind all that was chosen, as in an archive cut short, costs none of it.
    const auto isWritten = [&](const std::string &path) { return !run.isChosen(path) || run.written.contains(path); };
    const std::set unaffected = {engine::Success, engine::OutputError, engine::Stopped, engine::WrongPassword};
    if (!unaffected.contains(result) && run.failure == engine::Success && !run.written.empty() && m_listing &&
        std::ranges::all_of(m_listing->entries(), isWritten, &engine::Entry::path))
        result = engine::Success;
    extractError = result == engine::Success || run.failure == engine::WrongPassword ? run.failure : result;

    // A question that the user dismissed must not leave its empty answer for the next extraction.
    if (extractError == engine::WrongPassword || inputPwdStruct().password.isEmpty())
        setInputPwdStruct({});
    if (extractError == engine::WrongPassword) {
        if (!PreviewCache::holdsKeptCopy(toPath(cache.folder())))
            cache.drop();
        if (const auto listener = delegate.lock())
            listener->passwordErrorOnPreviewExtraction(cache.folder() + '/' + QString::fromStdString(run.failedPath));
    }
    return extractError == engine::Success;
}

QString QNLAPreviewWrapper::itemPath(const QString &archivePath, const QNLAArchiveFileItem &item)
{
    return PreviewCache(archivePath).folder() + '/' + item.fullPath();
}

QString QNLAPreviewWrapper::itemPathAlt(const QString &archivePath, const QNLAArchiveFileItem &item)
{
    return PreviewCache(archivePath).folder() + '/' + fromPath(toPath(archivePath).stem()) + '/' + item.fullPath();
}

void QNLAPreviewWrapper::cleanTemporaryDirectoryCache()
{
    const QString &cache = QNFileControl::sharedInstance().tempFilePath;
    const std::filesystem::path discarded = toPath(cache + ".discarded");
    std::error_code error;
    std::filesystem::create_directory(discarded, error);
    if (moveToFreeName(toPath(cache), discarded / "cache", Numbering::AtEnd))
        StandardFolders::temporary(); // Makes it anew.
    for (const std::filesystem::path &item : itemsIn(toPath(cache)))
        removeTree(item);
    dispatchInBackground([discarded] { removeTree(discarded); });
}

void QNLAPreviewWrapper::loadPreviewNormalItems(
    const QStringList &paths, std::function<void(const QNLANormalFileItem::Items &, bool)> compeletion)
{
    dispatchInBackground([paths, compeletion = std::move(compeletion)] {
        QNLANormalFileItem::Items items;
        for (const QString &path : paths)
            items.push_back(QNLANormalFileItem::rootItemWithPath(path));
        postToMainThread([items, compeletion] { compeletion(items, true); });
    });
}

QByteArray QNLAPreviewWrapper::dataMD5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QString QNLAPreviewWrapper::convertMd5Bytes2String(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex().toUpper());
}

QString QNLAPreviewWrapper::dataMD5String(const QByteArray &data)
{
    return convertMd5Bytes2String(dataMD5(data));
}

bool QNLAPreviewWrapper::checkFileSizeIsZero(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && !file.isDir() && file.size() == 0;
}

QString QNLAPreviewWrapper::deleteFirstPathComponent(const QString &path)
{
    return path.section('/', 1);
}
