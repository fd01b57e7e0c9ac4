#pragma once

#include "archive-library/engine/FileQueue.h"
#include "archive-library/engine/Names.h"

#include <deque>
#include <map>
#include <unordered_map>

namespace engine {

/// One extraction: takes the items of a pass, decides what becomes of each and when, and tells the delegate.
class Extraction
{
public:
    /// `items` is what a pass will give, or null when that is not known.
    Extraction(const Backend &backend, const std::vector<Item> *items, Names &names, Operation &operation,
               const ExtractOptions &options);
    ~Extraction();

    void run();

private:
    /// What became of the latest item with some path.
    struct Fate
    {
        size_t index = 0;
        bool isWanted = false;
        bool isWritten = false;
        /// For a hard link: the path of the item that has the data.
        std::string origin;
    };

    struct HardLink
    {
        Entry entry;
        std::string origin;
    };

    /// An item of a stream whose name, or an earlier item's, cannot be decoded before all names are known.
    struct Postponed
    {
        size_t index;
        /// A file is written at once, under this name.
        std::string provisionalName;
        ResultCode result = UnknownFailure;
    };

    void choose();
    bool doPathsMeetAmong(const std::vector<Entry> &entries) const;
    void nameByTheRule(std::vector<Entry> &entries);
    void readArchive();
    bool isAllChosenRead(size_t index) const;
    bool admit(size_t index, const Item &item, Entry &entry);
    void moveFile(const EntryPaths::Move &move);
    void place(const Item &item, const Entry &entry);
    void placeWithoutContent(const Item &item, const Entry &entry);
    void writeFile(const Item &item, std::string path, std::function<void(ResultCode)> finished);

    void postpone(size_t index, const Item &item);
    void placePostponed();
    void makeHardLinks();
    void makeHardLink(const Entry &entry, const std::string &origin);
    void adoptOrphans();
    void finishFolders();

    void finish(const Entry &entry, ResultCode result);
    ResultCode judgeEncrypted(ResultCode result, std::int64_t size);
    void advance(std::int64_t work);
    Destination &destination();
    FileQueue &files();
    void waitForFiles();

    const Backend &m_backend;
    const std::vector<Item> *m_items;
    Names &m_names;
    Operation &m_operation;
    const ExtractOptions &m_options;

    /// By index, up to the last that is chosen; only when the items are known.
    std::vector<bool> m_chosen;
    /// By index, the paths that the naming rule changed; only when the items are known.
    std::unordered_map<size_t, std::string> m_ruledPaths;
    /// The naming rule's walk: item by item when the items are not known, else beforehand, and only where paths meet.
    /// Links find the new names of their targets in it.
    EntryPaths m_paths;
    std::unordered_map<std::string, Fate> m_fates;
    std::vector<HardLink> m_hardLinks;
    /// Hard links to items that were not chosen, by the index of that item.
    std::map<size_t, std::vector<Entry>> m_orphans;
    std::vector<Item> m_postponedItems;
    std::deque<Postponed> m_postponed;
    std::map<std::string, Attributes, std::greater<>> m_folders;
    bool m_isPasswordProven = false;

    /// Bytes, and one for each entry. Zero when a size is not known.
    double m_totalWork = 0;
    double m_doneWork = 0;
    double m_reportedFraction = 0;

    std::unique_ptr<Pass> m_pass;
    std::optional<Destination> m_destination;
    std::optional<FileQueue> m_files;
};

} // namespace engine
