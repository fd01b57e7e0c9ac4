#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/formats/LibArchiveFormats.h"
#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/io/Fields.h"

#include <functional>
#include <string>
#include <vector>

// What passes between the program and a decoder child. The child may be under an attacker's control, so the
// program takes nothing from it on trust: every message is checked for its shape, and its items are items from an
// archive like any other.

namespace engine {

/// What a decoder child is asked to do.
struct DecoderRequest
{
    enum Task : std::uint8_t { Probe, Pass, Listing, Decompress, Probes };

    Task task = Probe;
    /// Beneath which the archive lies; `noCompressor` for none.
    std::uint8_t compressor = noCompressor;
    /// Of the first volume, before the archive begins.
    std::uint64_t lead = 0;
    /// Of the volumes after the first, which the child asks for by their index as it reads them.
    std::vector<std::uint64_t> laterSizes;
    std::optional<Checksums> checksums;

    static constexpr std::uint8_t noCompressor = 0xff;

    std::string encoded() const;
    static DecoderRequest decoded(std::string_view bytes);
};

/// The child's messages: a kind, a length of four bytes and that many bytes.
enum class MessageKind : std::uint8_t {
    Probed = 'P',      ///< How the archive looked: a `Probe`, or `Probes` in `encodedProbes`.
    Item = 'I',        ///< The fraction read, then an item.
    Data = 'D',        ///< The fraction read, then bytes of the current item.
    Hole = 'H',        ///< The length of a hole in the current item.
    End = 'E',         ///< The current item's bytes are complete.
    EntryFailed = 'X', ///< The current item failed for a result code.
    Failed = 'F',      ///< The work failed for a result code.
    Finished = 'Z',    ///< There are no more items, and all is verified.
    Alive = 'A',       ///< How far into the volumes input has been read, as `Source::furthestRead` counts.
};

/// A decoder that neither reads further nor sends data for so long goes round in circles, and ends.
constexpr int silenceLimitSeconds = 30;
/// What a decoder must read further, or send, to count as getting on. Every step takes it nearer the end of the
/// archive or the bounds of what is written, so not even a decoder taken over can hold its job for ever.
constexpr std::uint64_t leastProgress = 64 * 1024;
/// How often a decoder that reads but has nothing to send says so.
constexpr int heartbeatMilliseconds = 1000;

/// A chunk of data, with room to spare.
constexpr std::uint32_t largestMessage = 16 * 1024 * 1024;
/// Any other message: an item with the longest name and link target, with room to spare.
constexpr std::uint32_t largestOtherMessage = 64 * 1024;
/// The longest name or link target that an item may have; a path can be no longer.
constexpr size_t longestName = 4096;
constexpr size_t messageHeaderSize = 5;

std::string messageHeader(MessageKind kind, std::uint32_t length);

void appendNumber(std::string &bytes, std::uint64_t value, size_t width);
void appendFraction(std::string &bytes, double fraction);
double fractionFrom(Fields &fields);

/// The most files that one answer holds, which both sides have open at once.
constexpr std::uint32_t mostFilesAtOnce = 16;

/// A child asks for files on its socket by the index of the first and their count, four bytes each, and gets back
/// a byte for each, 1 where the file came with the answer, open for reading. A set's volumes come this way, so
/// that a set of any size can be read with few descriptors. None for a file that the program could not open, and
/// for all where the answer was not whole.
std::vector<Descriptor> askForFiles(int socket, std::uint32_t first, std::uint32_t count);
/// The program's side: answers one question that is waiting. False where the child has gone, or asked out of form.
bool answerForFiles(int socket, const std::function<Descriptor(std::uint32_t index)> &open);

std::string encodedItem(const Item &item);
Item decodedItem(Fields &fields);

std::string encodedProbes(const Probes &probes);
Probes decodedProbes(std::string_view bytes);

} // namespace engine
