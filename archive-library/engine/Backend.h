#pragma once

#include "archive-library/engine/io/Blake2.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace engine {

class Operation;

struct Attributes
{
    std::optional<mode_t> mode;
    std::optional<timespec> modified;
};

/// An entry as the archive states it: nothing here is decoded, checked or safe.
struct Item
{
    enum class Kind { File, Folder, SymbolicLink, HardLink, Special };

    std::string name;
    /// For a hard link, another item's name. A symbolic link that has none has its target as its content.
    std::optional<std::string> linkTarget;
    std::int64_t size = -1;
    std::int64_t compressedSize = -1;
    Attributes attributes;
    Kind kind = Kind::File;
    bool isUnicode = false;
    bool backslashSeparates = false;
    bool isEncrypted = false;

    /// For the type bits of a Unix mode; none mean a file.
    static Kind kindOf(mode_t mode)
    {
        if (S_ISREG(mode) || (mode & S_IFMT) == 0)
            return Kind::File;
        if (S_ISDIR(mode))
            return Kind::Folder;
        return S_ISLNK(mode) ? Kind::SymbolicLink : Kind::Special;
    }
};

/// What an archive states of an item's content.
struct Checksum
{
    std::optional<std::uint32_t> crc;
    std::optional<Blake2Hash> hash;
};

/// One for each item.
using Checksums = std::vector<Checksum>;

/// One walk through an archive, in the archive's order.
class Pass
{
public:
    virtual ~Pass() = default;

    /// Valid until the next call. Null at the end, once all that can be verified has been.
    virtual const Item *next() = 0;

    /// The current item's bytes, for one reading.
    virtual std::unique_ptr<Input> content() = 0;

    /// How much of the archive lies behind, from 0 to 1; needed only where there is no directory.
    virtual double fraction() const { return 0; }
};

/// Decodes one format. It creates no file.
class Backend
{
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<Pass> start(Operation &operation) const = 0;

    /// A pass whose contents nobody reads.
    virtual std::unique_ptr<Pass> startListing(Operation &operation) const { return start(operation); }

    /// The items that a pass will give, where they are known without one.
    virtual const std::vector<Item> *directory() const { return nullptr; }

    /// Their number, where that alone is known.
    virtual std::optional<std::int64_t> itemCount() const { return std::nullopt; }

    /// Whether a content may be read on any thread and after its pass has moved on.
    virtual bool hasIndependentContents() const { return false; }
};

} // namespace engine
