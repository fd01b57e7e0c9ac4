#include "archive-library/engine/remote/SevenZipProgram.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/Volumes.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "archive-library/engine/remote/PassBound.h"

#include <algorithm>
#include <charconv>
#include <sstream>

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
        const Operation &operation)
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

class ProgramPass final : public Pass
{
public:
    ProgramPass(const ProgramArchive &archive, const ProgramListing &listing, Operation &operation)
        : m_archive(archive), m_listing(listing), m_operation(operation)
    {}

    const Item *next() override
    {
        m_start = m_end;
        if (m_next == m_listing.items.size()) {
            verifyEnd();
            return nullptr;
        }
        const Item &item = m_listing.items[m_next++];
        if (item.kind != Item::Kind::Folder)
            m_end += item.size;
        return &item;
    }

    std::unique_ptr<Input> content() override
    {
        // Its bytes are left in the stream, which the next content reads past.
        if (m_listing.tooLongNames.contains(m_next - 1))
            throw EntryFailure{IllegalData};
        const auto crc = m_listing.checksums[m_next - 1].crc;
        if (m_start == m_end)
            return std::make_unique<MemoryInput>("");
        ++m_unverified;
        // After a bad entry the stream is out of step, and without a checksum only the program can tell.
        if (!crc && !isWholeArchiveSound())
            throw EntryFailure{DecompressionFailed};
        if (!m_run)
            m_run = startRun();
        while (!readUpTo(m_start).empty()) {
        }
        return std::make_unique<Content>(*this, crc);
    }

private:
    class Stretch final : public Input
    {
    public:
        explicit Stretch(ProgramPass &pass) : m_pass(pass) {}
        std::string_view next() override { return m_pass.readUpTo(m_pass.m_end); }

    private:
        ProgramPass &m_pass;
    };

    class Content final : public Input
    {
    public:
        Content(ProgramPass &pass, std::optional<std::uint32_t> crc)
            : m_pass(pass), m_checked(std::make_unique<Stretch>(pass), pass.m_end - pass.m_start, crc)
        {}

        std::string_view next() override
        {
            const std::string_view chunk = m_checked.next();
            if (chunk.empty())
                --m_pass.m_unverified;
            return chunk;
        }

    private:
        ProgramPass &m_pass;
        CheckedInput m_checked;
    };

    std::unique_ptr<Run> startRun()
    {
        const bool isEncrypted = std::ranges::any_of(m_listing.items, &Item::isEncrypted);
        // More threads gain little and hold whole blocks in memory.
        return std::make_unique<Run>(std::vector<std::string>{"x", "-so", "-mmt=1"}, m_archive,
                                     isEncrypted ? m_operation.password() : "", m_operation);
    }

    std::string_view readUpTo(std::uint64_t end)
    {
        const std::string_view chunk = m_run->output().next(end - m_position);
        if (chunk.empty() && end > m_position)
            m_run->throwIfAVolumeIsLost();
        m_position += chunk.size();
        return chunk;
    }

    bool isWholeArchiveSound()
    {
        if (!m_isSound) {
            const auto run = startRun();
            drain(run->output(), m_operation);
            run->throwIfAVolumeIsLost();
            m_isSound = run->succeeded();
        }
        return *m_isSound;
    }

    /// Entries that failed account for a bad end; otherwise it is damage that no entry showed.
    void verifyEnd()
    {
        if (m_run && m_unverified == 0 &&
            (m_position + drain(m_run->output(), m_operation) != m_end || !m_run->succeeded())) {
            m_run->throwIfAVolumeIsLost();
            throw Failure{IllegalData};
        }
    }

    const ProgramArchive &m_archive;
    const ProgramListing &m_listing;
    Operation &m_operation;
    std::unique_ptr<Run> m_run;
    std::optional<bool> m_isSound;
    size_t m_next = 0;
    size_t m_unverified = 0;
    /// In the stream: how far it has been read, and where the current item lies.
    std::uint64_t m_position = 0;
    std::uint64_t m_start = 0;
    std::uint64_t m_end = 0;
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
