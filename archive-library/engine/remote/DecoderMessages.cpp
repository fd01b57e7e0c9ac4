/*
 * Turns requests, items, probe results and questions for files into bytes and back, for the two
 * ends of a decoder child. Numbers have fixed widths and go lowest byte first, and texts follow
 * their length, so a decoding function must read its fields in the very order in which its
 * encoding counterpart wrote them. Requests go from the program to the child, items and probe
 * results come back. `askForFiles` and `answerForFiles` are the two halves of one exchange over a
 * socket, where open descriptors travel as control data beside one byte per file.
 */
#include "archive-library/engine/remote/DecoderMessages.h"
#include "archive-library/engine/remote/RemoteDecoding.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <sys/socket.h>

namespace engine {

namespace {

void appendText(std::string &bytes, const std::string &text)
{
    appendNumber(bytes, text.size(), 4);
    bytes += text;
}

std::string textFrom(Fields &fields)
{
    return std::string(fields.bytes(fields.u32()));
}

// Bits of the first byte of an encoded item. The optional fields are written even when absent, so
// only these bits tell an empty link target from none, or a mode of 0 from no mode.
enum ItemFlag : std::uint8_t {
    HasLinkTarget = 1,
    HasMode = 2,
    HasModified = 4,
    IsUnicode = 8,
    BackslashSeparates = 16,
    IsEncrypted = 32,
};

} // namespace

// Lowest byte first: 300 in a width of 4 becomes 2C 01 00 00. Bytes above the width are dropped,
// and a signed -1 in a width of 8 becomes eight FF bytes, which `decodedItem` turns back into -1.
void appendNumber(std::string &bytes, std::uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        bytes += char(value >> (8 * i));
}

void appendFraction(std::string &bytes, double fraction)
{
    appendNumber(bytes, std::bit_cast<std::uint64_t>(fraction), 8);
}

// Any eight bytes may arrive as the bits of a double. NaN must be caught before the clamp, which
// would let it through; it and the infinities give 0, while 1.5 gives 1.
double fractionFrom(Fields &fields)
{
    const double fraction = std::bit_cast<double>(fields.u64());
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
}

std::string messageHeader(MessageKind kind, std::uint32_t length)
{
    std::string header(1, char(kind));
    appendNumber(header, length, 4);
    return header;
}

std::vector<Descriptor> askForFiles(int socket, std::uint32_t first, std::uint32_t count)
{
    // Sized before anything can go wrong, so that every early return still gives the caller
    // `count` entries to index, all empty.
    std::vector<Descriptor> files(count);
    if (count == 0 || count > mostFilesAtOnce)
        return files;
    std::string question;
    appendNumber(question, first, 4);
    appendNumber(question, count, 4);
    // A write, which the confined child may make anyway.
    if (TEMP_FAILURE_RETRY(write(socket, question.data(), question.size())) != ssize_t(question.size()))
        return files;
    char present[mostFilesAtOnce] = {};
    iovec part{present, count};
    alignas(cmsghdr) char control[CMSG_SPACE(mostFilesAtOnce * sizeof(int))] = {};
    msghdr message{.msg_iov = &part, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
    const ssize_t size = TEMP_FAILURE_RETRY(recvmsg(socket, &message, MSG_CMSG_CLOEXEC));
    if (size < 0)
        return files;
    std::vector<Descriptor> received;
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        // `cmsg_len` counts the header too, so that is taken off first: 12 bytes left over are
        // three descriptors.
        for (size_t i = 0; i < (header->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++i) {
            int number = -1;
            std::memcpy(&number, CMSG_DATA(header) + i * sizeof(int), sizeof number);
            received.emplace_back(number);
        }
    }
    // The answer counts only as a whole: one byte per file asked for, nothing cut off, and as many
    // descriptors as there are bytes of 1. Otherwise the descriptors could not be matched to their
    // files.
    if (size != ssize_t(count) || (message.msg_flags & (MSG_CTRUNC | MSG_TRUNC)) ||
        std::ssize(received) != std::count(present, present + count, 1))
        return files;
    // Descriptors come without gaps, in the order of the files present. With the bytes 1, 0, 1 the
    // first goes to `files[0]`, the second to `files[2]`, and `files[1]` stays empty.
    auto next = received.begin();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (present[i] == 1)
            files[i] = std::move(*next++);
    }
    return files;
}

bool answerForFiles(int socket, const std::function<Descriptor(std::uint32_t index)> &open)
{
    // One byte more than a question has, so that anything longer shows as a size of 9 and is
    // refused, rather than being cut to a valid 8.
    char question[9];
    const ssize_t size = TEMP_FAILURE_RETRY(recv(socket, question, sizeof question, MSG_DONTWAIT));
    // No question is waiting, which is no fault of the child. A closed socket gives a size of 0
    // instead, and ends in the false below.
    if (size < 0 && errno == EAGAIN)
        return true;
    if (size != 8)
        return false;
    Fields fields(std::string_view(question, 8));
    const std::uint32_t first = fields.u32();
    const std::uint32_t count = fields.u32();
    if (count == 0 || count > mostFilesAtOnce)
        return false;
    // Keeps the opened files until `sendmsg` has passed them on; their numbers must still be open
    // at that moment.
    std::vector<Descriptor> files;
    char present[mostFilesAtOnce] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        try {
            if (Descriptor file = open(first + i); file) {
                files.push_back(std::move(file));
                present[i] = 1;
            }
        } catch (const Failure &) {
            // Told as a file that is not there.
        }
    }
    iovec part{present, count};
    alignas(cmsghdr) char control[CMSG_SPACE(mostFilesAtOnce * sizeof(int))] = {};
    msghdr message{.msg_iov = &part, .msg_iovlen = 1};
    // With no file to send there is no control message at all, only the bytes of 0. Otherwise its
    // length fits the files opened, not the room for sixteen, so that the child counts no
    // descriptor too many.
    if (!files.empty()) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(files.size() * sizeof(int));
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(files.size() * sizeof(int));
        for (size_t i = 0; i < files.size(); ++i) {
            const int number = files[i].get();
            std::memcpy(CMSG_DATA(header) + i * sizeof(int), &number, sizeof number);
        }
    }
    // Neither waits for a child that does not read nor raises SIGPIPE for one that has gone; both
    // are answered with false.
    return TEMP_FAILURE_RETRY(sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT)) == ssize_t(count);
}

// Without later volumes and checksums this is 15 bytes: 1 for the task, 1 for the compressor, 8
// for the lead, 4 for the count of sizes and 1 that says there are no checksums. Two later volumes
// make it 31.
std::string DecoderRequest::encoded() const
{
    std::string bytes;
    appendNumber(bytes, task, 1);
    appendNumber(bytes, compressor, 1);
    appendNumber(bytes, lead, 8);
    appendNumber(bytes, laterSizes.size(), 4);
    for (const std::uint64_t size : laterSizes)
        appendNumber(bytes, size, 8);
    appendNumber(bytes, checksums.has_value(), 1);
    if (checksums) {
        appendNumber(bytes, checksums->size(), 8);
        for (const Checksum &checksum : *checksums) {
            // Bit 0 stands for the CRC, bit 1 for the hash. The CRC takes its four bytes even when
            // absent, the hash takes room only when present, and `decoded` relies on both.
            appendNumber(bytes, checksum.crc.has_value() | checksum.hash.has_value() << 1, 1);
            appendNumber(bytes, checksum.crc.value_or(0), 4);
            if (checksum.hash)
                bytes.append(checksum.hash->data(), checksum.hash->size());
        }
    }
    return bytes;
}

DecoderRequest DecoderRequest::decoded(std::string_view bytes)
{
    Fields fields(bytes);
    DecoderRequest request;
    const std::uint8_t task = fields.u8();
    if (task > Probes)
        throw Failure{UnknownFailure};
    request.task = Task(task);
    request.compressor = fields.u8();
    request.lead = fields.u64();
    const std::uint32_t laterCount = fields.u32();
    // Dividing what remains, rather than multiplying the count, cannot overflow. With 20 bytes
    // left at most two sizes are accepted.
    if (laterCount > fields.remaining() / 8)
        throw Failure{UnknownFailure};
    for (std::uint32_t i = 0; i < laterCount; ++i)
        request.laterSizes.push_back(fields.u64());
    if (fields.u8()) {
        const std::uint64_t count = fields.u64();
        // Each checksum takes at least five bytes, so this is a loose bound, but it keeps
        // `reserve` from asking for memory out of proportion to the request.
        if (count > fields.remaining())
            throw Failure{UnknownFailure};
        request.checksums.emplace();
        request.checksums->reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            Checksum &checksum = request.checksums->emplace_back();
            const std::uint8_t present = fields.u8();
            const std::uint32_t crc = fields.u32();
            if (present & 1)
                checksum.crc = crc;
            if (present & 2) {
                const std::string_view hash = fields.bytes(sizeof(Blake2Hash));
                std::ranges::copy(hash, checksum.hash.emplace().begin());
            }
        }
    }
    return request;
}

std::string encodedItem(const Item &item)
{
    std::string bytes;
    const std::uint8_t flags = (item.linkTarget ? HasLinkTarget : 0) | (item.attributes.mode ? HasMode : 0) |
                               (item.attributes.modified ? HasModified : 0) | (item.isUnicode ? IsUnicode : 0) |
                               (item.backslashSeparates ? BackslashSeparates : 0) |
                               (item.isEncrypted ? IsEncrypted : 0);
    appendNumber(bytes, flags, 1);
    appendNumber(bytes, std::uint8_t(item.kind), 1);
    appendText(bytes, item.name);
    appendText(bytes, item.linkTarget.value_or(""));
    appendNumber(bytes, item.size, 8);
    appendNumber(bytes, item.compressedSize, 8);
    appendNumber(bytes, item.attributes.mode.value_or(0), 4);
    const timespec modified = item.attributes.modified.value_or(timespec{});
    appendNumber(bytes, modified.tv_sec, 8);
    appendNumber(bytes, modified.tv_nsec, 8);
    return bytes;
}

Item decodedItem(Fields &fields)
{
    Item item;
    const std::uint8_t flags = fields.u8();
    const std::uint8_t kind = fields.u8();
    if (kind > std::uint8_t(Item::Kind::Special))
        throw Failure{IllegalData};
    item.kind = Item::Kind(kind);
    item.name = textFrom(fields);
    // Read whether or not its flag is set, as are the mode and time below, since the fields after
    // it would otherwise be read from the wrong place.
    std::string linkTarget = textFrom(fields);
    if (flags & HasLinkTarget)
        item.linkTarget = std::move(linkTarget);
    item.size = std::int64_t(fields.u64());
    item.compressedSize = std::int64_t(fields.u64());
    const mode_t mode = fields.u32();
    // Keeps the permission, set-ID and sticky bits and drops the file type, which `kind` tells:
    // 0100644 becomes 0644.
    if (flags & HasMode)
        item.attributes.mode = mode & 07777;
    // Braces fix the order of evaluation, seconds before nanoseconds; parentheses would not. A
    // time with nanoseconds out of range is left out, and the item is kept.
    const timespec modified{time_t(fields.u64()), long(fields.u64())};
    if ((flags & HasModified) && modified.tv_nsec >= 0 && modified.tv_nsec < 1'000'000'000)
        item.attributes.modified = modified;
    item.isUnicode = flags & IsUnicode;
    item.backslashSeparates = flags & BackslashSeparates;
    item.isEncrypted = flags & IsEncrypted;
    // A size of -1 passes, anything lower fails. The item must also be the last thing in `fields`,
    // so whatever precedes it in a message has to be read first.
    if (item.size < -1 || item.compressedSize < -1 || fields.remaining() != 0)
        throw Failure{IllegalData};
    return item;
}

// Always six bytes: the plain probe, a flag, and four bytes that hold the other probe if the flag
// is 1, or the failure code if it is 0.
std::string encodedProbes(const Probes &probes)
{
    std::string bytes;
    appendNumber(bytes, std::uint8_t(probes.plain), 1);
    appendNumber(bytes, probes.compressed.has_value(), 1);
    appendNumber(bytes, probes.compressed ? std::uint32_t(*probes.compressed) : std::uint32_t(probes.compressedFailure),
                 4);
    return bytes;
}

Probes decodedProbes(std::string_view bytes)
{
    constexpr auto probeFrom = [](std::uint32_t value) {
        return value <= std::uint32_t(Probe::Rar) ? Probe(value) : throw Failure{IllegalData};
    };
    Fields fields(bytes);
    Probes probes{.plain = probeFrom(fields.u8())};
    const std::uint8_t hasCompressed = fields.u8();
    const std::uint32_t value = fields.u32();
    if (hasCompressed > 1 || fields.remaining() != 0)
        throw Failure{IllegalData};
    if (hasCompressed)
        probes.compressed = probeFrom(value);
    else
        probes.compressedFailure = MessageReader::codeOf(std::string(bytes.substr(2)));
    return probes;
}

} // namespace engine
