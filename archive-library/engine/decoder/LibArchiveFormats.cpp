#include "archive-library/engine/formats/LibArchiveFormats.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/TextEncodings.h"
#include "archive-library/engine/decoder/CpioSums.h"
#include "archive-library/engine/decoder/LibArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <deque>
#include <map>

namespace engine {

namespace {

constexpr const char *byteEncoding = "ISO-8859-1";

void supportFormats(archive *reader)
{
    for (const auto support :
         {archive_read_support_format_tar, archive_read_support_format_cpio, archive_read_support_format_ar,
          archive_read_support_format_iso9660, archive_read_support_format_cab, archive_read_support_format_lha,
          archive_read_support_format_xar, archive_read_support_format_rar, archive_read_support_format_rar5,
          archive_read_support_format_7zip})
        support(reader);
    // The lha reader gives up on a name that it cannot decode, and this decodes any.
    archive_read_set_format_option(reader, "lha", "hdrcharset", byteEncoding);
}

} // namespace

void loadNameConversions()
{
    const Utf8Locale locale;
    // Setting the formats up opens their converters; this reader keeps them, and the modules beneath, loaded.
    static archive *const kept = [] {
        archive *reader = archive_read_new();
        if (reader)
            supportFormats(reader);
        return reader;
    }();
    (void)kept;
}

namespace {

int formatOf(const LibArchiveReader &reader)
{
    return archive_format(reader.handle()) & ARCHIVE_FORMAT_BASE_MASK;
}

std::string originalBytes(const std::string &name, int format)
{
    if (format != ARCHIVE_FORMAT_LHA)
        return name;
    const auto text = decodeText(name, "UTF-8");
    return text ? encodeText(*text, byteEncoding).value_or(name) : name;
}

Attributes attributesOf(archive_entry *entry, int variant)
{
    const int format = variant & ARCHIVE_FORMAT_BASE_MASK;
    Attributes attributes{.mode = archive_entry_perm(entry)};
    if (archive_entry_mtime_is_set(entry))
        attributes.modified = timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
    // What libarchive makes up for an entry from Windows would let everybody write.
    const bool mayBeFromWindows = format == ARCHIVE_FORMAT_7ZIP || format == ARCHIVE_FORMAT_CAB ||
                                  format == ARCHIVE_FORMAT_LHA || format == ARCHIVE_FORMAT_RAR_V5;
    const mode_t madeUp = archive_entry_filetype(entry) == AE_IFDIR ? 0777 : 0666;
    // And for an ISO without Unix attributes it would let nobody.
    const bool isPlainIso = variant == ARCHIVE_FORMAT_ISO9660;
    if (isPlainIso || (mayBeFromWindows && attributes.mode == madeUp))
        attributes.mode.reset();
    return attributes;
}

Item itemOf(archive_entry *entry, const LibArchiveReader &reader)
{
    const Utf8Locale locale;
    const int format = formatOf(reader);
    const char *name = archive_entry_pathname(entry);
    Item item{.name = originalBytes(name ? name : "", format),
              .size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1,
              .kind = Item::kindOf(archive_entry_filetype(entry)),
              .isUnicode = format == ARCHIVE_FORMAT_7ZIP || format == ARCHIVE_FORMAT_RAR_V5,
              .backslashSeparates =
                  format == ARCHIVE_FORMAT_CAB || format == ARCHIVE_FORMAT_LHA || format == ARCHIVE_FORMAT_RAR};
    item.attributes = attributesOf(entry, archive_format(reader.handle()));
    // What was packed from a pipe has the pipe's mode.
    if (item.kind == Item::Kind::Special && item.size > 0)
        item.kind = Item::Kind::File;
    // libarchive has turned backslashes into slashes, also those that were half of a character.
    if (item.backslashSeparates)
        std::ranges::replace(item.name, '/', '\\');

    if (const char *target = archive_entry_hardlink(entry); target && item.kind != Item::Kind::Folder) {
        item.kind = Item::Kind::HardLink;
        item.linkTarget = target;
    } else if (item.kind == Item::Kind::SymbolicLink) {
        const char *text = archive_entry_symlink(entry);
        item.linkTarget = originalBytes(text ? text : "", format);
    }
    return item;
}

/// cpio keeps the data of linked files with the last of their names. This holds the earlier ones back, so that
/// here too the file comes first and the links after it.
class CpioLinks
{
public:
    /// Appends the items that are now due. Only the first can have content.
    void add(Item item, std::deque<Item> &due)
    {
        const std::string firstName = item.linkTarget.value_or(item.name);
        const auto held = m_held.find(firstName);
        if (item.kind == Item::Kind::File) {
            if (held != m_held.end())
                release(m_held.extract(held).mapped(), due);
            m_holders.erase(firstName);
            m_held[firstName].push_back(std::move(item));
        } else if (held == m_held.end()) {
            if (const auto holder = m_holders.find(firstName); holder != m_holders.end())
                item.linkTarget = holder->second;
            due.push_back(std::move(item));
        } else if (item.size == 0) {
            held->second.push_back(std::move(item));
        } else {
            m_holders[firstName] = item.name;
            held->second.push_front(std::move(item));
            release(m_held.extract(held).mapped(), due);
        }
    }

    /// Files that never got data are empty.
    void finish(std::deque<Item> &due)
    {
        for (auto &[name, group] : std::exchange(m_held, {}))
            release(std::move(group), due);
    }

private:
    static void release(std::deque<Item> group, std::deque<Item> &due)
    {
        for (Item &item : group) {
            const bool isFirst = &item == &group.front();
            item.kind = isFirst ? Item::Kind::File : Item::Kind::HardLink;
            item.linkTarget = isFirst ? std::nullopt : std::optional(group.front().name);
            due.push_back(item);
        }
    }

    /// Both by the first name of a file.
    std::map<std::string, std::deque<Item>> m_held;
    std::map<std::string, std::string> m_holders;
};

class LibArchivePass final : public Pass
{
public:
    LibArchivePass(const Source &source, const Compressor *compressor, const std::optional<Checksums> &checksums,
                   const Operation &operation)
        : m_source(source), m_compressor(compressor), m_operation(operation), m_checksums(checksums),
          m_stream(std::make_unique<Stream>(source, compressor, operation)),
          m_cpioSums(startsLikeCpioWithSums(headOf(source, compressor, operation))
                         ? withCpioSumsVerified(m_stream->input())
                         : nullptr),
          m_reader(std::make_unique<LibArchiveReader>(m_cpioSums ? *m_cpioSums : m_stream->input(), supportFormats,
                                                      operation))
    {}

    const Item *next() override
    {
        if (!m_due.empty())
            m_due.pop_front();
        while (m_due.empty() && !m_hasEnded)
            readHeader();
        return m_due.empty() ? nullptr : &m_due.front();
    }

    std::unique_ptr<Input> content() override
    {
        // A link is left without its target only when that is damaged.
        if (m_due.front().kind == Item::Kind::SymbolicLink)
            throw EntryFailure{DecompressionFailed};
        const std::int64_t size = m_due.front().size;
        if (size == 0)
            return std::make_unique<MemoryInput>("");
        if (!m_checksums || size < 0 || (!checksum().crc && !checksum().hash)) {
            m_isEachChecked = false;
            return m_reader->content(size);
        }
        auto checked = std::make_unique<CheckedInput>(m_reader->content(size), size, checksum().crc);
        return std::make_unique<SoundBefore>(
            checksum().hash ? heldToHash(std::move(checked), *checksum().hash) : std::move(checked), *this);
    }

    double fraction() const override { return m_stream->fraction(); }

private:
    /// Where every entry so far has had its checksum, damage casts no doubt on them.
    class SoundBefore final : public Input
    {
    public:
        SoundBefore(std::unique_ptr<Input> input, const LibArchivePass &pass) : m_input(std::move(input)), m_pass(pass)
        {}

        std::string_view next() override
        {
            try {
                return m_input->next();
            } catch (const Failure &failure) {
                // The next header tells whether the pass can go on.
                if (failure.code == IllegalData && m_pass.mayResume())
                    throw EntryFailure{DecompressionFailed};
                throw Failure{m_pass.judged(failure.code)};
            }
        }

    private:
        std::unique_ptr<Input> m_input;
        const LibArchivePass &m_pass;
    };

    ResultCode judged(ResultCode code) const
    {
        return code == IllegalData && m_checksums && m_isEachChecked ? Truncated : code;
    }

    const Checksum &checksum() const { return (*m_checksums)[m_count - 1]; }

    /// libarchive gives up on a 7z after bad data, though the next block may be whole: a reader of its own goes on
    /// from there. It passes over the items before, and over the data of other blocks without decoding it. Once for
    /// each place, so that damage that it meets too ends the pass.
    bool mayResume() const
    {
        return m_checksums && m_isEachChecked && formatOf(*m_reader) == ARCHIVE_FORMAT_7ZIP && m_resumedAt != m_count;
    }

    bool resume()
    {
        if (!mayResume())
            return false;
        m_resumedAt = m_count;
        try {
            auto stream = std::make_unique<Stream>(m_source, m_compressor, m_operation);
            auto reader = std::make_unique<LibArchiveReader>(stream->input(), supportFormats, m_operation);
            for (size_t index = 0; index < m_count; ++index) {
                archive_entry *entry = nullptr;
                if (reader->readHeader(entry) != ARCHIVE_OK)
                    return false;
            }
            m_reader = std::move(reader);
            m_stream = std::move(stream);
            return true;
        } catch (const Failure &failure) {
            if (failure.code == Stopped)
                throw;
            return false;
        }
    }

    void readHeader()
    {
        m_operation.poll();
        archive_entry *entry = nullptr;
        int status = ARCHIVE_FATAL;
        try {
            status = m_reader->readHeader(entry);
        } catch (const Failure &failure) {
            if (failure.code == Stopped || !resume())
                throw Failure{judged(failure.code)};
            status = m_reader->readHeader(entry);
        }
        if (status == ARCHIVE_FATAL && resume())
            status = m_reader->readHeader(entry);
        if (status == ARCHIVE_EOF)
            return finish();
        if (archive_read_has_encrypted_entries(m_reader->handle()) > 0)
            throw Failure{NotSupported};
        // A name that is not in the expected encoding is a warning. So is a cpio header found after damage.
        const int format = formatOf(*m_reader);
        if (status == ARCHIVE_FATAL)
            throw Failure{judged(m_reader->fatalCode())};
        if (status != ARCHIVE_OK && (status != ARCHIVE_WARN || format == ARCHIVE_FORMAT_CPIO))
            throw Failure{IllegalData};

        ++m_count;
        if (m_checksums && m_count > m_checksums->size())
            throw Failure{IllegalData};
        Item item = itemOf(entry, *m_reader);
        if (item.name.empty())
            item.name = "unnamed-" + std::to_string(m_count);
        if (item.kind == Item::Kind::SymbolicLink && !isTargetSound(*item.linkTarget))
            item.linkTarget.reset();
        if (format == ARCHIVE_FORMAT_AR && isArIndex(item.name))
            return;
        const bool awaitsData = item.kind == Item::Kind::File && item.size == 0 && archive_entry_nlink(entry) > 1;
        if (format == ARCHIVE_FORMAT_CPIO && (awaitsData || item.kind == Item::Kind::HardLink))
            m_cpioLinks.add(std::move(item), m_due);
        else
            m_due.push_back(std::move(item));
    }

    /// libarchive reads a link's content along with the header, unchecked. RAR 5 has the target in the header itself.
    bool isTargetSound(const std::string &target) const
    {
        return !m_checksums || formatOf(*m_reader) == ARCHIVE_FORMAT_RAR_V5 || !checksum().crc ||
               checksum().crc == crc32Of(target);
    }

    /// The tables of symbols and of long names are no members.
    static bool isArIndex(const std::string &name) { return name == "/" || name == "//" || name == "/SYM64/"; }

    void finish()
    {
        m_hasEnded = true;
        m_cpioLinks.finish(m_due);
        if (m_checksums && m_count < m_checksums->size())
            throw Failure{IllegalData};
        if (!endsWell())
            throw Failure{formatOf(*m_reader) == ARCHIVE_FORMAT_TAR ? Truncated : IllegalData};
        m_stream->verifyRest();
    }

    /// libarchive takes an archive that is cut at or in a header for complete.
    bool endsWell()
    {
        const std::int64_t header = archive_read_header_position(m_reader->handle());
        switch (formatOf(*m_reader)) {
        case ARCHIVE_FORMAT_TAR:
            return tarEndsWell();
        case ARCHIVE_FORMAT_LHA: // A zero byte marks the end.
            return !m_stream->endsAt(header);
        case ARCHIVE_FORMAT_AR: // Nothing marks the end.
            return !m_stream->goesOnAfter(header);
        default:
            return true;
        }
    }

    /// A block of zeros ends a tar, as it does for other readers, whatever follows: writers have been seen to put
    /// other bytes in the second, or to write only one. Without it, a tar that ends at a header was cut there.
    bool tarEndsWell()
    {
        constexpr std::int64_t blockSize = 512;
        const std::int64_t end = archive_filter_bytes(m_reader->handle(), 0);
        const std::int64_t zeros = end - archive_read_header_position(m_reader->handle());
        return m_stream->showsTruncation() || zeros >= blockSize;
    }

    const Source &m_source;
    const Compressor *m_compressor;
    const Operation &m_operation;
    const std::optional<Checksums> &m_checksums;
    std::unique_ptr<Stream> m_stream;
    std::unique_ptr<Input> m_cpioSums;
    std::unique_ptr<LibArchiveReader> m_reader;
    bool m_isEachChecked = true;
    /// The count of items where a reader of its own last went on.
    std::optional<size_t> m_resumedAt;
    CpioLinks m_cpioLinks;
    /// The first is the current item.
    std::deque<Item> m_due;
    size_t m_count = 0;
    bool m_hasEnded = false;
};

class LibArchiveBackend final : public Backend
{
public:
    LibArchiveBackend(Source source, const Compressor *compressor, std::optional<Checksums> checksums)
        : m_source(std::move(source)), m_compressor(compressor), m_checksums(std::move(checksums))
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override
    {
        return std::make_unique<LibArchivePass>(m_source, m_compressor, m_checksums, operation);
    }

    std::optional<std::int64_t> itemCount() const override
    {
        return m_checksums ? std::optional(std::ssize(*m_checksums)) : std::nullopt;
    }

private:
    Source m_source;
    const Compressor *m_compressor;
    std::optional<Checksums> m_checksums;
};

} // namespace

Probe probeWithLibArchive(const Source &source, const Compressor *compressor, const Operation &operation)
{
    const Stream stream(source, compressor, operation);
    LibArchiveReader reader(stream.input(), supportFormats, operation);
    archive_entry *entry = nullptr;
    const int status = reader.readHeader(entry);
    if (formatOf(reader) == ARCHIVE_FORMAT_RAR || formatOf(reader) == ARCHIVE_FORMAT_RAR_V5)
        return Probe::Rar;
    if (status == ARCHIVE_OK || status == ARCHIVE_WARN)
        return Probe::Readable;
    // Whatever begins with zeros passes for an empty tar.
    return status == ARCHIVE_EOF || formatOf(reader) == 0 ? Probe::Unknown : Probe::Damaged;
}

Probes probesWithLibArchive(const Source &source, const Compressor &compressor, const Operation &operation)
{
    Probes probes{.plain = probeWithLibArchive(source, nullptr, operation)};
    if (probes.plain == Probe::Readable)
        return probes;
    try {
        probes.compressed = probeWithLibArchive(source, &compressor, operation);
    } catch (const Failure &failure) {
        // Told only where the compressed look is wanted, as it would have been had it come second.
        if (failure.code == Stopped)
            throw;
        probes.compressedFailure = failure.code;
    }
    return probes;
}

std::unique_ptr<Backend> openWithLibArchive(const Source &source, const Compressor *compressor,
                                            std::optional<Checksums> checksums)
{
    return std::make_unique<LibArchiveBackend>(source, compressor, std::move(checksums));
}

} // namespace engine
