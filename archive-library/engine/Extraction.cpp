#include "archive-library/engine/Extraction.h"

#include "archive-library/engine/Operation.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

using Kind = Item::Kind;

/// A stream's files up to this size are decoded into memory, so that the workers can create them meanwhile.
constexpr std::int64_t largestBufferedFile = 1024 * 1024;

} // namespace

Extraction::Extraction(const Backend &backend, const std::vector<Item> *items, Names &names, Operation &operation,
                       const ExtractOptions &options)
    : m_backend(backend), m_items(items), m_names(names), m_operation(operation), m_options(options)
{}

Extraction::~Extraction()
{
    m_files.reset();
    for (const Postponed &postponed : m_postponed) {
        if (m_destination && !postponed.provisionalName.empty())
            m_destination->discard(postponed.provisionalName);
    }
}

void Extraction::run()
{
    if (m_items)
        choose();
    readArchive();
    placePostponed();
    makeHardLinks();
    adoptOrphans();
    finishFolders();
    m_operation.poll();
    m_operation.delegate().progress(1);
}

void Extraction::choose()
{
    m_names.settleEncoding(*m_items, m_operation);
    std::vector<Entry> entries(m_items->size());
    for (size_t index = 0; index < m_items->size(); ++index) {
        if (!isArchiveRoot((*m_items)[index]))
            entries[index] = m_names.entryOf((*m_items)[index]);
    }
    // The walk that follows gives the same paths, and the chosen ones are known by them.
    if (doPathsMeetAmong(entries))
        nameByTheRule(entries);

    bool areSizesKnown = true;
    for (size_t index = 0; index < m_items->size(); ++index) {
        const Item &item = (*m_items)[index];
        if (isArchiveRoot(item) || !m_operation.delegate().shouldExtract(entries[index]))
            continue;
        m_chosen.resize(index + 1);
        m_chosen.back() = true;
        const std::int64_t size = item.kind == Kind::File ? item.size : 0;
        areSizesKnown = areSizesKnown && size >= 0;
        m_totalWork += double(size) + 1;
    }
    if (!areSizesKnown)
        m_totalWork = 0;
}

/// Whether the entries of the items, the archive's root left out, meet.
bool Extraction::doPathsMeetAmong(const std::vector<Entry> &entries) const
{
    if (std::ranges::none_of(*m_items, isArchiveRoot))
        return doPathsMeet(entries);
    std::vector<Entry> others;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!isArchiveRoot((*m_items)[index]))
            others.push_back(entries[index]);
    }
    return doPathsMeet(others);
}

/// Gives each entry its path by the rule, the files that later folders move included, and keeps those that differ.
void Extraction::nameByTheRule(std::vector<Entry> &entries)
{
    std::unordered_multimap<std::string, size_t> holders;
    for (size_t index = 0; index < m_items->size(); ++index) {
        const Item &item = (*m_items)[index];
        if (isArchiveRoot(item))
            continue;
        entries[index].path = m_paths.assign(item, std::move(entries[index].path));
        for (EntryPaths::Move &move : m_paths.takeMoves()) {
            auto moved = holders.extract(move.from);
            for (; !moved.empty(); moved = holders.extract(move.from)) {
                entries[moved.mapped()].path = move.to;
                holders.emplace(move.to, moved.mapped());
            }
        }
        holders.emplace(entries[index].path, index);
    }
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!isArchiveRoot((*m_items)[index]) && entries[index].path != m_names.entryOf((*m_items)[index]).path)
            m_ruledPaths.emplace(index, entries[index].path);
    }
}

void Extraction::readArchive()
{
    m_pass = m_backend.start(m_operation);
    std::optional<Entry> reading;
    try {
        for (size_t index = 0; !isAllChosenRead(index); ++index) {
            advance(0);
            const Item *item = m_pass->next();
            if (!item)
                break;
            if (isArchiveRoot(*item))
                continue;
            // Paths are given in the archive's order, as a listing gives them, so all after a postponed item wait too.
            if (!m_postponed.empty() || m_names.awaitsEncoding(*item))
                postpone(index, *item);
            else if (Entry entry = m_names.entryOf(*item); admit(index, *item, entry)) {
                reading = entry;
                place(*item, entry);
                reading.reset();
            }
        }
    } catch (const Failure &failure) {
        // What was read before damage is complete, and may be all that the caller wants.
        if (failure.code != Stopped) {
            waitForFiles();
            // What was read before a cut is sound, so it is finished as a whole extraction would be, and the entry
            // that the cut broke off is told of, to be named.
            if (reading && failure.code == Truncated)
                finish(*reading, failure.code);
            placePostponed();
            if (failure.code == Truncated) {
                makeHardLinks();
                finishFolders();
            }
        }
        throw;
    }
    waitForFiles();
}

/// The rest may be left unread only because each entry has its own checksum, or a listing has verified the whole.
bool Extraction::isAllChosenRead(size_t index) const
{
    return m_items && index >= m_chosen.size() && index < m_items->size() &&
           std::ranges::all_of(m_hardLinks, [this](const HardLink &link) { return m_fates.contains(link.origin); });
}

/// Records the item and says whether it is wanted.
bool Extraction::admit(size_t index, const Item &item, Entry &entry)
{
    if (m_items) {
        if (const auto ruled = m_ruledPaths.find(index); ruled != m_ruledPaths.end())
            entry.path = ruled->second;
    } else {
        entry.path = m_paths.assign(item, std::move(entry.path));
        for (const EntryPaths::Move &move : m_paths.takeMoves())
            moveFile(move);
    }
    Fate fate{index,
              m_items ? index < m_chosen.size() && m_chosen[index] : m_operation.delegate().shouldExtract(entry)};
    if (item.kind == Kind::HardLink) {
        const std::string *renamed = m_paths.renamed(*item.linkTarget);
        fate.origin = renamed ? *renamed : m_names.targetPathOf(item);
        if (const auto target = m_fates.find(fate.origin); target != m_fates.end() && !target->second.origin.empty())
            fate.origin = target->second.origin;
    }

    const auto [known, isNew] = m_fates.try_emplace(entry.path, fate);
    if (isNew)
        return fate.isWanted;
    // The later of two items with one path wins, so the earlier and the links to it must be done with.
    if (known->second.isWanted || !m_hardLinks.empty())
        makeHardLinks();
    // A file that was given to tar twice is stored the second time as a link to itself.
    if (fate.origin != entry.path)
        known->second = fate;
    return fate.isWanted;
}

/// A stream met a folder where it had put a file. The file and what it has become go to the free name.
void Extraction::moveFile(const EntryPaths::Move &move)
{
    makeHardLinks();
    auto fate = m_fates.extract(move.from);
    if (fate.empty())
        return;
    if (fate.mapped().isWritten)
        fate.mapped().isWritten = resultOf([&] { destination().move(move.from, move.to); }) == Success;
    fate.key() = move.to;
    m_fates.insert(std::move(fate));
}

void Extraction::place(const Item &item, const Entry &entry)
{
    if (item.kind == Kind::File) {
        writeFile(item, entry.path, [this, entry](ResultCode result) { finish(entry, result); });
    } else if (item.kind == Kind::SymbolicLink && !item.linkTarget) {
        Item link = item;
        ResultCode result = resultOf([&] { link.linkTarget = readAll(*m_pass->content(), PATH_MAX); });
        if (item.isEncrypted)
            result = judgeEncrypted(result, item.size);
        if (result == Success)
            placeWithoutContent(link, entry);
        else
            finish(entry, result);
    } else {
        placeWithoutContent(item, entry);
    }
}

void Extraction::placeWithoutContent(const Item &item, const Entry &entry)
{
    if (item.kind == Kind::HardLink) {
        const std::string &origin = m_fates[entry.path].origin;
        m_hardLinks.push_back({entry, origin.empty() ? entry.path : origin});
        return;
    }
    finish(entry, resultOf([&] {
               if (item.kind == Kind::Folder) {
                   destination().makeFolder(entry.path);
                   m_folders[entry.path] = item.attributes;
               } else if (item.kind == Kind::SymbolicLink && item.linkTarget) {
                   destination().makeSymbolicLink(entry.path, m_names.decodeLinkText(*item.linkTarget),
                                                  item.attributes);
               } else {
                   throw EntryFailure{NotSupported};
               }
           }));
}

void Extraction::writeFile(const Item &item, std::string path, std::function<void(ResultCode)> finished)
{
    if (item.isEncrypted) {
        finished = [this, size = item.size, finished](ResultCode result) { finished(judgeEncrypted(result, size)); };
    }
    // Until the password is proven entries go one by one, so that a wrong one shows at the first.
    const bool mayRunAhead = !item.isEncrypted || m_isPasswordProven;
    const bool isSmall = item.size >= 0 && item.size <= largestBufferedFile;
    // A file that is nearly all of the work is done sooner when it is decoded here and written by a worker.
    const bool isNearlyAll = double(item.size) > 0.9 * m_totalWork;
    const bool canBeQueued = mayRunAhead && (isSmall || (m_backend.hasIndependentContents() && !isNearlyAll));

    FileQueue::Task task{std::move(path), item.attributes, nullptr, std::move(finished), item.size >= 0};
    const ResultCode result = resultOf([&] {
        task.content = m_pass->content();
        if (canBeQueued && !m_backend.hasIndependentContents())
            task.content = std::make_unique<MemoryInput>(readAll(*task.content, item.size));
    });
    if (result != Success)
        task.finished(result);
    else if (canBeQueued)
        files().add(std::move(task), item.size);
    else
        files().writeHere(task);
}

void Extraction::postpone(size_t index, const Item &item)
{
    Item &kept = m_postponedItems.emplace_back(item);
    Postponed &postponed = m_postponed.emplace_back(Postponed{index});
    if (item.kind == Kind::File) {
        postponed.provisionalName = Destination::provisionalName();
        writeFile(item, postponed.provisionalName, [&postponed](ResultCode result) { postponed.result = result; });
    } else if (item.kind == Kind::SymbolicLink && !item.linkTarget) {
        // The pass moves on, so a target that is content is read now.
        postponed.result = resultOf([&] { kept.linkTarget = readAll(*m_pass->content(), PATH_MAX); });
        if (item.isEncrypted)
            postponed.result = judgeEncrypted(postponed.result, item.size);
    } else {
        postponed.result = Success;
    }
}

void Extraction::placePostponed()
{
    m_names.settleEncoding(m_postponedItems, m_operation);
    for (size_t i = 0; i < m_postponed.size(); ++i) {
        const Item &item = m_postponedItems[i];
        Postponed &postponed = m_postponed[i];
        Entry entry = m_names.entryOf(item);
        if (admit(postponed.index, item, entry)) {
            if (postponed.result != Success)
                finish(entry, postponed.result);
            else if (item.kind != Kind::File)
                placeWithoutContent(item, entry);
            else
                finish(entry, resultOf([&] { destination().publish(postponed.provisionalName, entry.path); }));
        }
    }
}

/// Links wait until their targets are complete. One can only name what this extraction has written.
void Extraction::makeHardLinks()
{
    waitForFiles();
    for (const HardLink &link : std::exchange(m_hardLinks, {})) {
        const auto target = m_fates.find(link.origin);
        if (target != m_fates.end() && !target->second.isWanted)
            m_orphans[target->second.index].push_back(link.entry);
        else
            makeHardLink(link.entry, link.origin);
    }
}

void Extraction::makeHardLink(const Entry &entry, const std::string &origin)
{
    const auto target = m_fates.find(origin);
    const bool isThere = target != m_fates.end() && target->second.isWritten;
    finish(entry, isThere ? resultOf([&] { destination().makeHardLink(entry.path, origin); }) : IllegalData);
}

/// Goes back for the data that was passed over, and gives it to the first of the links that need it.
void Extraction::adoptOrphans()
{
    if (m_orphans.empty())
        return;
    m_pass = m_backend.start(m_operation);
    size_t nextIndex = 0;
    for (const auto &[index, links] : m_orphans) {
        const Item *item = nullptr;
        while (nextIndex <= index && (item = m_pass->next()))
            ++nextIndex;
        if (item && (item->kind == Kind::File || item->kind == Kind::SymbolicLink))
            place(*item, links.front());
        else
            finish(links.front(), IllegalData);
        waitForFiles();
        for (size_t i = 1; i < links.size(); ++i)
            makeHardLink(links[i], links.front().path);
    }
}

void Extraction::finishFolders()
{
    for (const auto &[path, attributes] : m_folders) {
        m_operation.poll();
        destination().finishFolder(path, attributes);
    }
}

void Extraction::finish(const Entry &entry, ResultCode result)
{
    m_fates[entry.path].isWritten = result == Success;
    m_operation.delegate().entryFinished(entry, result);
    advance(1);
}

/// A cipher's own test lets one wrong password in 256 through, and 7z has none. Only intact data tells.
ResultCode Extraction::judgeEncrypted(ResultCode result, std::int64_t size)
{
    if (result == Success && size > 0)
        m_isPasswordProven = true;
    if (result == DecompressionFailed || result == WrongPassword)
        return m_isPasswordProven ? DecompressionFailed : WrongPassword;
    return result;
}

void Extraction::advance(std::int64_t work)
{
    m_doneWork += double(work);
    const double fraction = std::min(m_totalWork > 0 ? m_doneWork / m_totalWork : m_pass->fraction(), 1.0);
    // A second pass starts at the beginning again. Thinning out is left to the delegate, which knows its receiver.
    if (fraction > m_reportedFraction) {
        m_reportedFraction = fraction;
        m_operation.delegate().progress(fraction);
    }
    m_operation.poll();
}

Destination &Extraction::destination()
{
    return m_destination ? *m_destination : m_destination.emplace(m_options);
}

FileQueue &Extraction::files()
{
    return m_files ? *m_files : m_files.emplace(destination(), [this](std::int64_t bytes) { advance(bytes); });
}

void Extraction::waitForFiles()
{
    if (m_files)
        m_files->waitForAll();
}

} // namespace engine
