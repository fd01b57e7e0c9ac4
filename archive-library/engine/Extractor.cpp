#include "archive-library/engine/Extractor.h"

#include "archive-library/engine/Extraction.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/Unattended.h"
#include "archive-library/engine/formats/Detection.h"
#include "archive-library/engine/formats/Volumes.h"
#include "archive-library/engine/formats/Zip.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

template <typename Work>
ResultCode perform(ExtractorDelegate &delegate, Work work)
{
    try {
        Operation operation(delegate);
        operation.poll();
        work(operation);
        return Success;
    } catch (const Failure &failure) {
        return failure.code;
    } catch (const EntryFailure &failure) {
        return failure.code;
    } catch (const std::exception &) {
        return UnknownFailure;
    }
}

/// Up to the first failure, which it returns. A stop ends it at once.
ResultCode readItems(const Backend &backend, Operation &operation, std::vector<Item> &items)
{
    try {
        const auto pass = backend.startListing(operation);
        while (const Item *item = pass->next())
            items.push_back(*item);
        return Success;
    } catch (const Failure &failure) {
        if (failure.code == Stopped)
            throw;
        return failure.code;
    }
}

/// With the naming rule: a later item under a path already given takes its place, and a file that a folder finds in
/// its way moves to its free name.
std::vector<Entry> entriesWhereSomeMeet(const std::vector<Item> &items, const Names &names)
{
    std::vector<Entry> entries;
    entries.reserve(items.size());
    EntryPaths paths;
    paths.reserve(items.size());
    std::unordered_map<std::string, size_t> positions;
    positions.reserve(items.size());
    for (const Item &item : items) {
        if (isArchiveRoot(item))
            continue;
        Entry entry = names.entryOf(item);
        entry.path = paths.assign(item, std::move(entry.path));
        for (EntryPaths::Move &move : paths.takeMoves()) {
            auto moved = positions.extract(move.from);
            if (moved.empty())
                continue;
            entries[moved.mapped()].path = move.to;
            positions.emplace(std::move(move.to), moved.mapped());
        }
        const auto [position, isNew] = positions.try_emplace(entry.path, entries.size());
        if (isNew)
            entries.push_back(std::move(entry));
        // A file given to tar twice is stored the second time as a link to itself, which changes nothing.
        else if (item.kind != Item::Kind::HardLink || names.targetPathOf(item) != entry.path)
            entries[position->second] = std::move(entry);
    }
    return entries;
}

/// What an extraction of all the items would write, in the archive's order. Where no two paths meet, which is
/// nearly always, the naming rule would leave each as it is, and its bookkeeping is spared.
std::vector<Entry> entriesOf(const std::vector<Item> &items, const Names &names)
{
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Item &item : items) {
        if (!isArchiveRoot(item))
            entries.push_back(names.entryOf(item));
    }
    if (doPathsMeet(entries))
        return entriesWhereSomeMeet(items, names);
    return entries;
}

} // namespace

struct Extractor::State
{
    Source file;
    ResultCode parseResult = UnknownFailure;
    Archive archive;
    /// What a listing found in a format without a directory.
    std::optional<std::vector<Item>> listed;
    /// What can still be read of a zip that has lost its directory.
    std::unique_ptr<Backend> salvaged;
    Names names;

    const std::vector<Item> *items() const { return listed ? &*listed : archive.backend->directory(); }
};

std::unique_ptr<Extractor> Extractor::open(const std::filesystem::path &archive, ResultCode *failure)
{
    try {
        return std::unique_ptr<Extractor>(new Extractor(std::make_unique<State>(State{Source(archive)})));
    } catch (const Failure &opening) {
        if (failure)
            *failure = opening.code;
        return nullptr;
    }
}

Extractor::Extractor(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Extractor::~Extractor() = default;

ResultCode Extractor::parse(ExtractorDelegate &delegate)
{
    *m_state = State{m_state->file};
    m_state->parseResult =
        perform(delegate, [&](Operation &operation) { m_state->archive = openArchive(m_state->file, operation); });
    const ResultCode result = m_state->parseResult;
    if (result != Success && result != Stopped && result != WrongPassword && m_state->file.hasAt(0, "PK\3\4")) {
        perform(delegate,
                [&](Operation &operation) { m_state->salvaged = openZipFromLocalHeaders(m_state->file, operation); });
    }
    return result;
}

ResultCode Extractor::list(ExtractorDelegate &delegate, std::vector<Entry> &entries)
{
    entries.clear();
    if (m_state->parseResult == WrongPassword || m_state->parseResult == Stopped)
        return m_state->parseResult;
    if (m_state->parseResult != Success) {
        // A zip cut short has lost its directory, but the entries before the cut still show.
        return perform(delegate, [&](Operation &operation) {
            if (const Backend *salvaged = m_state->salvaged.get()) {
                m_state->names.settleEncoding(*salvaged->directory(), operation);
                entries = entriesOf(*salvaged->directory(), m_state->names);
            }
            throw Failure{m_state->parseResult};
        });
    }
    return perform(delegate, [&](Operation &operation) {
        const std::vector<Item> *items = m_state->items();
        std::vector<Item> read;
        ResultCode cut = Success;
        if (!items) {
            cut = readItems(*m_state->archive.backend, operation, read);
            items = cut == Success ? &m_state->listed.emplace(std::move(read)) : &read;
        }
        m_state->names.settleEncoding(*items, operation);
        entries = entriesOf(*items, m_state->names);
        if (cut != Success)
            throw Failure{cut};
    });
}

ResultCode Extractor::extract(ExtractorDelegate &delegate, const ExtractOptions &options)
{
    if (m_state->parseResult != Success && !m_state->salvaged)
        return m_state->parseResult;
    // Of a zip that has lost its directory, what the listing shows can be had, and the result still tells the damage.
    const Backend &backend = m_state->salvaged ? *m_state->salvaged : *m_state->archive.backend;
    const std::vector<Item> *items = m_state->salvaged ? m_state->salvaged->directory() : m_state->items();
    const ResultCode result = perform(
        delegate, [&](Operation &operation) { Extraction(backend, items, m_state->names, operation, options).run(); });
    if (result != Success)
        return result;
    // Every entry of a zip has its own checksum, so what was read of one that lost its directory is sound.
    return m_state->salvaged && m_state->parseResult == IllegalData ? Truncated : m_state->parseResult;
}

std::optional<std::int64_t> Extractor::parsedCount() const
{
    if (m_state->parseResult != Success)
        return std::nullopt;
    if (const std::vector<Item> *items = m_state->items())
        return std::ssize(*items) - std::ranges::count_if(*items, isArchiveRoot);
    return m_state->archive.backend->itemCount();
}

std::vector<std::filesystem::path> Extractor::volumes() const
{
    return m_state->parseResult == Success ? m_state->archive.volumes : m_state->file.files();
}

std::vector<std::filesystem::path> volumesOf(const std::filesystem::path &file)
{
    std::vector volumes = {file};
    Unattended delegate;
    perform(delegate, [&](const Operation &operation) { volumes = findVolumes(Source(file), operation).files(); });
    return volumes;
}

bool isVolumeOfASet(const std::filesystem::path &file)
{
    bool isVolume = false;
    Unattended delegate;
    perform(delegate, [&](const Operation &operation) { isVolume = isVolumeOfASet(Source(file), operation); });
    return isVolume;
}

} // namespace engine
