#include "archive-library/engine/formats/Detection.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/LibArchiveFormats.h"
#include "archive-library/engine/formats/RarHeaders.h"
#include "archive-library/engine/formats/Volumes.h"
#include "archive-library/engine/formats/Zip.h"
#include "archive-library/engine/formats/ZipDirectory.h"
#include "archive-library/engine/io/Fields.h"
#include "archive-library/engine/remote/SevenZipProgram.h"

#include <algorithm>

namespace engine {

namespace {

constexpr size_t headSize = 16;

bool startsLikeProgram(std::string_view head)
{
    return head.starts_with("MZ") || head.starts_with("\177ELF");
}

/// A tar begins with a name, which may begin like anything else.
bool isTar(const Source &source)
{
    return source.hasAt(257, "ustar") && !startsLikeZip(source.read(0, headSize));
}

bool isReadableByLibArchive(const Source &source, const Operation &operation)
{
    return probeWithLibArchive(source, nullptr, operation) == Probe::Readable;
}

/// Whether the ustar mark and libarchive both see a tar, whose first name may begin like any other format.
bool isReadableTar(const Source &source, const Operation &operation)
{
    return isTar(source) && isReadableByLibArchive(source, operation);
}

/// The code that unpacks a 7z holds the signature too, but not the CRC after it.
bool hasSevenZipHeader(std::string_view head)
{
    constexpr size_t size = 32;
    return startsLikeSevenZip(head) && head.size() >= size &&
           Fields(head).skip(8).u32() == crc32Of(head.substr(12, size - 12));
}

std::unique_ptr<Backend> openSevenZip(const Source &source, Operation &operation)
{
    // libarchive finds out that it lacks a coder only halfway through, so the program's listing decides.
    static const std::set<std::string> libArchiveMethods = {"Copy", "LZMA", "LZMA2", "BCJ LZMA2"};
    const ProgramArchive archive{source, ProgramArchive::SevenZip};
    ProgramListing listing = listWithProgram(archive, operation);
    if (listing.methods.empty() || !std::ranges::includes(libArchiveMethods, listing.methods))
        return streamWithProgram(archive, std::move(listing));
    return openWithLibArchive(source, nullptr, std::move(listing.checksums));
}

Archive openRar(const Source &file, const Operation &operation)
{
    RarSet set = findRarSet(file, operation);
    return {openWithLibArchive(set.source, nullptr, std::move(set.checksums)), set.source.files()};
}

/// A program that unpacks itself has the archive after its code.
std::optional<Source> archiveInProgram(const Source &program, bool (*startsLikeArchive)(std::string_view))
{
    constexpr size_t largestCode = 4 * 1024 * 1024;
    const std::string start = program.read(0, largestCode);
    for (size_t offset = 0; offset < start.size(); ++offset) {
        if (startsLikeArchive(std::string_view(start).substr(offset)))
            return program.after(offset);
    }
    return std::nullopt;
}

std::unique_ptr<Backend> openUncompressed(const Source &source, Operation &operation)
{
    const std::string head = source.read(0, headSize);
    if (startsLikeSevenZip(head) && (hasSevenZipHeader(source.read(0, 32)) || !isReadableTar(source, operation)))
        return openSevenZip(source, operation);
    if (startsLikeZip(head) || startsLikeProgram(head) || source.files().size() > 1) {
        if (auto zip = openZip(source, operation))
            return zip;
        if (!startsLikeProgram(head)) {
            // Or a tar whose first name begins as a zip does.
            if (isReadableByLibArchive(source, operation))
                return openWithLibArchive(source, nullptr);
            throw Failure{IllegalData};
        }
        if (const auto sevenZip = archiveInProgram(source, hasSevenZipHeader))
            return openSevenZip(*sevenZip, operation);
    }

    // A zip is known by its end, so a tar that ends with one must be known first.
    const Probe probe = probeWithLibArchive(source, nullptr, operation);
    if (probe == Probe::Readable)
        return openWithLibArchive(source, nullptr);
    if (const auto rar = probe == Probe::Rar ? archiveInProgram(source, startsLikeRar) : std::nullopt)
        return openRar(*rar, operation).backend;
    if (probe == Probe::Damaged || isTar(source))
        throw Failure{IllegalData};
    if (auto zip = openZip(source, operation))
        return zip;
    throw Failure{NotSupported};
}

std::unique_ptr<Backend> openCompressed(const Source &source, const Compressor &compressor, const Probes &probes,
                                        Operation &operation)
{
    const std::string head = headOf(source, &compressor, operation);
    if (startsLikeZip(head)) {
        if (auto zip = openCompressedZip(source, compressor, operation))
            return zip;
    }
    // What is read out of order, and a zip that cannot be read as a stream, are kept unpacked.
    if (startsLikeZip(head) || startsLikeSevenZip(head) || startsLikeRar(head)) {
        const Stream stream(source, &compressor, operation);
        const Source inner = Source::spool(
            stream.input(), [&stream] { return stream.fraction(); }, operation);
        return startsLikeRar(head) ? openRar(inner, operation).backend : openUncompressed(inner, operation);
    }
    // A program that unpacks itself is wanted as the program.
    if (!startsLikeProgram(head) && probes.beneathCompressor() == Probe::Readable)
        return openWithLibArchive(source, &compressor);
    return openCompressedFile(source, compressor);
}

} // namespace

Archive openArchive(const Source &file, Operation &operation)
{
    const Source source = withOtherVolumes(file, operation);
    const std::string head = source.read(0, headSize);
    if (startsLikeRar(head) && !isReadableTar(source, operation))
        return openRar(file, operation);
    // A tar without the ustar mark too may have a first name that begins like a compressed stream.
    if (const Compressor *compressor = compressorOf(head)) {
        const Probes probes = probesWithLibArchive(source, *compressor, operation);
        if (probes.plain != Probe::Readable)
            return {openCompressed(source, *compressor, probes, operation), source.files()};
    }
    return {openUncompressed(source, operation), source.files()};
}

Source findVolumes(const Source &file, const Operation &operation)
{
    const Source source = withOtherVolumes(file, operation);
    const bool isRar = startsLikeRar(source.read(0, headSize)) && !isReadableTar(source, operation);
    return isRar ? findRarSet(file, operation).source : source;
}

} // namespace engine
