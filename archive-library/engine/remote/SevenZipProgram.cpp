#include "archive-library/engine/remote/SevenZipProgram.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/Volumes.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "archive-library/engine/remote/DecoderMessages.h"
#include "archive-library/engine/remote/PassBound.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <unordered_set>

namespace engine {

namespace {

/// The program reads the password as one line of its input.
bool canBePassed(const std::string &password)
{
    constexpr size_t longest = 4000;
    return !password.empty() && password.size() <= longest &&
           password.find_first_of(std::string_view("\n\0", 2)) == std::string::npos;
}

/// One run of the program.
class Run
{
public:
    Run(std::vector<std::string> command, const ProgramArchive &archive, const std::string &password,
        const Operation &operation, const std::vector<std::string> &selection = {})
    {
        const std::vector<std::filesystem::path> &files = archive.source.files();
        const bool isSplitZip = archive.format == ProgramArchive::SplitZip;
        std::string type = archive.format == ProgramArchive::SevenZip ? "-t7z" : "-tzip";
        if (files.size() > 1 && !isSplitZip)
            type += ".split";
        // The program may read the volumes that it is given, and nothing else. A set's volumes it finds by the
        // name of one of them; a lone archive it reads where it is open, which also serves one without a name.
        // With "-spd" and "--" the name is neither a pattern, a switch nor a list file.
        const std::filesystem::path name = files.size() == 1
                                               ? std::filesystem::path("/proc/self/fd/3")
                                               : std::filesystem::absolute(isSplitZip ? files.back() : files.front());
        command.insert(command.begin(), "7zz");
        command.insert(command.end(), {type, "-spd", "--", name});
        command.insert(command.end(), selection.begin(), selection.end());
        // A few at a time, so that no number of volumes takes as many descriptors at once: the set, then what
        // follows it by name, which the program opens as it looks for the end. The server keeps copies, since it
        // lives as long as the child.
        std::vector<std::filesystem::path> after = namedAfterTheSet(archive.source);
        const auto fileCount = std::uint32_t(files.size() + after.size());
        std::vector<Descriptor> first;
        first.push_back(archive.source.openVolume(0));
        ChildProcess::FileServer serve;
        if (fileCount > 1)
            serve = [set = archive.source, after = std::move(after), lost = m_hasLostAVolume](std::uint32_t index) {
                if (index < set.files().size()) {
                    try {
                        return set.openVolume(index);
                    } catch (const Failure &) {
                        *lost = true;
                        throw;
                    }
                }
                if (index - set.files().size() >= after.size())
                    return Descriptor();
                // The program would open a link by its name regardless, and learn only that it may not.
                Descriptor file = set.openBeside(after[index - set.files().size()]);
                *lost = *lost || !file;
                return file;
            };
        const std::string what = (command[1] == "l" ? "listing of " : "extraction of ") +
                                 files.front().filename().string() + " by 7zz, as " + type.substr(2);
        // The password goes through the standard input, where no other user can see it, and which holds nothing
        // more once the program has read it.
        auto process = std::make_unique<ChildProcess>(
            confined(std::move(command), fileCount), canBePassed(password) ? password + '\n' : "", operation,
            std::move(first), std::move(serve), ChildProcess::InputKind::Secret);
        process->describe(what);
        m_process = process.get();
        m_output = std::make_unique<PortionedInput>(std::move(process));
    }

    PortionedInput &output() { return *m_output; }

    /// After the end of the output. The code 1 stands for a warning, such as of data after the archive's end.
    bool succeeded() { return m_process->exitCode() == 0 || m_process->exitCode() == 1; }

    /// Where a volume is missing or was replaced, nothing that the program says is about the set.
    void throwIfAVolumeIsLost() const
    {
        if (*m_hasLostAVolume)
            throw Failure{InputError};
    }

private:
    std::shared_ptr<bool> m_hasLostAVolume = std::make_shared<bool>(false);
    ChildProcess *m_process;
    std::unique_ptr<PortionedInput> m_output;
};

/// Longer than the longest name that an item may have, with room to spare. A program taken over could print a
/// line without end.
constexpr size_t longestLine = 64 * 1024;

std::optional<std::string> readLine(PortionedInput &input)
{
    std::string line;
    while (!input.peek().empty()) {
        line += input.next(std::min(input.peek().find('\n'), longestLine + 1 - line.size()));
        if (line.size() > longestLine)
            throw Failure{IllegalData};
        if (input.peek().starts_with('\n')) {
            input.next(1);
            return line;
        }
    }
    return std::nullopt;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text, int base = 10)
{
    Number number{};
    const bool isNumber = std::from_chars(text.data(), text.data() + text.size(), number, base).ec == std::errc();
    return isNumber ? std::optional(number) : std::nullopt;
}

/// "2024-05-17 09:30:00.1234567", in UTC.
std::optional<timespec> parseTime(const std::string &text)
{
    std::tm parts{};
    const char *rest = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
    if (!rest)
        return std::nullopt;
    std::string nanoseconds = *rest == '.' ? rest + 1 : "";
    nanoseconds.resize(9, '0');
    return timespec{timegm(&parts), parseNumber<long>(nanoseconds).value_or(0)};
}

/// The letters of Windows, and from Unix a mode as `ls` shows it: "RA -r--r--r--".
void applyAttributes(std::string_view text, Item &item)
{
    if (text.substr(0, text.find(' ')).find('D') != std::string_view::npos)
        item.kind = Item::Kind::Folder;
    const std::string_view mode = text.substr(text.rfind(' ') + 1);
    if (mode.size() != 10 || mode.find_first_not_of("-rwxsStT", 1) != std::string_view::npos)
        return;
    mode_t bits = 0;
    for (const char letter : mode.substr(1))
        bits = bits << 1 | (letter != '-' && letter != 'S' && letter != 'T');
    item.attributes.mode = bits;
    if (mode[0] == 'l')
        item.kind = Item::Kind::SymbolicLink;
    else if (item.size == 0 && std::string_view("bcps").find(mode[0]) != std::string_view::npos)
        item.kind = Item::Kind::Special;
}

std::string withoutParameters(const std::string &methods)
{
    std::istringstream words(methods);
    std::string chain;
    for (std::string word; words >> word;)
        chain += (chain.empty() ? "" : " ") + word.substr(0, word.find(':'));
    return chain;
}

/// Counts the last item against the bound once all of it is known, since an item whose name is too long fails
/// whatever kind it claims.
void boundLastItem(ProgramListing &listing, PassBound &bound)
{
    const size_t count = listing.items.size();
    if (count == 0)
        return;
    const std::string_view previousName = count > 1 ? std::string_view(listing.items[count - 2].name) : "";
    if (bound.take(listing.items.back(), previousName))
        listing.tooLongNames.insert(count - 1);
}

/// Takes in a line "Key = value". "Path" begins an item, and ends the one before.
void addProperty(ProgramListing &listing, PassBound &bound, const std::string &line)
{
    const size_t equals = line.find(" = ");
    if (equals == std::string::npos)
        return;
    const std::string_view key(line.data(), equals);
    const std::string value = line.substr(equals + 3);
    if (key == "Path") {
        boundLastItem(listing, bound);
        listing.items.push_back({.name = value, .size = 0, .isUnicode = true});
        listing.checksums.emplace_back();
    }
    if (listing.items.empty())
        return;
    Item &item = listing.items.back();
    if (key == "Size")
        item.size = std::max<std::int64_t>(parseNumber<std::int64_t>(value).value_or(0), 0);
    else if (key == "Packed Size")
        item.compressedSize = parseNumber<std::int64_t>(value).value_or(-1);
    else if (key == "Modified")
        item.attributes.modified = parseTime(value);
    else if (key == "Attributes")
        applyAttributes(value, item);
    else if (key == "Encrypted")
        item.isEncrypted = value == "+";
    else if (key == "CRC")
        listing.checksums.back().crc = parseNumber<std::uint32_t>(value, 16);
    else if (key == "Method" && !value.empty())
        listing.methods.insert(withoutParameters(value));
}

/// Nothing when the names need a password other than this one.
std::optional<ProgramListing> tryListing(const ProgramArchive &archive, const std::string &password,
                                         const Operation &operation)
{
    // "-ba" leaves out the part about the archive, whose name is shown as it is, newlines included.
    Run run({"l", "-slt", "-ba"}, archive, password, operation);
    ProgramListing listing;
    PassBound bound;
    bool askedForPassword = false;
    while (const auto line = readLine(run.output())) {
        askedForPassword = askedForPassword || line->starts_with("Enter password");
        addProperty(listing, bound, *line);
    }
    if (run.succeeded()) {
        boundLastItem(listing, bound);
        return listing;
    }
    run.throwIfAVolumeIsLost();
    if (askedForPassword)
        return std::nullopt;
    throw Failure{IllegalData};
}

bool hasData(const Item &item)
{
    return item.kind != Item::Kind::Folder && item.size > 0;
}

/// How long the stream of all the items is, short of the largest size, which the listing of a program taken over
/// could pass.
std::int64_t streamSizeOf(const std::vector<Item> &items)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max() - 1;
    std::int64_t total = 0;
    for (const Item &item : items) {
        if (hasData(item))
            total = item.size > most - total ? most : total + item.size;
    }
    return total;
}

/// The program lists the packed size of a block at its first item, and none at the others. A zip's entries are each
/// a block of their own.
std::vector<size_t> blocksOf(const std::vector<Item> &items)
{
    std::vector<size_t> blocks(items.size());
    size_t block = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        if (hasData(items[index]) && items[index].compressedSize >= 0)
            ++block;
        blocks[index] = block;
    }
    return blocks;
}

/// Which items a run names, from `first` on, and so which of them it gives. A name selects every item of that name
/// and all below it, so a name above another item, or of an earlier one, is left out. The program shows a newline
/// as "_", which selects nothing; the checksum tells of such an item, as of damage.
class Selection
{
public:
    /// Names none, and so gives all.
    explicit Selection(size_t count) : m_end(count) {}

    Selection(const ProgramArchive &archive, const std::vector<Item> &items, size_t first)
    {
        std::unordered_set<std::string_view> reached;
        for (size_t index = 0; index < items.size(); ++index) {
            const std::string_view name = items[index].name;
            if (!hasData(items[index]))
                continue;
            for (size_t end = name.find_first_of("/\\"); end != std::string_view::npos;
                 end = name.find_first_of("/\\", end + 1))
                reached.insert(name.substr(0, end));
            if (index < first)
                reached.insert(name);
        }
        // Far below the least that the system allows for the arguments of a program.
        constexpr size_t budget = 128 * 1024;
        size_t used = 0;
        for (m_end = first; m_end < items.size(); ++m_end) {
            const Item &item = items[m_end];
            if (!hasData(item))
                continue;
            const size_t cost = item.name.size() + 1 + sizeof(char *);
            if (used + cost > budget)
                break;
            if (isLiteral(archive, item) && !reached.contains(item.name)) {
                m_names.push_back(item.name);
                used += cost;
            } else {
                m_left.insert(m_end);
            }
        }
    }

    const std::vector<std::string> &names() const { return m_names; }

    /// Whether the run gives the item's bytes. Past the end a later run may.
    bool gives(size_t index) const { return index < m_end && !m_left.contains(index); }
    size_t end() const { return m_end; }

private:
    /// A zip's names come from our own directory, and the program surely reads them alike only in ASCII or UTF-8,
    /// without a backslash.
    static bool isLiteral(const ProgramArchive &archive, const Item &item)
    {
        const std::string &name = item.name;
        if (name.empty() || name.size() > longestName || name.find('\0') != std::string::npos)
            return false;
        return archive.format == ProgramArchive::SevenZip ||
               (name.find('\\') == std::string::npos &&
                (item.isUnicode || std::ranges::all_of(name, [](unsigned char c) { return c < 0x80; })));
    }

    std::vector<std::string> m_names;
    std::unordered_set<size_t> m_left;
    size_t m_end = 0;
};

/// The program streams the contents one after another, and each is cut by its size and checked by its checksum, the
/// ones passed over too. A bad one may leave the stream out of step, since the program gives as much of it as it
/// decoded, and then goes on with the next block; the contents of later blocks come from a new run that names them.
class ProgramPass final : public Pass
{
public:
    ProgramPass(const ProgramArchive &archive, const ProgramListing &listing, Operation &operation)
        : m_archive(archive), m_listing(listing), m_operation(operation), m_blocks(blocksOf(listing.items))
    {}

    const Item *next() override
    {
        if (m_next == m_listing.items.size()) {
            verifyEnd();
            return nullptr;
        }
        return &m_listing.items[m_next++];
    }

    std::unique_ptr<Input> content() override
    {
        const size_t index = m_next - 1;
        // Its bytes are left in the stream, which the next content reads past.
        if (m_listing.tooLongNames.contains(index))
            throw EntryFailure{IllegalData};
        if (!hasData(m_listing.items[index]))
            return std::make_unique<MemoryInput>("");
        if ((!crcOf(index) && !mayGoWithoutChecksum()) || !reach(index))
            throw EntryFailure{DecompressionFailed};
        return std::make_unique<Content>(*this, index);
    }

private:
    class Content final : public Input
    {
    public:
        Content(ProgramPass &pass, size_t index) : m_pass(pass), m_index(index) {}

        std::string_view next() override
        {
            if (m_isDone)
                return {};
            if (m_pass.m_cursor != m_index)
                throw EntryFailure{DecompressionFailed};
            const std::string_view chunk = m_pass.readAtCursor();
            if (!chunk.empty())
                return chunk;
            if (!m_pass.passCursor())
                throw EntryFailure{DecompressionFailed};
            m_isDone = true;
            return {};
        }

    private:
        ProgramPass &m_pass;
        size_t m_index;
        bool m_isDone = false;
    };

    std::optional<std::uint32_t> crcOf(size_t index) const { return m_listing.checksums[index].crc; }

    std::unique_ptr<Run> startRun(const std::vector<std::string> &selection = {}) const
    {
        const bool isEncrypted = std::ranges::any_of(m_listing.items, &Item::isEncrypted);
        // More threads gain little and hold whole blocks in memory.
        return std::make_unique<Run>(std::vector<std::string>{"x", "-so", "-mmt=1"}, m_archive,
                                     isEncrypted ? m_operation.password() : "", m_operation, selection);
    }

    /// Brings the stream to the start of the item. A new run is started only for an item in a later block than a
    /// bad one, or past the items that the last run names; so damage in K blocks costs at most K more runs, each of
    /// which reads the archive's header and decodes only the blocks from the one where it starts.
    bool reach(size_t index)
    {
        if (!m_run)
            startRunAt(0);
        while (m_cursor < std::min(index, m_selection.end()) && isTrusted(m_cursor))
            passCursor();
        if (m_cursor == index && m_selection.gives(index) && isTrusted(index))
            return true;
        // The run left it out, and so would any.
        if (m_cursor > index)
            return false;
        startRunAt(index);
        return m_cursor == index;
    }

    /// After a bad item the stream may be out of step. The rest of its block is read on, since a damage that kept
    /// the size leaves it whole and a decoder that gave up has taken the block with it, and the checksums tell.
    bool isTrusted(size_t index) const { return !m_doubtedBlock || *m_doubtedBlock == m_blocks[index]; }

    void startRunAt(size_t first)
    {
        m_run.reset();
        m_selection = first == 0 ? Selection(m_listing.items.size()) : Selection(m_archive, m_listing.items, first);
        m_run = startRun(m_selection.names());
        m_doubtedBlock.reset();
        m_cursor = first;
        m_read = 0;
        m_crc = 0;
        if (!hasData(m_listing.items[first]) || !m_selection.gives(first))
            moveCursor();
    }

    /// The next bytes of the item at the cursor; none once they are all read, or where the stream ends first.
    std::string_view readAtCursor()
    {
        const auto size = std::uint64_t(m_listing.items[m_cursor].size);
        const std::string_view chunk = m_read < size ? m_run->output().next(size - m_read) : std::string_view();
        if (chunk.empty() && m_read < size)
            m_run->throwIfAVolumeIsLost();
        m_read += chunk.size();
        m_crc = crc32Of(chunk, m_crc);
        return chunk;
    }

    /// Reads the rest of the item at the cursor, and moves on to the next that the run gives. Says whether the
    /// item was whole.
    bool passCursor()
    {
        while (!readAtCursor().empty()) {
        }
        const auto crc = crcOf(m_cursor);
        const bool isWhole =
            m_read == std::uint64_t(m_listing.items[m_cursor].size) && (crc ? *crc == m_crc : mayGoWithoutChecksum());
        if (isWhole) {
            m_doubtedBlock.reset();
        } else {
            m_doubtedBlock = m_blocks[m_cursor];
            m_isDamageSeen = true;
        }
        moveCursor();
        return isWhole;
    }

    void moveCursor()
    {
        m_read = 0;
        m_crc = 0;
        do
            ++m_cursor;
        while (m_cursor < m_selection.end() && !(hasData(m_listing.items[m_cursor]) && m_selection.gives(m_cursor)));
    }

    /// Without a checksum only the program can tell whether an item is whole, and only of the whole archive; and
    /// after damage it cannot tell where the item lies in the stream.
    bool mayGoWithoutChecksum() { return !m_isDamageSeen && isWholeArchiveSound(); }

    bool isWholeArchiveSound()
    {
        if (!m_isSound) {
            const auto run = startRun();
            // The stream of a sound archive is as long as its items together, and one that is longer is not.
            const std::int64_t total = streamSizeOf(m_listing.items);
            const bool isLonger = drain(run->output(), total, m_operation) > total;
            run->throwIfAVolumeIsLost();
            m_isSound = !isLonger && run->succeeded();
        }
        return *m_isSound;
    }

    /// An item that was not whole accounts for a bad end; otherwise it is damage that no item showed.
    void verifyEnd()
    {
        if (!m_run)
            return;
        while (!m_isDamageSeen && m_cursor < m_selection.end())
            passCursor();
        if (!m_isDamageSeen && (drain(m_run->output(), 0, m_operation) != 0 || !m_run->succeeded())) {
            m_run->throwIfAVolumeIsLost();
            throw Failure{IllegalData};
        }
    }

    const ProgramArchive &m_archive;
    const ProgramListing &m_listing;
    Operation &m_operation;
    const std::vector<size_t> m_blocks;
    std::unique_ptr<Run> m_run;
    Selection m_selection{0};
    std::optional<bool> m_isSound;
    size_t m_next = 0;
    /// The item whose bytes come next in the stream, and how much of them has been read.
    size_t m_cursor = 0;
    std::uint64_t m_read = 0;
    std::uint32_t m_crc = 0;
    /// The block of an item that was not whole, until one that is.
    std::optional<size_t> m_doubtedBlock;
    bool m_isDamageSeen = false;
};

class ProgramBackend final : public Backend
{
public:
    ProgramBackend(ProgramArchive archive, ProgramListing listing)
        : m_archive(std::move(archive)), m_listing(std::move(listing))
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override
    {
        return std::make_unique<ProgramPass>(m_archive, m_listing, operation);
    }

    const std::vector<Item> *directory() const override { return &m_listing.items; }

private:
    ProgramArchive m_archive;
    ProgramListing m_listing;
};

} // namespace

ProgramListing listWithProgram(const ProgramArchive &archive, Operation &operation)
{
    auto listing = tryListing(archive, "", operation);
    if (!listing)
        listing = tryListing(archive, operation.password(), operation);
    if (!listing)
        throw Failure{WrongPassword};
    return std::move(*listing);
}

std::unique_ptr<Backend> streamWithProgram(ProgramArchive archive, ProgramListing listing)
{
    return std::make_unique<ProgramBackend>(std::move(archive), std::move(listing));
}

} // namespace engine
