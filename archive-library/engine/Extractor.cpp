#include "archive-library/engine/Extractor.h"

#include "archive-library/engine/Extraction.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/Detection.h"

#include <algorithm>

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

std::vector<Item> readItems(const Backend &backend, Operation &operation)
{
    std::vector<Item> items;
    const auto pass = backend.startListing(operation);
    while (const Item *item = pass->next())
        items.push_back(*item);
    return items;
}

class Unattended : public ExtractorDelegate
{
    bool shouldStop() override { return false; }
    std::string password() override { return {}; }
    std::string encodingFor(const UndecodedNames &) override { return {}; }
    bool shouldExtract(const Entry &) override { return false; }
    void progress(double) override {}
    void entryFinished(const Entry &, ResultCode) override {}
};

} // namespace

struct Extractor::State
{
    Source file;
    ResultCode parseResult = UnknownFailure;
    Archive archive;
    /// What a listing found in a format without a directory.
    std::optional<std::vector<Item>> listed;
    Names names;

    const std::vector<Item> *items() const { return listed ? &*listed : archive.backend->directory(); }
};

std::unique_ptr<Extractor> Extractor::open(const std::filesystem::path &archive)
{
    try {
        return std::unique_ptr<Extractor>(new Extractor(std::make_unique<State>(State{Source(archive)})));
    } catch (const Failure &) {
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
    return m_state->parseResult;
}

ResultCode Extractor::list(ExtractorDelegate &delegate, std::vector<Entry> &entries)
{
    entries.clear();
    if (m_state->parseResult != Success)
        return m_state->parseResult;
    return perform(delegate, [&](Operation &operation) {
        if (!m_state->items())
            m_state->listed = readItems(*m_state->archive.backend, operation);
        const std::vector<Item> &items = *m_state->items();
        m_state->names.settleEncoding(items, operation);
        entries.reserve(items.size());
        for (const Item &item : items) {
            if (!isArchiveRoot(item))
                entries.push_back(m_state->names.entryOf(item));
        }
    });
}

ResultCode Extractor::extract(ExtractorDelegate &delegate, const ExtractOptions &options)
{
    if (m_state->parseResult != Success)
        return m_state->parseResult;
    return perform(delegate, [&](Operation &operation) {
        Extraction(*m_state->archive.backend, m_state->items(), m_state->names, operation, options).run();
    });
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

} // namespace engine
