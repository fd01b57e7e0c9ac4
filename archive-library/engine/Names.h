#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/Extractor.h"

#include <unordered_map>
#include <utility>

namespace engine {

/// Turns the names of one archive into safe UTF-8 paths. Once the encoding is settled it stays, so that a listing
/// and every later extraction agree.
class Names
{
public:
    /// Whether the item's paths cannot be known before `settleEncoding`.
    bool awaitsEncoding(const Item &item) const;

    /// Asks the delegate if it has to. The items include all those that await the encoding.
    void settleEncoding(const std::vector<Item> &items, const Operation &operation);

    Entry entryOf(const Item &item) const;

    /// The path of the entry that a hard link names.
    std::string targetPathOf(const Item &link) const;

    /// A symbolic link's target, in the encoding of the names that it may refer to.
    std::string decodeLinkText(const std::string &bytes) const;

private:
    std::string decode(const std::string &bytes, bool isUnicode) const;

    std::optional<std::string> m_encoding;
};

/// Gives the items of one walk through an archive their paths, in the archive's order. A listing walks as an
/// extraction does, so the two name every entry alike.
class EntryPaths
{
public:
    /// A file that a later item found in its way, and the free name that it now has.
    struct Move
    {
        std::string from;
        std::string to;
    };

    /// `path` is the item's decoded path. Two items whose stored names differ but come out alike are two entries, and
    /// the later gets a free name; folders merge; an item stored again under the same name takes the earlier's place.
    /// A file and a folder, stored or implied, never share a path: the file gets a free name, even when it came first.
    std::string assign(const Item &item, std::string path);

    /// The files moved since the last call, in order.
    std::vector<Move> takeMoves() { return std::exchange(m_moves, {}); }

    /// Room for this many items, so that a long listing does not rehash as it grows.
    void reserve(size_t items) { m_holders.reserve(items); }

    /// The path given to the item stored under this name, when it is not the decoded one.
    const std::string *renamed(const std::string &storedName) const;

private:
    struct Holder
    {
        /// Empty for a folder that only the paths below it imply.
        std::string storedName;
        bool isFolder = false;
    };

    std::string assignOwnPath(const Item &item, std::string path);
    std::string freePathFor(const std::string &path) const;
    void moveAside(const std::string &path, Holder &file);

    /// What holds each path, folders that paths imply included.
    std::unordered_map<std::string, Holder> m_holders;
    std::unordered_map<std::string, std::string> m_renamed;
    std::vector<Move> m_moves;
    /// The folder of the last path, whose folders are all known.
    std::string m_lastFolder;
};

/// Whether the naming rule would change any of these decoded paths: two are one, or one lies below a file. Cheap
/// enough to ask of every listing, where the answer is nearly always no.
bool doPathsMeet(const std::vector<Entry> &entries);

/// The folder "./" that many archives begin with. It stands for the destination and is no entry.
bool isArchiveRoot(const Item &item);

} // namespace engine
