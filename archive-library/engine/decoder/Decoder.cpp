// The decoder child: runs libarchive, or starts 7zz, confined, over the archive's volumes as it got them.
//
//   velmo-decoder decode            the request on standard input, the archive or first volume as descriptor 3,
//                                   and a socket at 4 that later volumes are asked for on; messages on standard
//                                   output
//   velmo-decoder run [--files N] PROGRAM ARG...
//                                   starts the program confined, with the same input and output; it may read
//                                   the archive at descriptor 3 and N - 1 more files, asked for at 4, by their
//                                   names
//   velmo-decoder check             exits with 0 where every layer of the confinement holds, 2 where all but
//                                   Landlock do, and 1 where decoding would be refused; prints the version of
//                                   Landlock that it applies

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/decoder/Confinement.h"
#include "archive-library/engine/decoder/Landlock.h"
#include "archive-library/engine/decoder/LibArchiveReader.h"
#include "archive-library/engine/decoder/NameConverters.h"
#include "archive-library/engine/formats/Compressors.h"
#include "archive-library/engine/formats/LibArchiveFormats.h"
#include "archive-library/engine/remote/DecoderMessages.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <new>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace engine;

namespace {

/// Messages go out in writes of a good size; a write that fails means the program is gone.
class Messages
{
public:
    ~Messages() { flush(); }

    void send(MessageKind kind, std::string_view body)
    {
        m_pending += messageHeader(kind, std::uint32_t(body.size()));
        m_pending += body;
        if (m_pending.size() >= flushSize)
            flush();
    }

    void sendData(std::string_view bytes, double fraction)
    {
        std::string header = messageHeader(MessageKind::Data, std::uint32_t(8 + bytes.size()));
        appendFraction(header, fraction);
        m_pending += header;
        if (bytes.size() < flushSize / 8) {
            m_pending += bytes;
            if (m_pending.size() >= flushSize)
                flush();
            return;
        }
        iovec parts[] = {{m_pending.data(), m_pending.size()}, {const_cast<char *>(bytes.data()), bytes.size()}};
        writeAll(parts);
        m_pending.clear();
    }

    void sendCode(MessageKind kind, ResultCode code)
    {
        std::string body;
        appendNumber(body, code, 4);
        send(kind, body);
    }

    void flush()
    {
        iovec parts[] = {{m_pending.data(), m_pending.size()}, {nullptr, 0}};
        writeAll(parts);
        m_pending.clear();
    }

    /// What is read is told to the program now and then, since a decoder that reads but sends nothing for long, as
    /// when it skips a large entry, would otherwise look as if it had stopped.
    void keepAlive()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastAlive < std::chrono::milliseconds(heartbeatMilliseconds))
            return;
        m_lastAlive = now;
        sendAlive(m_source ? m_source->furthestRead() : 0);
    }

    void sendAlive(std::uint64_t furthest)
    {
        std::string body;
        appendNumber(body, furthest, 8);
        send(MessageKind::Alive, body);
        flush();
    }

    void tellReadingOf(const Source &source) { m_source = &source; }

private:
    std::chrono::steady_clock::time_point m_lastAlive = std::chrono::steady_clock::now();
    const Source *m_source = nullptr;
    static constexpr size_t flushSize = 256 * 1024;

    static void writeAll(std::span<iovec> parts)
    {
        while (!parts.empty()) {
            if (parts.front().iov_len == 0) {
                parts = parts.subspan(1);
                continue;
            }
            const ssize_t written = TEMP_FAILURE_RETRY(writev(STDOUT_FILENO, parts.data(), int(parts.size())));
            if (written < 0)
                _exit(2);
            size_t rest = written;
            for (; !parts.empty() && rest >= parts.front().iov_len; parts = parts.subspan(1))
                rest -= parts.front().iov_len;
            if (!parts.empty()) {
                parts.front().iov_base = static_cast<char *>(parts.front().iov_base) + rest;
                parts.front().iov_len -= rest;
            }
        }
    }

    std::string m_pending;
};

std::string readAllOf(int file)
{
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = TEMP_FAILURE_RETRY(read(file, buffer, sizeof buffer))) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

[[noreturn]] void hang()
{
    for (volatile bool forever = true; forever;) {
    }
    std::abort();
}

/// What to do once the first item is out.
std::string lateFault;
/// Whether to go round for ever with heartbeats, as a decoder taken over might: "heartbeats" claims to read ever
/// further, and "reread" reads the first byte again and again.
std::string endlessFault;
/// Whether a pass sends one file of no stated size with a hole of a tebibyte in it.
bool sendsHugeHole = false;
/// Whether each read waits a little, as a slow but honest decoder's would.
bool isSlow = false;

/// The operation's delegate in the decoder: its polls come with each read of the input.
class Reading final : public ExtractorDelegate
{
public:
    explicit Reading(Messages &messages) : m_messages(messages) {}

    bool shouldStop() override
    {
        if (isSlow)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_messages.keepAlive();
        return false;
    }
    std::string password() override { return {}; }
    std::string encodingFor(const UndecodedNames &) override { return {}; }
    bool shouldExtract(const Entry &) override { return false; }
    void progress(double) override {}
    void entryFinished(const Entry &, ResultCode) override {}

private:
    Messages &m_messages;
};

/// For tests only: "KIND:PART:PART...", where each PART is found in the name of the archive, the task or the
/// arguments.
void misbehaveIfAsked(const std::vector<std::string> &names)
{
    const char *fault = std::getenv("VELMO_DECODER_FAULT");
    if (!fault)
        return;
    std::istringstream parts(fault);
    std::string kind;
    std::getline(parts, kind, ':');
    for (std::string part; std::getline(parts, part, ':');) {
        if (std::ranges::none_of(names, [&](const std::string &name) { return name.find(part) != std::string::npos; }))
            return;
    }
    if (kind.ends_with("-late")) {
        lateFault = kind.substr(0, kind.size() - 5);
    } else if (kind == "hang") {
        hang();
    } else if (kind == "slow") {
        isSlow = true;
    } else if (kind == "heartbeats" || kind == "reread") {
        endlessFault = kind;
    } else if (kind == "hole") {
        sendsHugeHole = true;
    } else if (kind == "crash") {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    } else if (kind == "abort") {
        std::abort();
    } else if (kind == "forbidden") {
        // A path, which the filter ends the process for opening.
        open("/", O_RDONLY | O_CLOEXEC);
    } else if (kind == "oom") {
        // The address space runs out long before the memory would; where no limit applies to it, as under the
        // address sanitizer, a bound above the limit ends it the same way.
        constexpr size_t portion = 64 * 1024 * 1024;
        std::vector<std::unique_ptr<char[]>> hoard;
        for (size_t total = 0;; total += portion) {
            if (total > (size_t(4) << 30))
                throw std::bad_alloc();
            hoard.emplace_back(new char[portion]);
        }
    }
}

[[noreturn]] void goRound(Messages &messages, const Source &source)
{
    for (std::uint64_t claimed = 0;; claimed += std::uint64_t(1) << 20) {
        if (endlessFault == "reread") {
            char first = 0;
            source.read(0, &first, 1);
            messages.keepAlive();
        } else {
            messages.sendAlive(claimed);
            std::this_thread::sleep_for(std::chrono::milliseconds(heartbeatMilliseconds / 10));
        }
    }
}

std::string nameOfDescriptor(int file)
{
    char name[4096];
    const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), name, sizeof name);
    return size > 0 ? std::string(name, size) : std::string();
}

void sendContent(Messages &messages, Input &content, const Pass &pass)
{
    for (;;) {
        if (const std::int64_t hole = content.skipHole(); hole > 0) {
            std::string body;
            appendNumber(body, hole, 8);
            messages.send(MessageKind::Hole, body);
        }
        const std::string_view chunk = content.next();
        if (chunk.empty())
            break;
        messages.sendData(chunk, pass.fraction());
    }
    messages.send(MessageKind::End, {});
}

void sendItem(Messages &messages, const Item &item, double fraction)
{
    std::string body;
    appendFraction(body, fraction);
    // A name longer than any path fails its item in the program; what is past the bound need not cross.
    if (item.name.size() > longestName || (item.linkTarget && item.linkTarget->size() > longestName)) {
        Item bounded = item;
        bounded.name.resize(std::min(bounded.name.size(), longestName + 1));
        if (bounded.linkTarget)
            bounded.linkTarget->resize(std::min(bounded.linkTarget->size(), longestName + 1));
        body += encodedItem(bounded);
    } else {
        body += encodedItem(item);
    }
    messages.send(MessageKind::Item, body);
}

void sendHugeHole(Messages &messages)
{
    sendItem(messages, Item{.name = "hole", .size = -1}, 0);
    std::string length;
    appendNumber(length, std::uint64_t(1) << 40, 8);
    messages.send(MessageKind::Hole, length);
    messages.sendData("x", 1);
    messages.send(MessageKind::End, {});
    messages.send(MessageKind::Finished, {});
}

void walk(Messages &messages, const Backend &backend, bool withContents, Operation &operation)
{
    const auto pass = backend.start(operation);
    while (const Item *item = pass->next()) {
        sendItem(messages, *item, pass->fraction());
        if (!withContents)
            continue;
        try {
            const auto content = pass->content();
            sendContent(messages, *content, *pass);
        } catch (const EntryFailure &failure) {
            messages.sendCode(MessageKind::EntryFailed, failure.code);
        }
        if (!lateFault.empty()) {
            messages.flush();
            lateFault == "hang" ? hang() : std::abort();
        }
    }
    messages.send(MessageKind::Finished, {});
}

/// Whatever the archive lies beneath, as one item.
class Decompression final : public Pass
{
public:
    Decompression(const Source &source, const Compressor &compressor, const Operation &operation)
        : m_stream(source, &compressor, operation)
    {}

    const Item *next() override { return std::exchange(m_isAtStart, false) ? &m_item : nullptr; }
    std::unique_ptr<Input> content() override { return std::make_unique<BorrowedInput>(m_stream.input()); }
    double fraction() const override { return m_stream.fraction(); }

private:
    Stream m_stream;
    Item m_item;
    bool m_isAtStart = true;
};

int decode()
{
    Messages messages;
    Reading delegate(messages);
    Operation operation(delegate);
    try {
        const DecoderRequest request = DecoderRequest::decoded(readAllOf(STDIN_FILENO));
        constexpr const char *taskNames[] = {"probe", "pass", "listing", "decompress", "probes"};
        const std::vector<std::string> names = {nameOfDescriptor(archiveDescriptor), taskNames[request.task]};
        const Source source = Source::served(
            Descriptor(archiveDescriptor), request.lead, request.laterSizes, [](size_t first, size_t count) {
                return askForFiles(questionDescriptor, std::uint32_t(first), std::uint32_t(count));
            });
        const Compressor *compressor =
            request.compressor == DecoderRequest::noCompressor ? nullptr : compressorAt(request.compressor);
        if (request.compressor != DecoderRequest::noCompressor && !compressor)
            throw Failure{UnknownFailure};
        // What decoding would otherwise open once confined: the converters of names, and the time zone that
        // libarchive reads local times of some formats in.
        loadNameConversions();
        keepNameConverters();
        tzset();
        // Nothing is decoded unconfined: the program says why in its log.
        if (confine({.hasArchive = true, .laterFiles = std::uint32_t(request.laterSizes.size())}) ==
            Confinement::Refused)
            throw Failure{UnknownFailure};
        messages.tellReadingOf(source);
        misbehaveIfAsked(names);
        if (!endlessFault.empty())
            goRound(messages, source);

        switch (request.task) {
        case DecoderRequest::Probe: {
            const char probe = char(probeWithLibArchive(source, compressor, operation));
            messages.send(MessageKind::Probed, std::string_view(&probe, 1));
            break;
        }
        case DecoderRequest::Probes:
            if (!compressor)
                throw Failure{UnknownFailure};
            messages.send(MessageKind::Probed, encodedProbes(probesWithLibArchive(source, *compressor, operation)));
            break;
        case DecoderRequest::Pass:
        case DecoderRequest::Listing:
            if (sendsHugeHole && request.task == DecoderRequest::Pass) {
                sendHugeHole(messages);
                break;
            }
            walk(messages, *openWithLibArchive(source, compressor, request.checksums),
                 request.task == DecoderRequest::Pass, operation);
            break;
        case DecoderRequest::Decompress: {
            if (!compressor)
                throw Failure{UnknownFailure};
            Decompression decompression(source, *compressor, operation);
            decompression.next();
            sendItem(messages, Item{}, 0);
            sendContent(messages, *decompression.content(), decompression);
            messages.send(MessageKind::Finished, {});
            break;
        }
        }
    } catch (const Failure &failure) {
        messages.sendCode(MessageKind::Failed, failure.code);
    } catch (const EntryFailure &failure) {
        messages.sendCode(MessageKind::Failed, failure.code);
    } catch (const std::bad_alloc &) {
        messages.sendCode(MessageKind::Failed, IllegalData);
    }
    return 0;
}

int run(int count, char **arguments)
{
    Allowance allowance;
    if (count >= 2 && arguments[0] == std::string_view("--files")) {
        const int files = std::atoi(arguments[1]);
        if (files < 0)
            return 127;
        allowance.hasArchive = files > 0;
        allowance.laterFiles = files > 1 ? std::uint32_t(files - 1) : 0;
        allowance.askForLater = [](std::uint32_t first, std::uint32_t count) {
            return askForFiles(questionDescriptor, first, std::min(count, mostFilesAtOnce));
        };
        count -= 2;
        arguments += 2;
    }
    if (count < 1)
        return 127;
    const int program = open(arguments[0], O_RDONLY | O_CLOEXEC);
    if (program < 0)
        return 127;
    allowance.program = program;
    std::vector<std::string> names(arguments, arguments + count);
    if (allowance.hasArchive)
        names.push_back(nameOfDescriptor(archiveDescriptor));
    if (confine(allowance) == Confinement::Refused)
        return 127;
    misbehaveIfAsked(names);
    char *const environment[] = {const_cast<char *>("LC_ALL=C.UTF-8"), const_cast<char *>("TZ=UTC"), nullptr};
    startConfinedProgram(arguments, environment);
    return 127;
}

} // namespace

int main(int count, char **arguments)
{
    const std::string_view task = count > 1 ? arguments[1] : "";
    if (task == "decode")
        return decode();
    if (task == "run")
        return run(count - 2, arguments + 2);
    if (task == "check") {
        // Before the confinement, which forbids asking and, where the output is a file, writing.
        const std::string line = "landlock " + std::to_string(landlock::version()) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size()))
            return int(Confinement::Refused);
        return int(confine());
    }
    return 127;
}
