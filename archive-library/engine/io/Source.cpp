#include "archive-library/engine/io/Source.h"

#include "archive-library/engine/Operation.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace engine {

namespace {

std::mutex temporaryFolderTurn;
std::function<std::filesystem::path()> temporaryFolderOf;

std::filesystem::path temporaryFolder()
{
    const std::lock_guard turn(temporaryFolderTurn);
    if (!temporaryFolderOf)
        throw Failure{NotSupported};
    return temporaryFolderOf();
}

Descriptor fileWithoutName(const std::filesystem::path &folder)
{
    Descriptor file(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    // Some file systems cannot make one, and then it has a name for a moment.
    if (!file && errno == EOPNOTSUPP) {
        std::string name = (folder / "spool-XXXXXX").string();
        file = Descriptor(mkostemp(name.data(), O_CLOEXEC));
        if (file)
            unlink(name.c_str());
    }
    if (!file)
        throw Failure{OutputError};
    return file;
}

Descriptor openForReading(const std::filesystem::path &file)
{
    // Opening a pipe would otherwise wait for a writer.
    return Descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

struct stat statusOfFile(const Descriptor &file)
{
    struct stat status = {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw Failure{InputError};
    return status;
}

} // namespace

void allowAllDescriptors()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

void setTemporaryFolder(std::function<std::filesystem::path()> folder)
{
    const std::lock_guard turn(temporaryFolderTurn);
    temporaryFolderOf = std::move(folder);
}

Source::Source(const std::filesystem::path &file) : Source(file, openForReading(file)) {}

Source::Source(const std::filesystem::path &file, Descriptor descriptor)
    : m_first(std::make_shared<Descriptor>(std::move(descriptor))), m_files{file}
{
    const struct stat status = statusOfFile(*m_first);
    m_starts.push_back(status.st_size);
    m_modified = status.st_mtim;
}

Source Source::spool(Input &input, const std::function<double()> &fraction, const Operation &operation)
{
    constexpr std::uint64_t checkedStretch = 16 * 1024 * 1024;
    Descriptor file = fileWithoutName(temporaryFolder());
    std::uint64_t unchecked = 0;
    double reported = 0;
    for (std::string_view chunk; !(chunk = input.next()).empty();) {
        // The size is not known beforehand, so the room is looked at as the file grows.
        if (unchecked == 0) {
            struct statvfs space = {};
            if (fstatvfs(file.get(), &space) != 0 ||
                !leavesMargin(checkedStretch, std::uint64_t(space.f_bavail) * space.f_frsize,
                              std::uint64_t(space.f_blocks) * space.f_frsize))
                throw Failure{OutputError};
            unchecked = checkedStretch;
        }
        if (!file.write(chunk))
            throw Failure{OutputError};
        unchecked -= std::min<std::uint64_t>(unchecked, chunk.size());
        operation.poll();
        if (const double done = std::min(fraction(), 1.0); done > reported) {
            reported = done;
            operation.delegate().progress(done);
        }
    }
    const std::string path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(file.get());
    return {path, std::move(file)};
}

bool leavesMargin(std::uint64_t more, std::uint64_t available, std::uint64_t total)
{
    constexpr std::uint64_t largestMargin = 1024 * 1024 * 1024;
    return available >= more && available - more >= std::min(total / 10, largestMargin);
}

std::vector<Descriptor> Source::openVolumes() const
{
    std::vector<Descriptor> volumes;
    volumes.emplace_back(fcntl(m_first->get(), F_DUPFD_CLOEXEC, 0));
    for (size_t volume = 1; volume < m_files.size(); ++volume)
        volumes.push_back(m_later ? Descriptor(fcntl((*m_later)[volume - 1].get(), F_DUPFD_CLOEXEC, 0))
                                  : openForReading(m_files[volume]));
    if (!std::ranges::all_of(volumes, [](const Descriptor &volume) { return bool(volume); }))
        throw Failure{InputError};
    return volumes;
}

Source Source::ofDescriptors(std::vector<Descriptor> volumes, std::uint64_t lead)
{
    if (volumes.empty())
        throw Failure{InputError};
    const auto nameOf = [](const Descriptor &volume) { return "/proc/self/fd/" + std::to_string(volume.get()); };
    Source source(nameOf(volumes.front()), std::move(volumes.front()));
    if (lead > source.size())
        throw Failure{InputError};
    source.m_lead = lead;
    source.m_starts.back() -= lead;
    auto later = std::make_shared<std::vector<Descriptor>>();
    for (size_t volume = 1; volume < volumes.size(); ++volume) {
        source.m_starts.push_back(source.size() + statusOfFile(volumes[volume]).st_size);
        source.m_files.push_back(nameOf(volumes[volume]));
        later->push_back(std::move(volumes[volume]));
    }
    source.m_later = std::move(later);
    return source;
}

Source Source::after(std::uint64_t count) const
{
    Source rest = *this;
    rest.m_lead += count;
    for (size_t volume = 1; volume < m_starts.size(); ++volume)
        rest.m_starts[volume] -= count;
    return rest;
}

void Source::append(const std::filesystem::path &volume)
{
    m_starts.push_back(size() + statusOfFile(openForReading(volume)).st_size);
    m_files.push_back(volume);
}

std::uint64_t Source::startOfVolume(std::uint64_t index) const
{
    if (index >= m_files.size())
        throw Failure{IllegalData};
    return m_starts[index];
}

size_t Source::read(std::uint64_t offset, char *data, size_t count) const
{
    size_t done = 0;
    while (done < count && offset < size()) {
        const size_t volume = std::ranges::upper_bound(m_starts, offset) - m_starts.begin() - 1;
        const Descriptor later = volume == 0 || m_later ? Descriptor() : openForReading(m_files[volume]);
        const int file = volume == 0 ? m_first->get() : m_later ? (*m_later)[volume - 1].get() : later.get();
        const size_t wanted = std::min<std::uint64_t>(count - done, m_starts[volume + 1] - offset);
        const std::uint64_t position = volume == 0 ? m_lead + offset : offset - m_starts[volume];
        const ssize_t got = TEMP_FAILURE_RETRY(pread(file, data + done, wanted, position));
        if (got <= 0)
            throw Failure{InputError};
        done += got;
        offset += got;
    }
    return done;
}

std::string Source::read(std::uint64_t offset, size_t count) const
{
    std::string bytes(offset < size() ? std::min<std::uint64_t>(count, size() - offset) : 0, '\0');
    read(offset, bytes.data(), bytes.size());
    return bytes;
}

SourceInput::SourceInput(const Source &source, std::uint64_t offset, std::uint64_t length)
    : m_source(source), m_position(std::min(offset, source.size())),
      m_end(m_position + std::min(length, source.size() - m_position)), m_buffer(m_end - m_position)
{}

std::string_view SourceInput::next()
{
    const std::uint64_t position = m_position;
    return {m_buffer.data(), m_source.read(position, m_buffer.data(), skip(m_buffer.size()))};
}

void SourceInput::seek(std::uint64_t position)
{
    m_position = std::min(position, m_end);
}

std::uint64_t SourceInput::skip(std::uint64_t count)
{
    count = std::min(count, m_end - m_position);
    m_position += count;
    m_covered += count;
    return count;
}

double SourceInput::fraction() const
{
    return m_covered < m_end ? double(m_covered) / double(m_end) : 1;
}

} // namespace engine
