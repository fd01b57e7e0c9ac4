#pragma once

#include "archive-library/engine/ResultCode.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Entry
{
    /// UTF-8 and sanitized: relative, parted by "/", with no empty, "." or ".." component.
    std::string path;
    /// Negative when the archive does not say.
    std::int64_t size = -1;
    std::int64_t compressedSize = -1;
    bool isDirectory = false;
    bool isResourceFork = false;
};

/// Entry names whose encoding the archive does not state.
struct UndecodedNames
{
    /// One telling name, to show to the user.
    std::string sample;
    /// All of them, a line each: an encoding fits only if it decodes these.
    std::string all;
    /// A name from `encodingNames()`; empty when there is no guess.
    std::string detectedEncoding;
    float confidence = 0;
};

/// Every call comes on the thread that called the extractor, one at a time.
class ExtractorDelegate
{
public:
    virtual ~ExtractorDelegate() = default;

    /// Polled between entries and inside large ones; yes ends the work with `Stopped`.
    virtual bool shouldStop() = 0;

    /// The password's bytes. Asked when first needed, at most once per operation; the stop poll follows.
    virtual std::string password() = 0;

    /// The encoding to decode the names with. Never asked about valid UTF-8; the answer holds until the next parse.
    virtual std::string encodingFor(const UndecodedNames &names) = 0;

    virtual bool shouldExtract(const Entry &entry) = 0;

    /// The fraction of the whole operation, from 0 to 1, rising with every report; told as often as it changes.
    virtual void progress(double fraction) = 0;

    /// Told of every entry that was to be extracted, in no fixed order. One that failed is not left under its name.
    virtual void entryFinished(const Entry &entry, ResultCode result) = 0;
};

struct ExtractOptions
{
    /// Created with the first entry. Each entry lands at its path below it, replacing what is there.
    std::filesystem::path destination;

    /// For a folder that others read meanwhile: a file gets its name only once it is complete, and folders stay
    /// writable and files readable for their owner.
    bool isSharedDestination = false;
};

/// Reads one archive, or one set of volumes. An extractor runs one operation at a time, and none of them throws.
class Extractor
{
public:
    /// Null when the file cannot be opened, and then `failure`, where given, says why. It may be any volume of a set.
    static std::unique_ptr<Extractor> open(const std::filesystem::path &archive, ResultCode *failure = nullptr);
    ~Extractor();

    /// Finds the format and the volumes, and reads the archive's directory when it has one.
    ResultCode parse(ExtractorDelegate &delegate);

    /// After `parse`: every entry in the archive's order, named as an extraction of them all names them. Writes
    /// nothing, and asks for a password only to read names. Also after a failure, `entries` holds those that could be
    /// read before it.
    ResultCode list(ExtractorDelegate &delegate, std::vector<Entry> &entries);

    /// After `parse`, any number of times. Entries that fail are reported to the delegate and the rest goes on; the
    /// result is `Success` when the archive was read to its end, and otherwise the reason why it was not.
    /// A compressor's checksum comes last, so any other result but `Truncated` casts doubt on the entries reported
    /// before it. The entry that a cut broke off is reported as failed.
    ResultCode extract(ExtractorDelegate &delegate, const ExtractOptions &options);

    /// The number of entries; unknown for a streamed format until it has been listed.
    std::optional<std::int64_t> parsedCount() const;

    /// The archive's files, every volume included.
    std::vector<std::filesystem::path> volumes() const;

private:
    struct State;
    explicit Extractor(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

/// The program's own temporary folder, asked for whenever an archive beneath a compressor must be kept unpacked for
/// its format to be read, as a file without a name. Until it is set, such archives are refused with `NotSupported`.
void setTemporaryFolder(std::function<std::filesystem::path()> folder);

/// The volumes of the set that the file belongs to, found without a password. Just the file, unless the set is
/// complete.
std::vector<std::filesystem::path> volumesOf(const std::filesystem::path &file);

/// Whether the file is one volume of a set, complete or not. False when it cannot be opened.
bool isVolumeOfASet(const std::filesystem::path &file);

} // namespace engine
