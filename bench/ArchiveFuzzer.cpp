// Lists and extracts whatever libFuzzer makes up, and aborts when the engine breaks one of its promises. An input
// that begins with "DECODER\n" stands for what a decoder child sends instead, which the program must take as
// warily as an archive: libarchive itself runs in this process here, to be fuzzed along with our code around it.

#include "archive-library/engine/Extraction.h"
#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/remote/RemoteDecoding.h"
#include "platform/FileTree.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

#include <unistd.h>

namespace {

// Aborting makes libFuzzer keep the input as a crash. Unlike `assert`, the check stays in a build
// with NDEBUG.
void require(bool holds, const char *promise)
{
    if (holds)
        return;
    std::cerr << "Broken promise: " << promise << '\n';
    std::abort();
}

// Answers the engine without a user and checks its promises inside the callbacks. The paths and
// the poll count add up over all calls made with one object.
class Delegate final : public engine::ExtractorDelegate
{
public:
    bool skipsOddSizes = false;
    // Holds the refused paths too, so that it can be compared with a full listing.
    std::set<std::string> offered;

    /// A few bytes can stand for gigabytes.
    bool shouldStop() override { return ++m_polls > 400; }
    std::string password() override { return "secret"; }
    std::string encodingFor(const engine::UndecodedNames &names) override { return names.detectedEncoding; }
    // NaN breaks this promise as well, since it fails both comparisons.
    void progress(double fraction) override { require(fraction >= 0 && fraction <= 1, "progress is a fraction"); }

    bool shouldExtract(const engine::Entry &entry) override
    {
        // The added slashes let a pattern match at either end: "../a" becomes "/../a/" and "/a"
        // becomes "//a/", both caught. An empty path becomes "//" and is caught too, while "a..b"
        // passes.
        for (const char *component : {"//", "/./", "/../"})
            require(('/' + entry.path + '/').find(component) == std::string::npos, "paths are sanitized");
        offered.insert(entry.path);
        // When odd sizes are skipped, an entry of 3 bytes is refused and one of 4 is taken.
        return !skipsOddSizes || entry.size % 2 == 0;
    }

    void entryFinished(const engine::Entry &entry, engine::ResultCode) override
    {
        require(offered.contains(entry.path), "only what was offered is written");
    }

private:
    // Shared by parsing and extracting with the same delegate. The 401st poll is the first to be
    // told to stop.
    int m_polls = 0;
};

void listAndExtract(engine::Extractor &extractor, const std::filesystem::path &destination)
{
    Delegate first;
    if (extractor.parse(first) != engine::Success)
        return;
    const bool isExtracted = extractor.extract(first, {destination}) == engine::Success;

    // A new delegate starts with no polls used and no paths noted.
    Delegate second;
    std::vector<engine::Entry> entries;
    if (extractor.list(second, entries) != engine::Success)
        return;
    std::set<std::string> listed;
    for (const engine::Entry &entry : entries)
        listed.insert(entry.path);
    // Compared only after a full success, because an extraction that was stopped or failed need
    // not have offered every entry. As sets, the two may differ in order and in repeated paths.
    require(!isExtracted || listed == first.offered, "a listing and an extraction agree");

    // Into the same folder, among the links that the first one left.
    second.skipsOddSizes = true;
    extractor.extract(second, {destination, true});
}

/// A backend whose passes read the same messages.
class Messages final : public engine::Backend
{
public:
    // Keeps a copy, so the messages do not depend on the caller's buffer.
    explicit Messages(std::string_view bytes) : m_bytes(bytes) {}

    std::unique_ptr<engine::Pass> start(engine::Operation &operation) const override
    {
        // Each pass gets an input of its own and therefore reads from the first message again.
        return std::make_unique<engine::RemotePass>(std::make_unique<engine::MemoryInput>(m_bytes), true, operation);
    }

private:
    std::string m_bytes;
};

void extractMessages(std::string_view bytes, const std::filesystem::path &destination)
{
    Delegate delegate;
    // These two exceptions are proper answers to bad messages. Any other escapes and counts as a
    // crash.
    try {
        engine::Operation operation(delegate);
        engine::Names names;
        const Messages backend(bytes);
        engine::Extraction(backend, nullptr, names, operation, {destination}).run();
    } catch (const engine::Failure &) {
    } catch (const engine::EntryFailure &) {
    }
}

} // namespace

// Called over and over in one process, so each call has to remove its folder for the next one to
// start clean.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    constexpr std::string_view messagesMark = "DECODER\n";
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (bytes.starts_with(messagesMark)) {
        // The process number keeps fuzzers that run side by side out of each other's folder.
        const auto folder = std::filesystem::temp_directory_path() / ("decoder-fuzzer-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        extractMessages(bytes.substr(messagesMark.size()), folder / "out");
        // The destination lies one level below the folder, so an entry that got out through ".."
        // would turn up beside "out".
        for (const auto &item : std::filesystem::directory_iterator(folder))
            require(item.path().filename() == "out", "nothing is written outside");
        removeTree(folder);
        return 0;
    }

    const auto folder = std::filesystem::temp_directory_path() / ("archive-fuzzer-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of this statement, which puts all bytes in
    // the file before the extractor opens it.
    std::ofstream(folder / "input", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), std::streamsize(size));

    // Input that cannot be opened skips the passes. The extractor is gone before the folder is
    // removed.
    if (const auto extractor = engine::Extractor::open(folder / "input"))
        listAndExtract(*extractor, folder / "out");
    for (const auto &item : std::filesystem::directory_iterator(folder))
        require(item.path().filename() == "input" || item.path().filename() == "out", "nothing is written outside");
    removeTree(folder);
    return 0;
}
