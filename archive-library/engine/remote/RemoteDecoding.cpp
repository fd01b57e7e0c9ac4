/*
 * Runs each libarchive task in a child process and presents the results as ordinary passes, inputs
 * and probe answers. A `DecoderRequest` is built for the task, `startDecoder` completes it from
 * the source and starts the child, and the child's messages are then read through a `RemotePass`
 * or, for probes, a `MessageReader`. Backends keep only what is needed to start a child, so every
 * pass begins afresh. Answers that do not have the expected form end in a `Failure` with
 * `IllegalData`.
 */
#include "archive-library/engine/remote/RemoteDecoding.h"
#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/Compressors.h"
#include "archive-library/engine/formats/LibArchiveFormats.h"
#include "archive-library/engine/remote/ChildProcess.h"
#include "archive-library/engine/remote/DecoderMessages.h"

// The program's side of the decoders that are not ours: each pass is a child of its own, which ends with it.
// Nothing here calls libarchive.

namespace engine {

namespace {

// A null compressor means that the archive lies directly in the source. The lead and later sizes
// stay at their defaults until `startDecoder` fills them in.
DecoderRequest requestFor(DecoderRequest::Task task, const Compressor *compressor)
{
    return {.task = task, .compressor = compressor ? std::uint8_t(indexOf(*compressor)) : DecoderRequest::noCompressor};
}

/// What the child does, as far as the program knows before libarchive has read the archive.
std::string descriptionOf(const DecoderRequest &request, const Source &source)
{
    // Indexed by the value of `DecoderRequest::Task`, so the order must follow that enumeration:
    // `Listing` is 2 and gives "listing".
    constexpr const char *tasks[] = {"probe", "pass", "listing", "decompression", "probes"};
    // Indexed by the compressor's `filter`, not by the index that the request carries, so a new
    // filter needs its name at the matching place.
    constexpr const char *compressors[] = {"gzip", "bzip2", "xz", "lzma", "zstd", "lz4", "lzip", "compress"};
    std::string what =
        std::string(tasks[request.task]) + " of " + source.files().front().filename().string() + " by libarchive";
    if (const Compressor *compressor = compressorAt(request.compressor))
        what += std::string(", beneath ") + compressors[compressor->filter];
    return what;
}

/// A decoder child at work on the source.
std::unique_ptr<ChildProcess> startDecoder(const Source &source, DecoderRequest request, const Operation &operation)
{
    const std::string what = descriptionOf(request, source);
    // Taken from the source here for every task, so that callers need set only the task, the
    // compressor and any checksums.
    request.lead = source.lead();
    request.laterSizes = source.laterSizes();
    std::vector<Descriptor> first;
    // Becomes descriptor 3 of the child, the first after its standard streams.
    first.push_back(source.openVolume(0));
    // The later volumes are opened as the child reads them, by a copy that lives as long as the child.
    ChildProcess::FileServer serve;
    // Left empty for a single volume, and the child then gets no socket to ask on. The source is
    // captured by value because the server is called long after this function has returned.
    if (!request.laterSizes.empty())
        serve = [source](std::uint32_t index) { return source.openVolume(index); };
    auto process = std::make_unique<ChildProcess>(std::vector<std::string>{decoderProgram(), "decode"},
                                                  request.encoded(), operation, std::move(first), std::move(serve));
    process->describe(what);
    return process;
}

/// A child is read from the start of the first file, its lead included, to the end of the last.
DecoderWatch watchOver(ChildProcess &child, const Source &source)
{
    return {child, source.lead() + source.size()};
}

std::unique_ptr<RemotePass> remotePass(const Source &source, DecoderRequest request, bool hasContents,
                                       const Operation &operation)
{
    std::unique_ptr<ChildProcess> child = startDecoder(source, std::move(request), operation);
    // Must be made before `child` is moved from, which leaves the pointer null. The process object
    // itself stays where it is, so a reference to it still holds afterwards.
    const DecoderWatch watch = watchOver(*child, source);
    return std::make_unique<RemotePass>(std::move(child), hasContents, operation, watch);
}

// Shows a pass of the `Decompress` task as one plain stream. Such a pass must have exactly one
// item: none fails in the constructor, a second one fails at the end of the first.
class RemoteFilter final : public FilteredInput
{
public:
    RemoteFilter(const Source &source, const Compressor &compressor, const Operation &operation)
        : m_pass(remotePass(source, requestFor(DecoderRequest::Decompress, &compressor), true, operation))
    {
        // Waits for the child's first item, so a child that fails at once makes the constructor
        // throw.
        if (!m_pass->next())
            throw Failure{IllegalData};
        m_content = m_pass->content();
    }

    std::string_view next() override
    {
        try {
            // An empty chunk is the end of the item, but not yet of the work. The end is passed on
            // only after the pass has been asked for another item and has none, so a failure that
            // the child reports after the last byte still reaches the reader.
            const std::string_view chunk = m_content->next();
            if (chunk.empty() && m_pass->next())
                throw Failure{IllegalData};
            return chunk;
        } catch (const EntryFailure &) {
            // An item that fails is the whole stream here, so its failure becomes that of the
            // archive.
            throw Failure{IllegalData};
        }
    }

    double fraction() const override { return m_pass->fraction(); }

private:
    // Declared before the content, and so destroyed after it, since the content comes from this
    // pass.
    std::unique_ptr<RemotePass> m_pass;
    std::unique_ptr<Input> m_content;
};

// Holds its own source and checksums, so that passes can be started repeatedly, each with a new
// child. The compressor is only pointed to and must outlive the backend.
class RemoteBackend final : public Backend
{
public:
    RemoteBackend(Source source, const Compressor *compressor, std::optional<Checksums> checksums)
        : m_source(std::move(source)), m_compressor(compressor), m_checksums(std::move(checksums))
    {}

    std::unique_ptr<Pass> start(Operation &operation) const override { return start(DecoderRequest::Pass, operation); }

    std::unique_ptr<Pass> startListing(Operation &operation) const override
    {
        return start(DecoderRequest::Listing, operation);
    }

    std::optional<std::int64_t> itemCount() const override
    {
        // Known without starting a child only where checksums were given; it is then their number.
        return m_checksums ? std::optional(std::ssize(*m_checksums)) : std::nullopt;
    }

private:
    std::unique_ptr<Pass> start(DecoderRequest::Task task, const Operation &operation) const
    {
        DecoderRequest request = requestFor(task, m_compressor);
        // Copied, not moved, because the next pass needs them again.
        request.checksums = m_checksums;
        // Only a full pass brings contents; a listing brings the items alone.
        return remotePass(m_source, std::move(request), task == DecoderRequest::Pass, operation);
    }

    Source m_source;
    const Compressor *m_compressor;
    std::optional<Checksums> m_checksums;
};

/// What a probing child found, which is its one message.
std::string probed(const Source &source, DecoderRequest request, const Operation &operation)
{
    // Must outlive the reader, which draws on it. The child ends when this function returns,
    // whether or not it had more to say.
    const auto output = startDecoder(source, std::move(request), operation);
    MessageReader reader(*output, operation, watchOver(*output, source));
    Message message = reader.next();
    if (message.kind == MessageKind::Failed)
        throw Failure{MessageReader::codeOf(message.body)};
    if (message.kind != MessageKind::Probed)
        throw Failure{IllegalData};
    return std::move(message.body);
}

} // namespace

Probe probeWithLibArchive(const Source &source, const Compressor *compressor, const Operation &operation)
{
    const std::string body = probed(source, requestFor(DecoderRequest::Probe, compressor), operation);
    if (body.size() != 1 || body[0] > char(Probe::Rar))
        throw Failure{IllegalData};
    return Probe(body[0]);
}

// One child answers for both the plain source and the compressor, and a failure of the latter is
// kept in the result beside the plain answer.
Probes probesWithLibArchive(const Source &source, const Compressor &compressor, const Operation &operation)
{
    return decodedProbes(probed(source, requestFor(DecoderRequest::Probes, &compressor), operation));
}

// Starts no child yet, so a damaged archive shows only once a pass is started.
std::unique_ptr<Backend> openWithLibArchive(const Source &source, const Compressor *compressor,
                                            std::optional<Checksums> checksums)
{
    return std::make_unique<RemoteBackend>(source, compressor, std::move(checksums));
}

// The input handed over is not read: the child reads the volumes from the start through
// descriptors of its own.
std::unique_ptr<FilteredInput> decompressed(const Source &source, std::unique_ptr<SourceInput>,
                                            const Compressor &compressor, const Operation &operation)
{
    return std::make_unique<RemoteFilter>(source, compressor, operation);
}

} // namespace engine
