#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/Extractor.h"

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

/// The folder "./" that many archives begin with. It stands for the destination and is no entry.
bool isArchiveRoot(const Item &item);

} // namespace engine
