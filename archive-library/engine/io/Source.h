#pragma once

#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/io/Input.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

namespace engine {

/// The bytes of an archive: one file, or the volumes of a set end to end. Any thread may read them.
/// A file that is missing or cannot be read is a failure with `InputError`.
class Source
{
public:
    /// The file that the user chose, which may be a link. The rest of its set must lie in the folder of this path,
    /// where the link itself lies.
    explicit Source(const std::filesystem::path &file);
    /// Another file of the chosen one's set, found by its name, opened as `append` opens it.
    Source(const Source &chosen, const std::filesystem::path &sibling);

    /// Keeps the bytes in a file without a name in the temporary folder, for a format that cannot be read as a
    /// stream. Tells the delegate how much of the whole `fraction` says is done, and fails with `OutputError` before
    /// the file system would be left without its margin.
    static Source spool(Input &input, const std::function<double()> &fraction, const Operation &operation);

    /// The same file less its first bytes.
    Source after(std::uint64_t count) const;

    /// A volume found by its name must be a regular file in the chosen file's folder, not reached through a link:
    /// an archive could otherwise bring a link that has another file of the user's read as a volume. A link is as
    /// a missing volume.
    void append(const std::filesystem::path &volume);
    /// A file beside the chosen one, opened as the volumes are; none where that is not a regular file.
    Descriptor openBeside(const std::filesystem::path &file) const;

    /// For another process: one volume opened, the same file that was measured, and how much of the first one lies
    /// before the archive.
    Descriptor openVolume(size_t index) const;
    std::uint64_t lead() const { return m_lead; }
    /// Of every volume but the first, as another process is to find them.
    std::vector<std::uint64_t> laterSizes() const;
    /// Opens `count` volumes from the index `first` on at one question, with none for one that could not be opened.
    using Asking = std::function<std::vector<Descriptor>(size_t first, size_t count)>;
    /// The same source on the other side, from its first volume and the sizes of the others, which it asks for by
    /// their index when it reads them. The volumes are named by their numbers.
    static Source served(Descriptor first, std::uint64_t lead, const std::vector<std::uint64_t> &laterSizes,
                         Asking ask);

    const std::vector<std::filesystem::path> &files() const { return m_files; }
    std::uint64_t size() const { return m_starts.back(); }
    std::uint64_t startOfVolume(std::uint64_t index) const;
    timespec modified() const { return m_modified; }

    /// Both give fewer bytes only at the end.
    size_t read(std::uint64_t offset, char *data, size_t count) const;
    std::string read(std::uint64_t offset, size_t count) const;

    bool hasAt(std::uint64_t offset, std::string_view bytes) const { return read(offset, bytes.size()) == bytes; }

    /// How far into its volumes, counted from the start of the first file, this source or a copy has read.
    std::uint64_t furthestRead() const;

private:
    /// What a volume was when it was measured, so that a file put in its place is not read as it.
    struct Identity
    {
        dev_t device = 0;
        ino_t node = 0;
        std::uint64_t size = 0;
    };
    struct OpenVolumes;
    /// The file that the user chose, and the folder where the rest of its set is looked for.
    struct Chosen
    {
        std::filesystem::path path;
        std::shared_ptr<const Descriptor> file;
        Descriptor folder;
    };

    Source(const std::filesystem::path &file, Descriptor descriptor, Descriptor folder = Descriptor());

    std::shared_ptr<const Descriptor> openLater(size_t volume) const;
    bool isAsMeasured(size_t volume, const Descriptor &file) const;

    /// Only the first volume stays open, and a few that were read last: a set may have more volumes than a process
    /// has descriptors.
    std::shared_ptr<const Descriptor> m_first;
    std::shared_ptr<OpenVolumes> m_open;
    std::shared_ptr<const Chosen> m_chosen;
    /// Where the volumes come from another process.
    Asking m_ask;
    std::vector<std::filesystem::path> m_files;
    std::vector<Identity> m_identities;
    /// Of every volume, and last the end.
    std::vector<std::uint64_t> m_starts{0};
    /// What the first volume has before the archive.
    std::uint64_t m_lead = 0;
    timespec m_modified{};
};

/// Whether writing `more` bytes leaves the file system its margin: a tenth of it, up to a gibibyte.
bool leavesMargin(std::uint64_t more, std::uint64_t available, std::uint64_t total);
/// The same of the file system that holds the file; no where that cannot be told.
bool hasRoomFor(const Descriptor &file, std::uint64_t more);

/// A stretch of a source, by default all of it. The source outlives it.
class SourceInput final : public Input
{
public:
    explicit SourceInput(const Source &source) : SourceInput(source, 0, source.size()) {}
    SourceInput(const Source &source, std::uint64_t offset, std::uint64_t length);

    std::string_view next() override;

    std::uint64_t position() const { return m_position; }
    std::uint64_t end() const { return m_end; }
    void seek(std::uint64_t position);

    /// Counts what was read or sought past, so a look at a directory at the far end does not pass for progress.
    double fraction() const;
    std::uint64_t skip(std::uint64_t count);

private:
    const Source &m_source;
    std::uint64_t m_position;
    std::uint64_t m_end;
    std::uint64_t m_covered = 0;
    Buffer m_buffer;
};

} // namespace engine
